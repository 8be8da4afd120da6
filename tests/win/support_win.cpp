#include "win_support.h"

#include "gui/application.h"
#include "gui/gdi.h"
#include "drawing/frm_paint.h"
#include "shell/frm_main.h"
#include "screen_reader.h"

bool PumpUntil(const std::function<bool()>& done, DWORD boundMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > boundMs) return false;
    gui::App().ProcessMessages();
    Sleep(1);
  }
  return true;
}

::testing::AssertionResult WaitUntil(const std::function<bool()>& done, const std::string& what) {
  if (PumpUntil(done)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited in vain for " << what;
}

::testing::AssertionResult StaysTrue(const std::function<bool()>& held, DWORD periodMs,
                                     const std::string& what) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (!held()) return ::testing::AssertionFailure() << "no longer true: " << what;
    if (GetTickCount() - start >= periodMs) return ::testing::AssertionSuccess();
    gui::App().ProcessMessages();
    Sleep(1);
  }
}

bool QueueHandled() {
  return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT)) == 0;
}

gui::Color ScreenPixel(int x, int y) {
  return static_cast<gui::Color>(ReadScreenPixel(x, y));
}

void ShowToolbarAt(TMain_Form& toolbar, int left, int top, int width, int height) {
  toolbar.Show();
  toolbar.Show_Timer.SetEnabled(false);
  toolbar.SetBounds(left, top, width, height);
}

void ShowBesideArea(TPaint_Form& overlay, TMain_Form& toolbar, gui::Rect area) {
  overlay.SetBounds(area.Left, area.Top, area.Width(), area.Height());
  overlay.Show();
  ShowToolbarAt(toolbar, area.Right + 40, area.Top, 385, 66);
  toolbar.KeepAboveOverlay();
}

void ShowBesideAreaWithRedPen(TPaint_Form& overlay, TMain_Form& toolbar, gui::Rect area) {
  ShowBesideArea(overlay, toolbar, area);
  toolbar.FCanvasProps.cpPenWidth = 6;
  toolbar.FCanvasProps.cpPenColor = gui::clRed;
  toolbar.FCanvasProps.cpDeskPaintType = dptFree;
}

LRESULT FeedToolbarHook(TMain_Form& toolbar, WPARAM msg, gui::Point screen) {
  toolbar.TakeHookEvents();
  MSLLHOOKSTRUCT ev{};
  ev.pt = {screen.x, screen.y};
  const LRESULT verdict = gui::MouseHookProc(HC_ACTION, msg, reinterpret_cast<LPARAM>(&ev));
  // Only the hook's wake-up: other messages (a label's paint) stay for the tests to see.
  MSG wake;
  while (PeekMessageW(&wake, toolbar.Handle(), WM_PAINTCMD, WM_PAINTCMD, PM_REMOVE))
    DispatchMessageW(&wake);
  return verdict;
}

bool Above(HWND upper, HWND lower) {
  for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (w == upper) return true;
  return false;
}
