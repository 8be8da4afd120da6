// The toolbar's monitor menu, and the toolbar's own place when the monitors change.
#include "controls/CanvasPanelEx.h"
#include "core/monitor_choice.h"
#include "core/settings_rules.h"
#include "gui/screen.h"
#include "shell/button_looks.h"
#include "app/utils_monitors.h"
#include "shell/frm_main.h"

void TMain_Form::InitMonitorMenu() {
  BuildMonitorMenu(GetMonitorCount());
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
  for (auto& item : PopupMenu1.Items())
    item->checked = item->tag == FSession.CanvasProps().cpMonitor;
}

void TMain_Form::PopupMenu1Close() {
  // Posted: the button's look changes once the menu is gone and any choice has run.
  PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdAreaMenuClosed, 0);
}

void TMain_Form::MonitorItemClick(gui::MenuItem& item) {
  FSession.Run({TCommandId::Area, static_cast<std::int32_t>(item.tag)});
  KeepAboveOverlay();
}

void TMain_Form::DisplayChanged() {
  const gui::ScreenDesc screen = gui::ReadScreen();
  BuildMonitorMenu(static_cast<int>(screen.monitors.size()));
  FSession.DisplayChanged(screen);
  if (IsWindowVisible(Handle())) PlaceReachable(screen);
  FSession.ToolbarMoved();
}

void TMain_Form::PlaceReachable(const gui::ScreenDesc& screen) {
  const gui::Point place = ReachableToolbarPos({Left(), Top()}, {Width(), Height()}, screen);
  if (place.x != Left()) SetLeft(place.x);
  if (place.y != Top()) SetTop(place.y);
}
