// What the composed screen shows, as the user sees it: 0x00BBGGRR per pixel.
#pragma once

#include <windows.h>

#include <vector>

COLORREF ReadScreenPixel(int x, int y);
// The pixels of a screen rectangle, row by row from the top.
std::vector<COLORREF> ReadScreen(RECT area);
// Whether top-level window a lies above b in the desktop's stacking order.
bool WindowAbove(HWND a, HWND b);
