// Pointer input for SendInput in screen pixels, shared by the Windows and end-to-end tests.
#pragma once

#include <windows.h>

// Absolute input runs 0..65535 over the primary screen; Wine maps it back as
// dx * (size - 1) / 65535, rounding down. Rounds up, so the pointer lands on the pixel.
LONG AbsoluteInputCoordinate(int pixel, int screenSize);
// A pointer event that carries the place (x, y) on the primary screen.
INPUT AbsoluteMouse(DWORD flags, int x, int y);
// Sends AbsoluteMouse(flags | MOUSEEVENTF_MOVE, x, y).
void SendMouseAt(DWORD flags, int x, int y);
