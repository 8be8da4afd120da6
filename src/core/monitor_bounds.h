// Desktop bounds over the monitor rectangles and the capture error. Pure.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/monitors.h"
#include "gui/types.h"

struct TDesktopBounds {
  gui::Rect rect;  // starts from 0: left and top never above 0, right and bottom never below
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Smallest left and top, largest right and bottom over every monitor, each starting from 0;
// width |left| + |right| and height |top| + |bottom|.
TDesktopBounds DesktopBounds(const gui::ScreenDesc& screen);

// Raised when a capture names a monitor that does not exist.
class EMonitorCaptureException : public std::runtime_error {
 public:
  explicit EMonitorCaptureException(int monitor);
};
