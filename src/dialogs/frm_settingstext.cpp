/*
 * Builds the text settings dialog and carries a set of text properties through it. The form itself
 * holds no settings logic: EditTextSettings fetches the one instance, loads the controls from the
 * caller's properties, shows it modally and copies the values back after OK. The constructor and
 * destructor keep the global TextSet_Form pointer in step with that instance. Small helpers give
 * the paired background and shadow controls the same look.
 */
#include "dialogs/frm_settingstext.h"

#include <vector>

#include "controls/ColorGrid.h"
#include "core/text_logic.h"
#include "gui/application.h"
#include "gui/stdctrls.h"

TTextSet_Form* TextSet_Form = nullptr;

namespace {

// Returns the parameters from a function because the base class needs them before the
// constructor's body can run.
gui::FormParams TextSetFormParams() {
  gui::FormParams p{.className = L"TTextSet_Form"};
  p.caption = "Text Settings";
  p.border = gui::BorderStyle::ToolWindow;
  // Opened from the frame on the overlay, which stays above every window.
  p.stayOnTop = true;
  p.scaled = true;
  return p;
}

// The sixteen colours of both grids, in grid order.
const std::vector<gui::Color> kTextColors = {
    gui::clBlack, gui::clMaroon,  gui::clGreen,  gui::clOlive, gui::clNavy, gui::clPurple,
    gui::clTeal,  gui::clGray,    gui::clSilver, gui::clRed,   gui::clLime, gui::clYellow,
    gui::clBlue,  gui::clFuchsia, gui::clAqua,   gui::clWhite};

// Gives each caller a fresh value, so one can change colour or weight without affecting the
// others.
gui::FontSpec DialogFont() {
  gui::FontSpec f;
  f.name = "Verdana";
  f.height = -11;
  f.color = gui::clWindowText;
  return f;
}

controls::TColorGrid& MakeColorGrid(gui::WinControl& parent, int left, int top) {
  auto& grid = parent.Make<controls::TColorGrid>();
  grid.SetBounds(left, top, 150, 42);
  // Two rows of eight make sixteen cells, one for each entry of kTextColors; a change to the list
  // needs a matching change here.
  grid.BoxRows = 2;
  grid.BoxCols = 8;
  grid.Background = gui::clBtnFace;
  grid.SetColorList(kTextColors);
  return grid;
}

gui::CheckBox& MakeCheckBox(gui::WinControl& parent, const char* caption, int left, int top,
                            int width) {
  auto& box = parent.Make<gui::CheckBox>();
  box.SetCaption(caption);
  box.SetBounds(left, top, width, 17);
  return box;
}

}  // namespace

TTextSet_Form::TTextSet_Form() : gui::Form(TextSetFormParams()) {
  // Registers the instance before any control exists, so the global already points here while the
  // rest is being built.
  TextSet_Form = this;
  SetFont(DialogFont());
  SetClientSize(288, 214);
  CreateControls();
  DoCreate();
}

TTextSet_Form::~TTextSet_Form() {
  // Clears the pointer only if it still names this object, so destroying an older instance does
  // not drop a newer one.
  if (TextSet_Form == this) TextSet_Form = nullptr;
}

void TTextSet_Form::CreateControls() {
  gui::FontSpec navy = DialogFont();
  navy.color = gui::clNavy;

  Label1 = &Make<gui::Label>();
  Label1->SetFont(navy);
  Label1->SetCaption("Font");
  Label1->SetBounds(8, 4, Label1->Width(), Label1->Height());

  FontName_ComboBox = &Make<gui::ComboBox>();
  FontName_ComboBox->SetBounds(8, 19, 160, 21);
  // Uses the same array, in the same order, that EditTextSettings searches, so an index found
  // there selects the right entry here.
  FontName_ComboBox->SetItems({kTextFontNames.begin(), kTextFontNames.end()});

  Label2 = &Make<gui::Label>();
  Label2->SetFont(navy);
  Label2->SetCaption("Size");
  Label2->SetBounds(201, 4, Label2->Width(), Label2->Height());

  Size_SpinEdit = &Make<gui::SpinEdit>();
  Size_SpinEdit->SetBounds(176, 19, 48, 21);
  // A lower limit without an upper one above it: any size is taken.
  Size_SpinEdit->minValue = 10;
  Size_SpinEdit->maxValue = 0;
  Size_SpinEdit->SetValue(10);

  Bold_CB = &MakeCheckBox(*this, "bold", 232, 19, 50);

  GroupBox1 = &Make<gui::GroupBox>();
  GroupBox1->SetCaption("Background");
  GroupBox1->SetBounds(8, 46, 263, 63);
  // Has no caption of its own, since the group box title already says what it switches.
  Bkgnd_CB = &MakeCheckBox(GroupBox1->Client(), "", 8, 14, 17);
  Bkgnd_ColorGrid = &MakeColorGrid(GroupBox1->Client(), 34, 1);

  GroupBox2 = &Make<gui::GroupBox>();
  GroupBox2->SetCaption("Shadow");
  GroupBox2->SetBounds(8, 112, 263, 63);
  Shadow_CB = &MakeCheckBox(GroupBox2->Client(), "", 8, 14, 17);
  Shadow_ColorGrid = &MakeColorGrid(GroupBox2->Client(), 34, 1);
  // Sits to the right of the colour grid, which covers 34 to 184 in the same client area.
  Dist_SpinEdit = &GroupBox2->Client().Make<gui::SpinEdit>();
  Dist_SpinEdit->SetBounds(198, 12, 40, 21);
  // The shadow distance is limited to 1 through 9 and starts at the upper end until
  // EditTextSettings loads a value.
  Dist_SpinEdit->minValue = 1;
  Dist_SpinEdit->maxValue = 9;
  Dist_SpinEdit->SetValue(9);

  Panel1 = &Make<gui::Panel>();
  Panel1->SetBevelOuter(gui::Bevel::Lowered);
  Panel1->SetHeight(36);
  Panel1->SetAlign(gui::Align::Bottom);
  Ok_TB = &Panel1->Make<gui::Button>();
  gui::FontSpec bold = DialogFont();
  bold.style.bold = true;
  Ok_TB->SetFont(bold);
  Ok_TB->SetCaption("OK");
  Ok_TB->SetBounds(12, 3, 263, 30);
  Ok_TB->onClick = [this](gui::Control&) { Ok_TBClick(); };
  defaultControl = Ok_TB;
}

void TTextSet_Form::Ok_TBClick() {
  // Setting the form's own result is what ends ShowModal, and EditTextSettings accepts only this
  // value.
  modalResult = gui::mrOk;
}

bool EditTextSettings(TEditPrperties& props, gui::Point corner) {
  TTextSet_Form& d = gui::App().FormOnDemand(TextSet_Form);
  // The form outlives a call, so all eight values are loaded anew; otherwise edits from a
  // cancelled run would still be showing.
  d.Bkgnd_ColorGrid->SetSelection(props.epBkgndColor);
  d.Shadow_ColorGrid->SetSelection(props.epShadowColor);
  d.Bold_CB->SetChecked(props.epBold);
  // A name missing from the list is shown as the first font, so pressing OK then stores that
  // font's name in place of the old one.
  d.FontName_ComboBox->SetItemIndex(FontNameIndex(kTextFontNames, props.epFontName));
  d.Size_SpinEdit->SetValue(props.epFontSize);
  d.Bkgnd_CB->SetChecked(props.epBkgnd);
  d.Shadow_CB->SetChecked(props.epShadow);
  d.Dist_SpinEdit->SetValue(props.epShadowDist);

  // Moves the window while keeping its size: a corner at 200, 300 puts it at 205, 305.
  d.SetBounds(corner.x + 5, corner.y + 5, d.Width(), d.Height());
  // Up to this point props has only been read, so leaving here keeps the caller's values as they
  // were.
  if (d.ShowModal() != gui::mrOk) return false;

  props.epBkgndColor = d.Bkgnd_ColorGrid->Selection();
  props.epShadowColor = d.Shadow_ColorGrid->Selection();
  props.epBold = d.Bold_CB->Checked();
  props.epFontName = d.FontName_ComboBox->Text();
  props.epFontSize = d.Size_SpinEdit->Value();
  props.epBkgnd = d.Bkgnd_CB->Checked();
  props.epShadow = d.Shadow_CB->Checked();
  props.epShadowDist = d.Dist_SpinEdit->Value();
  return true;
}
