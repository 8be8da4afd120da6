/*
 * Builds the dialog once and moves the hot-key flags through it on each Execute call. The four kp
 * flags are shared state: they are copied into the boxes, edited there while the dialog is modal,
 * and written back and saved only after OK. The two buttons follow the right edge as the sizeable
 * window changes width.
 */
#include "dialogs/frm_settings.h"

#include "core/hotkey_flags.h"
#include "app/settings_store.h"

TSettings_Form* Settings_Form = nullptr;

namespace {

template <class T>
T& Place(gui::WinControl& parent, int left, int top, int width, int height,
         const std::string& caption) {
  // The new control becomes a child of parent, so left and top count from that parent's corner.
  // Bounds are set after the caption, so the requested size is the one that stands.
  T& c = parent.Make<T>();
  c.SetCaption(caption);
  c.SetBounds(left, top, width, height);
  return c;
}

}  // namespace

TSettings_Form::TSettings_Form()
    : gui::Form(gui::FormParams{.className = L"TSettings_Form",
                                .caption = "Glasswriter Settings",
                                .border = gui::BorderStyle::Sizeable,
                                .scaled = true}) {
  position = gui::FormPosition::MainFormCenter;
  SetClientSize(378, 146);

  GroupBox1 = &Make<gui::GroupBox>();
  GroupBox1->SetCaption("Hot-Keys");
  gui::FontSpec bold = GetFont();
  bold.style.bold = true;
  GroupBox1->SetFont(bold);
  GroupBox1->SetHeight(100);
  GroupBox1->SetAlign(gui::Align::Top);

  GroupBox2 = &Place<gui::GroupBox>(GroupBox1->Client(), 8, 16, 184, 57, "Mode");
  // The boxes go into the group box's Client() and are placed relative to it, not to the form.
  Ctrl_CB = &Place<gui::CheckBox>(GroupBox2->Client(), 8, 0, 50, 19, "Ctrl");
  Shift_CB = &Place<gui::CheckBox>(GroupBox2->Client(), 59, 0, 52, 19, "Shift");
  Alt_CB = &Place<gui::CheckBox>(GroupBox2->Client(), 112, 0, 50, 19, "Alt");

  GroupBox3 = &Place<gui::GroupBox>(GroupBox1->Client(), 224, 16, 137, 57, "Paint + Clear");
  Scroll_RB = &Place<gui::RadioButton>(GroupBox3->Client(), 8, 0, 60, 19, "Scroll");
  F10_RB = &Place<gui::RadioButton>(GroupBox3->Client(), 80, 0, 50, 19, "F10");

  Bottom_Panel = &Make<gui::Panel>();
  Bottom_Panel->SetBevelOuter(gui::Bevel::Lowered);
  Bottom_Panel->SetHeight(37);
  Bottom_Panel->SetAlign(gui::Align::Bottom);
  // Both buttons start at left 0 and get their real places from Bottom_PanelResize.
  OK_TB = &Place<gui::Button>(*Bottom_Panel, 0, 3, 100, 32, "OK");
  OK_TB->modalResult = gui::mrOk;
  Cancel_TB = &Place<gui::Button>(*Bottom_Panel, 0, 3, 100, 32, "Cancel");
  Cancel_TB->modalResult = gui::mrCancel;
  defaultControl = OK_TB;
  cancelControl = Cancel_TB;

  Bottom_Panel->onResize = [this](gui::Control& sender) { Bottom_PanelResize(sender); };
  AlignControls();
  Bottom_PanelResize(*Bottom_Panel);
  DoCreate();
}

void TSettings_Form::Bottom_PanelResize(gui::Control&) {
  Cancel_TB->SetLeft(Bottom_Panel->Width() - Cancel_TB->Width() - 4);
  // Relies on Cancel having been moved first. With a panel 378 wide, Cancel lands at 378 - 100 - 4
  // = 274 and OK at 274 - 100 - 2 = 172.
  OK_TB->SetLeft(Cancel_TB->Left() - OK_TB->Width() - 2);
}

bool TSettings_Form::Execute() {
  // Every box is reloaded on each call, so choices left over from a cancelled run do not come
  // back.
  Alt_CB->SetChecked(kpAlt);
  Ctrl_CB->SetChecked(kpCtrl);
  Shift_CB->SetChecked(kpShift);
  Scroll_RB->SetChecked(kpScroll);
  // The two radio buttons show one flag, so they are set as opposites; on the way back Scroll_RB
  // alone is read.
  F10_RB->SetChecked(!kpScroll);
  if (ShowModal() != gui::mrOk) return false;
  kpAlt = Alt_CB->Checked();
  kpCtrl = Ctrl_CB->Checked();
  kpShift = Shift_CB->Checked();
  kpScroll = Scroll_RB->Checked();
  // Takes no arguments, so the flags have to be assigned before it runs.
  SaveHotKeySettings();
  return true;
}
