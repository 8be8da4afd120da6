/*
 * Keeps one process-wide count of live handles, which Owned raises and lowers for closers marked
 * kCounted, and builds regions that come back already owned. A failed creation yields a null
 * region, which is not counted.
 */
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

Region MakeRectRegion(int left, int top, int right, int bottom) {
  return Region(CreateRectRgn(left, top, right, bottom));
}

// ew and eh are the full width and height of the corner ellipse: a corner radius of 4 takes 8.
Region MakeRoundRectRegion(int left, int top, int right, int bottom, int ew, int eh) {
  return Region(CreateRoundRectRgn(left, top, right, bottom, ew, eh));
}

Region MakeEllipticRegion(int left, int top, int right, int bottom) {
  return Region(CreateEllipticRgn(left, top, right, bottom));
}

}  // namespace gui
