/*
 * Waits, screen reads and window set-up that tests on real windows share. The waits pump the
 * application's messages on the calling thread between two checks, so a condition can come true
 * through the windows' own handlers. The toolbar helpers build on one another: ShowBesideArea
 * places and shows the overlay, then ShowToolbarAt shows the toolbar, waits for its show step and
 * moves both to where the test wants them. FeedToolbarHook skips real input: it calls the mouse
 * hook procedure directly and then dispatches the wake-up waiting for the toolbar.
 */
#include "win_support.h"

#include <commctrl.h>

#include <utility>
#include <vector>

#include "gui/application.h"
#include "gui/gdi.h"
#include "drawing/frm_paint.h"
#include "shell/frm_main.h"
#include "screen_reader.h"
#include "sendinput.h"

bool PumpUntil(const std::function<bool()>& done, DWORD boundMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // Unsigned subtraction survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    // The condition is asked before the bound, so one that already holds succeeds even with a
    // bound of 0.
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
    // Asked before the period is looked at, so the condition is checked at least once, and once
    // more after the last pumping.
    if (!held()) return ::testing::AssertionFailure() << "no longer true: " << what;
    if (GetTickCount() - start >= periodMs) return ::testing::AssertionSuccess();
    gui::App().ProcessMessages();
    Sleep(1);
  }
}

bool QueueHandled() {
  // The high word holds the kinds still waiting, the low word just those added since the last
  // call. KeysTaken needs the former: an older unread message must count too.
  return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT)) == 0;
}

gui::Color ScreenPixel(int x, int y) {
  return static_cast<gui::Color>(ReadScreenPixel(x, y));
}

namespace {

BOOL CALLBACK FindOwnedTooltip(HWND w, LPARAM lp) {
  auto* found = reinterpret_cast<std::pair<HWND, HWND>*>(lp);
  wchar_t cls[64] = {};
  GetClassNameW(w, cls, 64);
  // The pair carries the owner in and the tooltip out. Returning FALSE ends the enumeration at the
  // first match; without a match the second half stays null.
  if (GetWindow(w, GW_OWNER) != found->first || std::wstring(cls) != TOOLTIPS_CLASSW) return TRUE;
  found->second = w;
  return FALSE;
}

}  // namespace

HWND HintWindowOf(TMain_Form& toolbar) {
  std::pair<HWND, HWND> found{toolbar.Handle(), nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindOwnedTooltip, reinterpret_cast<LPARAM>(&found));
  return found.second;
}

std::function<void(HWND)> ReadMenuThen(MenuSeen& seen, std::initializer_list<WORD> keys) {
  // The keys are copied because the initializer list's array ends with the call, while the
  // returned function runs later. The result is held by reference and must outlive that function.
  return [&seen, pressed = std::vector<WORD>(keys)](HWND w) {
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(w, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t text[128] = {};
      GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
      const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
      seen.captions.push_back(text);
      seen.enabled.push_back((state & (MF_GRAYED | MF_DISABLED)) == 0);
      seen.checked.push_back((state & MF_CHECKED) != 0);
    }
    // One chord per key, so a key is released before the next goes down; a single list would hold
    // them together.
    for (WORD key : pressed) testinput::SendKeys({key});
  };
}

::testing::AssertionResult ShowStepDone(TMain_Form& toolbar) {
  return WaitUntil([&] { return ShowStepRan(toolbar); }, "the toolbar's show step");
}

void ShowToolbarAt(TMain_Form& toolbar, int left, int top, int width, int height) {
  const gui::Rect overlayAt = Paint_Form ? Paint_Form->BoundsRect() : gui::Rect{};
  toolbar.Show();
  EXPECT_TRUE(ShowStepDone(toolbar));
  // The show step placed the overlay on the stored monitor: it goes back where the test put it,
  // before the toolbar moves, so that the hook judges by both places.
  if (Paint_Form)
    Paint_Form->SetBounds(overlayAt.Left, overlayAt.Top, overlayAt.Width(), overlayAt.Height());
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
  toolbar.Session().ChooseWidth(6);
  toolbar.Session().SetPenColor(gui::clRed);
  toolbar.Session().ChooseTool(dptFree);
}

LRESULT FeedToolbarHook(TMain_Form& toolbar, WPARAM msg, gui::Point screen) {
  toolbar.Session().TakeHookEvents();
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
  // Walks up the z-order from the window just above the lower one, so a window does not count as
  // above itself.
  for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (w == upper) return true;
  return false;
}
