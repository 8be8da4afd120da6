#include "sendinput.h"

#include "win_support.h"

#include <vector>

#include "gui/application.h"
#include "absolute_input.h"

namespace testinput {

bool PumpUntil(const std::function<bool()>& done) {
  return ::PumpUntil(done);
}

void Settle() {
  for (int i = 0; i < 20; ++i) {
    gui::App().ProcessMessages();
    Sleep(5);
  }
}

void MoveTo(int x, int y) {
  SendMouseAt(0, x, y);
  Settle();
}

void ClickAt(int x, int y) {
  MoveTo(x, y);
  // Each event carries the position: a late pointer update must not move the press.
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, x, y);
  SendMouseAt(MOUSEEVENTF_LEFTUP, x, y);
  Settle();
}

::testing::AssertionResult HoverUntil(int x, int y, const std::function<bool()>& done) {
  MoveTo(x, y);
  if (PumpUntil(done)) return ::testing::AssertionSuccess();
  POINT now{};
  GetCursorPos(&now);
  return ::testing::AssertionFailure()
         << "one move to " << x << ", " << y << " brought nothing; the pointer reads at " << now.x
         << ", " << now.y;
}

void Click(const gui::Control& control) {
  const gui::Point p = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
  ClickAt(p.x, p.y);
}

void Keys(std::initializer_list<WORD> keys) {
  SendKeys(keys);
  Settle();
}

void SendKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD k : keys) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = k;
    inputs.push_back(in);
  }
  for (auto it = keys.end(); it != keys.begin();) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = *--it;
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(in);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

std::string Focused(NamedControls controls) {
  const HWND focus = GetFocus();
  for (const auto& [name, control] : controls) {
    const HWND wnd = control->Handle();
    if (focus && (wnd == focus || IsChild(wnd, focus))) return name;
  }
  return "(none)";
}

}  // namespace testinput
