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

void TMain_Form::InitMonitorChoice() {
  const int count = GetMonitorCount();
  FCanvasProps.cpMonitor = LimitMonitorChoice(FCanvasProps.cpMonitor, count);
  // Monitors that come or go later keep this menu; a missing one is reported when chosen.
  PopupMenu1.Clear();
  for (const MonitorMenuEntry& entry : MonitorMenuEntries(count)) {
    gui::MenuItem& item = PopupMenu1.Add(entry.caption, entry.tag);
    item.onClick = [this](gui::MenuItem& sender) { MonitorItemClick(sender); };
  }
  PopupMenu1.leftButtonOnly = true;
  // A right-click opens the menu too, without the selected look.
  PaintArea_TB->popupMenu = &PopupMenu1;
  PopupMenu1.onPopup = [this](gui::PopupMenu&) { PopupMenu1Popup(); };
  PopupMenu1.onClose = [this](gui::PopupMenu&) { PopupMenu1Close(); };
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

  switch (choice.kind) {
    case MonitorChoiceKind::Missing:
      gui::App().ShowMessage(MissingMonitorText(N), "Error", MB_OK | MB_ICONERROR);
      return;
    case MonitorChoiceKind::Monitor:
      Paint_Form->SetBounds(choice.overlay.Left, choice.overlay.Top, choice.overlay.Width(),
                            choice.overlay.Height());
      Mon_Label->SetCaption(
          ChoiceCaption(choice.kind, N, choice.monitorRect.Width(), choice.monitorRect.Height()));
      return;
    case MonitorChoiceKind::AllMonitors:
      Paint_Form->SetBounds(choice.overlay.Left, choice.overlay.Top, choice.overlay.Width(),
                            choice.overlay.Height());
      break;
    case MonitorChoiceKind::Area: {
      TWndArea_Form& frame = gui::App().FormOnDemand(WndArea_Form);
      frame.ShowModal();
      // However it was closed, the frame's outer bounds become the paint area.
      Paint_Form->SetBounds(frame.Left(), frame.Top(), frame.Width(), frame.Height());
      break;
    }
    case MonitorChoiceKind::Ignored:
      return;
  }
  Mon_Label->SetCaption(ChoiceCaption(choice.kind, N, Paint_Form->Width(), Paint_Form->Height()));
}
