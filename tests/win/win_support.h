// Helpers shared by the Wine tests: pumping messages and reading the composed screen.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gui/types.h"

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

// Whether `upper` stands above `lower` in the window order.
bool Above(HWND upper, HWND lower);

class TMain_Form;
class TPaint_Form;
// Shows a toolbar and then puts it where the test wants it; the deferred monitor and tool
// choice of the show is cancelled, so the test's own drawing state stays as set.
void ShowToolbarAt(TMain_Form& toolbar, int left, int top, int width, int height);
// The overlay shown on `area` and the toolbar shown 40 pixels right of it, kept above it.
void ShowBesideArea(TPaint_Form& overlay, TMain_Form& toolbar, gui::Rect area);
// One pointer event as the hook's thread hands it over: through the hook procedure, judged by
// the state the toolbar published last (published anew first, as the tests change it directly),
// then drawn as the toolbar takes the hook's wake-up. Returns the hook's answer.
LRESULT FeedToolbarHook(TMain_Form& toolbar, WPARAM msg, gui::Point screen);
// The same with the pen the drawing tests draw with: red, free-hand, 6 pixels wide.
void ShowBesideAreaWithRedPen(TPaint_Form& overlay, TMain_Form& toolbar, gui::Rect area);
