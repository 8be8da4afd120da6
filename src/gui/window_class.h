// Window classes and windows that either exist or raise: a null handle that every later call
// ignores would hide the failure until something draws nothing.
#pragma once

#include <windows.h>

#include <stdexcept>

namespace gui {

// A window class the platform refused, or a window it did not create.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Registers wc unless its class name is registered for this module already.
void RegisterWindowClass(const WNDCLASSEXW& wc);
// Returns wnd; raises WindowError when CreateWindowExW gave none.
HWND RequireWindow(HWND wnd, const wchar_t* className);

}  // namespace gui
