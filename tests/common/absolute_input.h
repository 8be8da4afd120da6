// Pointer input for SendInput in screen pixels, shared by the Windows and end-to-end tests.
#pragma once

#include <windows.h>

// Absolute input runs 0..65535 over the primary screen, or with MOUSEEVENTF_VIRTUALDESK over
// the virtual screen (every monitor); Wine maps it back as dx * (size - 1) / 65535, rounding
// down. Rounds up, so the pointer lands on the pixel.
LONG AbsoluteInputCoordinate(int pixel, int screenSize);
// A pointer event that carries the screen point (x, y). With one monitor the virtual screen is
// the primary one and the event is encoded over it as always; with more it is encoded over the
// virtual screen, so points on every monitor, left of or above the primary too, are reached.
INPUT AbsoluteMouse(DWORD flags, int x, int y);
// Sends AbsoluteMouse(flags | MOUSEEVENTF_MOVE, x, y).
void SendMouseAt(DWORD flags, int x, int y);
