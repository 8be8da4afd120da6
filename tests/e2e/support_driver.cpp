#include "support_driver.h"

#include <vector>

namespace e2e {

std::wstring ProgramPath() {
  wchar_t buf[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  std::wstring path(buf, n);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"Glasswriter.exe";
}

AppProcess::~AppProcess() {
  Kill();
  if (pi_.hProcess) CloseHandle(pi_.hProcess);
  if (pi_.hThread) CloseHandle(pi_.hThread);
}

bool AppProcess::Start(const std::wstring& exe) {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  std::wstring cmd = L"\"" + exe + L"\"";
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi_))
    return false;
  WaitForInputIdle(pi_.hProcess, 10000);
  return true;
}

bool AppProcess::Running() const {
  return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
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
    WaitForSingleObject(pi_.hProcess, 5000);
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
  const int n = GetWindowTextLengthW(wnd);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(wnd, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

RECT WindowRect(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return r;
}

namespace {
void SendMouse(DWORD flags, int x = 0, int y = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    // Absolute input runs 0..65535 over the primary screen.
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    in.mi.dx = static_cast<LONG>((x * 65536LL + w / 2) / w);
    in.mi.dy = static_cast<LONG>((y * 65536LL + h / 2) / h);
  }
  SendInput(1, &in, sizeof(INPUT));
}
void Settle() {
  // Let the receiving process take the event before the next one.
  Sleep(15);
}
}  // namespace

void MoveMouse(int x, int y) {
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
  Settle();
}

void MouseButton(bool down, bool right) {
  SendMouse(right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                  : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP));
  Settle();
}

void Click(int x, int y, bool right) {
  MoveMouse(x, y);
  MouseButton(true, right);
  MouseButton(false, right);
}

void DoubleClick(int x, int y) {
  Click(x, y);
  Click(x, y);
}

void Drag(int x1, int y1, int x2, int y2, int steps) {
  MoveMouse(x1, y1);
  MouseButton(true);
  for (int i = 1; i <= steps; ++i)
    MoveMouse(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
  MouseButton(false);
}

void KeyDown(WORD vk) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  SendInput(1, &in, sizeof(INPUT));
  Settle();
}

void KeyUp(WORD vk) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof(INPUT));
  Settle();
}

void Press(WORD vk) {
  KeyDown(vk);
  KeyUp(vk);
}

void Chord(std::initializer_list<WORD> modifiers, WORD vk) {
  for (WORD m : modifiers) KeyDown(m);
  Press(vk);
  std::vector<WORD> rev(modifiers.begin(), modifiers.end());
  for (auto it = rev.rbegin(); it != rev.rend(); ++it) KeyUp(*it);
}

COLORREF ScreenPixel(int x, int y) {
  HDC dc = GetDC(nullptr);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(nullptr, dc);
  return c;
}

}  // namespace e2e
