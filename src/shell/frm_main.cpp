#include "shell/frm_main.h"

#include <utility>

#include "controls/BevelLabel.h"
#include "controls/CanvasPanelEx.h"
#include "controls/LedLabel.h"
#include "drawing/fr_edit.h"
#include "drawing/frm_paint.h"
#include "core/stroke_logic.h"
#include "app/instance_guard.h"
#include "app/utils_monitors.h"
#include "controls/ColorGrid.h"
#include "shell/button_looks.h"
#include "gui/application.h"
#include "gui/screen.h"
#include "gui/stdctrls.h"
#include "gui/taskbar_owner.h"
#include "app/settings_store.h"

TMain_Form* Main_Form = nullptr;
gui::MouseHookThread HookHandle;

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

TMain_Form::TMain_Form()
    : gui::Form(MainFormParams()), FEngine(*this, Paint_Form, FCanvasProps, MonitorList) {
  Main_Form = this;
  gui::SetMouseHookReceiver(&FEngine.Gate());
  FEngine.Gate().WakeWith(Handle(), WM_PAINTCMD, kPaintCmdHookEvents);
  CreateToolbar();
  onActivate = [this](gui::Control&) { gui::HideTaskbarOwner(Handle()); };
  onShow = [this](gui::Control&) { FormShow(); };
  onClose = [this](gui::Form&, gui::CloseAction& action) { FormClose(action); };
  Show_Timer.SetInterval(200);
  Show_Timer.onTimer = [this](gui::Timer&) { Show_TimerTimer(); };

  FTextFrameShown = false;
  // A second start looks for this name; it goes away with the process, however it ends.
  SimpleIPCServer1.Start(kInstanceName);
  Paint_Led->SetLedOn(false);
  FCanvasProps = {};
  FEditProps = {};
  LoadSettings(FCanvasProps, FEditProps);
  // Read once: a show of the toolbar after a hide keeps what was switched meanwhile.
  SetHighlighter(ReadHighlighter());
  FExtraSettings = ReadExtraSettings();
  InitMonitorChoice();
  ClearMonitorList(MonitorList);
  RegisterHotKeys();
  CreateTrayIcon();
  PauseHookForMenus();
  PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdFinishStart, 0);
  DoCreate();
}

void TMain_Form::FinishStart() {
  // What the first frame does not show, once the toolbar has painted and the loop runs.
  ShowTrayIcon();
  PaintBitmap();
  Hints.Open();
}

TMain_Form::~TMain_Form() {
  if (Main_Form == this) Main_Form = nullptr;
  HookHandle.Remove();
  if (gui::CurrentMouseHookReceiver() == &FEngine.Gate()) gui::SetMouseHookReceiver(nullptr);
  Show_Timer.SetEnabled(false);
  TrayIcon1.Hide();
  UnregisterHotKeys();
  UnregisterPaintingHotKeys();
  ClearMonitorList(MonitorList);
}

void TMain_Form::UpdateFillMode(bool colorFillSelected, bool transparentFillSelected) {
  FCanvasProps.cpFill = FillModeFor(colorFillSelected, transparentFillSelected);
}

void TMain_Form::RebuildMonitorList() {
  BuildMonitorList(MonitorList, gui::ReadScreen());
  FEngine.PublishHookState();
}

gui::Rect TMain_Form::ToolbarBounds() const {
  return BoundsRect();
}

void TMain_Form::BoundsChanged() {
  // Parked off the screen, shown again or moved: the hook judges presses by the new place.
  FEngine.PublishHookState();
}

bool TMain_Form::PaintLedLit() const {
  return Paint_Led->LedOn();
}

void TMain_Form::SetPaintLed(bool on) {
  Paint_Led->SetLedOn(on);
}

void TMain_Form::ShowCoordCaption(const std::string& text) {
  // Called inside the hook: the label paints with the toolbar's next paint, not here.
  Coord_Label->SetCaptionLater(text);
}

bool TMain_Form::TextToolOn() const {
  return FCanvasProps.cpDeskPaintType == dptText;
}

void TMain_Form::SetPainting(bool on) {
  if (on) {
    SelectButton(*Paint_TB);
    PaintBitmap();  // the hook draws only on an image that exists
    FEngine.SetPaintingOn(true);
    if (Paint_Form) Paint_Form->Extras().SetPainting(true);
    FEngine.PublishHookState();
    if (UpdateHook()) On_Led->SetLedOn(true);
    Drag_Panel->SetEnabled(false);
    Coord_Label->LabelFill.fpKind = controls::fkSym;
    PaintArea_TB->SetEnabled(false);
    DrawAreaFrame();
    RegisterPaintingHotKeys();
    return;
  }
  DeselectButton(*Paint_TB);
  UnregisterPaintingHotKeys();
  // The spotlight keeps the hook; presses pass from here on either way. What the hook took
  // before is drawn, in order; a stroke still held then ends.
  if (!SpotlightOn()) HookHandle.Remove();
  FEngine.StopPainting();
  if (Paint_Form) Paint_Form->Extras().SetPainting(false);
  On_Led->SetLedOn(false);
  Paint_Led->SetLedOn(false);
  FEngine.LeavePaintArea();
  Drag_Panel->SetEnabled(true);
  Coord_Label->LabelFill.fpKind = controls::fkNone;
  Coord_Label->SetCaption(kEmptyCaption);
  PaintArea_TB->SetEnabled(true);
}

void TMain_Form::RefreshPaint() {
  FEngine.RefreshPaint();
}
void TMain_Form::ClearPaint() {
  FEngine.ClearPaint();
}
gui::Bitmap& TMain_Form::PaintBitmap() {
  return FEngine.PaintBitmap();
}
void TMain_Form::DrawAreaFrame() {
  FEngine.DrawAreaFrame();
}
void TMain_Form::DrawPlacedText(gui::Point at) {
  FEngine.DrawPlacedText(at, FEditProps);
}

void TMain_Form::Clear_TBClick() {
  // The overlay has no painting of its own: repainted, it shows only the colour key.
  InvalidateRect(nullptr, nullptr, TRUE);
  ClearPaint();
  PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdFinishClear, 0);
}

void TMain_Form::Undo_TBClick() {
  FEngine.Undo();
}

void TMain_Form::Redo_TBClick() {
  FEngine.Redo();
}

void TMain_Form::Marker_TBClick() {
  SetHighlighter(!FEngine.Highlighter());
}

void TMain_Form::SetHighlighter(bool on) {
  FEngine.SetHighlighter(on);
  if (on) {
    SelectButton(*Marker_TB);
  } else {
    DeselectButton(*Marker_TB);
  }
}

void TMain_Form::HistoryChanged() {
  // A button with nothing to do takes no clicks and keeps its grey look.
  for (auto [button, can] :
       {std::pair{Undo_TB, FEngine.CanUndo()}, std::pair{Redo_TB, FEngine.CanRedo()}}) {
    if (!button || button->Enabled() == can) continue;
    button->SetEnabled(can);
    if (!can) SetButtonNormal(*button);
  }
}

void TMain_Form::FinishClear() {
  // Let the desktop repaint first, without freezing this thread.
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 100 && !gui::App().Terminated()) {
    Sleep(10);
    gui::App().ProcessMessages();
  }
  if (Main_Form == this && FEngine.PaintingOn()) DrawAreaFrame();
}

void TMain_Form::Screenshot_TBClick() {
  const gui::Point overlayTopLeft =
      Paint_Form ? gui::Point{Paint_Form->Left(), Paint_Form->Top()} : gui::Point{};
  CaptureSelectionToClipboard(FCanvasProps.cpMonitor, MonitorList, overlayTopLeft, Handle());
}

TEdit_Frame* TMain_Form::TextFrame() const {
  return Paint_Form ? Paint_Form->EditFrame : nullptr;
}

void TMain_Form::UpdateTextFrame() {
  // Every tool choice ends here: the hook judges by the tool from now on.
  FEngine.PublishHookState();
  TEdit_Frame* frame = TextFrame();
  if (TextToolOn() && FEngine.PaintingOn()) {
    if (!frame) return;
    if (!frame->OnPlaceText) {
      frame->DesignButtons(&MakeToolButton);
      frame->OnPlaceText = [this](bool draw) { PlaceText(draw); };
    }
    // Pressed again while open: what was typed and moved since the opening is kept.
    if (FTextFrameShown) FEditProps = frame->GetProps();
    frame->SetVisible(true);
    FEditProps.epColor = FCanvasProps.cpPenColor;
    frame->LoadProps(FEditProps);
    FTextFrameShown = true;
    return;
  }
  // Every way out keeps position, text and styling for the next opening.
  if (FTextFrameShown && frame) FEditProps = frame->GetProps();
  if (frame) frame->SetVisible(false);
  FTextFrameShown = false;
}

bool TMain_Form::TextFieldHasKeys() const {
  const TEdit_Frame* frame = TextFrame();
  if (!FTextFrameShown || !frame || !frame->Text_Edit) return false;
  const HWND field = frame->Text_Edit->Handle();
  return field && GetFocus() == field && GetForegroundWindow() == GetAncestor(field, GA_ROOT);
}

void TMain_Form::UndoTyping() {
  if (TEdit_Frame* frame = TextFrame(); frame && frame->Text_Edit)
    SendMessageW(frame->Text_Edit->Handle(), EM_UNDO, 0, 0);
}

void TMain_Form::PlaceText(bool Draw) {
  TEdit_Frame* frame = TextFrame();
  if (frame) FEditProps = frame->GetProps();
  Free_TBClick();
  gui::App().ProcessMessages();
  if (Main_Form != this) return;  // the toolbar went away while messages ran
  if (!Draw || !frame) return;
  DrawPlacedText({frame->Left(), frame->Top() + frame->Drag_Panel->Height()});
}

void TMain_Form::cyColorGrid1Change() {
  const gui::Color color = cyColorGrid1->Selection();
  FCanvasProps.cpPenColor = color;
  FEditProps.epColor = color;
  TEdit_Frame* frame = TextFrame();
  if (!frame) return;
  if (FTextFrameShown) {
    // An open frame keeps what was typed and chosen since it opened, in the new colour.
    TEditPrperties current = frame->GetProps();
    current.epColor = color;
    frame->ApplyProps(current);
    return;
  }
  frame->ApplyProps(FEditProps);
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
  return gui::Form::WndProc(msg, wp, lp);
}
