/*
 * Box arithmetic for strokes, with right and bottom edges exclusive, and the coordinate caption.
 * PenBox builds on Corners and GrowBox, while UniteBoxes and ClipToImage rely on IsEmptyBox and
 * return a default Rect when nothing is left.
 */
#include "core/stroke_logic.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {
// Drawing coordinates the platform handles; beyond this it refuses or wraps.
constexpr std::int64_t kCoordLimit = std::int64_t{1} << 27;

std::int32_t ClampCoord(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp(v, -kCoordLimit, kCoordLimit));
}
}  // namespace

std::size_t FormatCoordCaption(char* buf, std::size_t size, std::int32_t x, std::int32_t y) {
  if (size == 0) return 0;
  const int n = std::snprintf(buf, size, "X: %d  Y: %d", static_cast<int>(x), static_cast<int>(y));
  if (n < 0) {
    buf[0] = '\0';
    return 0;
  }
  // snprintf reports the untruncated length: a 12-character caption in a buffer of 8 returns 7,
  // the characters really stored.
  return std::min(static_cast<std::size_t>(n), size - 1);
}

gui::Rect PointBox(gui::Point s, std::int32_t penWidth) {
  const std::int64_t r = 2 * std::int64_t{penWidth};
  return {ClampCoord(s.x - r), ClampCoord(s.y - r), ClampCoord(s.x + r), ClampCoord(s.y + r)};
}

// The larger corner lies on the exclusive edge, so a level or upright line gives an empty box
// until it is grown.
gui::Rect Corners(gui::Point a, gui::Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

gui::Rect GrowBox(gui::Rect r, std::int32_t by) {
  auto clamp = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  };
  return {clamp(std::int64_t{r.Left} - by), clamp(std::int64_t{r.Top} - by),
          clamp(std::int64_t{r.Right} + by), clamp(std::int64_t{r.Bottom} + by)};
}

bool IsEmptyBox(const gui::Rect& r) {
  return r.Right <= r.Left || r.Bottom <= r.Top;
}

gui::Rect UniteBoxes(gui::Rect a, gui::Rect b) {
  // Without these checks an empty box lying far away would stretch the union to its position.
  if (IsEmptyBox(a)) return IsEmptyBox(b) ? gui::Rect{} : b;
  if (IsEmptyBox(b)) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

gui::Rect ClipToImage(gui::Rect box, std::int32_t width, std::int32_t height) {
  gui::Rect r{std::max(box.Left, 0), std::max(box.Top, 0), std::min(box.Right, width),
              std::min(box.Bottom, height)};
  // A box wholly beside the image comes out inverted here, with Left past Right, and collapses to
  // the default Rect.
  return IsEmptyBox(r) ? gui::Rect{} : r;
}

gui::Rect PenBox(gui::Point a, gui::Point b, std::int32_t penWidth) {
  // The extra 2 keeps the box non-empty even for width 0; adding in 64 bits lets a huge width
  // saturate.
  return GrowBox(Corners(a, b), gui::ClampTo32(std::int64_t{penWidth} + 2));
}

std::int32_t DrawablePenWidth(std::int32_t penWidth) {
  // Settings may hold any width: far wider pens take the platform seconds per segment,
  // which would stall the hook. A negative width draws the thinnest line.
  return std::clamp<std::int32_t>(penWidth, 0, kMaxDrawablePenWidth);
}
