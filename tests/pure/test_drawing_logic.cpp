// Desktop bounds, the capture message and the stroke engine's pure decisions.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "core/monitor_bounds.h"
#include "core/stroke_logic.h"
#include "desktop.h"

using gui::Rect;

// The box grows from the origin, so 0 is always within its span. A monitor at -1280 beside one
// ending at 1920 gives a width of 3200, and an empty list gives an empty box.
TEST(DesktopBounds, SpansEveryMonitorFromZero) {
  struct Case {
    std::vector<Rect> monitors;
    Rect want;
    int w, h;
  };
  const Case cases[] = {
      {{{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}}, {-1280, 0, 1920, 1080}, 3200, 1080},
      {{{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}, {0, 0, 3200, 1080}, 3200, 1080},
      {{{0, -768, 1024, 0}, {0, 0, 1920, 1080}}, {0, -768, 1920, 1080}, 1920, 1848},
      // Starting from 0: a desktop entirely right of the origin still counts from 0.
      {{{100, 100, 500, 400}}, {0, 0, 500, 400}, 500, 400},
      {{}, {0, 0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    const TDesktopBounds b = DesktopBounds(DesktopOf(c.monitors));
    EXPECT_EQ(b.rect, c.want);
    EXPECT_EQ(b.width, c.w);
    EXPECT_EQ(b.height, c.h);
  }
  // The true width is beyond what an int holds, so it stops at INT_MAX.
  EXPECT_EQ(DesktopBounds(DesktopOf({{INT_MIN, 0, INT_MAX, 10}})).width, INT_MAX);  // no wrap
}

TEST(CaptureError, NamesTheMonitor) {
  EXPECT_STREQ(EMonitorCaptureException(3).what(), "Monitor Index out of Bounds [3]");
  EXPECT_STREQ(EMonitorCaptureException(-7).what(), "Monitor Index out of Bounds [-7]");
}

TEST(StrokeLogic, CoordCaptionFitsAFixedBuffer) {
  // The longest caption, with INT_MIN twice, is 30 characters and its terminator, so 32 bytes hold
  // any pair of coordinates.
  char buf[32];
  EXPECT_EQ(FormatCoordCaption(buf, sizeof buf, 100, 200), std::strlen("X: 100  Y: 200"));
  EXPECT_STREQ(buf, "X: 100  Y: 200");
  FormatCoordCaption(buf, sizeof buf, INT_MIN, INT_MAX);
  EXPECT_STREQ(buf, "X: -2147483648  Y: 2147483647");
  char tiny[6];
  // Six bytes leave room for five characters and the terminator. The result is the count actually
  // written, not the length the full caption would have had.
  EXPECT_EQ(FormatCoordCaption(tiny, sizeof tiny, 100, 200), 5u);
  EXPECT_STREQ(tiny, "X: 10");
}

TEST(StrokeLogic, InsideBoundsIsHalfOpenAndDoesNotWrap) {
  EXPECT_TRUE(gui::InsideBounds({10, 20}, 10, 20, 5, 5));
  EXPECT_FALSE(gui::InsideBounds({15, 20}, 10, 20, 5, 5));
  EXPECT_FALSE(gui::InsideBounds({10, 25}, 10, 20, 5, 5));
  EXPECT_FALSE(gui::InsideBounds({0, 0}, 0, 0, 0, 0));  // a 0 x 0 overlay holds nothing
  // Left plus width would overflow here, yet the point lies only 9 to the right of the left edge
  // and counts as inside.
  EXPECT_TRUE(gui::InsideBounds({INT_MAX - 1, 0}, INT_MAX - 10, 0, INT_MAX, 1));
}

TEST(StrokeLogic, PointBoxIsTwiceThePenWidthEachWay) {
  // Width 9 reaches 18 each way, so x runs from 100 - 18 = 82 to 118.
  EXPECT_EQ(PointBox({100, 200}, 9), (Rect{82, 182, 118, 218}));
  EXPECT_EQ(PointBox({0, 0}, 0), (Rect{0, 0, 0, 0}));
  const Rect huge = PointBox({INT_MAX, INT_MIN}, INT_MAX);
  EXPECT_LT(huge.Left, huge.Right);  // clamped, never wrapped
  EXPECT_EQ(DrawablePenWidth(-5), 0);
  EXPECT_EQ(DrawablePenWidth(5), 5);
  // Very wide pens are capped; the test leaves the exact limit open.
  EXPECT_LT(DrawablePenWidth(100000), 100000);
}

TEST(StrokeLogic, BoxesSaturateAndIgnoreEmptyOnes) {
  EXPECT_EQ(Corners({30, 5}, {10, 20}), (Rect{10, 5, 30, 20}));
  EXPECT_EQ(GrowBox({10, 20, 30, 40}, 5), (Rect{5, 15, 35, 45}));
  // The left edge has room for one step and stops at INT_MIN, while the top moves the full 10.
  EXPECT_EQ(GrowBox({INT_MIN + 1, 0, INT_MAX - 1, 1}, 10), (Rect{INT_MIN, -10, INT_MAX, 11}));
  struct Case {
    Rect a, b, united;
  };
  // A box without width or height adds nothing, even if its corner lies outside the other box. Two
  // such boxes unite to the all-zero one.
  const Case cases[] = {
      {{0, 0, 10, 10}, {20, 5, 30, 8}, {0, 0, 30, 10}},
      {{0, 0, 0, 10}, {20, 5, 30, 8}, {20, 5, 30, 8}},  // no width: nothing
      {{20, 5, 30, 8}, {7, 7, 7, 7}, {20, 5, 30, 8}},
      {{5, 5, 1, 1}, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(UniteBoxes(c.a, c.b), c.united);
  // The corners are sorted first, to 0, 10, 10, 20, and a pen of width 3 then adds 5 on every
  // side.
  EXPECT_EQ(PenBox({10, 10}, {0, 20}, 3), (Rect{-5, 5, 15, 25}));
  EXPECT_EQ(PenBox({0, 0}, {0, 0}, INT_MAX).Right, INT_MAX);
}
