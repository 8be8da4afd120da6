// The windows the layers above the overlay are made of (marker ink, the laser, the spotlight):
// popups whose pixels carry their own opacity, that let every click through, are never
// activated, have no task-bar button (owned by the utility window) and stand above ordinary
// windows. The overlay keeps them in
// order between itself and the toolbar.
#pragma once

#include <windows.h>

#include <optional>

#include "gui/gdi.h"
#include "gui/own_window.h"

inline constexpr DWORD kLayerExStyle =
    WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

// Hands the source's pixels from `from`, `size` of them, to the layer window, whose top-left goes
// to the screen point `at`; each pixel keeps its own opacity, times `opacity` / 255. `dirty`
// (window coordinates) names what changed, or null for all. Returns whether the platform took
// them.
bool UpdateLayer(HWND wnd, HDC source, POINT at, SIZE size, POINT from, const RECT* dirty = nullptr,
                 BYTE opacity = 255);

// A hidden, empty popup of this class owned by the utility window: a layer window unless other
// extended styles are given.
gui::OwnWindowParams OwnedPopup(const wchar_t* className, const wchar_t* caption,
                                DWORD exStyle = kLayerExStyle);

// The messages of a page that paints itself whole and is never activated (a board's, the
// zoom's): `paint` draws it on a DC, for an erase and a paint alike; nullopt for the rest.
template <class Paint>
std::optional<LRESULT> PageMessage(HWND wnd, UINT msg, WPARAM wp, const Paint& paint) {
  switch (msg) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      paint(reinterpret_cast<HDC>(wp));
      return 1;
    case WM_PAINT: {
      const gui::PaintDC dc(wnd);
      if (dc.get()) paint(dc.get());
      return 0;
    }
    default:
      return std::nullopt;
  }
}
