/*
 * Computes new frame bounds from old ones and touches no window, so callers apply the result
 * themselves. Sums and differences that could overflow are formed in 64 bits, then narrowed
 * through gui::ClampTo32, with sizes first raised to at least 0.
 */
#include "core/wndarea_logic.h"

#include <algorithm>
#include <limits>

namespace {

constexpr unsigned kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;

std::int32_t Size(std::int64_t v) {
  return gui::ClampTo32(std::max<std::int64_t>(v, 0));
}

}  // namespace

FrameBounds DraggedBounds(std::uint8_t mode, const FrameBounds& b, std::int32_t dx,
                          std::int32_t dy) {
  std::int64_t left = b.left, top = b.top;
  // Works on edges rather than sizes, so a case that moves one edge leaves the opposite one where
  // it was.
  std::int64_t right = left + b.width, bottom = top + b.height;
  switch (mode) {
    case smMoveSelf:
    case smMoveParent:
      left += dx;
      right += dx;
      top += dy;
      bottom += dy;
      break;
    case smBottomRight:
      right += dx;
      bottom += dy;
      break;
    case smLeft:
      // With left 100, width 50 and dx 20 the result is left 120, width 30; with dx 70 it is left
      // 170, width 0.
      left += dx;
      break;
    case smTop:
      top += dy;
      break;
    case smRight:
      right += dx;
      break;
    case smBottom:
      bottom += dy;
      break;
    default:
      return b;
  }
  return {gui::ClampTo32(left), gui::ClampTo32(top), Size(right - left), Size(bottom - top)};
}

FrameBounds KeyedBounds(const FrameBounds& b, unsigned virtualKey, bool ctrl) {
  FrameBounds r = b;
  const bool vertical = virtualKey == kVkUp || virtualKey == kVkDown;
  const bool horizontal = virtualKey == kVkLeft || virtualKey == kVkRight;
  if (!vertical && !horizontal) return r;
  const int step = virtualKey == kVkUp || virtualKey == kVkLeft ? -1 : 1;
  if (ctrl) {
    std::int32_t& size = vertical ? r.height : r.width;
    size = Size(std::int64_t{size} + step);
  } else {
    std::int32_t& edge = vertical ? r.top : r.left;
    edge = gui::ClampTo32(std::int64_t{edge} + step);
  }
  return r;
}

gui::Point CenteredPanelPos(std::int32_t outerWidth, std::int32_t outerHeight,
                            std::int32_t panelWidth, std::int32_t panelHeight) {
  // Halving each size separately matters for odd values: 300 and 241 give 150 - 120 = 30, where
  // half the difference would be 29.
  return {outerWidth / 2 - panelWidth / 2, outerHeight / 2 - panelHeight / 2};
}

FrameBounds FitFrameToDesktop(const FrameBounds& b, const gui::ScreenDesc& screen) {
  if (screen.monitors.empty()) return b;
  const gui::Rect d = gui::DesktopRect(screen);
  FrameBounds r = b;
  r.width = Size(std::min<std::int64_t>(b.width, std::int64_t{d.Right} - d.Left));
  r.height = Size(std::min<std::int64_t>(b.height, std::int64_t{d.Bottom} - d.Top));
  // Only a side that was shrunk is moved. On a desktop from 0 to 1920, left 100 and width 3000
  // become width 1920 and left 0; a frame whose width already fits keeps its left, even off the
  // desktop.
  if (r.width < b.width && std::int64_t{r.left} + r.width > d.Right) r.left = d.Right - r.width;
  if (r.height < b.height && std::int64_t{r.top} + r.height > d.Bottom) r.top = d.Bottom - r.height;
  return r;
}
