/*
 * Registers window classes at most once per module and turns a failed registration or a null
 * window handle into a WindowError carrying the system error code.
 */
#include "gui/window_class.h"

#include <string>

#include "gui/strings.h"

namespace gui {
namespace {
[[noreturn]] void Raise(const char* what, const wchar_t* className) {
  // Read first: building the message may change the thread's last error.
  const DWORD error = GetLastError();
  throw WindowError(std::string(what) + " " + Narrow(className) + " (error " +
                    std::to_string(error) + ")");
}
}  // namespace

void RegisterWindowClass(const WNDCLASSEXW& wc) {
  WNDCLASSEXW present{};
  present.cbSize = sizeof(present);
  if (GetClassInfoExW(wc.hInstance, wc.lpszClassName, &present)) return;
  if (!RegisterClassExW(&wc)) Raise("cannot register window class", wc.lpszClassName);
}

HWND RequireWindow(HWND wnd, const wchar_t* className) {
  if (!wnd) Raise("cannot create window of class", className);
  return wnd;
}

}  // namespace gui
