#include "shell/session.h"

#include "app/utils_monitors.h"
#include "core/monitor_choice.h"
#include "core/settings_rules.h"
#include "core/stroke_logic.h"
#include "dialogs/frm_wndarea.h"
#include "controls/CanvasPanelEx.h"
#include "drawing/fr_edit.h"
#include "drawing/frm_paint.h"
#include "gui/application.h"
#include "gui/screen.h"
#include "gui/stdctrls.h"
#include "shell/button_looks.h"
#include "shell/toolbar_messages.h"

gui::MouseHookThread HookHandle;

TSession::TSession(TSessionView& view) : view_(view), FEngine(*this, FCanvasProps, MonitorList) {
  FEngine.SetOverlay(Paint_Form);  // made after the toolbar at start-up: given again then
  gui::SetMouseHookReceiver(&FEngine.Gate());
  FCanvasProps = {};
  FEditProps = {};
  LoadSettings(FCanvasProps, FEditProps);
  // Read once: a show of the toolbar after a hide keeps what was switched meanwhile.
  FEngine.SetHighlighter(ReadHighlighter());
  FExtraSettings = ReadExtraSettings();
  FCanvasProps.cpMonitor = LimitMonitorChoice(FCanvasProps.cpMonitor, GetMonitorCount());
  ClearMonitorList(MonitorList);
}

void TSession::OverlayMade() {
  FEngine.SetOverlay(Paint_Form);
}

void TSession::Start() {
  FEngine.Gate().WakeWith(view_.Window(), WM_PAINTCMD, kPaintCmdHookEvents);
  ToolbarMoved();
}

TSession::~TSession() {
  HookHandle.Remove();
  if (gui::CurrentMouseHookReceiver() == &FEngine.Gate()) gui::SetMouseHookReceiver(nullptr);
  ClearMonitorList(MonitorList);
}

void TSession::Run(const TCommand& command) {
  switch (command.id) {
    case TCommandId::Paint:
      return Paint_TBClick();
    case TCommandId::Clear:
      return Clear_TBClick();
    case TCommandId::ClearAndPaint:
      Clear_TBClick();
      return Paint_TBClick();
    case TCommandId::Toolbar:
      return view_.ToggleShown();
    case TCommandId::Tool:
      return ChooseTool(command.arg);
    case TCommandId::Width:
      return ChooseWidth(command.arg);
    case TCommandId::ColorFill:
      return Fill_TBClick();
    case TCommandId::Hole:
      return Transp_TBClick();
    case TCommandId::Highlighter:
      return SetHighlighter(!FEngine.Highlighter());
    case TCommandId::Undo:
      return Undo_TBClick();
    case TCommandId::Redo:
      return Redo_TBClick();
    case TCommandId::Save:
      return SaveDrawing();
    case TCommandId::Laser:
      return ToggleLaser();
    case TCommandId::Spotlight:
      return ToggleSpotlight();
    case TCommandId::Whiteboard:
      return ChooseBoard(TBoard::White);
    case TCommandId::Blackboard:
      return ChooseBoard(TBoard::Black);
    case TCommandId::SmoothInk:
      return SetSmoothInk(!FEngine.SmoothInk());
    case TCommandId::FadingInk:
      return SetFadeDelay(command.arg);
    case TCommandId::Screenshot:
      return Screenshot_TBClick();
    case TCommandId::Exit:
      return Exit_TBClick();
    case TCommandId::Color:
      return SetPenColor(static_cast<gui::Color>(command.arg));
    case TCommandId::Area:
      return SelectMonitor(command.arg);
    case TCommandId::Settings:
      return OpenWhilePaintingOff(&TSessionView::OpenSettings);
    case TCommandId::About:
      return OpenWhilePaintingOff(&TSessionView::OpenAbout);
    case TCommandId::HelpWindow:
      return OpenWhilePaintingOff(&TSessionView::OpenHelp);
  }
}

void TSession::RunHotKey(const TCommand& command) {
  // With the text field's keyboard, the undo and redo keys were meant for the typing, as in any
  // edit field.
  const bool historyKey = command.id == TCommandId::Undo || command.id == TCommandId::Redo;
  if (historyKey && TextFieldHasKeys()) {
    if (command.id == TCommandId::Undo) UndoTyping();
    return;
  }
  Run(command);
}

void TSession::OpenWhilePaintingOff(void (TSessionView::*open)()) {
  if (FEngine.PaintingOn()) return;
  (view_.*open)();
}

// --- Painting, tools and pens ---

void TSession::Paint_TBClick() {
  SetPainting(!FEngine.PaintingOn());
  UpdateTextFrame();
}

void TSession::SetPainting(bool on) {
  if (on) {
    PaintBitmap();  // the hook draws only on an image that exists
    FEngine.SetPaintingOn(true);
    if (Paint_Form) Paint_Form->Extras().SetPainting(true);
    FEngine.PublishHookState();
    view_.ShowPainting(true, UpdateHook());
    DrawAreaFrame();
    return;
  }
  // The spotlight keeps the hook; presses pass from here on either way. What the hook took
  // before is drawn, in order; a stroke still held then ends.
  if (!SpotlightOn()) HookHandle.Remove();
  FEngine.StopPainting();
  if (Paint_Form) Paint_Form->Extras().SetPainting(false);
  FEngine.LeavePaintArea();  // the paint LED goes dark
  view_.ShowPainting(false, HookHandle.Installed());
}

void TSession::ChooseTool(std::int32_t tool) {
  // A hole cut by a free-hand line or the eraser makes no sense: transparent fill goes.
  if ((tool == dptFree || tool == dptEraser) && FCanvasProps.cpFill == fmTransparentFill)
    SetFill(fmNone);
  FCanvasProps.cpDeskPaintType = tool;
  view_.ShowTool(static_cast<TDeskPaintType>(tool));
  UpdateTextFrame();
}

void TSession::ChooseWidth(std::int32_t width) {
  view_.ShowWidth(width);
  FCanvasProps.cpPenWidth = width;
}

void TSession::SetFill(std::int32_t fill) {
  FCanvasProps.cpFill = fill;
  view_.ShowFill(static_cast<TFillMode>(fill));
}

void TSession::UpdateFillMode(bool colorFillSelected, bool transparentFillSelected) {
  SetFill(FillModeFor(colorFillSelected, transparentFillSelected));
}

void TSession::Fill_TBClick() {
  // The two fills exclude each other; pressing the one on turns fill off.
  UpdateFillMode(FCanvasProps.cpFill != fmColorFill, false);
}

void TSession::Transp_TBClick() {
  const bool on = FCanvasProps.cpFill == fmTransparentFill;
  // A hole cut by a free-hand line or the eraser makes no sense: refuse quietly.
  const bool holeTool =
      FCanvasProps.cpDeskPaintType == dptFree || FCanvasProps.cpDeskPaintType == dptEraser;
  if (!on && holeTool) return;
  UpdateFillMode(false, !on);
}

void TSession::SetPenColor(gui::Color color) {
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

void TSession::SetHighlighter(bool on) {
  FEngine.SetHighlighter(on);
  view_.ShowHighlighter(on);
}

void TSession::SelectStoredTool() {
  // Free-hand, the eraser and anything unknown start as free-hand.
  const std::int32_t stored = FCanvasProps.cpDeskPaintType;
  const bool known = stored >= dptFree && stored < dptEraser;
  ChooseTool(known ? stored : dptFree);
}

void TSession::ShowStoredLooks() {
  view_.ShowWidth(FCanvasProps.cpPenWidth);
  view_.ShowFill(static_cast<TFillMode>(FCanvasProps.cpFill));
  view_.ShowHighlighter(FEngine.Highlighter());
  view_.ShowPenColor(FCanvasProps.cpPenColor);
}

void TSession::ApplyStoredArea() {
  SelectMonitor(FCanvasProps.cpMonitor);
}

void TSession::ApplyStoredToolAndExtras() {
  SelectStoredTool();
  ApplyExtraSettings();
}

void TSession::StoreSettings() const {
  SaveSettings(FCanvasProps, FEditProps);
  WriteHighlighter(FEngine.Highlighter());
  WriteExtraSettings(CurrentExtraSettings());
}

// --- The drawing ---

void TSession::Clear_TBClick() {
  // The overlay has no painting of its own: repainted, it shows only the colour key.
  InvalidateRect(nullptr, nullptr, TRUE);
  ClearPaint();
  PostMessageW(view_.Window(), WM_PAINTCMD, kPaintCmdFinishClear, 0);
}

void TSession::FinishClear() {
  // Let the desktop repaint first, without freezing this thread.
  const HWND window = view_.Window();
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 100 && !gui::App().Terminated()) {
    Sleep(10);
    gui::App().ProcessMessages();
  }
  if (!IsWindow(window)) return;  // the toolbar, and this session, went meanwhile
  if (FEngine.PaintingOn()) DrawAreaFrame();
}

void TSession::Screenshot_TBClick() {
  const gui::Point overlayTopLeft =
      Paint_Form ? gui::Point{Paint_Form->Left(), Paint_Form->Top()} : gui::Point{};
  CaptureSelectionToClipboard(FCanvasProps.cpMonitor, MonitorList, overlayTopLeft, view_.Window());
}

void TSession::SaveDrawing() {
  if (FSaver.Saving()) return FSaver.BringDialogToFront();
  // The dialog's fields take Ctrl+Z and Ctrl+Y for their typing meanwhile; the drawing stays
  // as the saved picture took it.
  view_.HoldHistoryKeys(true);
  // The toolbar owns the dialog: it stands above the overlay, and so does what it owns.
  FSaver.Save(FEngine, Paint_Form, view_.Window());
  view_.HoldHistoryKeys(false);
  if (FExitAfterSave) {
    FExitAfterSave = false;
    Exit_TBClick();
  }
}

void TSession::Exit_TBClick() {
  // Asked for while the Save As dialog is open (the tray menu works meanwhile): the dialog
  // ends unsaved, and the program ends once the save has returned, not under it.
  if (FSaver.Saving()) {
    FExitAfterSave = true;
    FSaver.Cancel();
    return;
  }
  // A file still being written is finished first (its failure shown): none is left half-written.
  FSaver.FinishWrites();
  view_.CloseProgram();
}

// --- Text ---

TEdit_Frame* TSession::TextFrame() const {
  return Paint_Form ? Paint_Form->EditFrame : nullptr;
}

void TSession::UpdateTextFrame() {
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

bool TSession::TextFieldHasKeys() const {
  const TEdit_Frame* frame = TextFrame();
  if (!FTextFrameShown || !frame || !frame->Text_Edit) return false;
  const HWND field = frame->Text_Edit->Handle();
  return field && GetFocus() == field && GetForegroundWindow() == GetAncestor(field, GA_ROOT);
}

void TSession::UndoTyping() {
  if (TEdit_Frame* frame = TextFrame(); frame && frame->Text_Edit)
    SendMessageW(frame->Text_Edit->Handle(), EM_UNDO, 0, 0);
}

void TSession::PlaceText(bool Draw) {
  TEdit_Frame* frame = TextFrame();
  if (frame) FEditProps = frame->GetProps();
  ChooseTool(dptFree);
  const HWND window = view_.Window();
  gui::App().ProcessMessages();
  if (!IsWindow(window)) return;  // the toolbar went away while messages ran
  if (!Draw || !frame) return;
  DrawPlacedText({frame->Left(), frame->Top() + frame->Drag_Panel->Height()});
}

// --- The paint area ---

void TSession::SelectMonitor(int N) {
  PaintBitmap();  // a placed overlay is drawn on: its image exists from here on
  if (FCanvasProps.cpMonitor != N) {
    EndBoard();
    Clear_TBClick();
    // The new paint area starts a drawing of its own: the old one cannot come back.
    FEngine.StartNewHistory();
  }
  FCanvasProps.cpMonitor = N;
  // One reading serves the rectangle, the table and the desktop, so they agree.
  const gui::ScreenDesc screen = gui::ReadScreen();
  const MonitorChoice choice = ChooseMonitor(screen, N);
  FCanvasProps.cpMonitorRect = choice.monitorRect;
  if (!Paint_Form) return;
  BuildMonitorList(MonitorList, screen);
  FEngine.PublishHookState();

  switch (choice.kind) {
    case MonitorChoiceKind::Missing:
      gui::App().ShowMessage(MissingMonitorText(N), "Error", MB_OK | MB_ICONERROR);
      return;
    case MonitorChoiceKind::Monitor:
    case MonitorChoiceKind::AllMonitors:
      PlaceOverlay(choice);
      return;
    case MonitorChoiceKind::Area: {
      TWndArea_Form& frame = gui::App().FormOnDemand(WndArea_Form);
      frame.ShowModal();
      // However it was closed, the frame's outer bounds become the paint area.
      Paint_Form->SetBounds(frame.Left(), frame.Top(), frame.Width(), frame.Height());
      FEngine.FitImageToArea();
      ShowAreaCaption(choice);
      return;
    }
    case MonitorChoiceKind::Ignored:
      return;
  }
}

void TSession::PlaceOverlay(const MonitorChoice& choice) {
  Paint_Form->SetBounds(choice.overlay.Left, choice.overlay.Top, choice.overlay.Width(),
                        choice.overlay.Height());
  FEngine.FitImageToArea();
  ShowAreaCaption(choice);
}

void TSession::ShowAreaCaption(const MonitorChoice& choice) {
  const gui::Rect shown =
      choice.kind == MonitorChoiceKind::Monitor ? choice.monitorRect : Paint_Form->BoundsRect();
  view_.ShowAreaCaption(
      ChoiceCaption(choice.kind, FCanvasProps.cpMonitor, shown.Width(), shown.Height()));
}

void TSession::DisplayChanged(const gui::ScreenDesc& screen) {
  if (Paint_Form && FCanvasProps.cpMonitor != msArea) {
    MonitorChoice choice = ChooseMonitor(screen, FCanvasProps.cpMonitor);
    const bool areaGone = choice.kind == MonitorChoiceKind::Missing;
    if (areaGone) {
      // The paint area's monitor went: the drawing goes off the screen as a clear, so one undo
      // brings it back onto the primary monitor, which becomes the paint area. A board ends.
      EndBoard();
      Clear_TBClick();
      FCanvasProps.cpMonitor = gui::PrimaryMonitor(screen) + 1;
      choice = ChooseMonitor(screen, FCanvasProps.cpMonitor);
    }
    FCanvasProps.cpMonitorRect = choice.monitorRect;
    BuildMonitorList(MonitorList, screen);
    if (choice.kind == MonitorChoiceKind::Monitor ||
        choice.kind == MonitorChoiceKind::AllMonitors) {
      const gui::Point from{Paint_Form->Left(), Paint_Form->Top()};
      PlaceOverlay(choice);
      // What was drawn stays where it stood on the screen.
      if (!areaGone) MoveDrawings({from.x - Paint_Form->Left(), from.y - Paint_Form->Top()});
    }
  } else if (Paint_Form) {
    // A frame the person set stays where it is; only the table follows the monitors.
    BuildMonitorList(MonitorList, screen);
  }
  FEngine.PublishHookState();
}

// --- Boards ---

void TSession::ChooseBoard(TBoard asked) {
  if (!Paint_Form || FSaver.Saving()) return;
  // Switching a board on or over takes painting; ending one (a new area) does not.
  if (asked != TBoard::Off && !FEngine.PaintingOn()) return;
  const TBoardChange change = ChangeBoard(FBoard, asked);
  if (change.next == FBoard) return;
  if (change.swapsDrawing) FEngine.SwapDrawing(FHiddenDrawing);
  FBoard = change.next;
  Paint_Form->ShowPage(PageColor(FBoard));
  if (change.swapsDrawing && FEngine.PaintingOn()) DrawAreaFrame();
}

void TSession::EndBoard() {
  if (FBoard == TBoard::Off) return;
  ChooseBoard(TBoard::Off);
  // The board's drawing does not come back with the next board.
  FHiddenDrawing = TDrawingDocument{};
}

void TSession::MoveDrawings(gui::Point by) {
  FEngine.MoveDrawing(by);
  if (FBoard == TBoard::Off) return;
  FEngine.SwapDrawing(FHiddenDrawing);
  FEngine.MoveDrawing(by);
  FEngine.SwapDrawing(FHiddenDrawing);
}

// --- The extras and the hook ---

TPointerExtras* TSession::OverlayExtras() const {
  return Paint_Form ? &Paint_Form->Extras() : nullptr;
}

TExtraSettings TSession::CurrentExtraSettings() const {
  TPointerExtras* const extras = OverlayExtras();
  if (!extras) return FExtraSettings;
  return {extras->Laser(), extras->Spotlight(), extras->StoredSpotlightRadius(), FFader.Delay(),
          FEngine.SmoothInk()};
}

void TSession::ApplyExtraSettings() {
  TPointerExtras* const extras = OverlayExtras();
  // Once: every later show step finds them as the person left them.
  if (!extras || FExtrasTakenOver) return;
  FExtrasTakenOver = true;
  extras->SetStoredSpotlightRadius(FExtraSettings.spotlightRadius);
  extras->SetLaser(FExtraSettings.laser);
  extras->SetSpotlight(FExtraSettings.spotlight);
  FFader.SetDelay(FExtraSettings.fadeDelay);
  FEngine.SetSmoothInk(FExtraSettings.smoothInk);
  FEngine.PublishHookState();
  UpdateHook();
  extras->SpotlightToPointer();
}

bool TSession::SpotlightOn() const {
  TPointerExtras* const extras = OverlayExtras();
  return extras && extras->Spotlight();
}

void TSession::ToggleLaser() {
  TPointerExtras* const extras = OverlayExtras();
  if (!extras || !FEngine.PaintingOn()) return;
  // A stroke held when the laser comes ends where it is, as a release would end it.
  if (!extras->Laser()) FEngine.EndHeldStroke();
  extras->SetLaser(!extras->Laser());
  FExtraSettings.laser = extras->Laser();
  FEngine.PublishHookState();
  // The dot shows at once, not at the pointer's next move.
  extras->LaserToPointer(FCanvasProps.cpPenColor, FCanvasProps.cpPenWidth);
}

void TSession::ToggleSpotlight() {
  TPointerExtras* const extras = OverlayExtras();
  if (!extras) return;
  extras->SetSpotlight(!extras->Spotlight());
  FExtraSettings.spotlight = extras->Spotlight();
  FEngine.PublishHookState();  // before the hook comes: it judges by the state from its start
  UpdateHook();
  // The hook takes every move from here on; one made while it came is read back.
  extras->SpotlightToPointer();
}

void TSession::MenuShown(bool shown) {
  // Counted: a second menu asked for while one is open does not open, yet it reports.
  if (shown) {
    if (FMenusShown++ == 0) FHookPausedBeforeMenu = FEngine.HookPaused();
    FEngine.SetHookPaused(true);
  } else if (FMenusShown > 0 && --FMenusShown == 0) {
    FEngine.SetHookPaused(FHookPausedBeforeMenu);
  }
}

bool TSession::UpdateHook() {
  if (!FEngine.PaintingOn() && !SpotlightOn()) {
    HookHandle.Remove();
    return false;
  }
  return HookHandle.Installed() || HookHandle.Install();
}

void TSession::SetSmoothInk(bool on) {
  FEngine.SetSmoothInk(on);
  FExtraSettings.smoothInk = on;
}

void TSession::SetFadeDelay(std::int32_t seconds) {
  FFader.SetDelay(seconds);
  FExtraSettings.fadeDelay = FFader.Delay();
}

TInkFaderHost TSession::FaderHost() {
  TInkFaderHost host;
  host.canFade = [this] { return !FEngine.MouseDown() && !FEngine.HookPaused(); };
  host.takePicture = [this](TFadePicture& picture) {
    if (!Paint_Form || !FEngine.HasPaintBitmap()) return false;
    TMarker_Form& marker = Paint_Form->Marker();
    return TakeFadePicture(FEngine.PaintBitmap(), marker.ImageOrNull(),
                           {Paint_Form->Left(), Paint_Form->Top()}, picture);
  };
  host.clearDrawing = [this] {
    FEngine.ClearPaint();
    FEngine.RefreshPaint();
    if (FEngine.PaintingOn()) DrawAreaFrame();
  };
  host.layer = [] { return Paint_Form ? &Paint_Form->Fade() : nullptr; };
  return host;
}
