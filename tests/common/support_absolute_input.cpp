#include "absolute_input.h"

LONG AbsoluteInputCoordinate(int pixel, int screenSize) {
  return static_cast<LONG>((pixel * 65535LL + screenSize - 2) / (screenSize - 1));
}

INPUT AbsoluteMouse(DWORD flags, int x, int y) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  in.mi.dx = AbsoluteInputCoordinate(x, GetSystemMetrics(SM_CXSCREEN));
  in.mi.dy = AbsoluteInputCoordinate(y, GetSystemMetrics(SM_CYSCREEN));
  return in;
}

void SendMouseAt(DWORD flags, int x, int y) {
  INPUT in = AbsoluteMouse(flags | MOUSEEVENTF_MOVE, x, y);
  SendInput(1, &in, sizeof(INPUT));
}
