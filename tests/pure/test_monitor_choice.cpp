// The monitor menu's items, the limit on a stored choice, and where each choice puts the
// overlay on desktops of one and two monitors.
#include "core/monitor_choice.h"

#include <gtest/gtest.h>

#include <climits>

#include "desktop.h"

#include "core/drawing_state.h"

using gui::Rect;
using gui::ScreenDesc;

namespace {

const Rect kMain{0, 0, 1920, 1080};
// Meets the main monitor at x = 0, so its x coordinates are all negative: right minus left gives 0
// - (-1280) = 1280 pixels.
const Rect kLeftOfMain{-1280, 0, 0, 1024};
const Rect kAboveShifted{-500, -1080, 1420, 0};

}  // namespace

// The area item stays even with no monitors at all. An item's number is what ChooseMonitor takes
// as its choice: 1 and up for a monitor, 100 for the whole desktop, 200 for the area.
TEST(MonitorMenu, OneItemPerMonitorTheWholeDesktopOnlyForSeveralAndTheAreaAlways) {
  using Entries = std::vector<MonitorMenuEntry>;
  EXPECT_EQ(MonitorMenuEntries(0), (Entries{{"Area", 200}}));
  EXPECT_EQ(MonitorMenuEntries(1), (Entries{{"Monitor 1", 1}, {"Area", 200}}));
  EXPECT_EQ(MonitorMenuEntries(3), (Entries{{"Monitor 1", 1},
                                            {"Monitor 2", 2},
                                            {"Monitor 3", 3},
                                            {"all Monitors", 100},
                                            {"Area", 200}}));
}

// The limit is a plain upper bound, so the special numbers are lowered too: with two monitors a
// stored msArea becomes 2, which ChooseMonitor reads as the second monitor. Zero and negative
// numbers pass through unchanged, down to INT_MIN, and ChooseMonitor then reports them as Missing.
TEST(MonitorMenu, AStoredChoiceAboveTheCountBecomesTheLastMonitor) {
  struct Case {
    std::int32_t stored;
    int count;
    std::int32_t want;
  };
  const Case cases[] = {
      {msArea, 2, 2}, {msAllMonitors, 1, 1}, {3, 2, 2}, {2, 2, 2}, {1, 2, 1}, {0, 2, 0},
      {-7, 2, -7},    {INT_MIN, 1, INT_MIN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LimitMonitorChoice(c.stored, c.count), c.want) << c.stored << " of " << c.count;
}

// A monitor's choice is its position in the list counted from 1, so 2 picks the second rectangle.
// The whole desktop runs from the lowest left and top to the highest right and bottom, with 0
// included: -1280 to 1920 gives 3200. That is why the lone monitor at (100, 200) yields 900x800
// and not its own 800x600.
TEST(MonitorChoice, OverlayBoundsAndCaptionForEachChoice) {
  using K = MonitorChoiceKind;
  struct Case {
    const char* what;
    ScreenDesc screen;
    std::int32_t choice;
    K kind;
    Rect overlay;
    const char* caption;
  };
  const Case cases[] = {
      {"one monitor", DesktopOf({kMain}), 1, K::Monitor, kMain, "Mon-1 [1920x1080]"},
      {"second monitor left of the main one", DesktopOf({kMain, kLeftOfMain}), 2, K::Monitor,
       kLeftOfMain, "Mon-2 [1280x1024]"},
      {"whole desktop with a monitor on the left",
       DesktopOf({kMain, kLeftOfMain}),
       100,
       K::AllMonitors,
       {-1280, 0, 1920, 1080},
       "All [3200x1080]"},
      {"monitor above, 500 to the left", DesktopOf({kMain, kAboveShifted}), 2, K::Monitor,
       kAboveShifted, "Mon-2 [1920x1080]"},
      {"whole desktop with a monitor above",
       DesktopOf({kMain, kAboveShifted}),
       100,
       K::AllMonitors,
       {-500, -1080, 1920, 1080},
       "All [2420x2160]"},
      {"desktop away from the origin starts at 0",
       DesktopOf({{100, 200, 900, 800}}),
       100,
       K::AllMonitors,
       {0, 0, 900, 800},
       "All [900x800]"},
  };
  for (const Case& c : cases) {
    const MonitorChoice got = ChooseMonitor(c.screen, c.choice);
    EXPECT_EQ(got.kind, c.kind) << c.what;
    EXPECT_EQ(got.overlay, c.overlay) << c.what;
    // The caption shows the monitor's own size for a monitor and the overlay's size for the whole
    // desktop.
    const Rect& sized = got.kind == K::Monitor ? got.monitorRect : got.overlay;
    EXPECT_EQ(ChoiceCaption(got.kind, c.choice, sized.Width(), sized.Height()), c.caption)
        << c.what;
    if (c.kind == K::Monitor) {
      EXPECT_EQ(got.monitorRect, c.overlay) << c.what;
    }
  }
}

// With two monitors, 3 to 99 count as monitors that are absent, while 150 and INT_MAX are Ignored,
// a separate kind.
TEST(MonitorChoice, NumbersWithoutAMonitorAreMissingAndOtherHighValuesIgnored) {
  using K = MonitorChoiceKind;
  const ScreenDesc two = DesktopOf({kMain, kLeftOfMain});
  struct Case {
    std::int32_t choice;
    K kind;
  };
  const Case cases[] = {{0, K::Missing},   {-1, K::Missing},     {INT_MIN, K::Missing},
                        {3, K::Missing},   {99, K::Missing},     {200, K::Area},
                        {150, K::Ignored}, {INT_MAX, K::Ignored}};
  for (const Case& c : cases) {
    const MonitorChoice got = ChooseMonitor(two, c.choice);
    EXPECT_EQ(got.kind, c.kind) << c.choice;
    // Only a monitor has a rectangle of its own.
    EXPECT_EQ(got.monitorRect, Rect{}) << c.choice;
  }
  EXPECT_EQ(ChooseMonitor(ScreenDesc{}, 1).kind, K::Missing);
  // The area's caption takes the size passed in; a missing monitor has an empty caption whatever
  // the size.
  EXPECT_EQ(ChoiceCaption(K::Area, 200, 300, 300), "Area [300x300]");
  EXPECT_EQ(ChoiceCaption(K::Missing, 0, 1, 1), "");
  EXPECT_EQ(MissingMonitorText(0), "monitor IDX:0 could not be found");
  EXPECT_EQ(MissingMonitorText(-3), "monitor IDX:-3 could not be found");
}
