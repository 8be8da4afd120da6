/*
 * Reads back what a test's windows show on the screen and sends them mouse input. The fixture
 * works out screen positions from the coordinates given to its constructor, so they hold only
 * while the form stays there.
 */
#include "support_screen.h"

#include "win_support.h"

#include "gui/gdi.h"
#include "absolute_input.h"
#include "screen_reader.h"

namespace testing_support {

gui::Rect InkBox(const gui::Rect& area, const std::function<bool(gui::Color)>& test) {
  const std::vector<COLORREF> pixels = ReadScreen({area.Left, area.Top, area.Right, area.Bottom});
  // Starts inside out, so the first match sets all four sides. Right and bottom are exclusive: a
  // single match at (3, 4) gives 3, 4, 4, 5.
  gui::Rect box{area.Right, area.Bottom, area.Left, area.Top};
  bool any = false;
  size_t i = 0;
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) {
      // The index must advance for rejected pixels too, to stay in step with x and y.
      if (!test(static_cast<gui::Color>(pixels[i++]))) continue;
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

PlainFormTest::PlainFormTest(int left, int top, int width, int height, gui::Color color)
    : form(PlainFormAt(left, top, width, height)), left_(left), top_(top) {
  form.SetColor(color);
  form.Show();
}

// Adding the control's place to the form's works because the form has no border and the control
// sits directly on it.
gui::Color PlainFormTest::At(const gui::Control& c, int x, int y) const {
  return ScreenPixel(left_ + c.Left() + x, top_ + c.Top() + y);
}

gui::Rect PlainFormTest::OnScreen(const gui::Control& c) const {
  return gui::Bounds(left_ + c.Left(), top_ + c.Top(), c.Width(), c.Height());
}

namespace {
// A button event where the pointer stands.
void Send(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  // This only queues the event; the caller waits for its effect.
  SendInput(1, &in, sizeof(in));
}
}  // namespace

void PointerTo(int x, int y) {
  SendMouseAt(0, x, y);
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
