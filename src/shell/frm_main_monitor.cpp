// The toolbar's monitor menu and the placing of the overlay on the chosen paint area.
#include "controls/BevelLabel.h"
#include "controls/CanvasPanelEx.h"
#include "dialogs/frm_wndarea.h"
#include "drawing/frm_paint.h"
#include "app/utils_monitors.h"
#include "gui/application.h"
#include "gui/screen.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"
#include "core/monitor_choice.h"
#include "core/settings_rules.h"

void TMain_Form::InitMonitorChoice() {
  const int count = GetMonitorCount();
  FCanvasProps.cpMonitor = LimitMonitorChoice(FCanvasProps.cpMonitor, count);
  BuildMonitorMenu(count);
  PopupMenu1.leftButtonOnly = true;
  // A right-click opens the menu too, without the selected look.
  PaintArea_TB->popupMenu = &PopupMenu1;
  PopupMenu1.onPopup = [this](gui::PopupMenu&) { PopupMenu1Popup(); };
  PopupMenu1.onClose = [this](gui::PopupMenu&) { PopupMenu1Close(); };
}

void TMain_Form::BuildMonitorMenu(int count) {
  PopupMenu1.Clear();
  for (const MonitorMenuEntry& entry : MonitorMenuEntries(count)) {
    gui::MenuItem& item = PopupMenu1.Add(entry.caption, entry.tag);
    item.onClick = [this](gui::MenuItem& sender) { MonitorItemClick(sender); };
  }
}

void TMain_Form::PaintArea_TBClick() {
  if (!IsSelected(*PaintArea_TB)) SelectButton(*PaintArea_TB);
  POINT pt{};
  GetCursorPos(&pt);
  PopupMenu1.Popup(pt.x, pt.y);
}

void TMain_Form::PopupMenu1Popup() {
  for (auto& item : PopupMenu1.Items()) item->checked = item->tag == FCanvasProps.cpMonitor;
}

void TMain_Form::PopupMenu1Close() {
  // Posted: the button's look changes once the menu is gone and any choice has run.
  PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdAreaMenuClosed, 0);
}

void TMain_Form::MonitorItemClick(gui::MenuItem& item) {
  SelectMonitor(static_cast<std::int32_t>(item.tag));
  KeepAboveOverlay();
}

void TMain_Form::SelectMonitor(int N) {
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

void TMain_Form::PlaceOverlay(const MonitorChoice& choice) {
  Paint_Form->SetBounds(choice.overlay.Left, choice.overlay.Top, choice.overlay.Width(),
                        choice.overlay.Height());
  FEngine.FitImageToArea();
  ShowAreaCaption(choice);
}

void TMain_Form::ShowAreaCaption(const MonitorChoice& choice) {
  const gui::Rect shown =
      choice.kind == MonitorChoiceKind::Monitor ? choice.monitorRect : Paint_Form->BoundsRect();
  Mon_Label->SetCaption(
      ChoiceCaption(choice.kind, FCanvasProps.cpMonitor, shown.Width(), shown.Height()));
}

void TMain_Form::DisplayChanged() {
  const gui::ScreenDesc screen = gui::ReadScreen();
  BuildMonitorMenu(static_cast<int>(screen.monitors.size()));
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
  if (IsWindowVisible(Handle())) PlaceReachable(screen);
  FEngine.PublishHookState();
}

void TMain_Form::PlaceReachable(const gui::ScreenDesc& screen) {
  const gui::Point place = ReachableToolbarPos({Left(), Top()}, {Width(), Height()}, screen);
  if (place.x != Left()) SetLeft(place.x);
  if (place.y != Top()) SetTop(place.y);
}
