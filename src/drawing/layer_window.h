// The windows the layers above the overlay are made of (marker ink, the laser, the spotlight):
// popups whose pixels carry their own opacity, that let every click through, are never
// activated, have no task-bar button (owned by the utility window) and stand above ordinary
// windows. The overlay keeps them in
// order between itself and the toolbar.
#pragma once

#include <windows.h>

inline constexpr DWORD kLayerExStyle =
    WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

// Registers the class once (procedure, arrow cursor, optional background brush) and creates a
// hidden, empty layer window of it; `param` reaches WM_NCCREATE. Raises gui::WindowError when
// the platform makes none.
// Hands the source's pixels from `from`, `size` of them, to the layer window, whose top-left goes
// to the screen point `at`; each pixel keeps its own opacity, times `opacity` / 255. `dirty`
// (window coordinates) names what changed, or null for all. Returns whether the platform took
// them.
bool UpdateLayer(HWND wnd, HDC source, POINT at, SIZE size, POINT from, const RECT* dirty = nullptr,
                 BYTE opacity = 255);

HWND CreateLayerWindow(const wchar_t* className, WNDPROC proc, const wchar_t* caption, void* param,
                       HBRUSH background = nullptr);
// The same with other extended styles: a popup owned by the utility window.
HWND CreateOwnedPopup(const wchar_t* className, WNDPROC proc, const wchar_t* caption, void* param,
                      DWORD exStyle, HBRUSH background = nullptr);
