// Helpers for tests that look at the virtual desktop and drive it with real input.
#pragma once

#include <windows.h>

#include <functional>

#include "gui/form.h"
#include "gui/types.h"

namespace testing_support {

// Pumps messages until done() or about five seconds passed: a guard, not a timing check.
bool PumpUntil(const std::function<bool()>& done);
// Pumps messages for about ms milliseconds.
void PumpFor(int ms);

gui::Color ScreenPixel(int x, int y);
// Bounding box (screen coordinates) of the pixels in area whose colour passes test; empty
// when none does.
gui::Rect InkBox(const gui::Rect& area, const std::function<bool(gui::Color)>& test);

// A shown, borderless form in a plain colour at a fixed place.
gui::FormParams PlainFormAt(int left, int top, int width, int height);

// Real input through SendInput, in screen pixels.
void PointerTo(int x, int y);
void LeftDown();
void LeftUp();
void RightDown();
void RightUp();

}  // namespace testing_support
