// A plain white top-most window that counts the left presses it gets: what lies below a layer.
#pragma once

#include <windows.h>

#include "gui/types.h"

// Construction registers the window class, opens a visible popup over the given rectangle and
// zeroes the count; destruction closes the window. The count is static because the window
// procedure gets no object to work on, so two targets alive at once would share one number.
struct PressTarget {
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_LBUTTONDOWN) ++presses;
    return DefWindowProcW(w, m, wp, lp);
  }
  static inline int presses = 0;
  HWND wnd = nullptr;
  explicit PressTarget(gui::Rect r) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PressTarget";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&wc);
    wnd = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"target", WS_POPUP | WS_VISIBLE, r.Left,
                          r.Top, r.Width(), r.Height(), nullptr, nullptr, wc.hInstance, nullptr);
    presses = 0;
  }
  PressTarget(const PressTarget&) = delete;
  PressTarget& operator=(const PressTarget&) = delete;
  ~PressTarget() { DestroyWindow(wnd); }
};
