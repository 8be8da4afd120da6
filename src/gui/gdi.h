// RAII for the GDI objects and device contexts that gui creates, with a live count so that
// tests can prove nothing leaks (the platform's own resource count is not reliable here).
#pragma once

#include <windows.h>

#include "gui/handle.h"

namespace gui {

// Number of GDI objects and DCs created through gui and not yet released.
long LiveGdiObjects();

// Closers for gui::Owned. The counted ones are what LiveGdiObjects() tracks.
struct DeleteGdiObject {
  static constexpr bool kCounted = true;
  void operator()(HGDIOBJ h) const { DeleteObject(h); }
};
struct DeleteMemoryDC {
  static constexpr bool kCounted = true;
  void operator()(HDC dc) const { DeleteDC(dc); }
};
struct ReleaseWindowDC {
  static constexpr bool kCounted = true;
  HWND wnd = nullptr;
  void operator()(HDC dc) const { ReleaseDC(wnd, dc); }
};
struct DestroyIconHandle {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};

// Owns one HPEN, HBRUSH, HFONT, HBITMAP or HRGN.
template <class H>
using GdiObject = Owned<H, DeleteGdiObject>;

using Pen = GdiObject<HPEN>;
using Brush = GdiObject<HBRUSH>;
using Font = GdiObject<HFONT>;
using BitmapHandle = GdiObject<HBITMAP>;
using Region = GdiObject<HRGN>;
// An icon loaded or made by this program (not a shared one from LR_SHARED).
using Icon = Owned<HICON, DestroyIconHandle>;

// A memory DC made with CreateCompatibleDC.
class MemoryDC : public Owned<HDC, DeleteMemoryDC> {
 public:
  explicit MemoryDC(HDC compatibleWith = nullptr) : Owned(CreateCompatibleDC(compatibleWith)) {}
};

// GetDC (or GetDCEx) / ReleaseDC for a window, or the whole screen for nullptr.
class WindowDC : public Owned<HDC, ReleaseWindowDC> {
 public:
  explicit WindowDC(HWND wnd = nullptr) : Owned(GetDC(wnd), ReleaseWindowDC{wnd}) {}
  // GetDCEx with these flags, for a DC that the window's style would clip otherwise.
  WindowDC(HWND wnd, DWORD dcxFlags)
      : Owned(GetDCEx(wnd, nullptr, dcxFlags), ReleaseWindowDC{wnd}) {}
};

// BeginPaint / EndPaint for one WM_PAINT. Not counted: the DC belongs to the window.
class PaintDC {
 public:
  explicit PaintDC(HWND wnd) : wnd_(wnd), dc_(BeginPaint(wnd, &ps_)) {}
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  ~PaintDC() { EndPaint(wnd_, &ps_); }
  HDC get() const { return dc_; }

 private:
  HWND wnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// Selects an object into a DC and puts the previous one back.
class SelectGuard {
 public:
  SelectGuard(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;
  ~SelectGuard() {
    if (old_) SelectObject(dc_, old_);
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Regions: the shapes that controls clip and cut their windows with.
Region MakeRectRegion(int left, int top, int right, int bottom);
Region MakeRoundRectRegion(int left, int top, int right, int bottom, int ew, int eh);
Region MakeEllipticRegion(int left, int top, int right, int bottom);

}  // namespace gui
