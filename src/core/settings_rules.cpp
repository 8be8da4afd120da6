#include "core/settings_rules.h"

#include <algorithm>
#include <cstdint>

#include "core/instance_names.h"
#include "core/monitor_bounds.h"

std::string WindowPosKeyPathFor(std::string_view root, std::string_view majorVersion,
                                std::int32_t instance) {
  if (majorVersion.empty()) return {};
  std::string path(root);
  path += "\\v";
  path += majorVersion;
  path += NumberedName("\\Inst", instance);
  return path;
}

gui::Point ClampWindowPos(gui::Point pos, const gui::Rect& desktop) {
  if (pos.x < desktop.Left) pos.x = 0;
  if (pos.y < desktop.Top) pos.y = 0;
  if (pos.x >= desktop.Right) pos.x = 0;
  if (pos.y >= desktop.Bottom) pos.y = 0;
  return pos;
}

namespace {

// The monitor's work area; its bounds where the platform gave no work area.
gui::Rect WorkAreaOf(const gui::MonitorDesc& m) {
  return m.workArea.Width() > 0 && m.workArea.Height() > 0 ? m.workArea : m.bounds;
}

std::int64_t Gap(std::int64_t lo, std::int64_t hi, std::int64_t from, std::int64_t to) {
  if (to <= lo) return lo - to;
  if (from >= hi) return from - hi;
  return 0;
}

// The start of an extent of `size` moved into [lo, hi), its start first when it cannot fit.
std::int64_t FitInto(std::int64_t start, std::int64_t size, std::int64_t lo, std::int64_t hi) {
  return std::max(lo, std::min(start, hi - size));
}

}  // namespace

gui::Point ReachableToolbarPos(gui::Point pos, gui::Point size, const gui::ScreenDesc& screen) {
  // 64 bits: a stored place may be anything, and place + size must not wrap.
  const std::int64_t left = pos.x, top = pos.y;
  const std::int64_t right = left + std::max(size.x, 0), bottom = top + std::max(size.y, 0);
  const std::int64_t needW = std::min<std::int64_t>(kReachableWidth, right - left);
  const std::int64_t needH = std::min<std::int64_t>(kReachableHeight, bottom - top);
  const gui::MonitorDesc* nearest = nullptr;
  double nearestGap = 0;
  for (const gui::MonitorDesc& m : screen.monitors) {
    const gui::Rect area = WorkAreaOf(m);
    const std::int64_t shownW =
        std::min<std::int64_t>(right, area.Right) - std::max<std::int64_t>(left, area.Left);
    const std::int64_t shownH =
        std::min<std::int64_t>(bottom, area.Bottom) - std::max<std::int64_t>(top, area.Top);
    if (shownW >= needW && shownH >= needH && shownW > 0 && shownH > 0) return pos;
    // Squared gaps of far-off places exceed 64 bits: compared as doubles.
    const double dx = static_cast<double>(Gap(area.Left, area.Right, left, right));
    const double dy = static_cast<double>(Gap(area.Top, area.Bottom, top, bottom));
    if (!nearest || dx * dx + dy * dy < nearestGap) {
      nearest = &m;
      nearestGap = dx * dx + dy * dy;
    }
  }
  if (!nearest) return pos;
  const gui::Rect area = WorkAreaOf(*nearest);
  return {static_cast<std::int32_t>(FitInto(left, right - left, area.Left, area.Right)),
          static_cast<std::int32_t>(FitInto(top, bottom - top, area.Top, area.Bottom))};
}

FrameBounds ClampWindowRect(FrameBounds r, const gui::ScreenDesc& screen) {
  const gui::Rect desktop = DesktopBounds(screen).rect;
  // 64 bits: stored values may be anything, and edge + extent must not overflow.
  std::int64_t top = r.top;
  std::int64_t left = r.left;
  const std::int64_t width = std::max(r.width, 0);
  const std::int64_t height = std::max(r.height, 0);
  if (top < desktop.Top) top = 0;
  if (left < desktop.Left) left = 0;

  // The pixel at the corner; at the very edge of the number range an empty rectangle will do.
  const auto x = static_cast<std::int32_t>(left);
  const auto y = static_cast<std::int32_t>(top);
  const gui::Rect corner{x, y, x < INT32_MAX ? x + 1 : x, y < INT32_MAX ? y + 1 : y};
  const int nearest = gui::NearestMonitor(screen, corner);
  if (nearest >= 0) {
    const gui::Rect& m = screen.monitors[static_cast<size_t>(nearest)].bounds;
    if (top + height > m.Bottom) top = m.Bottom - height;
    if (left + width > m.Right) left = m.Right - width;
  }

  if (top < desktop.Top) top = 0;
  if (left < desktop.Left) left = 0;
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
          static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}
