#include "shell/frm_main.h"

#include <utility>

#include "app/instance_guard.h"
#include "controls/BevelLabel.h"
#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "controls/LedLabel.h"
#include "core/stroke_logic.h"
#include "gui/application.h"
#include "gui/stdctrls.h"
#include "gui/taskbar_owner.h"
#include "shell/button_looks.h"

TMain_Form* Main_Form = nullptr;

namespace {

gui::FormParams MainFormParams() {
  gui::FormParams p{.className = L"TMain_Form"};
  p.caption = "Glasswriter";
  p.border = gui::BorderStyle::None;
  p.stayOnTop = true;
  p.width = 40;
  p.height = 320;
  return p;
}

}  // namespace

TMain_Form::TMain_Form() : gui::Form(MainFormParams()) {
  Main_Form = this;
  FSession.Start();
  CreateToolbar();
  onActivate = [this](gui::Control&) { gui::HideTaskbarOwner(Handle()); };
  onShow = [this](gui::Control&) { FormShow(); };
  onClose = [this](gui::Form&, gui::CloseAction& action) { FormClose(action); };
  Show_Timer.SetInterval(200);
  Show_Timer.onTimer = [this](gui::Timer&) { Show_TimerTimer(); };

  // A second start looks for this name; it goes away with the process, however it ends.
  SimpleIPCServer1.Start(kInstanceName);
  Paint_Led->SetLedOn(false);
  ShowHighlighter(FSession.Engine().Highlighter());
  InitMonitorMenu();
  RegisterHotKeys();
  CreateTrayIcon();
  PauseHookForMenus();
  PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdFinishStart, 0);
  DoCreate();
}

void TMain_Form::FinishStart() {
  // What the first frame does not show, once the toolbar has painted and the loop runs.
  ShowTrayIcon();
  FSession.FinishStart();
  Hints.Open();
}

TMain_Form::~TMain_Form() {
  if (Main_Form == this) Main_Form = nullptr;
  HookHandle.Remove();
  Show_Timer.SetEnabled(false);
  TrayIcon1.Hide();
  UnregisterHotKeys();
  UnregisterPaintingHotKeys();
}

void TMain_Form::BoundsChanged() {
  // Parked off the screen, shown again or moved: the hook judges presses by the new place.
  FSession.ToolbarMoved();
}

void TMain_Form::ShowPainting(bool on, bool hookInstalled) {
  if (on) {
    SelectButton(*Paint_TB);
    if (hookInstalled) On_Led->SetLedOn(true);
    Drag_Panel->SetEnabled(false);
    Coord_Label->LabelFill.fpKind = controls::fkSym;
    PaintArea_TB->SetEnabled(false);
    RegisterPaintingHotKeys();
    return;
  }
  DeselectButton(*Paint_TB);
  UnregisterPaintingHotKeys();
  On_Led->SetLedOn(false);
  Drag_Panel->SetEnabled(true);
  Coord_Label->LabelFill.fpKind = controls::fkNone;
  Coord_Label->SetCaption(kEmptyCaption);
  PaintArea_TB->SetEnabled(true);
}

void TMain_Form::ShowPaintLed(bool on) {
  Paint_Led->SetLedOn(on);
}

void TMain_Form::ShowCoordCaption(const std::string& text) {
  // Called inside the hook: the label paints with the toolbar's next paint, not here.
  Coord_Label->SetCaptionLater(text);
}

void TMain_Form::ShowAreaCaption(const std::string& text) {
  Mon_Label->SetCaption(text);
}

void TMain_Form::ShowHighlighter(bool on) {
  if (on) {
    SelectButton(*Marker_TB);
  } else {
    DeselectButton(*Marker_TB);
  }
}

void TMain_Form::ShowHistory(bool canUndo, bool canRedo) {
  // A button with nothing to do takes no clicks and keeps its grey look.
  for (auto [button, can] : {std::pair{Undo_TB, canUndo}, std::pair{Redo_TB, canRedo}}) {
    if (!button || button->Enabled() == can) continue;
    button->SetEnabled(can);
    if (!can) SetButtonNormal(*button);
  }
}

void TMain_Form::ShowPenColor(gui::Color color) {
  cyColorGrid1->SetSelection(color);
}

void TMain_Form::cyColorGrid1Change() {
  FSession.Run({TCommandId::Color, static_cast<std::int32_t>(cyColorGrid1->Selection())});
}

LRESULT TMain_Form::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  // Before anything else, as a key pressed in any program expects.
  if (msg == WM_HOTKEY) {
    HotKeyAction(static_cast<int>(wp));
    return 0;
  }
  if (msg == WM_PAINTCMD) {
    HandlePaintCmd(wp, lp);
    return 0;
  }
  if (msg == WM_DISPLAYCHANGE || (msg == WM_SETTINGCHANGE && wp == SPI_SETWORKAREA)) {
    // The platform sends several of these for one change; the monitors are read once after.
    if (!FDisplayChangePosted)
      FDisplayChangePosted =
          PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdDisplayChanged, 0) != FALSE;
  }
  // Signing out or shutting down ends the process right after this answer: store now.
  if (msg == WM_ENDSESSION) {
    if (wp) gui::Guarded([this] { StoreSettingsAndPlace(); });
    return 0;
  }
  const LRESULT result = gui::Form::WndProc(msg, wp, lp);
  // Moved by the platform too (a drag, a parking): no BoundsChanged comes for that.
  if (msg == WM_WINDOWPOSCHANGED) FSession.ToolbarMoved();
  return result;
}
