/*
 * Plain geometry over a list of monitor rectangles: the box around them, the monitor a rectangle
 * belongs to, and the primary one. The choice of a monitor takes two passes, by shared area first
 * and by distance only when nothing is shared. Differences are taken in 64 bits, since two 32-bit
 * coordinates can lie further apart than 32 bits hold.
 */
#include "gui/monitors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gui {

Rect DesktopRect(const ScreenDesc& screen) {
  if (screen.monitors.empty()) return {};
  Rect r = screen.monitors.front().bounds;
  for (const MonitorDesc& m : screen.monitors) {
    r.Left = std::min(r.Left, m.bounds.Left);
    r.Top = std::min(r.Top, m.bounds.Top);
    r.Right = std::max(r.Right, m.bounds.Right);
    r.Bottom = std::max(r.Bottom, m.bounds.Bottom);
  }
  return r;
}

namespace {
std::int64_t Overlap(const Rect& a, const Rect& b) {
  const std::int64_t w =
      std::int64_t{std::min(a.Right, b.Right)} - std::int64_t{std::max(a.Left, b.Left)};
  const std::int64_t h =
      std::int64_t{std::min(a.Bottom, b.Bottom)} - std::int64_t{std::max(a.Top, b.Top)};
  // Both extents must be positive: two negative ones would multiply to a false area.
  return w > 0 && h > 0 ? w * h : 0;
}

// Gap between two rectangles along one axis (0 when they overlap on it).
std::int64_t Gap(std::int32_t lo1, std::int32_t hi1, std::int32_t lo2, std::int32_t hi2) {
  if (hi1 <= lo2) return std::int64_t{lo2} - hi1;
  if (hi2 <= lo1) return std::int64_t{lo1} - hi2;
  return 0;
}
}  // namespace

int NearestMonitor(const ScreenDesc& screen, const Rect& r) {
  int best = -1;
  std::int64_t bestArea = 0;
  for (size_t i = 0; i < screen.monitors.size(); ++i) {
    const std::int64_t a = Overlap(screen.monitors[i].bounds, r);
    // Strictly greater, so a tie keeps the earlier monitor and mere contact leaves -1 for the
    // second pass.
    if (a > bestArea) {
      bestArea = a;
      best = static_cast<int>(i);
    }
  }
  if (best >= 0) return best;
  // Squared gaps of far-off rectangles exceed 64 bits: compare them as doubles.
  double bestDist = HUGE_VAL;
  for (size_t i = 0; i < screen.monitors.size(); ++i) {
    const Rect& m = screen.monitors[i].bounds;
    const std::int64_t dx = Gap(m.Left, m.Right, r.Left, r.Right);
    const std::int64_t dy = Gap(m.Top, m.Bottom, r.Top, r.Bottom);
    // Gaps of 3 and 4 give 25; no root is needed to compare.
    const double d = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    if (d < bestDist) {
      bestDist = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

int PrimaryMonitor(const ScreenDesc& screen) {
  for (size_t i = 0; i < screen.monitors.size(); ++i)
    if (screen.monitors[i].primary) return static_cast<int>(i);
  // Also the answer for an empty list, so index 0 need not exist.
  return 0;
}

}  // namespace gui
