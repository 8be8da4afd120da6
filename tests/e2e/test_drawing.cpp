// Drawing through real drags after the painting hot key, checked on the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "gui/mouse_hook.h"
#include "support_journey.h"

using namespace e2e;

namespace {

constexpr COLORREF kBlue = 0xFF0000;                                 // the first run's pen
constexpr int kLeft = 600, kTop = 300, kRight = 900, kBottom = 500;  // a drag inside monitor 1

struct ShapeCase {
  const char* name;
  std::vector<Tb> buttons;  // clicked before painting starts
  POINT drawn;              // shows the pen colour afterwards
  POINT empty;              // stays see-through
};

class Shapes : public ProgramTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, ADragDrawsTheShape) {
  const ShapeCase& c = GetParam();
  for (Tb b : c.buttons) ClickButton(wins.toolbar, b);
  const COLORREF under = ScreenPixel(c.empty.x, c.empty.y);
  ASSERT_NE(ScreenPixel(c.drawn.x, c.drawn.y), kBlue);
  StartPainting();
  Drag(kLeft, kTop, kRight, kBottom, 12);
  EXPECT_TRUE(WaitForPixel(c.drawn.x, c.drawn.y, kBlue))
      << std::hex << ScreenPixel(c.drawn.x, c.drawn.y);
  EXPECT_EQ(ScreenPixel(c.empty.x, c.empty.y), under);
}

constexpr POINT kCentre{(kLeft + kRight) / 2, (kTop + kBottom) / 2};

INSTANTIATE_TEST_SUITE_P(
    EachTool, Shapes,
    ::testing::Values(
        // Free hand follows the pointer: the diagonal's middle is drawn, a corner is not.
        ShapeCase{"FreeHand", {}, kCentre, {kLeft + 20, kBottom - 20}},
        ShapeCase{"Line", {Tb::Line}, kCentre, {kRight - 5, kTop + 5}},
        ShapeCase{"Rectangle", {Tb::Rect}, {kLeft + 1, kCentre.y}, kCentre},
        ShapeCase{"FilledRectangle", {Tb::Rect, Tb::Fill}, kCentre, {kLeft - 20, kCentre.y}},
        ShapeCase{"Ellipse", {Tb::Circle}, {kLeft + 1, kCentre.y}, {kLeft + 3, kTop + 3}},
        ShapeCase{"FilledEllipse", {Tb::Circle, Tb::Fill}, kCentre, {kLeft + 3, kTop + 3}},
        // A point is a filled circle around the press, whatever the drag did.
        ShapeCase{"Point", {Tb::Point}, {kLeft + 3, kTop}, kCentre}),
    [](const auto& info) { return std::string(info.param.name); });

using Erasing = ProgramTest;

TEST_F(Erasing, TheEraserCutsThroughEarlierDrawing) {
  StartPainting();
  Drag(500, 400, 900, 400, 10);
  ASSERT_TRUE(WaitForPixel(700, 400, kBlue));
  ClickButton(wins.toolbar, Tb::Erase);
  Drag(700, 300, 700, 500, 10);
  EXPECT_TRUE(WaitFor([] { return ScreenPixel(700, 400) != kBlue; }, 3000));
  EXPECT_EQ(ScreenPixel(600, 400), kBlue) << "the eraser took more than its path";
}

TEST_F(Erasing, TransparentFillCutsAHoleIntoAFilledShape) {
  ClickButton(wins.toolbar, Tb::Rect);
  ClickButton(wins.toolbar, Tb::Fill);
  StartPainting();
  Drag(500, 300, 900, 600, 10);
  ASSERT_TRUE(WaitForPixel(700, 450, kBlue));
  ClickButton(wins.toolbar, Tb::Transp);
  Drag(600, 400, 800, 500, 10);
  EXPECT_TRUE(WaitFor([] { return ScreenPixel(700, 450) != kBlue; }, 3000));
  EXPECT_NE(ScreenPixel(600, 450), kBlue) << "the hole's border is see-through too";
  EXPECT_EQ(ScreenPixel(550, 450), kBlue);
  EXPECT_EQ(ScreenPixel(700, 550), kBlue);
}

// Presses that reach a hook installed before painting started: the program's hook, being
// newer, runs first and passes on only what it does not withhold.
std::vector<POINT> g_passedOn;
gui::LowLevelMouseHook g_below;

LRESULT CALLBACK Below(int code, WPARAM msg, LPARAM lp) {
  if (code >= 0 && (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP))
    g_passedOn.push_back(reinterpret_cast<MSLLHOOKSTRUCT*>(lp)->pt);
  return CallNextHookEx(g_below.Handle(), code, msg, lp);
}

using ClickRouting = ProgramTest;

TEST_F(ClickRouting, PressesInThePaintAreaAreWithheldAndPressesOnTheToolbarPassOn) {
  ASSERT_TRUE(g_below.Install(&Below));
  StartPainting();
  g_passedOn.clear();
  MoveMouse(800, 700);
  Pump(100);
  MouseButton(true);
  Pump(100);
  MouseButton(false);
  Pump(100);
  EXPECT_TRUE(g_passedOn.empty()) << g_passedOn.size() << " presses went below";

  const RECT bar = WindowRect(wins.toolbar);
  MoveMouse(bar.left + 120, bar.top + 53);  // the monitor label: a press that changes nothing
  Pump(100);
  MouseButton(true);
  Pump(100);
  MouseButton(false);
  Pump(100);
  EXPECT_EQ(g_passedOn.size(), 2u) << "the toolbar's press and release should pass on";
  g_below.Remove();
}

// Journey of the widths and colours: what the toolbar sets is what the next stroke uses.
struct WidthCase {
  Tb button;
  int width;
};

class Widths : public ProgramTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(Widths, AStrokeIsAsThickAsTheChosenWidth) {
  ClickButton(wins.toolbar, GetParam().button);
  StartPainting();
  Drag(500, 400, 900, 400, 10);
  ASSERT_TRUE(WaitForPixel(700, 400, kBlue));
  const int thickness = CountPixels({700, 380, 701, 420}, kBlue);
  EXPECT_GE(thickness, GetParam().width);
  EXPECT_LE(thickness, GetParam().width + 1);
}

INSTANTIATE_TEST_SUITE_P(FourWidths, Widths,
                         ::testing::Values(WidthCase{Tb::Fine, 1}, WidthCase{Tb::Thin, 3},
                                           WidthCase{Tb::Bold, 6}, WidthCase{Tb::ExtBold, 9}));

struct ColorCase {
  Pen box;
  COLORREF rgb;
};

class Colors : public ProgramTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(Colors, AStrokeTakesTheChosenColour) {
  ClickColor(wins.toolbar, GetParam().box);
  StartPainting();
  Drag(500, 400, 900, 400, 10);
  EXPECT_TRUE(WaitForPixel(700, 400, GetParam().rgb)) << std::hex << ScreenPixel(700, 400);
}

INSTANTIATE_TEST_SUITE_P(GridColours, Colors,
                         ::testing::Values(ColorCase{Pen::Red, 0x0000FF},
                                           ColorCase{Pen::Lime, 0x00FF00},
                                           ColorCase{Pen::Yellow, 0x00FFFF},
                                           ColorCase{Pen::White, 0xFFFFFF}));

using Clearing = ProgramTest;

TEST_F(Clearing, CtrlF8ClearsAndPaintingStaysOn) {
  StartPainting();
  Drag(500, 400, 900, 400, 10);
  ASSERT_TRUE(WaitForPixel(700, 400, kBlue));
  Chord({VK_CONTROL}, VK_F8);
  EXPECT_TRUE(WaitFor([] { return ScreenPixel(700, 400) != kBlue; }, 3000));
  EXPECT_TRUE(OnLedLit(wins.toolbar));
  Drag(500, 450, 900, 450, 10);
  EXPECT_TRUE(WaitForPixel(700, 450, kBlue)) << "no drawing after the clear";
}

TEST_F(Clearing, ClearAllButtonClears) {
  StartPainting();
  Drag(500, 400, 900, 400, 10);
  ASSERT_TRUE(WaitForPixel(700, 400, kBlue));
  ClickButton(wins.toolbar, Tb::Clear);
  EXPECT_TRUE(WaitFor([] { return ScreenPixel(700, 400) != kBlue; }, 3000));
}

TEST_F(Clearing, CtrlF10ClearsAndSwitchesPainting) {
  StartPainting();
  Drag(500, 400, 900, 400, 10);
  ASSERT_TRUE(WaitForPixel(700, 400, kBlue));
  Chord({VK_CONTROL}, VK_F10);
  EXPECT_TRUE(WaitFor([] { return ScreenPixel(700, 400) != kBlue; }, 3000));
  EXPECT_TRUE(WaitFor([&] { return !OnLedLit(wins.toolbar); }, 3000));
  Drag(500, 450, 900, 450, 10);
  Pump(300);
  EXPECT_NE(ScreenPixel(700, 450), kBlue) << "drawn with painting off";
  Chord({VK_CONTROL}, VK_F10);
  EXPECT_TRUE(WaitFor([&] { return OnLedLit(wins.toolbar); }, 3000));
}

}  // namespace
