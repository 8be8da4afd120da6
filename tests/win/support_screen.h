// Helpers for tests that look at the virtual desktop and drive it with real input.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "gui/form.h"
#include "gui/types.h"
#include "win_support.h"

namespace testing_support {

using ::PumpUntil;
using ::QueueHandled;
using ::ScreenPixel;
using ::StaysTrue;
using ::WaitUntil;

// Bounding box (screen coordinates) of the pixels in area whose colour passes test; empty
// when none does.
gui::Rect InkBox(const gui::Rect& area, const std::function<bool(gui::Color)>& test);

// A shown, borderless form in a plain colour at a fixed place.
gui::FormParams PlainFormAt(int left, int top, int width, int height);

// A shown plain form in one colour at a fixed place, and what the screen shows of its
// controls.
class PlainFormTest : public ::testing::Test {
 protected:
  PlainFormTest(int left, int top, int width, int height, gui::Color color);
  // The screen pixel at (x, y) of a control on the form.
  gui::Color At(const gui::Control& c, int x, int y) const;
  // Where a control on the form stands on the screen.
  gui::Rect OnScreen(const gui::Control& c) const;

  gui::Form form;

 private:
  int left_, top_;
};

// Real input through SendInput, in screen pixels.
void PointerTo(int x, int y);
void LeftDown();
void LeftUp();
void RightDown();
void RightUp();

}  // namespace testing_support
