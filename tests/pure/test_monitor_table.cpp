// The monitor table: scales, the primary monitor's correction, hook-point mapping and lookups.
#include "core/monitor_table.h"

#include <gtest/gtest.h>

#include <climits>

using gui::MonitorDesc;
using gui::Point;
using gui::Rect;
using gui::ScreenDesc;

namespace {

// The mode is marked as known and the number keeps its default; tests that need something else
// change the returned description before they build the list.
MonitorDesc Monitor(Rect bounds, int pelsWidth, int pelsHeight, bool primary = false) {
  MonitorDesc m;
  m.bounds = bounds;
  m.primary = primary;
  m.modeKnown = true;
  m.pelsWidth = pelsWidth;
  m.pelsHeight = pelsHeight;
  m.deviceName = primary ? "\\\\.\\DISPLAY1" : "\\\\.\\DISPLAY2";
  return m;
}

// A 1920 x 1080 primary monitor and a secondary one at (1920, 0) whose mode gives `scale`.
TMonitorList PrimaryAndSecondary(int secondaryPelsWidth, int secondaryPelsHeight) {
  // The pixels per inch keep their default here, from which the build test expects 96 and a scale
  // of 100 for the primary monitor.
  ScreenDesc s;
  s.monitors = {Monitor({0, 0, 1920, 1080}, 1920, 1080, true),
                Monitor({1920, 0, 3840, 1080}, secondaryPelsWidth, secondaryPelsHeight)};
  s.monitors[1].number = 1;
  TMonitorList list;
  BuildMonitorList(list, s);
  return list;
}

}  // namespace

// A secondary monitor's scale is its mode's width against its bounds' width: 3840 * 100 / 1920 =
// 200. The entry keeps both sizes, and its mePPIX is 0 because only the primary monitor gets the
// screen's value.
TEST(MonitorTable, BuildTakesBoundsModeAndScale) {
  const TMonitorList list = PrimaryAndSecondary(3840, 2160);
  ASSERT_EQ(list.size(), 2u);
  const TMonitorEntry& e = list[1];
  EXPECT_EQ(e.meScale, 200);
  EXPECT_EQ(e.meLeft, 1920);
  EXPECT_EQ(e.meWidth, 1920);
  EXPECT_EQ(e.mePelsWidth, 3840);
  EXPECT_EQ(e.mePelsHeight, 2160);
  EXPECT_EQ(e.meDeviceName, "\\\\.\\DISPLAY2");
  EXPECT_EQ(e.meMonitorNum, 1);
  EXPECT_EQ(e.mePPIX, 0);
  EXPECT_EQ(e.meBoundsRect, (Rect{1920, 0, 3840, 1080}));
  EXPECT_FALSE(e.mePrimary);
  EXPECT_EQ(list[0].meScale, 100);
  EXPECT_EQ(list[0].mePPIX, 96);
}

// The primary monitor's scale is ppi * 100 / 96, so 144 gives 150. Away from 100 % its size is the
// mode's divided by that scale, not the bounds': every row has bounds of 2880 x 1620, yet a 1000 x
// 500 mode at 125 % gives 800 x 400.
TEST(MonitorTable, PrimaryScaleComesFromPixelsPerInch) {
  struct Case {
    int ppi, pelsW, pelsH;
    bool modeKnown;
    int wantScale, wantW, wantH;
  };
  const Case cases[] = {
      {144, 2880, 1620, true, 150, 1920, 1080},  // corrected to the mode at 150 %
      {96, 2880, 1620, true, 100, 2880, 1620},   // 100 %: the bounds stay
      {120, 1000, 500, true, 125, 800, 400},
      {132, 1000, 1000, true, 138, 725, 725},  // 137.5 rounds to even 138; 724.6 -> 725
      {144, 0, 0, false, 150, 2880, 1620},     // mode unknown: bounds kept, not shrunk to 0
  };
  for (const Case& c : cases) {
    ScreenDesc s;
    s.ppiX = s.ppiY = c.ppi;
    s.monitors = {Monitor({0, 0, 2880, 1620}, c.pelsW, c.pelsH, true)};
    s.monitors[0].modeKnown = c.modeKnown;
    TMonitorList list;
    BuildMonitorList(list, s);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].meScale, c.wantScale) << c.ppi;
    EXPECT_EQ(list[0].meWidth, c.wantW) << c.ppi;
    EXPECT_EQ(list[0].meHeight, c.wantH) << c.ppi;
    EXPECT_EQ(list[0].mePPIX, c.ppi);
  }
}

// Only widths count: the mode's height is 1080 in every row, even against bounds 300 high. The
// last two rows belong together, since rounding halves up would turn 62.5 into 63 and cutting them
// off would turn 63.5 into 63; only rounding to even gives 62 and 64.
TEST(MonitorTable, SecondaryScaleEdgeCases) {
  struct Case {
    Rect bounds;
    int pelsW;
    bool modeKnown;
    int wantScale;
  };
  const Case cases[] = {
      {{1920, 0, 3840, 1080}, 1536, true, 80},
      {{1920, 0, 3840, 1080}, 0, false, 0},      // mode query failed: 0, mapped as 100
      {{1920, 0, 1920, 1080}, 1920, true, 100},  // zero width: no ratio, 100
      {{0, 0, 400, 300}, 250, true, 62},         // 62.5 -> even 62
      {{0, 0, 400, 300}, 254, true, 64},         // 63.5 -> even 64
  };
  for (const Case& c : cases) {
    ScreenDesc s;
    s.monitors = {Monitor(c.bounds, c.pelsW, 1080)};
    s.monitors[0].modeKnown = c.modeKnown;
    TMonitorList list;
    BuildMonitorList(list, s);
    EXPECT_EQ(list[0].meScale, c.wantScale) << c.pelsW;
  }
}

// A primary monitor at the origin and a 1920 x 1080 monitor at (left, top) with that mode.
TMonitorList PrimaryAnd(int left, int top, int pelsWidth, int pelsHeight) {
  ScreenDesc s;
  s.monitors = {Monitor({0, 0, 1920, 1080}, 1920, 1080, true),
                Monitor({left, top, left + 1920, top + 1080}, pelsWidth, pelsHeight)};
  TMonitorList list;
  BuildMonitorList(list, s);
  return list;
}

// On a secondary monitor the distance from its origin is multiplied by 100 / scale and the origin
// added back: at 200, x 3000 becomes 1920 + 1080 / 2 = 2460. Fractions are cut off, not rounded:
// at 80, 1535 pixels in becomes 1918.75 and so 1920 + 1918 = 3838.
TEST(MonitorTable, MapHookPoint) {
  const TMonitorList scaled200 = PrimaryAndSecondary(3840, 2160);
  const TMonitorList scaled80 = PrimaryAndSecondary(1536, 864);
  const TMonitorList failedMode = PrimaryAndSecondary(0, 0);
  // At 144 pixels per inch this monitor's size is corrected to 1920 x 1080, so the point (2000,
  // 1500) tested below lies beyond that size and must still come back unchanged.
  TMonitorList primary150;
  {
    ScreenDesc s;
    s.ppiX = s.ppiY = 144;
    s.monitors = {Monitor({0, 0, 2880, 1620}, 2880, 1620, true)};
    BuildMonitorList(primary150, s);
  }
  const TMonitorList empty;
  struct Case {
    const char* what;
    const TMonitorList* list;
    Point in, want;
  };
  const Case cases[] = {
      {"scale 200 from the origin", &scaled200, {3000, 500}, {2460, 250}},
      {"scale 200 hit rect spans the mode", &scaled200, {5700, 2100}, {3810, 1050}},
      {"scale 80 from the origin too", &scaled80, {2000, 500}, {2020, 625}},
      {"scale 80, the mode's last pixel", &scaled80, {1920 + 1535, 863}, {3838, 1078}},
      {"primary never changes", &scaled200, {100, 200}, {100, 200}},
      {"primary at 150 % never changes", &primary150, {2000, 1500}, {2000, 1500}},
      {"off every monitor", &scaled200, {-5000, 99999}, {-5000, 99999}},
      {"failed mode query acts as 100", &failedMode, {3000, 500}, {3000, 500}},
      {"empty table", &empty, {3000, 500}, {3000, 500}},
      {"16-bit edge", &scaled200, {32767, -32768}, {32767, -32768}},
      {"32-bit edge", &scaled80, {INT_MAX, INT_MIN}, {INT_MAX, INT_MIN}},
  };
  for (const Case& c : cases) EXPECT_EQ(MapHookPoint(*c.list, c.in), c.want) << c.what;
}

// Negative origins show whether the origin is taken off before scaling. At 200 %, x -920 on the
// monitor at -1920 is 1000 pixels in and becomes -1920 + 500 = -1420; halving the raw coordinate
// would give -460. The monitor's own corner maps to itself.
TEST(MonitorTable, MapHookPointCountsFromTheMonitorsOriginInEveryQuadrant) {
  // Left of, above, and left of and above the primary; 200 % and 80 % on each side.
  struct Case {
    int left, top, pelsW, pelsH;
    Point in, want;
  };
  const Case cases[] = {
      {-1920, 0, 3840, 2160, {-1920 + 1000, 300}, {-1920 + 500, 150}},
      {-1920, 0, 1536, 864, {-1920 + 400, 800}, {-1920 + 500, 1000}},
      {0, -1080, 3840, 2160, {1000, -1080 + 600}, {500, -1080 + 300}},
      {0, -1080, 1536, 864, {400, -1080 + 800}, {500, -1080 + 1000}},
      {-1920, -1080, 3840, 2160, {-1920 + 1000, -1080 + 2000}, {-1920 + 500, -1080 + 1000}},
      {-1920, -1080, 1536, 864, {-1920, -1080}, {-1920, -1080}},
      {1920, 1080, 1536, 864, {1920 + 8, 1080 + 4}, {1930, 1085}},
  };
  for (const Case& c : cases) {
    const TMonitorList list = PrimaryAnd(c.left, c.top, c.pelsW, c.pelsH);
    EXPECT_EQ(MapHookPoint(list, c.in), c.want)
        << "monitor at (" << c.left << ", " << c.top << "), mode " << c.pelsW;
  }
}

// The scale is 20 * 100 / 2000 = 1, so a point 1000 pixels in moves 100000 from the origin, far
// past INT_MAX, and x must stop at that limit. y has room and becomes 5 * 100 = 500.
TEST(MonitorTable, MapHookPointNeverWrapsAtExtremeScales) {
  // A secondary monitor with a tiny mode gives scale 1: x * 100 must not wrap.
  ScreenDesc s;
  s.monitors = {Monitor({INT_MAX - 2000, 0, INT_MAX, 1080}, 20, 10)};
  TMonitorList list;
  BuildMonitorList(list, s);
  ASSERT_EQ(list[0].meScale, 1);
  const Point p = MapHookPoint(list, {INT_MAX - 1000, 5});
  EXPECT_EQ(p.x, INT_MAX);
  EXPECT_EQ(p.y, 500);
}

// A point on no monitor gives index 0, the same as the first entry, and so does an empty table; a
// caller can't tell a miss from the result. Right edges are exclusive: the secondary monitor spans
// 1920 to 1920 + 3840 = 5760, so x 5759 is on it and 5760 is not. GetMonitorEntry does report a
// bad index, with a null pointer.
TEST(MonitorTable, MonitorIndexAtAndGetMonitorEntry) {
  const TMonitorList list = PrimaryAndSecondary(3840, 2160);
  struct Case {
    Point p;
    int want;
  };
  const Case cases[] = {
      {{0, 0}, 0},       {{1919, 1079}, 0}, {{1920, 0}, 1},
      {{5759, 2159}, 1},  // the mode's extent counts for the secondary monitor
      {{5760, 0}, 0},    {{-1, -1}, 0},     {{INT_MIN, INT_MAX}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MonitorIndexAt(list, c.p), c.want) << c.p.x << "," << c.p.y;
  EXPECT_EQ(MonitorIndexAt(TMonitorList{}, {5, 5}), 0);
  ASSERT_NE(GetMonitorEntry(list, 1), nullptr);
  EXPECT_EQ(GetMonitorEntry(list, 1)->meLeft, 1920);
  EXPECT_EQ(GetMonitorEntry(list, 2), nullptr);
  EXPECT_EQ(GetMonitorEntry(list, -1), nullptr);
}

// The list is passed in already holding two entries, so a build that only appended would leave
// three.
TEST(MonitorTable, RebuildReplacesEveryEntry) {
  TMonitorList list = PrimaryAndSecondary(3840, 2160);
  ScreenDesc one;
  one.monitors = {Monitor({0, 0, 800, 600}, 800, 600, true)};
  BuildMonitorList(list, one);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].meWidth, 800);
  ClearMonitorList(list);
  EXPECT_TRUE(list.empty());
}
