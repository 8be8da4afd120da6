// The extras with real input: chosen in the real "Extras" menu and switched off with their real
// keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "support_journey.h"

using namespace e2e;

namespace {

constexpr COLORREF kBlue = 0xFF0000;  // the first run's pen

class ExtrasJourney : public ProgramTest {
 protected:
  ::testing::AssertionResult Choose(MenuEnd end, int steps = 0, HWND* shown = nullptr) {
    return ChooseInExtrasMenu(wins.toolbar, app.Pid(), end, steps, shown);
  }
  HWND Spotlight() { return FindTopWindow(app.Pid(), L"TSpotlight_Form", L"Spotlight_Form"); }
  bool SpotlightShown() {
    const HWND dim = Spotlight();
    return dim && IsWindowVisible(dim);
  }
};

TEST_F(ExtrasJourney, TheSpotlightFromTheMenuFollowsThePointerAndItsKeySwitchesItOff) {
  ASSERT_TRUE(Choose(MenuEnd::First, 1));  // "Spotlight"
  ASSERT_TRUE(WaitUntil([&] { return SpotlightShown(); }, "the spotlight shown"));
  ASSERT_TRUE(MoveMouse(900, 600));
  // The hole follows: the pointer's place lies outside the dim's region.
  const auto holeAt = [&](int x, int y) {
    const HWND dim = Spotlight();
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    const RECT r = WindowRect(dim);
    const bool outside = GetWindowRgn(dim, rgn) != ERROR && !PtInRegion(rgn, x - r.left, y - r.top);
    DeleteObject(rgn);
    return outside;
  };
  EXPECT_TRUE(WaitUntil([&] { return holeAt(900, 600); }, "the circle round the pointer"));
  ASSERT_TRUE(MoveMouse(600, 400));
  EXPECT_TRUE(WaitUntil([&] { return holeAt(600, 400) && !holeAt(900, 600); },
                        "the circle gone with the pointer"));
  EXPECT_TRUE(ChordUntil(
      {VK_CONTROL}, VK_F11, [&] { return !SpotlightShown(); }, "the spotlight off after Ctrl+F11"));
}

TEST_F(ExtrasJourney, TheLaserFromTheMenuPointsWithoutDrawingAndItsKeySwitchesItOff) {
  StartPainting();
  // Chosen with a click while painting is on: the menu takes it, nothing is drawn.
  ASSERT_TRUE(Choose(MenuEnd::First));  // "Laser Pointer"
  // The dot shows at once where the pointer is, before it moves. (Where exactly is the Wine
  // tests' and the on-screen tier's.)
  const auto laserShown = [&] {
    const HWND laser = FindTopWindow(app.Pid(), L"TLaser_Form");
    return laser && IsWindowVisible(laser);
  };
  ASSERT_TRUE(WaitUntil(laserShown, "the laser's dot shown"));
  // A drag draws nothing; the dot at its end shows the program took it.
  const auto dotAt = [&](int x, int y) {
    const RECT dot = WindowRect(FindTopWindow(app.Pid(), L"TLaser_Form"));
    const POINT p{x, y};
    return PtInRect(&dot, p) != FALSE;
  };
  Drag(600, 450, 900, 450);
  ASSERT_TRUE(
      WaitUntil([&] { return laserShown() && dotAt(900, 450); }, "the dot at the drag's end"));
  EXPECT_TRUE(ChordUntil(
      {VK_CONTROL}, VK_F7, [&] { return !laserShown(); }, "the dot gone after Ctrl+F7"));
  EXPECT_NE(ScreenPixel(750, 450), kBlue) << "the laser's drag drew";
  // Painting as before: a stroke draws.
  EXPECT_TRUE(DragUntil(
      500, 300, 900, 300, [] { return ScreenPixel(700, 300) == kBlue; },
      "a stroke drawn once the laser is off"));
}

TEST_F(ExtrasJourney, FadingInkFromItsSubmenuFadesAStrokeAndCtrlZBringsItBack) {
  StartPainting();
  HWND menu = nullptr;
  ASSERT_TRUE(Choose(MenuEnd::Last, 1, &menu));  // "Fading Ink", above "Smooth Ink"
  const HWND delays = WaitForSubmenu(menu);
  ASSERT_TRUE(delays) << "the delays' submenu never showed";
  ASSERT_TRUE(ChooseInMenu(delays, MenuEnd::First, 1));  // "2 seconds"
  ASSERT_TRUE(WaitUntil([] { return !FindTopWindow(0, L"#32768"); }, "the menus closed"));
  ASSERT_TRUE(DragUntil(
      500, 300, 900, 300, [] { return ScreenPixel(700, 300) == kBlue; }, "a stroke drawn"));
  ParkPointer();
  EXPECT_TRUE(WaitUntil([] { return ScreenPixel(700, 300) != kBlue; }, "the stroke faded"));
  EXPECT_TRUE(ChordUntil(
      {VK_CONTROL}, 'Z', [] { return ScreenPixel(700, 300) == kBlue; },
      "the stroke back after Ctrl+Z"));
}

TEST_F(ExtrasJourney, AWhiteboardFromTheMenuKeepsTheDesktopsDrawingAndBringsItBackWhenOff) {
  StartPainting();
  ASSERT_TRUE(DragUntil(
      500, 300, 900, 300, [] { return ScreenPixel(700, 300) == kBlue; }, "the desktop's stroke"));
  ASSERT_TRUE(Choose(MenuEnd::First, 2));  // "Whiteboard", past the separator
  constexpr COLORREF kWhite = 0xFFFFFF;
  ASSERT_TRUE(WaitUntil([] { return ScreenPixel(700, 300) == kWhite; }, "the white page"));
  EXPECT_TRUE(DragUntil(
      500, 400, 900, 400, [] { return ScreenPixel(700, 400) == kBlue; }, "a stroke on the board"));
  ParkPointer();
  ASSERT_TRUE(Choose(MenuEnd::First, 2));  // "Whiteboard" again
  EXPECT_TRUE(
      WaitUntil([] { return ScreenPixel(700, 300) == kBlue && ScreenPixel(700, 400) != kBlue; },
                "the desktop's drawing back with the whiteboard off"));
}

TEST_F(ExtrasJourney, SmoothInkFromTheMenuDrawsALineWithSoftEdges) {
  StartPainting();
  ASSERT_TRUE(Choose(MenuEnd::Last));  // "Smooth Ink"
  ASSERT_TRUE(WaitUntil([] { return !FindTopWindow(0, L"#32768"); }, "the menu closed"));
  const std::vector<COLORREF> before = ScreenColumn(700, 310, 350);
  ASSERT_TRUE(DragUntil(
      500, 300, 900, 360, [] { return ScreenPixel(700, 330) == kBlue; }, "a smooth stroke"));
  ParkPointer();
  // Across the slanted stroke, the edge pixels are blends of the pen's blue and what is below.
  EXPECT_TRUE(WaitUntil([&] { return BlendedBlueEdges(700, 310, before); },
                        "partly blue pixels at the stroke's edges"));
}

}  // namespace
