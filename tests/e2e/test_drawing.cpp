// Drawing through real drags after the painting hot key, checked on the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "gui/mouse_hook.h"
#include "support_journey.h"

using namespace e2e;

namespace {

constexpr COLORREF kBlue = 0xFF0000;                                 // the first run's pen
constexpr int kLeft = 600, kTop = 300, kRight = 900, kBottom = 500;  // a drag inside monitor 1

bool Blue(int x, int y) {
  return ScreenPixel(x, y) == kBlue;
}

struct ShapeCase {
  const char* name;
  std::vector<Tb> buttons;  // clicked before painting starts
  POINT drawn;              // shows the pen colour afterwards
  POINT empty;              // stays see-through
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class Shapes : public ProgramTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, ADragDrawsTheShape) {
  const ShapeCase& c = GetParam();
  for (Tb b : c.buttons) ASSERT_TRUE(ChooseButton(wins.toolbar, b));
  const COLORREF under = ScreenPixel(c.empty.x, c.empty.y);
  ASSERT_NE(ScreenPixel(c.drawn.x, c.drawn.y), kBlue);
  StartPainting();
  EXPECT_TRUE(DragUntil(
      kLeft, kTop, kRight, kBottom, [&] { return ScreenPixel(c.drawn.x, c.drawn.y) == kBlue; },
      "the shape drawn", 12))
      << std::hex << ScreenPixel(c.drawn.x, c.drawn.y);
  // The finished shape reaches the overlay in one piece: what is not drawn now stays so.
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
  ASSERT_TRUE(DragUntil(
      500, 400, 900, 400, [] { return Blue(700, 400); }, "a stroke through 700, 400"));
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Erase));
  EXPECT_TRUE(DragUntil(
      700, 300, 700, 500, [] { return !Blue(700, 400); }, "the stroke erased"));
  // Read until it holds: a repaint of the overlay in progress may show the desktop for a
  // moment; a stroke the eraser took stays gone.
  EXPECT_TRUE(WaitUntil([] { return ScreenPixel(600, 400) == kBlue; },
                        "the stroke beside the eraser's path still drawn"));
}

TEST_F(Erasing, TransparentFillCutsAHoleIntoAFilledShape) {
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Rect));
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Fill));
  StartPainting();
  ASSERT_TRUE(DragUntil(
      500, 300, 900, 600, [] { return Blue(700, 450); }, "the filled rectangle drawn"));
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Transp));
  EXPECT_TRUE(DragUntil(
      600, 400, 800, 500, [] { return !Blue(700, 450); }, "a hole in the rectangle"));
  // The hole's preview outline is dotted, its gaps still blue: the border is read once the
  // release has drawn the hole itself.
  EXPECT_TRUE(WaitUntil([] { return ScreenPixel(600, 450) != kBlue; },
                        "the hole's border see-through too"));
  EXPECT_TRUE(
      WaitUntil([] { return ScreenPixel(550, 450) == kBlue && ScreenPixel(700, 550) == kBlue; },
                "the rectangle around the hole still filled"));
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
  Click(800, 700);
  const RECT bar = WindowRect(wins.toolbar);
  const POINT label{bar.left + 120, bar.top + 53};  // the monitor label: changes nothing
  Click(label.x, label.y);
  // The hooks take the events in their order: once the toolbar's press and release have
  // come through, the paint area's would have come before them.
  EXPECT_TRUE(WaitUntil([] { return g_passedOn.size() >= 2; },
                        "the toolbar's press and release passed on"));
  EXPECT_TRUE(StaysTrue([] { return g_passedOn.size() <= 2; }, "no more than two passed on"));
  for (const POINT& p : g_passedOn)
    EXPECT_TRUE(p.x == label.x && p.y == label.y)
        << "a press at " << p.x << ", " << p.y << " went below";
  g_below.Remove();
}

// Journey of the widths and colours: what the toolbar sets is what the next stroke uses.
struct WidthCase {
  Tb button;
  int width;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
  *os << ButtonName(c.button);
}

class Widths : public ProgramTest, public ::testing::WithParamInterface<WidthCase> {};

// The unbroken run of blue pixels through (x, y) in its column: the stroke's thickness there.
// In the virtual desktop a replayed older pointer position can add a stray segment that
// crosses the column elsewhere; it does not lengthen the run.
int ThicknessAt(int x, int y) {
  int top = y, bottom = y;
  while (top > y - 20 && Blue(x, top - 1)) --top;
  while (bottom < y + 20 && Blue(x, bottom + 1)) ++bottom;
  return Blue(x, y) ? bottom - top + 1 : 0;
}

TEST_P(Widths, AStrokeIsAsThickAsTheChosenWidth) {
  ASSERT_TRUE(ChooseButton(wins.toolbar, GetParam().button));
  StartPainting();
  ASSERT_TRUE(DragUntil(
      500, 400, 900, 400, [] { return Blue(650, 400) && Blue(700, 400) && Blue(750, 400); },
      "a stroke through 650 to 750, 400"));
  // The thinnest of three places, so a stray segment at one of them does not count.
  const int thickness =
      std::min({ThicknessAt(650, 400), ThicknessAt(700, 400), ThicknessAt(750, 400)});
  EXPECT_GE(thickness, GetParam().width);
  EXPECT_LE(thickness, GetParam().width + 1);
}

INSTANTIATE_TEST_SUITE_P(FourWidths, Widths,
                         ::testing::Values(WidthCase{Tb::Fine, 1}, WidthCase{Tb::Thin, 3},
                                           WidthCase{Tb::Bold, 6}, WidthCase{Tb::ExtBold, 9}),
                         [](const auto& info) {
                           return std::string(ButtonName(info.param.button));
                         });

struct ColorCase {
  Pen box;
  COLORREF rgb;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
  *os << PenName(c.box);
}

class Colors : public ProgramTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(Colors, AStrokeTakesTheChosenColour) {
  ASSERT_TRUE(ChooseColor(wins.toolbar, GetParam().box));
  StartPainting();
  EXPECT_TRUE(DragUntil(
      500, 400, 900, 400, [] { return ScreenPixel(700, 400) == GetParam().rgb; },
      "a stroke in the chosen colour"))
      << std::hex << ScreenPixel(700, 400);
}

INSTANTIATE_TEST_SUITE_P(GridColours, Colors,
                         ::testing::Values(ColorCase{Pen::Red, 0x0000FF},
                                           ColorCase{Pen::Lime, 0x00FF00},
                                           ColorCase{Pen::Yellow, 0x00FFFF},
                                           ColorCase{Pen::White, 0xFFFFFF}),
                         [](const auto& info) { return std::string(PenName(info.param.box)); });

using Clearing = ProgramTest;

TEST_F(Clearing, CtrlF8ClearsAndPaintingStaysOn) {
  StartPainting();
  ASSERT_TRUE(DragUntil(
      500, 400, 900, 400, [] { return Blue(700, 400); }, "a stroke through 700, 400"));
  EXPECT_TRUE(ChordUntil(
      {VK_CONTROL}, VK_F8, [] { return !Blue(700, 400); }, "the stroke cleared"));
  EXPECT_TRUE(OnLedLit(wins.toolbar));
  EXPECT_TRUE(DragUntil(
      500, 450, 900, 450, [] { return Blue(700, 450); }, "the filled rectangle drawn"))
      << "no drawing after the clear";
}

TEST_F(Clearing, ClearAllButtonClears) {
  StartPainting();
  ASSERT_TRUE(DragUntil(
      500, 400, 900, 400, [] { return Blue(700, 400); }, "a stroke through 700, 400"));
  EXPECT_TRUE(ClickButton(
      wins.toolbar, Tb::Clear, [] { return !Blue(700, 400); }, "the stroke cleared"));
}

TEST_F(Clearing, CtrlF10ClearsAndSwitchesPainting) {
  const auto ledOff = [&] { return !OnLedLit(wins.toolbar); };
  StartPainting();
  ASSERT_TRUE(DragUntil(
      500, 400, 900, 400, [] { return Blue(700, 400); }, "a stroke through 700, 400"));
  ASSERT_TRUE(ChordUntil({VK_CONTROL}, VK_F10, ledOff, "the On LED out (painting off)"));
  EXPECT_TRUE(WaitUntil([] { return !Blue(700, 400); }, "the stroke cleared"));
  Drag(500, 450, 900, 450, 10);  // painting off: draws nothing
  // Painting on again without a clear, and a stroke below: once it shows, the hook has taken
  // every earlier event too.
  StartPainting();
  ASSERT_TRUE(DragUntil(
      500, 500, 900, 500, [] { return Blue(700, 500); }, "a stroke through 700, 500"));
  EXPECT_FALSE(Blue(700, 450)) << "drawn with painting off";
  ASSERT_TRUE(ChordUntil({VK_CONTROL}, VK_F10, ledOff, "the On LED out (painting off)"));
  EXPECT_TRUE(WaitUntil([] { return !Blue(700, 500); }, "the second stroke cleared"));
  EXPECT_TRUE(ChordUntil(
      {VK_CONTROL}, VK_F10, [&] { return OnLedLit(wins.toolbar); }, "the On LED lit again"));
}

}  // namespace
