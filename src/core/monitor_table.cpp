#include "core/monitor_table.h"

#include "core/drawing_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Nearest integer, ties to the even neighbour.
std::int32_t RoundEven(double v) {
  const double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
  if (!(r >= std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  if (r > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

TMonitorEntry EntryFor(const gui::MonitorDesc& m, const gui::ScreenDesc& screen) {
  TMonitorEntry e;
  e.meHandle = m.handle;
  e.meLeft = m.bounds.Left;
  e.meTop = m.bounds.Top;
  e.meWidth = m.bounds.Width();
  e.meHeight = m.bounds.Height();
  e.mePrimary = m.primary;
  e.meMonitorNum = m.number;
  e.meBoundsRect = m.bounds;
  e.meDeviceName = m.deviceName;
  // A failed mode query leaves 0 x 0, hence scale 0, which the mapping treats as 100.
  e.mePelsWidth = m.modeKnown ? m.pelsWidth : 0;
  e.mePelsHeight = m.modeKnown ? m.pelsHeight : 0;
  // A monitor reported 0 wide has no ratio: it keeps 100, so its points are left alone.
  e.meScale = e.meWidth != 0 ? RoundEven(double(e.mePelsWidth) / e.meWidth * 100.0) : 100;
  if (e.mePrimary) {
    e.mePPIX = screen.ppiX;
    e.mePPIY = screen.ppiY;
    e.meScale = RoundEven(double(e.mePPIX) / 96.0 * 100.0);
    // Without a known mode the bounds are all there is: keep them rather than shrink to 0.
    if (e.meScale > 100 && e.mePelsWidth > 0 && e.mePelsHeight > 0) {
      const double factor = 1.0 / (e.meScale / 100.0);
      e.meWidth = RoundEven(factor * e.mePelsWidth);
      e.meHeight = RoundEven(factor * e.mePelsHeight);
    }
  }
  return e;
}

}  // namespace

void BuildMonitorList(TMonitorList& list, const gui::ScreenDesc& screen) {
  ClearMonitorList(list);
  list.reserve(screen.monitors.size());
  for (const gui::MonitorDesc& m : screen.monitors) list.push_back(EntryFor(m, screen));
}

void ClearMonitorList(TMonitorList& list) {
  list.clear();
}

const TMonitorEntry* GetMonitorEntry(const TMonitorList& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

TMonitorMapping MappingOf(const TMonitorEntry& e) {
  TMonitorMapping m;
  const std::int64_t left = e.meBoundsRect.Left, top = e.meBoundsRect.Top;
  const std::int64_t w = std::max(e.mePelsWidth, e.meWidth),
                     h = std::max(e.mePelsHeight, e.meHeight);
  m.hit = {e.meBoundsRect.Left, e.meBoundsRect.Top, gui::ClampTo32(left + w),
           gui::ClampTo32(top + h)};
  m.scale = e.meScale;
  m.primary = e.mePrimary;
  return m;
}

bool MapOnMonitor(const TMonitorMapping& m, gui::Point p, gui::Point& mapped) {
  if (!m.hit.Contains(p)) return false;
  mapped = p;
  const std::int64_t s = m.scale;
  if (m.primary || s <= 0 || s == 100) return true;
  // The hook counts the monitor's own pixels from its top-left corner, whichever way it is
  // scaled: (x - left) / (s / 100) is exactly (x - left) * 100 / s, truncated toward zero.
  const std::int64_t left = m.hit.Left, top = m.hit.Top;
  mapped = {gui::ClampTo32(left + (p.x - left) * 100 / s),
            gui::ClampTo32(top + (p.y - top) * 100 / s)};
  return true;
}

gui::Point MapHookPoint(const TMonitorList& list, gui::Point p) {
  gui::Point mapped;
  for (const TMonitorEntry& e : list)
    if (MapOnMonitor(MappingOf(e), p, mapped)) return mapped;
  return p;
}

int PictureMonitorFor(std::int32_t cpMonitor, const TMonitorList& list, gui::Point overlayTopLeft) {
  if (cpMonitor < msAllMonitors) return cpMonitor;
  if (cpMonitor == msArea) return MonitorIndexAt(list, overlayTopLeft) + 1;
  return 0;
}

int MonitorIndexAt(const TMonitorList& list, gui::Point p) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TMonitorEntry& e = list[i];
    const std::int64_t w = e.mePelsWidth != 0 ? e.mePelsWidth : e.meWidth;
    const std::int64_t h = e.mePelsHeight != 0 ? e.mePelsHeight : e.meHeight;
    if (gui::InsideBounds(p, e.meLeft, e.meTop, w, h)) return static_cast<int>(i);
  }
  return 0;
}
