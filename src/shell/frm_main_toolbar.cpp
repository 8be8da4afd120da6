// The toolbar's controls with their design values, and their left-to-right layout.
#include "controls/BevelLabel.h"
#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "controls/LedLabel.h"
#include "gui/stdctrls.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"

namespace {

// Builds the toolbar's windows once and then computes where they stand. CreateToolbar makes the
// panels, buttons, LEDs, labels and colour grid and stores a pointer to each in a form member,
// which the rest of the form dereferences without a null check, so it must run before FormShow.
// Buttons come from local tables that tie a member to its parent, picture, hint and click method.
// LayoutToolbar then derives positions from the sizes given at creation, each control from its
// neighbour, and ends by sizing the window. Sizes are therefore set in the first step, most
// positions in the second.
constexpr int kButtonWidth = 27;
constexpr int kButtonHeight = 23;
// Undo and redo sit in the bottom row beside the labels, as high as they are.
constexpr int kHistoryButtonHeight = 16;

// Fields not set here keep the FontSpec defaults; the two labels differ in colour alone.
gui::FontSpec LabelFont(gui::Color color) {
  gui::FontSpec f;
  f.name = "Tahoma";
  f.height = -9;
  f.color = color;
  return f;
}

// Sets no bounds: the caller places the panel, or leaves that to LayoutToolbar as for Sys_Panel.
gui::Panel& MakePlainPanel(gui::WinControl& parent, gui::Color color) {
  gui::Panel& p = parent.Make<gui::Panel>();
  p.SetBevelOuter(gui::Bevel::None);
  p.SetColor(color);
  p.cursor = IDC_HAND;
  return p;
}

// Size and top are fixed to suit Led_Panel, 33 by 17: LEDs at 4 and 18, each 10 wide, leave 4
// pixels between them and end at 28. Both start unlit.
controls::TLedLabel& MakeLed(gui::WinControl& parent, int left, controls::TColorLed color) {
  controls::TLedLabel& led = parent.Make<controls::TLedLabel>();
  led.SetBounds(left, 4, 10, 10);
  led.LedColor.llColor = color;
  led.LedShape.shShape = gengraf::psRoundRect;
  led.LedShape.shEdge = 5;
  led.LedFill.fpStyle = gengraf::gs3D;
  led.LedFill.fpKind = controls::fkSym;
  led.SetLedOn(false);
  return led;
}

}  // namespace

// Parents are made before their children, and the panels before the button tables, which copy the
// panel pointers. ChooseTool and ChooseWidth walk every tool and width button, so dropping one
// here means dropping its entry in their tables too.
void TMain_Form::CreateToolbar() {
  cursor = IDC_HAND;
  // Thirty windows side by side, none overlapping: one pass paints them all.
  paintsTreeAtOnce = true;

  Main_Panel = &Make<controls::TCanvasPanelEx>();
  Main_Panel->SetAlign(gui::Align::Client);
  Main_Panel->PanelMain.bmBkgndColor = gui::clBlack;
  Main_Panel->PanelMain.bmBorderLineWidth = 1;
  Main_Panel->Fill.fpKind = controls::fkNone;
  Main_Panel->ImageProp.ipImage = false;
  Main_Panel->HitTest = controls::htNone;
  Main_Panel->cursor = IDC_HAND;
  // Read, changed and set back, so that only the face name differs and the panel's other font
  // values stay.
  gui::FontSpec tahoma = Main_Panel->GetFont();
  tahoma.name = "Tahoma";
  Main_Panel->SetFont(tahoma);

  Drag_Panel = &Main_Panel->Make<controls::TCanvasPanelEx>();
  Drag_Panel->SetBounds(1, 1, 25, 64);
  Drag_Panel->SetAlign(gui::Align::Left);
  Drag_Panel->Fill.fpStyle = gengraf::gsVertical;
  Drag_Panel->Fill.fpKind = controls::fkGrad;
  Drag_Panel->Fill.fpColor1 = gui::clCream;
  Drag_Panel->Fill.fpColor2 = gui::clMedGray;
  Drag_Panel->BevelProp.bpColor1 = gui::clWhite;
  Drag_Panel->BevelProp.bpColor2 = gui::clGray;
  Drag_Panel->BevelProp.bpWidth = 1;
  Drag_Panel->HitTest = controls::htForm;
  Drag_Panel->cursor = IDC_HAND;
  gui::Bitmap grip;
  // Without the resource the panel just gets no picture, and the toolbar is still built.
  if (grip.LoadFromResource(L"DRAG_PANEL")) {
    grip.transparent = true;
    Drag_Panel->SetPicture(grip);
  }
  Drag_Panel->ImageProp.ipLeft = 1;
  Drag_Panel->ImageProp.ipTop = 12;
  Drag_Panel->ImageProp.ipGrayScale = false;
  Drag_Panel->ImageProp.ipImage = true;

  Action_Panel = &MakePlainPanel(*Main_Panel, gui::clBlack);
  // The width of 278 outlives the layout: LayoutToolbar moves this panel but reads its width back,
  // and Sys_Panel and the window's width follow from it. Wider content needs a larger number here.
  Action_Panel->SetBounds(26, 0, 278, 64);
  Sys_Panel = &MakePlainPanel(*Main_Panel, gui::clBlack);

  // One row of a button table. It lives only while CreateToolbar runs, so nothing kept by a button
  // may point into it.
  struct Spec {
    // Address of the form's member, not its value: the member is still unset when the table is
    // built and gets filled by make.
    controls::TCanvasPanelEx** field;
    // Copied when the table is built, so the panel must exist by then.
    gui::WinControl* parent;
    const wchar_t* glyph;
    const char* hint;
    int imageTop;
    void (TMain_Form::*click)();
  };
  const Spec buttons[] = {
      {&Paint_TB, Action_Panel, L"PAINT_TB", "Paint", 3, &TMain_Form::Paint_TBClick},
      {&Clear_TB, Action_Panel, L"CLEAR_TB", "Clear All", 3, &TMain_Form::Clear_TBClick},
      {&Fill_TB, Action_Panel, L"FILL_TB", "Color Fill", 3, &TMain_Form::Fill_TBClick},
      {&Free_TB, Action_Panel, L"FREE_TB", "free style", 3, &TMain_Form::Free_TBClick},
      {&Rect_TB, Action_Panel, L"RECT_TB", "Rectangle", 4, &TMain_Form::Rect_TBClick},
      {&Circle_TB, Action_Panel, L"CIRCLE_TB", "Ellipse", 3, &TMain_Form::Circle_TBClick},
      {&Line_TB, Action_Panel, L"LINE_TB", "Line", 3, &TMain_Form::Line_TBClick},
      {&Point_TB, Action_Panel, L"POINT_TB", "Point", 3, &TMain_Form::Point_TBClick},
      {&PaintArea_TB, Action_Panel, L"PAINTAREA_TB", "Setup Paint Area", 3,
       &TMain_Form::PaintArea_TBClick},
      {&Erase_TB, Action_Panel, L"ERASE_TB", "Eraser", 3, &TMain_Form::Erase_TBClick},
      {&Transp_TB, Action_Panel, L"TRANSP_TB", "Transparent Fill", 3, &TMain_Form::Transp_TBClick},
      {&Fine_TB, Action_Panel, L"FINE_TB", "fine", 4, &TMain_Form::Fine_TBClick},
      {&Thin_TB, Action_Panel, L"THIN_TB", "thin", 4, &TMain_Form::Thin_TBClick},
      {&Bold_TB, Action_Panel, L"BOLD_TB", "bold", 3, &TMain_Form::Bold_TBClick},
      {&ExtBold_TB, Action_Panel, L"EXTBOLD_TB", "extra bold", 3, &TMain_Form::ExtBold_TBClick},
      {&Text_TB, Action_Panel, L"TEXT_TB", "Text", 3, &TMain_Form::Text_TBClick},
      {&Screenshot_TB, Sys_Panel, L"SCREENSHOT_TB", "Screenshot to Clipboard", 3,
       &TMain_Form::Screenshot_TBClick},
      {&Min_TB, Sys_Panel, L"MIN_TB", "Minimize", 10, &TMain_Form::Min_TBClick},
      {&Exit_TB, Sys_Panel, L"EXIT_TB", "Exit", 3, &TMain_Form::Exit_TBClick},
      {&Config_TB, Sys_Panel, L"CONFIG_TB", "Settings", 3, &TMain_Form::Config_TBClick},
      {&Help_TB, Sys_Panel, L"HELP_TB", "Help", 3, &TMain_Form::Help_TBClick},
      {&Info_TB, Sys_Panel, L"INFO_TB", "About", 3, &TMain_Form::Info_TBClick},
  };
  // Makes one button, stores it in its member and returns it, so that the caller can go on to
  // disable or place it. No left or top is given here; LayoutToolbar sets them, except for the two
  // buttons placed by their own SetBounds.
  auto make = [this](const Spec& s, int imageLeft, int height) -> controls::TCanvasPanelEx& {
    controls::TCanvasPanelEx& b = s.parent->Make<controls::TCanvasPanelEx>();
    MakeToolButton(b, s.glyph, s.hint, imageLeft, s.imageTop, kButtonWidth, height);
    // The method pointer is copied into the handler, since the Spec is gone by the time a click
    // comes.
    b.onClick = [this, click = s.click](gui::Control&) { (this->*click)(); };
    *s.field = &b;
    return b;
  };
  for (const Spec& s : buttons) make(s, 5, kButtonHeight);

  const Spec historyButtons[] = {
      {&Undo_TB, Action_Panel, L"UNDO_TB", "Undo (Ctrl+Z)", 2, &TMain_Form::Undo_TBClick},
      {&Redo_TB, Action_Panel, L"REDO_TB", "Redo (Ctrl+Y)", 2, &TMain_Form::Redo_TBClick},
  };
  // Nothing drawn yet: nothing to undo or redo.
  for (const Spec& s : historyButtons) make(s, 6, kHistoryButtonHeight).SetEnabled(false);
  // The highlighter toggle below the system buttons, in the undo buttons' design.
  make({&Marker_TB, Main_Panel, L"MARKER_TB", "Highlighter", 2, &TMain_Form::Marker_TBClick}, 6,
       kHistoryButtonHeight)
      .SetBounds(304, 47, kButtonWidth, kHistoryButtonHeight);
  // The extras' menu right of it, in the same design.
  make({&Extras_TB, Main_Panel, L"EXTRAS_TB", "Extras", 2, &TMain_Form::Extras_TBClick}, 6,
       kHistoryButtonHeight)
      .SetBounds(331, 47, kButtonWidth, kHistoryButtonHeight);
  // Only attaches handlers: the entries are built anew at each opening, from the settings of that
  // moment.
  BuildExtrasMenu();

  cyColorGrid1 = &Action_Panel->Make<controls::TColorGrid>();
  // LayoutToolbar does not move the grid. Eight buttons of 27 end at 216, so 218 leaves 2 pixels,
  // and the bottom at 47 meets the top of the undo row. Other button sizes need new numbers here.
  cyColorGrid1->SetBounds(218, 0, 54, 47);
  // 2 rows by 3 columns give six boxes, one for each colour in the list below.
  cyColorGrid1->BoxRows = 2;
  cyColorGrid1->BoxCols = 3;
  cyColorGrid1->BoxHeight = 15;
  cyColorGrid1->BoxSpacingWidth = 5;
  cyColorGrid1->BoxSpacingHeight = 9;
  cyColorGrid1->BorderWidth = 4;
  cyColorGrid1->Background = gui::clBlack;
  cyColorGrid1->BoxFrameColor = gui::clMedGray;
  cyColorGrid1->SelectionFrameColor = gui::clFuchsia;
  cyColorGrid1->SetColorList(
      {gui::clBlack, gui::clBlue, gui::clRed, gui::clWhite, gui::clLime, gui::clYellow});
  cyColorGrid1->SetSelection(gui::clBlack);  // the first box, as designed
  cyColorGrid1->hint = "Pen Color";
  cyColorGrid1->showHint = true;
  cyColorGrid1->cursor = IDC_HAND;
  // Attached after the first selection, so that the design value cannot reach cyColorGrid1Change
  // and replace the stored pen colour.
  cyColorGrid1->OnChange = [this](gui::Control&) { cyColorGrid1Change(); };

  Led_Panel = &MakePlainPanel(*Action_Panel, gui::clInfoText);
  // LayoutToolbar replaces this top and those of both labels; the widths and heights stay and feed
  // its sums.
  Led_Panel->SetBounds(0, 44, 33, 17);
  On_Led = &MakeLed(*Led_Panel, 4, controls::lcdGreen);
  Paint_Led = &MakeLed(*Led_Panel, 18, controls::lcdOrange);

  Mon_Label = &Action_Panel->Make<controls::TBevelLabel>();
  Mon_Label->SetBounds(35, 45, 100, 16);
  Mon_Label->SetFont(LabelFont(0xFFFF80));
  Mon_Label->LabelFill.fpStyle = gengraf::gsDiagonalRising;
  Mon_Label->LabelFill.fpColor1 = gui::clBlack;
  Mon_Label->LabelFill.fpColor2 = gui::clGray;
  Mon_Label->LabelFill.fpKind = controls::fkSym;
  Mon_Label->LabelBorder.fpColor = gui::clGray;
  Mon_Label->LabelBorder.fpWidth = 1;

  Coord_Label = &Action_Panel->Make<controls::TBevelLabel>();
  Coord_Label->SetBounds(137, 45, 76, 16);
  Coord_Label->SetFont(LabelFont(0x80FFFF));
  Coord_Label->LabelFill.fpStyle = gengraf::gsDiagonalRising;
  Coord_Label->LabelFill.fpColor1 = gui::clBlack;
  Coord_Label->LabelFill.fpColor2 = gui::clOlive;
  Coord_Label->LabelFill.fpKind = controls::fkNone;
  Coord_Label->LabelBorder.fpColor = gui::clOlive;
  Coord_Label->LabelBorder.fpWidth = 1;

  // Comes after the last control is made, as it is handed the whole form.
  Hints.AddControls(*this);
}

// Order matters: each position is read from a control placed just before. It can run again, since
// it starts from fixed zeros and sizes it does not change.
void TMain_Form::LayoutToolbar() {
  // Sets buttons edge to edge, each by its own width: with 27 wide buttons the lefts are 0, 27, 54
  // and so on. The list's order is the order on screen.
  auto chain = [](std::initializer_list<controls::TCanvasPanelEx*> row, int top) {
    int left = 0;
    for (controls::TCanvasPanelEx* b : row) {
      b->SetBounds(left, top, b->Width(), b->Height());
      left = b->Left() + b->Width();
    }
  };
  Paint_TB->SetTop(0);
  chain({Paint_TB, Clear_TB, Fill_TB, Free_TB, Rect_TB, Circle_TB, Line_TB, Point_TB}, 0);
  chain({PaintArea_TB, Erase_TB, Transp_TB, Fine_TB, Thin_TB, Bold_TB, ExtBold_TB, Text_TB},
        Paint_TB->Top() + Paint_TB->Height());

  // Two rows of 23 put the LEDs at 46 and the labels at 47. From there the row runs on by widths:
  // Mon_Label at 0 + 33 + 2 = 35, Coord_Label at 35 + 100 + 2 = 137, Undo_TB at 137 + 76 + 2 =
  // 215, Redo_TB at 215 + 27 + 1 = 243.
  Led_Panel->SetTop(PaintArea_TB->Top() + PaintArea_TB->Height());
  Coord_Label->SetTop(Led_Panel->Top() + 1);
  Mon_Label->SetTop(Led_Panel->Top() + 1);
  Mon_Label->SetLeft(Led_Panel->Left() + Led_Panel->Width() + 2);
  Coord_Label->SetLeft(Mon_Label->Left() + Mon_Label->Width() + 2);
  Undo_TB->SetBounds(Coord_Label->Left() + Coord_Label->Width() + 2, Coord_Label->Top(),
                     Undo_TB->Width(), Undo_TB->Height());
  Redo_TB->SetBounds(Undo_TB->Left() + Undo_TB->Width() + 1, Undo_TB->Top(), Redo_TB->Width(),
                     Redo_TB->Height());

  Action_Panel->SetBounds(Drag_Panel->Left() + Drag_Panel->Width(), 0, Action_Panel->Width(),
                          Action_Panel->Height());

  for (controls::TCanvasPanelEx* b : {Screenshot_TB, Min_TB, Exit_TB, Config_TB, Help_TB, Info_TB})
    b->SetTop(0);
  Exit_TB->SetTop(Min_TB->Top());
  Screenshot_TB->SetTop(Min_TB->Top());
  // The lower row starts at 23. Help_TB and Info_TB take Config_TB's height as their top, which
  // gives the same row only while Min_TB is at 0 and as high as Config_TB.
  Config_TB->SetTop(Min_TB->Top() + Min_TB->Height());
  Help_TB->SetTop(Config_TB->Height());
  Info_TB->SetTop(Config_TB->Height());
  Config_TB->SetLeft(0);
  Help_TB->SetLeft(Config_TB->Left() + Config_TB->Width());
  Info_TB->SetLeft(Help_TB->Left() + Help_TB->Width());
  // The upper row copies its lefts from the lower one, which must be placed first: Screenshot_TB
  // above Config_TB, Min_TB above Help_TB, Exit_TB above Info_TB.
  Screenshot_TB->SetLeft(Config_TB->Left());
  Min_TB->SetLeft(Help_TB->Left());
  Exit_TB->SetLeft(Info_TB->Left());

  // Three buttons by two rows make 81 by 46. Marker_TB and Extras_TB stand below at fixed places,
  // 304 and 331 across and 47 down, so they must be moved by hand if this panel's left or height
  // changes.
  Sys_Panel->SetBounds(Action_Panel->Left() + Action_Panel->Width(), 0,
                       Info_TB->Left() + Info_TB->Width(), Config_TB->Top() + Config_TB->Height());
  // With Action_Panel at 26, Sys_Panel starts at 26 + 278 = 304 and the client width is 304 + 81 =
  // 385. The height is fixed, not derived: it must cover Led_Panel, which ends at 46 + 17 = 63.
  SetClientSize(Sys_Panel->Left() + Sys_Panel->Width(), 66);
}
