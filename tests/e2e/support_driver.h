// Drives the real Glasswriter.exe as a person would: starts it, finds its windows by class
// and caption, moves the mouse and types through SendInput, reads screen pixels.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace e2e {

// Full path of Glasswriter.exe beside the test executable.
std::wstring ProgramPath();

class AppProcess {
 public:
  AppProcess() = default;
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;
  ~AppProcess();  // kills the process if it still runs

  bool Start(const std::wstring& exe = ProgramPath());
  bool Running() const;
  // Waits for the process to end; false on time-out.
  bool WaitExit(DWORD timeoutMs = 10000);
  DWORD ExitCode() const;
  void Kill();
  DWORD Pid() const { return pi_.dwProcessId; }

 private:
  PROCESS_INFORMATION pi_{};
};

// Polls until pred() holds, handling this thread's messages meanwhile; false on time-out.
bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs = 10000);

// A top-level window of the given process (0: any) by class and/or caption (empty: any).
HWND FindTopWindow(DWORD pid, const std::wstring& cls, const std::wstring& caption = L"");
// Waits for such a window to exist and be visible.
HWND WaitForWindow(DWORD pid, const std::wstring& cls, const std::wstring& caption = L"",
                   DWORD timeoutMs = 10000);
// Number of top-level windows the process has (visible or not).
int CountTopWindows(DWORD pid);
std::wstring WindowText(HWND wnd);
RECT WindowRect(HWND wnd);

// Input, in screen coordinates.
void MoveMouse(int x, int y);
void MouseButton(bool down, bool right = false);
void Click(int x, int y, bool right = false);
void DoubleClick(int x, int y);
void Drag(int x1, int y1, int x2, int y2, int steps = 8);
void KeyDown(WORD vk);
void KeyUp(WORD vk);
void Press(WORD vk);
// Presses the modifiers, then the key, then releases all in reverse order.
void Chord(std::initializer_list<WORD> modifiers, WORD vk);

// 0x00BBGGRR of the composed screen at (x, y).
COLORREF ScreenPixel(int x, int y);

}  // namespace e2e
