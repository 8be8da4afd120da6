// Helpers shared by the Wine tests: pumping messages and reading the composed screen.
#pragma once

#include <windows.h>

#include <functional>

#include "gui/types.h"

// Pumps messages until done() or about five seconds passed: a guard, not a timing check.
bool PumpUntil(const std::function<bool()>& done);
// Pumps messages for a short while, so that the desktop composes what was drawn.
void Settle(int milliseconds = 100);
// What the screen shows at (x, y), as the user sees it.
gui::Color ScreenPixel(int x, int y);
