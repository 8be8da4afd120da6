#include "support_screen.h"

#include "win_support.h"

#include "gui/application.h"
#include "gui/gdi.h"

namespace testing_support {

bool PumpUntil(const std::function<bool()>& done) {
  return ::PumpUntil(done);
}

void PumpFor(int ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < static_cast<DWORD>(ms)) {
    gui::App().ProcessMessages();
    Sleep(1);
  }
}

gui::Color ScreenPixel(int x, int y) {
  return ::ScreenPixel(x, y);
}

gui::Rect InkBox(const gui::Rect& area, const std::function<bool(gui::Color)>& test) {
  gui::WindowDC screen(nullptr);
  gui::Rect box{area.Right, area.Bottom, area.Left, area.Top};
  bool any = false;
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) {
      if (!test(static_cast<gui::Color>(GetPixel(screen.get(), x, y)))) continue;
      any = true;
      box.Left = std::min(box.Left, x);
      box.Top = std::min(box.Top, y);
      box.Right = std::max(box.Right, x + 1);
      box.Bottom = std::max(box.Bottom, y + 1);
    }
  }
  return any ? box : gui::Rect{};
}

gui::FormParams PlainFormAt(int left, int top, int width, int height) {
  gui::FormParams p;
  p.className = L"ControlTestForm";
  p.border = gui::BorderStyle::None;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = height;
  return p;
}

namespace {
void Send(DWORD flags, int x = 0, int y = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
  }
  SendInput(1, &in, sizeof(in));
}
}  // namespace

void PointerTo(int x, int y) {
  Send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
}
void LeftDown() {
  Send(MOUSEEVENTF_LEFTDOWN);
}
void LeftUp() {
  Send(MOUSEEVENTF_LEFTUP);
}
void RightDown() {
  Send(MOUSEEVENTF_RIGHTDOWN);
}
void RightUp() {
  Send(MOUSEEVENTF_RIGHTUP);
}

}  // namespace testing_support
