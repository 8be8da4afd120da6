#include "support_driver.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/strings.h"
#include "absolute_input.h"
#include "screen_reader.h"

namespace e2e {

std::wstring ProgramPath() {
  wchar_t buf[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  std::wstring path(buf, n);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"Glasswriter.exe";
}

AppProcess::~AppProcess() {
  if (Running()) {
    EXPECT_TRUE(Answers());
  } else if (const DWORD code = ExitCode(); pi_.hProcess && (code & 0xF0000000) == 0xC0000000) {
    ADD_FAILURE() << "Glasswriter ended through an exception, code 0x" << std::hex << code;
  }
  Kill();
  if (pi_.hProcess) CloseHandle(pi_.hProcess);
  if (pi_.hThread) CloseHandle(pi_.hThread);
}

bool AppProcess::Launch(const std::wstring& exe) {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  std::wstring cmd = L"\"" + exe + L"\"";
  return CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi_) != FALSE;
}

bool AppProcess::Start(const std::wstring& exe) {
  if (!Launch(exe)) return false;
  WaitForInputIdle(pi_.hProcess, 10000);
  return true;
}

bool AppProcess::Running() const {
  return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
}

::testing::AssertionResult AppProcess::Answers() const {
  const HWND toolbar = FindTopWindow(Pid(), L"TMain_Form");
  DWORD_PTR result = 0;
  if (!toolbar ||
      SendMessageTimeoutW(toolbar, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &result))
    return ::testing::AssertionSuccess();
  // Under Wine a crash stops the process in the debugger: it then hangs too.
  return ::testing::AssertionFailure() << "Glasswriter no longer answers: its toolbar took no "
                                          "message within "
                                       << kAnswerTimeoutMs / 1000 << " s";
}

bool AppProcess::WaitExit(DWORD timeoutMs) {
  return !pi_.hProcess ||
         WaitFor([&] { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0; }, timeoutMs);
}

DWORD AppProcess::ExitCode() const {
  DWORD code = 0;
  if (pi_.hProcess) GetExitCodeProcess(pi_.hProcess, &code);
  return code;
}

void AppProcess::Kill() {
  if (Running()) {
    TerminateProcess(pi_.hProcess, 1);
    // Ended before the next start, which would otherwise find it still running.
    WaitForSingleObject(pi_.hProcess, kStepTimeoutMs);
  }
}

bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (pred()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(20);
  }
}

void Pump(DWORD milliseconds) {
  WaitFor([] { return false; }, milliseconds);
}

::testing::AssertionResult WaitUntil(const std::function<bool()>& pred, const std::string& state,
                                     DWORD timeoutMs) {
  if (WaitFor(pred, timeoutMs)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "waited " << timeoutMs / 1000.0 << " s for: " << state << ", in vain";
}

::testing::AssertionResult StaysTrue(const std::function<bool()>& pred, const std::string& state,
                                     DWORD periodMs) {
  if (WaitFor([&] { return !pred(); }, periodMs))
    return ::testing::AssertionFailure() << "no longer true: " << state;
  return ::testing::AssertionSuccess();
}

namespace {
struct Search {
  DWORD pid;
  std::wstring cls, caption;
  HWND found = nullptr;
  int count = 0;
};

BOOL CALLBACK Visit(HWND wnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  if (s->pid && pid != s->pid) return TRUE;
  ++s->count;
  wchar_t cls[256] = {};
  GetClassNameW(wnd, cls, 256);
  if (!s->cls.empty() && s->cls != cls) return TRUE;
  if (!s->caption.empty() && WindowText(wnd) != s->caption) return TRUE;
  if (!s->found) s->found = wnd;
  return TRUE;
}
}  // namespace

HWND FindTopWindow(DWORD pid, const std::wstring& cls, const std::wstring& caption) {
  Search s{pid, cls, caption};
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND WaitForWindow(DWORD pid, const std::wstring& cls, const std::wstring& caption,
                   DWORD timeoutMs) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        found = FindTopWindow(pid, cls, caption);
        return found && IsWindowVisible(found);
      },
      timeoutMs);
  return found && IsWindowVisible(found) ? found : nullptr;
}

int CountTopWindows(DWORD pid) {
  Search s{pid, L"", L""};
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
  return s.count;
}

std::wstring WindowText(HWND wnd) {
  // GetWindowText does not ask a control of another process for its text; WM_GETTEXT does.
  DWORD_PTR n = 0;
  if (!SendMessageTimeoutW(wnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &n)) return {};
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(wnd, WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 2000, &copied);
  text.resize(static_cast<size_t>(copied));
  return text;
}

RECT WindowRect(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return r;
}

namespace {
// Where the journey put the pointer last; button events carry it.
POINT g_pointer{};

void SendMouse(DWORD flags) {
  SendMouseAt(flags, g_pointer.x, g_pointer.y);
}

bool PointerAt(POINT p) {
  POINT now{};
  return GetCursorPos(&now) && now.x == p.x && now.y == p.y;
}
}  // namespace

bool MoveMouse(int x, int y) {
  g_pointer = {x, y};
  SendMouse(0);
  // Bounded: a replayed older position may have moved it on already; the presses that
  // follow carry the place anyway.
  return WaitFor([] { return PointerAt(g_pointer); }, 5000);
}

void MouseButton(bool down, bool right) {
  SendMouse(right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                  : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP));
}

namespace {
// Waits until the pointer has read at one place for forMs; false when it kept moving.
bool PointerRests(DWORD forMs) {
  POINT last{};
  GetCursorPos(&last);
  DWORD since = GetTickCount();
  return WaitFor([&] {
    POINT now{};
    GetCursorPos(&now);
    if (now.x != last.x || now.y != last.y) {
      last = now;
      since = GetTickCount();
    }
    return GetTickCount() - since >= forMs;
  });
}

// Puts the pointer at (x, y) for a press once it has rested, and true once it read there for a
// while. The move goes out once. The virtual desktop can hand an older place back a moment later
// (a menu's grab refused the display's warp, or the warp left a window that follows the pointer
// and the desktop took that crossing late); that is told on stderr, and the press, which carries
// its place, still lands at (x, y): what it did is the journey's to check.
bool RestPointerAt(int x, int y) {
  PointerRests(150);
  g_pointer = {x, y};
  SendMouse(0);
  bool readThere = false;
  DWORD since = 0;
  const bool rested = WaitFor([&] {
    if (!PointerAt(g_pointer)) return readThere;  // handed back after it read there
    if (!readThere) {
      readThere = true;
      since = GetTickCount();
    }
    return GetTickCount() - since >= 150;
  });
  if (rested && PointerAt(g_pointer)) return true;
  POINT now{};
  GetCursorPos(&now);
  std::fprintf(stderr, "[ driver ] the pointer, moved to %d, %d, %s and reads at %ld, %ld\n", x, y,
               readThere ? "read there, was handed back" : "never read there", now.x, now.y);
  return false;
}
}  // namespace

void Click(int x, int y, bool right) {
  RestPointerAt(x, y);
  MouseButton(true, right);
  MouseButton(false, right);
}

namespace {
// Pressed at the start and moved to the end in steps, each move followed by afterStep(place)
// when given; the button is still down.
bool PressAndMove(int x1, int y1, int x2, int y2, int steps,
                  const std::function<void(POINT)>& afterStep = {}) {
  const bool atStart = RestPointerAt(x1, y1);
  MouseButton(true);
  for (int i = 1; i <= steps; ++i) {
    const POINT place{x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps};
    MoveMouse(place.x, place.y);
    if (afterStep) afterStep(place);
  }
  return atStart;
}
}  // namespace

bool Drag(int x1, int y1, int x2, int y2, int steps) {
  const bool atStart = PressAndMove(x1, y1, x2, y2, steps);
  MouseButton(false);
  return atStart;
}

bool DragFollowed(int x1, int y1, int x2, int y2, int steps,
                  const std::function<bool(POINT)>& followed) {
  bool caughtUp = true;
  // A window follows a move within milliseconds; now and then under Wine it skips one and
  // catches up with the next, so a step that was not followed is told and the drag goes on.
  constexpr DWORD kFollowMs = 5000;
  PressAndMove(x1, y1, x2, y2, steps, [&](POINT place) {
    if (WaitFor([&] { return followed(place); }, kFollowMs)) return;
    caughtUp = false;
    POINT now{};
    GetCursorPos(&now);
    std::fprintf(stderr,
                 "[ driver ] the dragged window did not follow the move to %ld, %ld; the pointer "
                 "reads at %ld, %ld\n",
                 place.x, place.y, now.x, now.y);
  });
  MouseButton(false);
  return caughtUp;
}

::testing::AssertionResult DragUntil(int x1, int y1, int x2, int y2,
                                     const std::function<bool()>& done, const std::string& state,
                                     int steps) {
  // A pointer that never read at the start is the input's fault, not the program's.
  const bool atStart = Drag(x1, y1, x2, y2, steps);
  ::testing::AssertionResult r = WaitUntil(done, state);
  if (!r) {
    POINT now{};
    GetCursorPos(&now);
    r << "; the drag from " << x1 << ", " << y1 << " to " << x2 << ", " << y2
      << " was made once and lost" << (atStart ? "" : " (the pointer never read at its start)")
      << "; the pointer reads at " << now.x << ", " << now.y;
  }
  return r;
}

void KeyDown(WORD vk) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  SendInput(1, &in, sizeof(INPUT));
}

void KeyUp(WORD vk) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof(INPUT));
}

void TypeText(const std::wstring& text) {
  for (wchar_t ch : text) {
    INPUT in[2]{};
    for (INPUT& i : in) {
      i.type = INPUT_KEYBOARD;
      i.ki.wScan = ch;
      i.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
  }
}

void Press(WORD vk) {
  KeyDown(vk);
  KeyUp(vk);
}

namespace {
bool Held(WORD vk) {
  return (GetAsyncKeyState(vk) & 0x8000) != 0;
}
bool AllHeld(std::initializer_list<WORD> keys) {
  for (WORD k : keys)
    if (!Held(k)) return false;
  return true;
}
void ReleaseAll(std::initializer_list<WORD> keys) {
  std::vector<WORD> rev(keys.begin(), keys.end());
  for (auto it = rev.rbegin(); it != rev.rend(); ++it) KeyUp(*it);
}

std::string KeyName(WORD vk) {
  switch (vk) {
    case VK_CONTROL:
      return "Ctrl";
    case VK_SHIFT:
      return "Shift";
    case VK_MENU:
      return "Alt";
    case VK_LEFT:
      return "Left";
    case VK_RIGHT:
      return "Right";
    case VK_UP:
      return "Up";
    case VK_DOWN:
      return "Down";
    case VK_RETURN:
      return "Enter";
    case VK_ESCAPE:
      return "Escape";
    case VK_SCROLL:
      return "Scroll Lock";
  }
  if (vk >= VK_F1 && vk <= VK_F24) return "F" + std::to_string(vk - VK_F1 + 1);
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, char(vk));
  return "key " + std::to_string(vk);
}

}  // namespace

bool HoldModifier(WORD vk) {
  // The desktop's key state changes when the input is queued, before any program can take
  // it: a modifier that does not read as held right after it went out never reached one.
  for (int sent = 1;; ++sent) {
    KeyDown(vk);
    if (Held(vk)) return true;
    if (sent == kModifierPresses) return false;
    std::fprintf(stderr,
                 "[ driver ] %s read as up right after it was sent (dropped before any program): "
                 "pressed again\n",
                 KeyName(vk).c_str());
  }
}

namespace {
std::string ChordName(std::initializer_list<WORD> modifiers, WORD vk) {
  std::string name;
  for (WORD m : modifiers) name += KeyName(m) + "+";
  return name + KeyName(vk);
}

enum class ChordSent { Whole, ModifierUpAfterKey, ModifierUpBeforeKey, KeyNotSent };

// Whether the keyboard goes to a window of this test process, so that no program can have had a
// key.
bool KeyboardIsThisProcess() {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(0, &info)) return false;
  const HWND to = info.hwndFocus ? info.hwndFocus : info.hwndActive;
  DWORD pid = 0;
  if (to) GetWindowThreadProcessId(to, &pid);
  return pid == GetCurrentProcessId();
}

// Wine takes the modifier state from the display again when a window takes the focus, as the
// process that shows it next handles its events: this thread and the foreground window's handle
// theirs first, so that no such resync still on its way drops a modifier pressed now.
void SettleKeyboard() {
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  DWORD_PTR result = 0;
  if (const HWND foreground = GetForegroundWindow())
    SendMessageTimeoutW(foreground, WM_NULL, 0, 0, SMTO_NORMAL, kStepTimeoutMs, &result);
}

ChordSent SendChord(std::initializer_list<WORD> modifiers, WORD vk) {
  SettleKeyboard();
  for (int round = 1;; ++round) {
    for (WORD m : modifiers)
      if (!HoldModifier(m)) {
        ReleaseAll(modifiers);
        return ChordSent::KeyNotSent;
      }
    // A drop can come a moment after a modifier read as held: Wine takes the modifiers' state
    // from the display again after a focus change, and the display never saw an injected key.
    // Nobody released it, so it is lost at the input level; the key goes out only onto
    // modifiers that stayed held, and a dropped one is pressed again, saying so.
    const auto allHeld = [&] { return AllHeld(modifiers); };
    if (allHeld() && !WaitFor([&] { return !allHeld(); }, 500)) break;
    ReleaseAll(modifiers);
    if (round == kModifierPresses) return ChordSent::ModifierUpBeforeKey;
    std::fprintf(stderr,
                 "[ driver ] %s: a modifier read as held and then as up before the key, released "
                 "by nobody (dropped by the input, keyboard %s): pressed again\n",
                 ChordName(modifiers, vk).c_str(),
                 KeyboardIsThisProcess() ? "in this test's window" : "in another program");
  }
  Press(vk);
  const bool whole = AllHeld(modifiers);
  ReleaseAll(modifiers);
  WaitFor([&] {
    for (WORD m : modifiers)
      if (Held(m)) return false;
    return true;
  });
  return whole ? ChordSent::Whole : ChordSent::ModifierUpAfterKey;
}

::testing::AssertionResult Explain(ChordSent sent, std::initializer_list<WORD> modifiers, WORD vk) {
  switch (sent) {
    case ChordSent::Whole:
      return ::testing::AssertionSuccess();
    case ChordSent::ModifierUpAfterKey:
      return ::testing::AssertionFailure()
             << ChordName(modifiers, vk) << " pressed once, but a modifier read as up right "
             << "after the key (the input dropped it on the way)";
    case ChordSent::ModifierUpBeforeKey:
      return ::testing::AssertionFailure()
             << ChordName(modifiers, vk) << " not pressed: a modifier read as held and then as up "
             << "before the key in each of " << kModifierPresses << " rounds, the keyboard "
             << (KeyboardIsThisProcess() ? "in this test's own window" : "elsewhere");
    case ChordSent::KeyNotSent:
      break;
  }
  return ::testing::AssertionFailure()
         << ChordName(modifiers, vk) << " not pressed: a modifier never read as held";
}
}  // namespace

::testing::AssertionResult Chord(std::initializer_list<WORD> modifiers, WORD vk) {
  return Explain(SendChord(modifiers, vk), modifiers, vk);
}

::testing::AssertionResult ChordUntil(std::initializer_list<WORD> modifiers, WORD vk,
                                      const std::function<bool()>& done, const std::string& state) {
  const ChordSent sent = SendChord(modifiers, vk);
  if (sent == ChordSent::KeyNotSent || sent == ChordSent::ModifierUpBeforeKey)
    return Explain(sent, modifiers, vk);
  ::testing::AssertionResult r =
      WaitUntil(done, state + " (after " + ChordName(modifiers, vk) + ", pressed once)");
  if (!r && sent != ChordSent::Whole) r << "; " << Explain(sent, modifiers, vk).message();
  return r;
}

COLORREF ScreenPixel(int x, int y) {
  return ReadScreenPixel(x, y);
}

bool WaitForPixel(int x, int y, COLORREF c, DWORD timeoutMs) {
  return WaitFor([&] { return ScreenPixel(x, y) == c; }, timeoutMs);
}

int CountPixels(RECT area, COLORREF c) {
  const std::vector<COLORREF> pixels = ReadScreen(area);
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), c));
}

void DeleteSettings() {
  RegDeleteTreeW(HKEY_CURRENT_USER, gui::Widen(kSettingsKey).c_str());
}

std::vector<std::string> ValueNames(const char* path) {
  std::vector<std::string> names;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, gui::Widen(path).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD len = 256;
    if (RegEnumValueW(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.push_back(gui::Narrow(std::wstring(name, len)));
  }
  RegCloseKey(key);
  return names;
}

HWND WaitForMessageBox(DWORD pid, DWORD timeoutMs) {
  return WaitForWindow(pid, L"#32770", L"", timeoutMs);
}

std::vector<std::wstring> ChildTexts(HWND wnd) {
  std::vector<std::wstring> texts;
  EnumChildWindows(
      wnd,
      [](HWND child, LPARAM lp) {
        reinterpret_cast<std::vector<std::wstring>*>(lp)->push_back(WindowText(child));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

namespace {
struct ChildSearch {
  std::wstring cls, text;
  HWND found = nullptr;
};
}  // namespace

::testing::AssertionResult WaitThreadBackInLoop(HWND window) {
  DWORD_PTR result = 0;
  if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kStepTimeoutMs, &result))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the window's thread took no message for " << kStepTimeoutMs / 1000 << " s";
}

KeyWitness::KeyWitness(WORD key) : key_(key) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"KeyWitness";
  RegisterClassW(&wc);  // fails harmlessly once registered
  wnd_ = CreateWindowExW(0, wc.lpszClassName, L"witness", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1200,
                         600, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
  if (wnd_) SetWindowLongPtrW(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

KeyWitness::~KeyWitness() {
  if (wnd_) DestroyWindow(wnd_);
}

::testing::AssertionResult KeyWitness::TakeKeyboard() {
  if (!wnd_) return ::testing::AssertionFailure() << "the witness window was not made";
  SetForegroundWindow(wnd_);
  SetFocus(wnd_);
  return WaitUntil([&] { return GetFocus() == wnd_; }, "the witness has the keyboard");
}

LRESULT CALLBACK KeyWitness::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<KeyWitness*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  if (self && msg == WM_KEYDOWN && wp == self->key_ && GetKeyState(VK_CONTROL) < 0) ++self->count_;
  return DefWindowProcW(wnd, msg, wp, lp);
}

HWND FindChild(HWND parent, const std::wstring& cls, const std::wstring& text) {
  ChildSearch s{cls, text};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM lp) {
        auto* s = reinterpret_cast<ChildSearch*>(lp);
        wchar_t c[256] = {};
        GetClassNameW(child, c, 256);
        if ((s->cls.empty() || _wcsicmp(s->cls.c_str(), c) == 0) &&
            (s->text.empty() || WindowText(child) == s->text)) {
          s->found = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

void ClickWindow(HWND wnd) {
  const RECT r = WindowRect(wnd);
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void PressButton(HWND button) {
  PostMessageW(button, BM_CLICK, 0, 0);
}

namespace {
// Whether the foreground thread is in a loop of the given kind (GUI_INMENUMODE,
// GUI_INMOVESIZE) for a window of the process.
bool ForegroundLoop(DWORD pid, DWORD flag) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(0, &info) || !(info.flags & flag)) return false;
  DWORD owner = 0;
  GetWindowThreadProcessId(flag == GUI_INMENUMODE ? info.hwndMenuOwner : info.hwndMoveSize, &owner);
  return owner == pid;
}
}  // namespace

HWND WaitForMenu(DWORD pid) {
  HWND menu = nullptr;
  WaitFor([&] {
    menu = FindTopWindow(0, L"#32768");
    // The foreground thread, which takes the keys, runs the menu's loop for the process.
    return menu && IsWindowVisible(menu) && ForegroundLoop(pid, GUI_INMENUMODE);
  });
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

namespace {
// The rows of an open menu's highlighted item that contain row y: {top, bottom}, or
// {0, 0} when the item at y is not highlighted.
std::pair<int, int> HighlightAround(HWND menu, int y) {
  const RECT r = WindowRect(menu);
  const auto lit = [&](int row) {
    if (row < r.top || row >= r.bottom) return false;
    for (int colour : {COLOR_MENUHILIGHT, COLOR_HIGHLIGHT})
      if (CountPixels({r.left, row, r.right, row + 1}, GetSysColor(colour)) > 10) return true;
    return false;
  };
  if (!lit(y)) return {0, 0};
  int top = y, bottom = y + 1;
  while (lit(top - 1)) --top;
  while (lit(bottom)) ++bottom;
  return {top, bottom};
}
}  // namespace

namespace {
// Whether any item of an open menu is highlighted.
bool MenuHighlighted(HWND menu) {
  const RECT r = WindowRect(menu);
  for (int colour : {COLOR_MENUHILIGHT, COLOR_HIGHLIGHT})
    if (CountPixels(r, GetSysColor(colour)) > 10) return true;
  return false;
}
}  // namespace

HWND WaitForSubmenu(HWND menu) {
  struct Search {
    HWND except;
    HWND found = nullptr;
  } search{menu};
  WaitFor([&] {
    search.found = nullptr;
    EnumWindows(
        [](HWND w, LPARAM lp) {
          auto* s = reinterpret_cast<Search*>(lp);
          wchar_t cls[16] = L"";
          GetClassNameW(w, cls, 16);
          if (w == s->except || !IsWindowVisible(w) || wcscmp(cls, L"#32768") != 0) return TRUE;
          s->found = w;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  return search.found;
}

::testing::AssertionResult ChooseInMenu(HWND menu, MenuEnd end, int steps) {
  const RECT r = WindowRect(menu);
  const int x = (r.left + r.right) / 2;
  constexpr int kInsideBorder = 5;
  const int toward = end == MenuEnd::First ? 1 : -1;
  int y = end == MenuEnd::First ? r.top + kInsideBorder : r.bottom - 1 - kInsideBorder;
  std::pair<int, int> item{0, 0};
  const auto failure = [&](int step) {
    return ::testing::AssertionFailure()
           << "the menu item under the pointer at " << x << "," << y << " (" << step << " from the "
           << (end == MenuEnd::First ? "first" : "last")
           << ") never lit; the menu shown: " << (IsWindowVisible(menu) ? "yes" : "no");
  };
  for (int step = 0; step <= steps; ++step) {
    const std::pair<int, int> previous = item;
    const int half = (item.second - item.first) / 2;
    if (step > 0) y = end == MenuEnd::First ? item.second + half : item.first - 1 - half;
    const auto lit = [&] {
      item = HighlightAround(menu, y);
      return item.second > item.first && item != previous;
    };
    MoveMouse(x, y);
    // Half an item on lies within the next one, or on a separator, which lights nothing and
    // is lower than an item: half an item further is then the next one.
    bool onSeparator = false;
    if (!WaitFor([&] {
          if (lit()) return true;
          onSeparator = step > 0 && !MenuHighlighted(menu);
          return onSeparator;
        }))
      return failure(step);
    if (!onSeparator) continue;
    y += toward * half;
    MoveMouse(x, y);
    if (!WaitFor(lit)) return failure(step);
  }
  Click(x, y);
  return ::testing::AssertionSuccess();
}

namespace {
struct VisibleCount {
  DWORD pid;
  int count = 0;
};
}  // namespace

int CountVisibleTopWindows(DWORD pid) {
  VisibleCount v{pid};
  EnumWindows(
      [](HWND wnd, LPARAM lp) {
        auto* v = reinterpret_cast<VisibleCount*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(wnd, &owner);
        if (owner == v->pid && IsWindowVisible(wnd)) ++v->count;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&v));
  return v.count;
}

std::vector<TaskbarButton> VisibleTaskbarButtons() {
  std::vector<TaskbarButton> buttons;
  const HWND bar = FindWindowW(L"Shell_TrayWnd", nullptr);
  for (HWND b = FindWindowExW(bar, nullptr, L"Button", nullptr); b;
       b = FindWindowExW(bar, b, L"Button", nullptr))
    // The shell names the window a button stands for by the button's id.
    if (IsWindowVisible(b))
      buttons.push_back({b, reinterpret_cast<HWND>(GetWindowLongPtrW(b, GWLP_ID))});
  return buttons;
}

HWND KeyboardFocus(DWORD pid) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(0, &info) || !info.hwndFocus) return nullptr;
  DWORD owner = 0;
  GetWindowThreadProcessId(info.hwndFocus, &owner);
  return owner == pid ? info.hwndFocus : nullptr;
}

bool HasKeyboard(DWORD pid, HWND wnd) {
  HWND focus = KeyboardFocus(pid);
  return focus && (focus == wnd || IsChild(wnd, focus));
}

bool Checked(HWND box) {
  DWORD_PTR state = 0;
  SendMessageTimeoutW(box, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
  return state == BST_CHECKED;
}

ProgramWindows WaitStarted(const AppProcess& app, DWORD timeoutMs) {
  ProgramWindows w;
  WaitFor(
      [&] {
        w.toolbar = FindTopWindow(app.Pid(), L"TMain_Form");
        w.overlay = FindTopWindow(app.Pid(), L"TPaint_Form");
        if (!w.toolbar || !w.overlay || !IsWindowVisible(w.toolbar)) return false;
        const RECT r = WindowRect(w.overlay);
        if (!IsWindowVisible(w.overlay) || r.right <= r.left || r.bottom <= r.top) return false;
        // And the toolbar is in front of it, so presses reach its buttons.
        const RECT t = WindowRect(w.toolbar);
        return GetAncestor(WindowFromPoint({(t.left + t.right) / 2, (t.top + t.bottom) / 2}),
                           GA_ROOT) == w.toolbar;
      },
      timeoutMs);
  const RECT r = WindowRect(w.overlay);
  if (!w.overlay || r.right <= r.left) return {};
  return w;
}

SIZE ClipboardBitmapSize() {
  SIZE size{};
  if (!OpenClipboard(nullptr)) return size;
  if (auto bmp = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
    BITMAP info{};
    if (GetObjectW(bmp, sizeof(info), &info)) size = {info.bmWidth, info.bmHeight};
  }
  CloseClipboard();
  return size;
}

void ClearClipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

}  // namespace e2e
