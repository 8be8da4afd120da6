/*
 * Reads the desktop through the screen DC, one pixel directly or a rectangle by way of a memory
 * bitmap, and walks the top-level windows for their stacking order.
 */
#include "screen_reader.h"

COLORREF ReadScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return c;
}

std::vector<COLORREF> ReadScreen(RECT area) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return {};
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top row first
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
  // GDI may batch the copy; it has to finish before the bits are read directly.
  GdiFlush();
  // DIB pixels are 0x00RRGGBB.
  std::vector<COLORREF> pixels(static_cast<size_t>(w) * h);
  const auto* px = static_cast<const DWORD*>(bits);
  // Swaps red and blue: 0x00FF8000 becomes 0x000080FF. Rows of 32-bit pixels have no padding, so
  // one index covers them all.
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = RGB((px[i] >> 16) & 0xFF, (px[i] >> 8) & 0xFF, px[i] & 0xFF);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Walks from the topmost window down, so the first match decides; false when neither is found.
bool WindowAbove(HWND a, HWND b) {
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == a) return true;
    if (w == b) return false;
  }
  return false;
}
