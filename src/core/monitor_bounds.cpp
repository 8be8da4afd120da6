/*
 * Folds the monitor rectangles into one desktop rectangle that always includes the origin, and
 * builds the text of the capture exception.
 */
#include "core/monitor_bounds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {
std::string CaptureMessage(int monitor) {
  char text[64];
  std::snprintf(text, sizeof text, "Monitor Index out of Bounds [%d]", monitor);
  return text;
}
}  // namespace

TDesktopBounds DesktopBounds(const gui::ScreenDesc& screen) {
  TDesktopBounds b;
  for (const gui::MonitorDesc& m : screen.monitors) {
    const gui::Rect& r = m.bounds;
    b.rect.Left = std::min(b.rect.Left, r.Left);
    b.rect.Top = std::min(b.rect.Top, r.Top);
    b.rect.Right = std::max(b.rect.Right, r.Right);
    b.rect.Bottom = std::max(b.rect.Bottom, r.Bottom);
  }
  // Left is at most 0 and right at least 0, so the sum is their distance: -1920 and 2560 give
  // 4480. 64 bits hold even the magnitude of the smallest 32-bit value.
  b.width = gui::ClampTo32(std::llabs(std::int64_t{b.rect.Left}) +
                           std::llabs(std::int64_t{b.rect.Right}));
  b.height = gui::ClampTo32(std::llabs(std::int64_t{b.rect.Top}) +
                            std::llabs(std::int64_t{b.rect.Bottom}));
  return b;
}

EMonitorCaptureException::EMonitorCaptureException(int monitor)
    : std::runtime_error(CaptureMessage(monitor)) {}
