// The paint-area frame's arithmetic: strip drags by mode, arrow keys, the centred info panel
// and the limit on a restored frame.
#include "core/wndarea_logic.h"

#include <gtest/gtest.h>

#include <climits>

#include "desktop.h"

namespace {

// The same values as VK_LEFT, VK_UP, VK_RIGHT and VK_DOWN on Windows.
constexpr unsigned kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

}  // namespace

TEST(FrameDrag, EachModeMovesOnlyItsEdgesAndSizesStopAtZero) {
  const FrameBounds start{100, 100, 300, 300};  // right 400, bottom 400
  struct Case {
    const char* what;
    // A plain byte, so the table can also pass 7, which is no known mode and must leave the frame
    // as it was.
    std::uint8_t mode;
    int dx, dy;
    FrameBounds want;
  };
  // A left or top drag moves the position and takes the same amount off the size. The position is
  // not held back when the size reaches zero: 450 to the right puts left at 550, past the old
  // right edge at 400, while 300 - 450 becomes 0.
  const Case cases[] = {
      {"left edge right", smLeft, 50, 7, {150, 100, 250, 300}},
      {"left edge left", smLeft, -30, 0, {70, 100, 330, 300}},
      {"left edge past the right one", smLeft, 450, 0, {550, 100, 0, 300}},
      {"top edge", smTop, 9, 20, {100, 120, 300, 280}},
      {"right edge", smRight, 25, 9, {100, 100, 325, 300}},
      {"right edge past the left one", smRight, -301, 0, {100, 100, 0, 300}},
      {"bottom edge", smBottom, 9, -40, {100, 100, 300, 260}},
      {"bottom-right corner", smBottomRight, 10, 20, {100, 100, 310, 320}},
      {"parent moves", smMoveParent, -10, 5, {90, 105, 300, 300}},
      {"panel moves", smMoveSelf, 3, 4, {103, 104, 300, 300}},
      {"unknown mode", 7, 50, 50, start},
  };
  for (const Case& c : cases) EXPECT_EQ(DraggedBounds(c.mode, start, c.dx, c.dy), c.want) << c.what;
  // Far edges never wrap.
  EXPECT_EQ(DraggedBounds(smRight, {INT_MAX - 5, 0, 5, 5}, 100, 0),
            (FrameBounds{INT_MAX - 5, 0, 105, 5}));
}

TEST(FrameKeys, CtrlSizesByOnePixelAndPlainArrowsMove) {
  const FrameBounds start{100, 100, 300, 300};
  struct Case {
    unsigned key;
    bool ctrl;
    FrameBounds want;
  };
  // With Ctrl the top left corner stays and only the size changes, so Left and Up shrink the
  // frame. Other keys change nothing, with Ctrl or without.
  const Case cases[] = {
      {kRight, true, {100, 100, 301, 300}},
      {kRight, false, {101, 100, 300, 300}},
      {kLeft, true, {100, 100, 299, 300}},
      {kLeft, false, {99, 100, 300, 300}},
      {kUp, true, {100, 100, 300, 299}},
      {kUp, false, {100, 99, 300, 300}},
      {kDown, true, {100, 100, 300, 301}},
      {kDown, false, {100, 101, 300, 300}},
      {'A', true, start},
      {27, false, start},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyedBounds(start, c.key, c.ctrl), c.want) << c.key << (c.ctrl ? " with Ctrl" : "");
  // A width already at zero does not go negative.
  EXPECT_EQ(KeyedBounds({5, 5, 0, 0}, kLeft, true), (FrameBounds{5, 5, 0, 0}));
  // One step left of INT_MIN would overflow, so the frame stays where it is.
  EXPECT_EQ(KeyedBounds({INT_MIN, 0, 1, 1}, kLeft, false), (FrameBounds{INT_MIN, 0, 1, 1}));
}

// Each size is halved and truncated before the subtraction: 300 / 2 - 241 / 2 is 150 - 120 = 30,
// where (300 - 241) / 2 would give 29. A frame smaller than the panel gives a negative position.
TEST(FrameInfoPanel, CentredOnTheOuterSizeWithHalvesTruncated) {
  EXPECT_EQ(CenteredPanelPos(300, 300, 241, 42), (gui::Point{30, 129}));
  EXPECT_EQ(CenteredPanelPos(301, 299, 241, 42), (gui::Point{30, 128}));
  EXPECT_EQ(CenteredPanelPos(0, 0, 241, 42), (gui::Point{-120, -21}));
}

TEST(FrameRestore, NoLargerThanTheDesktopAndPulledBackInsideIt) {
  const gui::ScreenDesc one = DesktopOf({{0, 0, 1920, 1080}});
  const gui::ScreenDesc two = DesktopOf({{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}});
  struct Case {
    const char* what;
    // Null stands for a desktop without monitors, where the stored frame comes back unchanged.
    const gui::ScreenDesc* screen;
    FrameBounds stored, want;
  };
  // The size is cut first, then the position is pulled back. With both monitors the desktop runs
  // from -1280 to 1920, so a width of 4000 becomes 3200 and left moves from 0 to 1920 - 3200 =
  // -1280.
  const Case cases[] = {
      {"fits", &one, {100, 100, 300, 300}, {100, 100, 300, 300}},
      {"huge", &one, {0, 0, INT_MAX, INT_MAX}, {0, 0, 1920, 1080}},
      {"too wide, shifted left", &one, {1000, 10, 5000, 100}, {0, 10, 1920, 100}},
      {"spans both monitors", &two, {-1000, 0, 2500, 500}, {-1000, 0, 2500, 500}},
      {"wider than both", &two, {0, 0, 4000, 100}, {-1280, 0, 3200, 100}},
      {"no monitors", nullptr, {5, 5, 99999, 99999}, {5, 5, 99999, 99999}},
  };
  const gui::ScreenDesc none;
  for (const Case& c : cases)
    EXPECT_EQ(FitFrameToDesktop(c.stored, c.screen ? *c.screen : none), c.want) << c.what;
}
