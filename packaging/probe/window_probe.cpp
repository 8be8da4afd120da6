// Waits for a top-level window of the given class and caption to be shown, for the package
// checks under Wine: `window_probe CLASS CAPTION SECONDS`. Exits 0 once the window is visible,
// 1 when the time runs out, 2 on wrong arguments.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  const wchar_t* window_class = argv[1];
  const wchar_t* caption = argv[2];
  const DWORD limit_ms = static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10)) * 1000;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < limit_ms) {
    const HWND wnd = FindWindowW(window_class, caption);
    if (wnd && IsWindowVisible(wnd)) return 0;
    Sleep(100);
  }
  return 1;
}
