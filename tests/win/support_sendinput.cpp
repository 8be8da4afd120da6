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

void SendKey(WORD vk, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof in);
}

void SendDrag(POINT from, POINT to, int steps) {
  SendMouseAt(0, from.x, from.y);
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, from.x, from.y);
  for (int i = 1; i <= steps; ++i)
    SendMouseAt(0, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
  SendMouseAt(MOUSEEVENTF_LEFTUP, to.x, to.y);
}

void ClickAt(int x, int y) {
  MoveTo(x, y);
  // Each event carries the position: a late pointer update must not move the press.
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, x, y);
  SendMouseAt(MOUSEEVENTF_LEFTUP, x, y);
  Settle();
}

namespace {
// The place of the last pointer message this thread took, whatever window it was for.
POINT g_lastPointerMessage{};
bool g_anyPointerMessage = false;

LRESULT CALLBACK NotePointerMessage(int code, WPARAM wp, LPARAM lp) {
  const MSG* m = reinterpret_cast<const MSG*>(lp);
  if (code >= 0 && wp == PM_REMOVE && m->message == WM_MOUSEMOVE) {
    g_lastPointerMessage = m->pt;
    g_anyPointerMessage = true;
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

class PointerMessageWatch {
 public:
  PointerMessageWatch()
      : hook_(
            SetWindowsHookExW(WH_GETMESSAGE, &NotePointerMessage, nullptr, GetCurrentThreadId())) {
    g_anyPointerMessage = false;
  }
  PointerMessageWatch(const PointerMessageWatch&) = delete;
  PointerMessageWatch& operator=(const PointerMessageWatch&) = delete;
  ~PointerMessageWatch() {
    if (hook_) UnhookWindowsHookEx(hook_);
  }
  // Whether the last pointer message carried another place than p.
  bool LastElsewhere(POINT p) const {
    return g_anyPointerMessage && (g_lastPointerMessage.x != p.x || g_lastPointerMessage.y != p.y);
  }

 private:
  HHOOK hook_;
};
}  // namespace

::testing::AssertionResult HoverUntil(int x, int y, const std::function<bool()>& done) {
  // In the virtual desktop the display can hand back the pointer's previous place after a
  // move: the windows take a last pointer message from there while the pointer reads at
  // (x, y). That message is the platform's, not the user's: only then is the move sent again,
  // as a dropped modifier is pressed again. A move the program alone lost fails.
  const PointerMessageWatch watch;
  const POINT target{x, y};
  int replays = 0;
  MoveTo(x, y);
  for (;;) {
    if (PumpUntil([&] { return done() || watch.LastElsewhere(target); }) && done())
      return ::testing::AssertionSuccess();
    if (!watch.LastElsewhere(target) || replays == 5) break;
    Settle();  // the display's own report of (x, y) may still follow
    if (done()) return ::testing::AssertionSuccess();
    if (!watch.LastElsewhere(target)) continue;
    ++replays;
    MoveTo(x, y);
  }
  POINT now{};
  GetCursorPos(&now);
  return ::testing::AssertionFailure()
         << "a move to " << x << ", " << y << " brought nothing; the pointer reads at " << now.x
         << ", " << now.y << ", the last pointer message came from " << g_lastPointerMessage.x
         << ", " << g_lastPointerMessage.y << " (" << replays << " older places handed back)";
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
