/*
 * Pins down how stored settings are turned into usable ones: registry path, fill flag, and
 * positions that may date from another monitor layout. Position tests build a desktop from
 * rectangles, pass in a stored value and compare the corrected one. Toolbar and frame follow
 * different rules: ClampWindowPos sees just one bounding rectangle, while ClampWindowRect and
 * ReachableToolbarPos look at the separate monitors.
 */
#include "core/settings_rules.h"

#include "core/monitor_bounds.h"
#include "desktop.h"

#include <gtest/gtest.h>

#include <climits>

using gui::MonitorDesc;
using gui::Point;
using gui::Rect;
using gui::ScreenDesc;

namespace {
// Edges are left, top, right, bottom, with right and bottom exclusive. The monitors differ in
// height, so the bounding rectangle has areas that no monitor shows.
const Rect kPrimary{0, 0, 1920, 1080};
const Rect kRightTall{1920, 0, 3840, 1200};
const Rect kLeft{-1280, 0, 0, 1024};
const Rect kAbove{0, -900, 1600, 0};
}  // namespace

TEST(SettingsRules, WindowPosKeyPathNeedsAMajorVersion) {
  EXPECT_EQ(WindowPosKeyPathFor("SOFTWARE\\varnholt\\Glasswriter", "1", 0),
            "SOFTWARE\\varnholt\\Glasswriter\\v1\\Inst0");
  EXPECT_EQ(WindowPosKeyPathFor("Root", "12", 37), "Root\\v12\\Inst37");
  // Without a major version the result is an empty path, not one with a bare "v" in it.
  EXPECT_EQ(WindowPosKeyPathFor("Root", "", 0), "");
}

// Exactly 1 loads as 1. The other values tried, 2 and negatives included, load as 0 instead of
// counting as true.
TEST(SettingsRules, OnlyAStoredColourFillIsTakenOver) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0},  {1, 1}, {2, 0},
                                                         {-1, 0}, {7, 0}, {INT32_MIN, 0}};
  for (const auto& [stored, loaded] : cases) EXPECT_EQ(LoadedFill(stored), loaded) << stored;
}

TEST(SettingsRules, DesktopBoundsStartFromTheOrigin) {
  EXPECT_EQ(DesktopBounds(DesktopOf({kPrimary, kLeft, kAbove})).rect,
            (Rect{-1280, -900, 1920, 1080}));
  // A desktop that does not reach the origin is still measured from it.
  EXPECT_EQ(DesktopBounds(DesktopOf({{100, 200, 900, 800}})).rect, (Rect{0, 0, 900, 800}));
  EXPECT_EQ(DesktopBounds(ScreenDesc{}).rect, (Rect{}));
}

TEST(SettingsRules, ToolbarPositionOffTheDesktopGoesBackToZero) {
  const Rect wide = DesktopBounds(DesktopOf({kPrimary, {1920, 0, 3840, 1080}})).rect;
  const Rect withLeft = DesktopBounds(DesktopOf({kPrimary, kLeft})).rect;
  struct Case {
    Rect desktop;
    Point stored;
    Point want;
  };
  // Each axis is judged alone, and a coordinate outside restarts at 0, not at the nearest edge.
  // Column 3840 is already outside a desktop 3840 wide, while 3839 stays. With a left monitor -10
  // is a valid column, but -1281 is one past its edge.
  const Case cases[] = {
      {wide, {5000, 100}, {0, 100}},      {wide, {3840, 100}, {0, 100}},
      {wide, {3839, 1079}, {3839, 1079}}, {wide, {-10, 100}, {0, 100}},
      {wide, {100, -1}, {100, 0}},        {wide, {100, 1080}, {100, 0}},
      {withLeft, {-10, 100}, {-10, 100}}, {withLeft, {-1281, 100}, {0, 100}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClampWindowPos(c.stored, c.desktop), c.want) << c.stored.x << "," << c.stored.y;
}

TEST(SettingsRules, FrameRectangleStaysOnTheNearestMonitor) {
  const ScreenDesc two = DesktopOf({kPrimary, kRightTall});
  const ScreenDesc withLeft = DesktopOf({kPrimary, kLeft});
  struct Case {
    const char* what;
    ScreenDesc screen;
    FrameBounds stored;
    FrameBounds want;
  };
  // Frames are left, top, width, height. A bottom at 530 + 600 = 1130 is 50 past 1080, so the top
  // moves up to 480. Left of the desktop the frame restarts at 0, yet far to the right it is
  // pulled back to the edge: 1920 - 10 = 1910. A frame taller than its monitor keeps its top at 0
  // instead of being pushed above the screen.
  const Case cases[] = {
      {"inside stays", two, {200, 100, 400, 300}, {200, 100, 400, 300}},
      {"bottom 50 below the primary", two, {100, 530, 400, 600}, {100, 480, 400, 600}},
      {"bottom 50 below the taller monitor", two, {2000, 700, 400, 550}, {2000, 650, 400, 550}},
      {"right edge beyond the last monitor", two, {3700, 100, 300, 200}, {3540, 100, 300, 200}},
      {"negative extents", two, {200, 100, -5, -1}, {200, 100, 0, 0}},
      {"above the desktop", two, {200, -40, 100, 100}, {200, 0, 100, 100}},
      {"left of the desktop", withLeft, {-1500, 10, 100, 100}, {0, 10, 100, 100}},
      {"on the left monitor", withLeft, {-1200, 10, 100, 100}, {-1200, 10, 100, 100}},
      {"left monitor pushes it left", withLeft, {-50, 10, 100, 100}, {-100, 10, 100, 100}},
      {"taller than the monitor", two, {0, 0, 100, 2000}, {0, 0, 100, 2000}},
      {"extremes do not overflow",
       two,
       {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
       {0, 0, INT32_MAX, INT32_MAX}},
      {"far right of a desktop with a left monitor",
       withLeft,
       {INT32_MAX, INT32_MAX, 10, 10},
       {1910, 1070, 10, 10}},
      {"no monitors", ScreenDesc{}, {50, -3, 10, 10}, {50, 0, 10, 10}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClampWindowRect(c.stored, c.screen), c.want) << c.what;
}

TEST(SettingsRules, AToolbarOutsideEveryWorkAreaComesUpOnTheNearest) {
  const Point toolbar{385, 66};
  ScreenDesc withTaskbar = DesktopOf({kPrimary, kRightTall});
  // The work area now ends 40 rows above the monitor's bottom, so results that depend on 1040 show
  // that work areas count here, not bounds.
  withTaskbar.monitors[0].workArea = {0, 0, 1920, 1040};  // a task bar along the bottom
  const ScreenDesc withLeft = DesktopOf({kPrimary, kLeft});
  const ScreenDesc above = DesktopOf({kPrimary, kAbove});
  struct Case {
    const char* what;
    ScreenDesc screen;
    Point stored, want;
  };
  // A toolbar that still shows enough stays put, even with 30 columns left; one showing 10 rows is
  // moved fully inside. At (1000, 1100) the primary's work area is 60 rows away and the taller
  // monitor 535 columns, so the toolbar rises to 1040 - 66 = 974.
  const Case cases[] = {
      {"on the primary stays", withTaskbar, {100, 100}, {100, 100}},
      {"on a monitor left of the primary stays", withLeft, {-1200, 300}, {-1200, 300}},
      {"mostly off the right edge, a button still shows",
       withTaskbar,
       {3840 - 30, 300},
       {3840 - 30, 300}},
      {"on a monitor that was unplugged, left", withTaskbar, {-2000, 300}, {0, 300}},
      {"on a monitor that was unplugged, far right", withTaskbar, {6000, 500}, {3840 - 385, 500}},
      {"below the shorter monitor, beside the taller one",
       withTaskbar,
       {1000, 1100},
       {1000, 1040 - 66}},
      {"only a sliver on the task bar's side", withTaskbar, {500, 1040 - 10}, {500, 1040 - 66}},
      {"above a desktop whose upper monitor went", withTaskbar, {100, -500}, {100, 0}},
      {"onto the monitor above when nearer", above, {100, -2000}, {100, -900}},
      {"a corner off two monitors", withLeft, {-1270, 1050}, {-1270, 1024 - 66}},
      {"far off does not overflow", withTaskbar, {INT32_MAX, INT32_MIN}, {3840 - 385, 0}},
      {"no monitors: where it is", ScreenDesc{}, {-5000, 7}, {-5000, 7}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReachableToolbarPos(c.stored, toolbar, c.screen), c.want) << c.what;
}

TEST(SettingsRules, AToolbarLargerThanTheWorkAreaStartsAtItsCorner) {
  const ScreenDesc small = DesktopOf({{0, 0, 300, 50}});
  // Aligning the far edges would give 300 - 385 = -85 and 50 - 66 = -16; the top-left corner takes
  // precedence, so both become 0.
  EXPECT_EQ(ReachableToolbarPos({900, 900}, {385, 66}, small), (Point{0, 0}));
}
