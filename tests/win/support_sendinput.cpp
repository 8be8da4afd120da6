#include "sendinput.h"

#include "win_support.h"

#include <vector>

#include "absolute_input.h"

namespace testinput {

namespace {
// The input this thread took from its queue, counted from the first use on by a message hook
// that stays for the thread's life: nested waits (a modal window's steps) share the counts.
struct TakenInput {
  long keyDowns = 0;  // a hot key's press comes as its message
  long keyUps = 0;
  long buttonUps = 0;
  long moves = 0;
  POINT lastMove{};
};
thread_local TakenInput t_taken;
thread_local HHOOK t_takenHook = nullptr;

LRESULT CALLBACK NoteTakenInput(int code, WPARAM wp, LPARAM lp) {
  const MSG* m = reinterpret_cast<const MSG*>(lp);
  if (code >= 0 && wp == PM_REMOVE) {
    switch (m->message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
      case WM_HOTKEY:
        ++t_taken.keyDowns;
        break;
      case WM_KEYUP:
      case WM_SYSKEYUP:
        ++t_taken.keyUps;
        break;
      case WM_LBUTTONUP:
      case WM_NCLBUTTONUP:
      case WM_RBUTTONUP:
      case WM_NCRBUTTONUP:
        ++t_taken.buttonUps;
        break;
      case WM_MOUSEMOVE:
        ++t_taken.moves;
        t_taken.lastMove = m->pt;
        break;
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

const TakenInput& Taken() {
  if (!t_takenHook)
    t_takenHook = SetWindowsHookExW(WH_GETMESSAGE, &NoteTakenInput, nullptr, GetCurrentThreadId());
  return t_taken;
}

// How long a move handed back waits for the display's own report of the place before it is
// sent again.
constexpr DWORD kOwnReportBoundMs = 1000;
}  // namespace

long ReleasesTaken() {
  return Taken().buttonUps;
}

bool KeysTaken(long pressesBefore, long releasesBefore, long count) {
  const TakenInput& t = Taken();
  // A key that closes its window sends its release elsewhere: once every press was taken and
  // nothing waits in the queue, the releases went to another thread.
  return t.keyDowns - pressesBefore >= count &&
         (t.keyUps - releasesBefore >= count || QueueHandled());
}

long KeyPressesTaken() {
  return Taken().keyDowns;
}

long KeyReleasesTaken() {
  return Taken().keyUps;
}

bool PointerReadsAt(int x, int y) {
  POINT now{};
  return GetCursorPos(&now) && now.x == x && now.y == y;
}

void MoveTo(int x, int y) {
  SendMouseAt(0, x, y);
  if (!PumpUntil([&] { return PointerReadsAt(x, y); }))
    ADD_FAILURE() << "the pointer never read at " << x << ", " << y << " after a move there";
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
  const long before = ReleasesTaken();
  // Each event carries the position: a late pointer update must not move the press.
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, x, y);
  SendMouseAt(MOUSEEVENTF_LEFTUP, x, y);
  if (!PumpUntil([&] { return ReleasesTaken() > before; }))
    ADD_FAILURE() << "no window of this thread took the release of a click at " << x << ", " << y;
}

::testing::AssertionResult HoverUntil(int x, int y, const std::function<bool()>& done) {
  // In the virtual desktop the display can hand back the pointer's previous place after a
  // move: the windows take a last pointer message from there while the pointer reads at
  // (x, y). That message is the platform's, not the user's: only then is the move sent again,
  // as a dropped modifier is pressed again. A move the program alone lost fails.
  const long movesBefore = Taken().moves;
  auto lastElsewhere = [&] {
    const TakenInput& t = Taken();
    return t.moves > movesBefore && (t.lastMove.x != x || t.lastMove.y != y);
  };
  int replays = 0;
  MoveTo(x, y);
  for (;;) {
    if (PumpUntil([&] { return done() || lastElsewhere(); }) && done())
      return ::testing::AssertionSuccess();
    if (!lastElsewhere() || replays == 5) break;
    if (PumpUntil([&] { return done() || !lastElsewhere(); }, kOwnReportBoundMs)) {
      if (done()) return ::testing::AssertionSuccess();
      continue;
    }
    ++replays;
    MoveTo(x, y);
  }
  POINT now{};
  GetCursorPos(&now);
  return ::testing::AssertionFailure()
         << "a move to " << x << ", " << y << " brought nothing; the pointer reads at " << now.x
         << ", " << now.y << ", the last pointer message came from " << t_taken.lastMove.x << ", "
         << t_taken.lastMove.y << " (" << replays << " older places handed back)";
}

void Click(const gui::Control& control) {
  const gui::Point p = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
  ClickAt(p.x, p.y);
}

void Keys(std::initializer_list<WORD> keys) {
  const long presses = KeyPressesTaken(), releases = KeyReleasesTaken();
  SendKeys(keys);
  const long count = static_cast<long>(keys.size());
  if (!PumpUntil([&] { return KeysTaken(presses, releases, count); }))
    ADD_FAILURE() << "this thread took " << KeyPressesTaken() - presses << " of the " << count
                  << " key presses sent: the keys went to no window of this thread";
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
