// The monitor table: per monitor its bounds as the program sees them, its display mode and a
// scale, so that hook positions on a differently scaled monitor can be brought into window
// coordinates. Pure: the platform's answers arrive as a gui::ScreenDesc.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/monitors.h"
#include "gui/types.h"

struct TMonitorEntry {
  std::int32_t mePelsWidth = 0;
  std::int32_t mePelsHeight = 0;
  std::int32_t meLeft = 0;
  std::int32_t meTop = 0;
  std::int32_t meWidth = 0;
  std::int32_t meHeight = 0;
  std::string meDeviceName;
  std::int32_t meScale = 0;
  std::intptr_t meHandle = 0;
  bool mePrimary = false;
  std::int32_t meMonitorNum = 0;
  std::int32_t mePPIX = 0;
  std::int32_t mePPIY = 0;
  gui::Rect meBoundsRect;
};

using TMonitorList = std::vector<TMonitorEntry>;

// What the hook-point mapping needs of one monitor: plain data, copied where the mouse hook's
// thread reads it.
struct TMonitorMapping {
  gui::Rect hit;  // the bounds' top-left, as wide and high as the larger of mode and bounds
  std::int32_t scale = 100;
  bool primary = false;
};
TMonitorMapping MappingOf(const TMonitorEntry& e);
// p mapped by the first monitor whose hit rectangle holds it; false when none does.
bool MapOnMonitor(const TMonitorMapping& m, gui::Point p, gui::Point& mapped);

// Rebuilds the table from a fresh reading of the monitors.
void BuildMonitorList(TMonitorList& list, const gui::ScreenDesc& screen);
void ClearMonitorList(TMonitorList& list);
// The entry at a zero-based position, or nullptr outside the table.
const TMonitorEntry* GetMonitorEntry(const TMonitorList& list, int index);
// The hook point in window coordinates, by the monitor it lies on, whatever the paint area;
// unchanged on the primary monitor and off every monitor.
gui::Point MapHookPoint(const TMonitorList& list, gui::Point p);
// Zero-based index of the first monitor holding p; 0 when none does.
int MonitorIndexAt(const TMonitorList& list, gui::Point p);
// The one monitor (1-based) a picture of the paint area is taken of: the chosen monitor, for
// the area frame the monitor holding the overlay's top-left corner; 0 for the whole desktop,
// which is no one monitor.
int PictureMonitorFor(std::int32_t cpMonitor, const TMonitorList& list, gui::Point overlayTopLeft);
