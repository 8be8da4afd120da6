/*
 * Exercises the monitor lookups on a two-monitor desktop whose second screen lies left of the
 * origin, so coordinates go negative. Each test builds its own copy, changes it where needed, and
 * most also ask about an empty desktop. Results are indexes into the list, so its order matters.
 */
#include "gui/monitors.h"

#include <gtest/gtest.h>

#include <climits>

using gui::MonitorDesc;
using gui::Rect;
using gui::ScreenDesc;

namespace {
ScreenDesc TwoMonitors() {
  ScreenDesc s;
  MonitorDesc primary;
  primary.bounds = {0, 0, 1920, 1080};
  primary.primary = true;
  MonitorDesc left;
  left.bounds = {-1280, 0, 0, 1024};
  left.number = 1;
  s.monitors = {primary, left};
  return s;
}
}  // namespace

TEST(Monitors, DesktopRectSpansNegativeOrigins) {
  EXPECT_EQ(gui::DesktopRect(TwoMonitors()), (Rect{-1280, 0, 1920, 1080}));
  EXPECT_EQ(gui::DesktopRect(ScreenDesc{}), (Rect{}));
}

TEST(Monitors, NearestMonitorByAreaThenDistance) {
  const ScreenDesc s = TwoMonitors();
  struct Case {
    Rect r;
    int want;
  };
  // Overlap decides first: the third row covers 5000 pixels of the primary against 2500 of the
  // left monitor.
  const Case cases[] = {
      {{100, 100, 200, 200}, 0},       {{-300, 100, -200, 200}, 1},
      {{-50, 0, 100, 50}, 0},           // more of it on the primary
      {{-100, 0, 20, 50}, 1},           // more of it on the left monitor
      {{-5000, 2000, -4000, 2100}, 1},  // off every monitor: the closest
      {{5000, 100, 5100, 200}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(gui::NearestMonitor(s, c.r), c.want) << c.r.Left;
  EXPECT_EQ(gui::NearestMonitor(ScreenDesc{}, {0, 0, 1, 1}), -1);
}

TEST(Monitors, NearestMonitorOfAFarOffPointDoesNotOverflow) {
  // Squared gaps to the upper-left monitor add up beyond 64 bits.
  ScreenDesc s = TwoMonitors();
  // Both gaps now exceed 2^31, so their squares sum past 2^63; wrapped to a negative total, this
  // monitor would seem nearest.
  s.monitors[1].bounds = {-3840, -2160, -1920, -1080};
  EXPECT_EQ(gui::NearestMonitor(s, {INT32_MAX - 1, INT32_MAX - 1, INT32_MAX, INT32_MAX}), 0);
}

TEST(Monitors, PrimaryIsFoundWhereverItIsListed) {
  ScreenDesc s = TwoMonitors();
  std::swap(s.monitors[0], s.monitors[1]);
  EXPECT_EQ(gui::PrimaryMonitor(s), 1);
  EXPECT_EQ(gui::PrimaryMonitor(ScreenDesc{}), 0);
}
