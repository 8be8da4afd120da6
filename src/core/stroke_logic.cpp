#include "core/stroke_logic.h"

#include <algorithm>
#include <cstdio>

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
  return std::min(static_cast<std::size_t>(n), size - 1);
}

gui::Rect PointBox(gui::Point s, std::int32_t penWidth) {
  const std::int64_t r = 2 * std::int64_t{penWidth};
  return {ClampCoord(s.x - r), ClampCoord(s.y - r), ClampCoord(s.x + r), ClampCoord(s.y + r)};
}

std::int32_t DrawablePenWidth(std::int32_t penWidth) {
  // Settings may hold any width: far wider pens take the platform seconds per segment,
  // which would stall the hook. A negative width draws the thinnest line.
  return std::clamp<std::int32_t>(penWidth, 0, kMaxDrawablePenWidth);
}
