// The zoom's level, its eased changes and the part of the picture it shows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/drawing_state.h"
#include "core/zoom_view.h"
#include "desktop.h"

namespace {

constexpr gui::Point kMonitor{1920, 1080};

TEST(ZoomLevel, StepsOfAQuarterBetweenOneAndSixteen) {
  const struct {
    double level;
    std::int32_t notches;
    double want;
  } cases[] = {
      {2.0, 1, 2.5},
      {2.0, -1, 1.6},
      {2.0, 3, 2.0 * 1.25 * 1.25 * 1.25},
      {1.0, -1, 1.0},    // at the bottom
      {1.1, -1, 1.0},    // a partial step to the bound
      {16.0, 1, 16.0},   // at the top
      {15.0, 1, 16.0},   // a partial step to the bound
      {16.0, -1, 12.8},  // from a bound, a whole step back
      {2.0, 100, 16.0},  // clamped at every notch
      {2.0, -100, 1.0},
      {0.5, 0, 1.0},  // a level out of range made usable
      {40.0, 0, 16.0},
      {std::numeric_limits<double>::quiet_NaN(), 1, 1.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " by " << c.notches);
    EXPECT_NEAR(StepZoomLevel(c.level, c.notches), c.want, 1e-9);
  }
  // Up and down again lands where it began.
  EXPECT_NEAR(StepZoomLevel(StepZoomLevel(3.0, 4), -4), 3.0, 1e-9);
}

TEST(ZoomLevel, AStoredStartLevelIsUsableOrTheDefault) {
  EXPECT_EQ(ValidZoomStartLevel(3.0), 3.0);
  EXPECT_EQ(ValidZoomStartLevel(99.0), kZoomMaxLevel);
  for (double bad : {0.0, -2.0, 1.0, 1.2, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(ValidZoomStartLevel(bad), kZoomDefaultStartLevel) << bad;
}

TEST(ZoomAnimation, RisesSteadilyAndEndsExactlyOnTheLevel) {
  TZoomAnimation a;
  a.Jump(1.0);
  a.Start(2.0, 1000);
  double last = a.LevelAt(1000);
  EXPECT_EQ(last, 1.0);
  for (std::int64_t t = 1000; t <= 1000 + kZoomAnimationMs; t += 5) {
    const double level = a.LevelAt(t);
    EXPECT_GE(level, last) << t;
    EXPECT_LE(level, 2.0) << t;
    last = level;
  }
  EXPECT_EQ(a.LevelAt(1000 + kZoomAnimationMs), 2.0);
  EXPECT_FALSE(a.Running(1000 + kZoomAnimationMs));
  // Slow at both ends: the first and last tenth move less than the middle tenth.
  const auto moved = [&](std::int64_t from, std::int64_t to) {
    return std::log(a.LevelAt(to)) - std::log(a.LevelAt(from));
  };
  EXPECT_LT(moved(1000, 1030), moved(1135, 1165));
  EXPECT_LT(moved(1270, 1300), moved(1135, 1165));
}

TEST(ZoomAnimation, AChangeDuringAChangeStartsFromTheLevelShown) {
  TZoomAnimation a;
  a.Jump(2.0);
  a.Start(4.0, 0);
  const double shown = a.LevelAt(150);
  a.Start(2.0, 150);
  EXPECT_EQ(a.LevelAt(150), shown);  // no jump
  EXPECT_EQ(a.LevelAt(150 + kZoomAnimationMs), 2.0);
  // Falling is as steady as rising.
  double last = shown;
  for (std::int64_t t = 150; t <= 150 + kZoomAnimationMs; t += 10) {
    EXPECT_LE(a.LevelAt(t), last) << t;
    last = a.LevelAt(t);
  }
}

TEST(ZoomView, ThePointUnderThePointerStaysAtEveryLevel) {
  for (const gui::Point pointer :
       {gui::Point{0, 0}, gui::Point{700, 300}, gui::Point{1919, 1079}, gui::Point{960, 540}}) {
    for (double level : {1.0, 1.25, 2.0, 3.7, 16.0}) {
      SCOPED_TRACE(testing::Message() << pointer.x << "," << pointer.y << " at " << level);
      const TZoomSource view = ZoomSourceFor(kMonitor, level, pointer);
      const TZoomPoint under = PictureAt(view, kMonitor, pointer);
      // Within half a pixel of the picture, which is what the filtered picture can show.
      EXPECT_NEAR(under.x, pointer.x + 0.5, 0.5);
      EXPECT_NEAR(under.y, pointer.y + 0.5, 0.5);
      EXPECT_NEAR(view.width, kMonitor.x / level, 1e-9);
      EXPECT_NEAR(view.height, kMonitor.y / level, 1e-9);
      // Never off the picture.
      EXPECT_GE(view.left, 0);
      EXPECT_GE(view.top, 0);
      EXPECT_LE(view.left + view.width, kMonitor.x + 1e-9);
      EXPECT_LE(view.top + view.height, kMonitor.y + 1e-9);
    }
  }
}

TEST(ZoomView, EachCornerOfThePictureShowsWithThePointerInThatCorner) {
  const double level = 4.0;
  const struct {
    gui::Point pointer;
    gui::Point corner;  // the picture's corner pixel that must show
  } corners[] = {{{0, 0}, {0, 0}},
                 {{1919, 0}, {1919, 0}},
                 {{0, 1079}, {0, 1079}},
                 {{1919, 1079}, {1919, 1079}},
                 {{-50, 5000}, {0, 1079}}};  // a pointer off the monitor counts at its edge
  for (const auto& c : corners) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
    const TZoomSource view = ZoomSourceFor(kMonitor, level, c.pointer);
    // The corner pixel shows whole, up to the picture's edge.
    EXPECT_LE(view.left, c.corner.x);
    EXPECT_GE(view.left + view.width, c.corner.x + 1 - 1e-9);
    EXPECT_LE(view.top, c.corner.y);
    EXPECT_GE(view.top + view.height, c.corner.y + 1 - 1e-9);
    EXPECT_TRUE(view.left == 0 || std::abs(view.left + view.width - kMonitor.x) < 1e-9);
  }
}

TEST(ZoomView, OpensAroundThePointerAndStepsFromWhereTheChangeEnds) {
  TZoomView zoom(kMonitor);
  zoom.Open(2.0, {400, 300}, 0);
  EXPECT_EQ(zoom.LevelAt(0), 1.0);
  EXPECT_TRUE(zoom.Animating(100));
  EXPECT_EQ(zoom.LevelAt(kZoomAnimationMs), 2.0);
  // Two notches quickly: the second counts from the first's end, not from the level shown.
  EXPECT_TRUE(zoom.Step(1, 400));
  EXPECT_TRUE(zoom.Step(1, 450));
  EXPECT_NEAR(zoom.TargetLevel(), 2.0 * 1.25 * 1.25, 1e-9);
  EXPECT_NEAR(zoom.LevelAt(450 + kZoomAnimationMs), 2.0 * 1.25 * 1.25, 1e-9);
  EXPECT_FALSE(zoom.Step(100, 1000) && zoom.Step(1, 1000));  // the top reached
  EXPECT_TRUE(zoom.Close(2000));
  EXPECT_EQ(zoom.LevelAt(2000 + kZoomAnimationMs), 1.0);
}

TEST(ZoomView, WhileItHoldsInkTheViewStaysStill) {
  TZoomView zoom(kMonitor);
  zoom.Open(2.0, {400, 300}, 0);
  // Ink comes while the opening still runs: the view stops where it shows.
  const TZoomSource shown = zoom.SourceAt(150);
  zoom.Hold(true, 150);
  EXPECT_FALSE(zoom.PointerAt({1800, 1000}));
  EXPECT_FALSE(zoom.Step(1, 200));
  EXPECT_FALSE(zoom.Close(200));
  EXPECT_EQ(zoom.SourceAt(150 + 5 * kZoomAnimationMs), shown);
  // The ink gone, the pointer pans again.
  zoom.Hold(false, 2000);
  EXPECT_TRUE(zoom.PointerAt({1800, 1000}));
  EXPECT_NE(zoom.SourceAt(2000), shown);
  EXPECT_TRUE(zoom.Step(1, 2000));
}

TEST(ZoomMonitor, TheAreasMonitorAsTheScreenshotTakesItAndForAllThePointers) {
  TMonitorList monitors;
  BuildMonitorList(monitors, DesktopOf({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}));
  const gui::Point onSecond{2500, 300}, onFirst{100, 100};
  const struct {
    const char* what;
    std::int32_t choice;
    gui::Point overlayTopLeft, pointer;
    int want;
  } cases[] = {
      {"a monitor, the pointer elsewhere", 2, {1920, 0}, onFirst, 2},
      {"the first monitor", 1, {0, 0}, onSecond, 1},
      {"an area on the second", msArea, {2000, 50}, onFirst, 2},
      {"all monitors, the pointer on the second", msAllMonitors, {0, 0}, onSecond, 2},
      {"all monitors, the pointer on the first", msAllMonitors, {0, 0}, onFirst, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZoomMonitorFor(c.choice, monitors, c.overlayTopLeft, c.pointer), c.want) << c.what;
  // A screenshot of the whole desktop takes no one monitor.
  EXPECT_EQ(PictureMonitorFor(msAllMonitors, monitors, {0, 0}), 0);
}

}  // namespace
