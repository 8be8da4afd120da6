#include "gui/gdi.h"

#include <atomic>

namespace gui {
namespace {
std::atomic<long> g_live{0};
}

long LiveGdiObjects() {
  return g_live.load();
}

namespace detail {
void CountCreated() {
  ++g_live;
}
void CountReleased() {
  --g_live;
}
}  // namespace detail

MemoryDC::MemoryDC(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {
  if (dc_) detail::CountCreated();
}

MemoryDC::~MemoryDC() {
  if (dc_) {
    DeleteDC(dc_);
    detail::CountReleased();
  }
}

WindowDC::WindowDC(HWND wnd) : wnd_(wnd), dc_(GetDC(wnd)) {
  if (dc_) detail::CountCreated();
}

WindowDC::~WindowDC() {
  if (dc_) {
    ReleaseDC(wnd_, dc_);
    detail::CountReleased();
  }
}

Region MakeRectRegion(int left, int top, int right, int bottom) {
  return Region(CreateRectRgn(left, top, right, bottom));
}

Region MakeRoundRectRegion(int left, int top, int right, int bottom, int ew, int eh) {
  return Region(CreateRoundRectRgn(left, top, right, bottom, ew, eh));
}

Region MakeEllipticRegion(int left, int top, int right, int bottom) {
  return Region(CreateEllipticRgn(left, top, right, bottom));
}

}  // namespace gui
