#include "drawing/layer_window.h"

#include "gui/application.h"

gui::OwnWindowParams OwnedPopup(const wchar_t* className, const wchar_t* caption, DWORD exStyle) {
  gui::OwnWindowParams params;
  params.className = className;
  params.caption = caption;
  params.exStyle = exStyle;
  // Owned by the hidden utility window, like every form: the task bar of Wine's desktop ignores
  // the tool-window style, and an owned window gets no button there either.
  params.owner = gui::App().UtilityWindow();
  return params;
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
