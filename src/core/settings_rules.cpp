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
