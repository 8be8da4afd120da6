// RAII for the GDI objects and device contexts that gui creates, with a live count so that
// tests can prove nothing leaks (the platform's own resource count is not reliable here).
#pragma once

#include <windows.h>

#include <utility>

namespace gui {

// Number of GDI objects and DCs created through gui and not yet released.
long LiveGdiObjects();

namespace detail {
void CountCreated();
void CountReleased();
}  // namespace detail

// Owns one HPEN, HBRUSH, HFONT, HBITMAP or HRGN.
template <class H>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(H h) : h_(h) {
    if (h_) detail::CountCreated();
  }
  GdiObject(GdiObject&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  GdiObject& operator=(GdiObject&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  ~GdiObject() { Reset(); }

  H get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  void Reset(H h = nullptr) {
    if (h_) {
      DeleteObject(h_);
      detail::CountReleased();
    }
    h_ = h;
    if (h_) detail::CountCreated();
  }
  // Hands the object to the system (a window region, a clipboard bitmap).
  H Release() {
    if (h_) detail::CountReleased();
    return std::exchange(h_, nullptr);
  }

 private:
  H h_ = nullptr;
};

using Pen = GdiObject<HPEN>;
using Brush = GdiObject<HBRUSH>;
using Font = GdiObject<HFONT>;
using BitmapHandle = GdiObject<HBITMAP>;
using Region = GdiObject<HRGN>;

// A memory DC made with CreateCompatibleDC.
class MemoryDC {
 public:
  explicit MemoryDC(HDC compatibleWith = nullptr);
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  ~MemoryDC();
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// GetDC / ReleaseDC for a window, or the whole screen for nullptr.
class WindowDC {
 public:
  explicit WindowDC(HWND wnd = nullptr);
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC();
  HDC get() const { return dc_; }

 private:
  HWND wnd_;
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
