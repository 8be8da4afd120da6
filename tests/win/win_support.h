// Helpers shared by the Wine tests: pumping messages and reading the composed screen.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "gui/types.h"
#include "toolbar_probe.h"

// Pumps messages until done() or about five seconds (or `boundMs`) passed: a guard, not a timing
// check.
bool PumpUntil(const std::function<bool()>& done, DWORD boundMs = 5000);
// PumpUntil for a test's step: the failure names the state that never came.
::testing::AssertionResult WaitUntil(const std::function<bool()>& done, const std::string& what);
// An observation, not a wait: pumps for `periodMs` and fails as soon as held() does not hold.
// Only for a step that must change nothing, and only once the state before it was reached.
::testing::AssertionResult StaysTrue(const std::function<bool()>& held, DWORD periodMs,
                                     const std::string& what);
// Whether this thread's queue is empty: every message sent or posted to its windows, every
// input and every paint so far has been handled (timers aside).
bool QueueHandled();
// What the screen shows at (x, y), as the user sees it.
gui::Color ScreenPixel(int x, int y);

// Waits on its own thread for a window of a class to show, reads it, then acts on it.
class WindowWatcher {
 public:
  WindowWatcher(const wchar_t* className, std::function<void(HWND)> act)
      : thread_([this, className, act] {
          for (int i = 0; i < 500; ++i) {
            HWND w = FindWindowW(className, nullptr);
            if (w && IsWindowVisible(w)) {
              act(w);
              found_ = true;
              return;
            }
            Sleep(10);  // the poll of a bounded wait, on a thread without windows
          }
        }) {}
  ~WindowWatcher() { Join(); }
  bool Join() {
    if (thread_.joinable()) thread_.join();
    return found_;
  }

 private:
  std::atomic<bool> found_{false};
  std::thread thread_;
};

// What an open popup menu shows, item by item (a separator is an empty caption).
struct MenuSeen {
  std::vector<std::wstring> captions;
  std::vector<bool> enabled;
  std::vector<bool> checked;
};
// For a WindowWatcher of the menu class "#32768": reads the shown menu into `seen`, then presses
// `keys` in it.
std::function<void(HWND)> ReadMenuThen(MenuSeen& seen, std::initializer_list<WORD> keys);

// Whether `upper` stands above `lower` in the window order.
bool Above(HWND upper, HWND lower);

class TMain_Form;
class TPaint_Form;
// Waits for the toolbar's show step (the stored paint area and tool, a moment after a show).
::testing::AssertionResult ShowStepDone(TMain_Form& toolbar);
// The window that shows the toolbar's hints, once it is open.
HWND HintWindowOf(TMain_Form& toolbar);

// Shows a toolbar, waits for its show step, puts the overlay back where it stood before the
// step placed it, and then puts the toolbar where the test wants it: what the test sets up
// next stays as set.
void ShowToolbarAt(TMain_Form& toolbar, int left, int top, int width, int height);
// The overlay shown on `area` and the toolbar shown 40 pixels right of it, kept above it.
void ShowBesideArea(TPaint_Form& overlay, TMain_Form& toolbar, gui::Rect area);
// One pointer event as the hook's thread hands it over: through the hook procedure, judged by
// the state the toolbar published last (published anew first, as the tests change it directly),
// then drawn as the toolbar takes the hook's wake-up. Returns the hook's answer.
LRESULT FeedToolbarHook(TMain_Form& toolbar, WPARAM msg, gui::Point screen);
// The same with the pen the drawing tests draw with: red, free-hand, 6 pixels wide.
void ShowBesideAreaWithRedPen(TPaint_Form& overlay, TMain_Form& toolbar, gui::Rect area);
