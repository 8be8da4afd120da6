// What the platform says about the monitors, as plain data. No <windows.h> here: tests build
// desktops of several monitors from these records (see screen.h for the seam).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/types.h"

namespace gui {

struct MonitorDesc {
  std::intptr_t handle = 0;  // the platform's monitor handle
  Rect bounds;               // screen coordinates as the program sees them
  Rect workArea;
  bool primary = false;
  int number = 0;          // position in the platform's enumeration
  std::string deviceName;  // from the extended monitor information
  bool modeKnown = false;  // the current display mode could be read
  int pelsWidth = 0;       // current display mode, in physical pixels
  int pelsHeight = 0;
};

struct ScreenDesc {
  std::vector<MonitorDesc> monitors;
  int ppiX = 96;  // logical pixels per inch of the screen
  int ppiY = 96;
};

// Smallest rectangle holding every monitor; the primary size when there is none.
Rect DesktopRect(const ScreenDesc& screen);
// Index of the monitor that shares the most area with r, else the one closest to it, as the
// platform's nearest-monitor rule; -1 when there are no monitors.
int NearestMonitor(const ScreenDesc& screen, const Rect& r);
// Index of the primary monitor, or 0.
int PrimaryMonitor(const ScreenDesc& screen);

}  // namespace gui
