#include "absolute_input.h"

LONG AbsoluteInputCoordinate(int pixel, int screenSize) {
  return static_cast<LONG>((pixel * 65535LL + screenSize - 2) / (screenSize - 1));
}

INPUT AbsoluteMouse(DWORD flags, int x, int y) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int allWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int allHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (left == 0 && top == 0 && allWidth == width && allHeight == height) {
    in.mi.dx = AbsoluteInputCoordinate(x, width);
    in.mi.dy = AbsoluteInputCoordinate(y, height);
    return in;
  }
  in.mi.dwFlags |= MOUSEEVENTF_VIRTUALDESK;
  in.mi.dx = AbsoluteInputCoordinate(x - left, allWidth);
  in.mi.dy = AbsoluteInputCoordinate(y - top, allHeight);
  return in;
}

void SendMouseAt(DWORD flags, int x, int y) {
  INPUT in = AbsoluteMouse(flags | MOUSEEVENTF_MOVE, x, y);
  // Wine leaves the display's pointer behind when a low-level hook takes the move, and about
  // 100 ms later reads the pointer back from the display: a move to the old place that no hand
  // made. The display's pointer is put there first, as a hand would move it; the input still
  // makes the move the hooks see. Not while Ctrl is held in the virtual desktop: there Wine then
  // loses the injected Ctrl for the program's hook now and then. Outside it (several monitors)
  // always.
  if ((in.mi.dwFlags & MOUSEEVENTF_VIRTUALDESK) || GetAsyncKeyState(VK_CONTROL) >= 0)
    SetCursorPos(x, y);
  SendInput(1, &in, sizeof(INPUT));
}
