#include "core/monitor_bounds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(v, std::numeric_limits<std::int32_t>::max()));
}

std::string CaptureMessage(int monitor) {
  char text[64];
  std::snprintf(text, sizeof text, "Monitor Index out of Bounds [%d]", monitor);
  return text;
}
}  // namespace

TDesktopBounds DesktopBounds(const std::vector<gui::Rect>& monitorRects) {
  TDesktopBounds b;
  for (const gui::Rect& r : monitorRects) {
    b.rect.Left = std::min(b.rect.Left, r.Left);
    b.rect.Top = std::min(b.rect.Top, r.Top);
    b.rect.Right = std::max(b.rect.Right, r.Right);
    b.rect.Bottom = std::max(b.rect.Bottom, r.Bottom);
  }
  b.width = Clamp32(std::llabs(std::int64_t{b.rect.Left}) + std::llabs(std::int64_t{b.rect.Right}));
  b.height =
      Clamp32(std::llabs(std::int64_t{b.rect.Top}) + std::llabs(std::int64_t{b.rect.Bottom}));
  return b;
}

EMonitorCaptureException::EMonitorCaptureException(int monitor)
    : std::runtime_error(CaptureMessage(monitor)) {}
