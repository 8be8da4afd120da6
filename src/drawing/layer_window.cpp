/*
 * Makes the popup windows for the layers and puts pixels on them. Both creators share one path,
 * which registers the class and then creates a window of no size and without WS_VISIBLE;
 * UpdateLayer later gives a layer its place, size and content in one call.
 */
#include "drawing/layer_window.h"

#include "gui/application.h"
#include "gui/window_class.h"

HWND CreateLayerWindow(const wchar_t* className, WNDPROC proc, const wchar_t* caption, void* param,
                       HBRUSH background) {
  return CreateOwnedPopup(className, proc, caption, param, kLayerExStyle, background);
}

HWND CreateOwnedPopup(const wchar_t* className, WNDPROC proc, const wchar_t* caption, void* param,
                      DWORD exStyle, HBRUSH background) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = className;
  gui::RegisterWindowClass(wc);
  // Owned by the hidden utility window, like every form: the task bar of Wine's desktop ignores
  // the tool-window style, and an owned window gets no button there either.
  return gui::RequireWindow(
      CreateWindowExW(exStyle, className, caption, WS_POPUP, 0, 0, 0, 0, gui::App().UtilityWindow(),
                      nullptr, wc.hInstance, param),
      className);
}

bool UpdateLayer(HWND wnd, HDC source, POINT at, SIZE size, POINT from, const RECT* dirty,
                 BYTE opacity) {
  // AC_SRC_ALPHA expects colours already multiplied by their alpha. The constant opacity
  // multiplies on top: a pixel of alpha 128 at opacity 128 shows at about 64 of 255.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
  UPDATELAYEREDWINDOWINFO info{};
  info.cbSize = sizeof(info);
  info.pptDst = &at;
  info.psize = &size;
  info.hdcSrc = source;
  info.pptSrc = &from;
  info.pblend = &blend;
  info.dwFlags = ULW_ALPHA;
  info.prcDirty = dirty;
  return UpdateLayeredWindowIndirect(wnd, &info) != FALSE;
}
