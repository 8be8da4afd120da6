// The laser pointer's layer on the virtual desktop: the dot at the pointer in the pen colour,
// the window no larger than what is visible, a drag's trail gone within a generous bound after
// its second, presses passing through, and no handle left behind by many moves.
#include <gtest/gtest.h>

#include <vector>

#include "core/laser_trail.h"
#include "core/stroke_logic.h"
#include "drawing/frm_laser.h"
#include "gui/application.h"
#include "gui/form.h"
#include "gui/gdi.h"
#include "screen_reader.h"
#include "press_target.h"
#include "sendinput.h"
#include "support_screen.h"
#include "win_support.h"

namespace {

constexpr int kLeft = 100, kTop = 120, kWidth = 600, kHeight = 400;
constexpr int kPen = 9;  // dot 14 across
const gui::Color kBelow = gui::clWhite;

gui::Rect WindowBounds(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}

gui::Rect OnScreen(gui::Rect areaBox) {
  return {kLeft + areaBox.Left, kTop + areaBox.Top, kLeft + areaBox.Right, kTop + areaBox.Bottom};
}

class LaserLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    below.SetColor(kBelow);
    below.Show();
    laser.Place(gui::Bounds(kLeft, kTop, kWidth, kHeight));
    laser.SetPen(gui::clRed, kPen);
  }

  // The layer has handled its messages: what is drawn is on the screen.
  ::testing::AssertionResult Presented() { return WaitUntil(QueueHandled, "the layer's update"); }
  // The GDI objects of the program's own, now and at the start: the area-sized image is one of
  // them while it is kept.
  bool NoImageKept() const { return gui::LiveGdiObjects() == gdiAtStart; }
  // A drag through overlay points, one event each, as the hook would feed it.
  void Drag(const std::vector<gui::Point>& points) {
    for (gui::Point p : points) laser.PointerAt(p, true);
    laser.PointerAt(points.back(), false);
  }
  gui::Color Screen(gui::Point areaPoint) {
    return ScreenPixel(kLeft + areaPoint.x, kTop + areaPoint.y);
  }

  gui::Form below{testing_support::PlainFormAt(kLeft, kTop, kWidth, kHeight)};
  TLaser_Form laser;
  const long gdiAtStart = gui::LiveGdiObjects();
};

gui::Rect DotBoxAt(gui::Point p) {
  return LaserDiscBox(p, LaserDotDiameter(kPen) / 2.0);
}

TEST_F(LaserLayer, TheDotShowsAtThePointerInThePenColourInAWindowOfItsOwnSize) {
  ASSERT_TRUE(Presented());
  EXPECT_FALSE(IsWindowVisible(laser.Handle()));  // nothing to show yet

  const gui::Point p{200, 150};
  laser.PointerAt(p, false);
  ASSERT_TRUE(Presented());
  EXPECT_FALSE(laser.Fading());  // a dot alone does not fade
  EXPECT_TRUE(IsWindowVisible(laser.Handle()));
  EXPECT_EQ(WindowBounds(laser.Handle()), OnScreen(DotBoxAt(p)));
  const int radius = LaserDotDiameter(kPen) / 2;
  EXPECT_TRUE(PumpUntil([&] { return Screen(p) == gui::clRed; })) << std::hex << Screen(p);
  for (gui::Point off : {gui::Point{radius - 1, 0}, gui::Point{0, 1 - radius}})
    EXPECT_EQ(Screen({p.x + off.x, p.y + off.y}), gui::clRed) << off.x << "," << off.y;
  for (gui::Point off : {gui::Point{radius + 2, 0}, gui::Point{0, -radius - 2}})
    EXPECT_EQ(Screen({p.x + off.x, p.y + off.y}), kBelow) << off.x << "," << off.y;
  const LONG_PTR ex = GetWindowLongPtrW(laser.Handle(), GWL_EXSTYLE);
  for (DWORD flag : std::initializer_list<DWORD>{WS_EX_LAYERED, WS_EX_TRANSPARENT, WS_EX_NOACTIVATE,
                                                 WS_EX_TOOLWINDOW, WS_EX_TOPMOST})
    EXPECT_TRUE(ex & flag) << std::hex << flag;

  // The dot follows; the window goes with it, and the old place shows what is below again.
  const gui::Point q{420, 300};
  laser.PointerAt(q, false);
  ASSERT_TRUE(Presented());
  EXPECT_EQ(WindowBounds(laser.Handle()), OnScreen(DotBoxAt(q)));
  EXPECT_TRUE(PumpUntil([&] { return Screen(q) == gui::clRed && Screen(p) == kBelow; }));

  // A bigger pen: a bigger dot. A new place: points count from its corner.
  laser.SetPen(gui::clBlue, 30);
  ASSERT_TRUE(Presented());
  EXPECT_EQ(WindowBounds(laser.Handle()), OnScreen(LaserDiscBox(q, LaserDotDiameter(30) / 2.0)));
  laser.Place(gui::Bounds(kLeft + 50, kTop + 40, 300, 200));
  ASSERT_TRUE(Presented());
  EXPECT_FALSE(IsWindowVisible(laser.Handle()));
  EXPECT_TRUE(NoImageKept()) << "an image kept for an area the laser has not shown on";
  laser.PointerAt({10, 20}, false);
  ASSERT_TRUE(Presented());
  // Near the corner the dot is cut at the area's edge.
  const gui::Rect box = ClipToImage(LaserDiscBox({10, 20}, LaserDotDiameter(30) / 2.0), 300, 200);
  ASSERT_LT(LaserDiscBox({10, 20}, LaserDotDiameter(30) / 2.0).Left, 0);
  EXPECT_EQ(WindowBounds(laser.Handle()),
            (gui::Rect{kLeft + 50 + box.Left, kTop + 40 + box.Top, kLeft + 50 + box.Right,
                       kTop + 40 + box.Bottom}));
}

TEST_F(LaserLayer, ADragLeavesATrailThatIsGoneWithItsTimerAfterASecond) {
  std::vector<gui::Point> path;
  for (int x = 60; x <= 460; x += 20) path.push_back({x, 200 + (x / 20 % 2) * 6});
  Drag(path);
  ASSERT_TRUE(Presented());
  EXPECT_TRUE(laser.Fading());
  // The window holds the trail and the dot, not the paint area.
  const gui::Rect shown = WindowBounds(laser.Handle());
  EXPECT_LE(shown.Left, kLeft + 60 - 6);
  EXPECT_GE(shown.Right, kLeft + 460 + 7);
  EXPECT_LT(shown.Height(), 40);
  const gui::Point middle{260, 200 + (260 / 20 % 2) * 6};
  EXPECT_TRUE(PumpUntil([&] { return Screen(middle) != kBelow; }));

  // The fade runs on its own; then only the dot is left, and the timer stops.
  EXPECT_TRUE(PumpUntil([&] { return !laser.Fading(); }));
  ASSERT_TRUE(Presented());
  EXPECT_EQ(WindowBounds(laser.Handle()), OnScreen(DotBoxAt(path.back())));
  EXPECT_TRUE(PumpUntil([&] { return Screen(middle) == kBelow; }));
  EXPECT_EQ(Screen(path.back()), gui::clRed);
  laser.HideDot();
  ASSERT_TRUE(Presented());
  EXPECT_FALSE(IsWindowVisible(laser.Handle()));
}

TEST_F(LaserLayer, HideDotTakesTheDotAndLetsTheTrailFadeOn) {
  // The dot alone: gone at once, nothing left to run.
  laser.PointerAt({300, 100}, false);
  ASSERT_TRUE(Presented());
  laser.HideDot();
  ASSERT_TRUE(Presented());
  EXPECT_FALSE(IsWindowVisible(laser.Handle()));
  EXPECT_FALSE(laser.Fading());
  EXPECT_TRUE(NoImageKept()) << "the area-sized image kept with nothing to show";

  // After a drag, the dot moved away from the trail: the dot goes, the trail stays and fades,
  // then the window hides by itself.
  Drag({{100, 300}, {200, 300}, {300, 300}, {400, 300}});
  const gui::Point away{500, 100};
  laser.PointerAt(away, false);
  ASSERT_TRUE(Presented());
  ASSERT_TRUE(PumpUntil([&] { return Screen(away) == gui::clRed; }));
  laser.HideDot();
  ASSERT_TRUE(Presented());
  EXPECT_TRUE(IsWindowVisible(laser.Handle()));
  EXPECT_TRUE(laser.Fading());
  EXPECT_FALSE(WindowBounds(laser.Handle()).Contains({kLeft + away.x, kTop + away.y}));
  EXPECT_TRUE(PumpUntil([&] { return Screen(away) == kBelow; }));
  EXPECT_TRUE(PumpUntil([&] { return !laser.Fading() && !IsWindowVisible(laser.Handle()); }));
  EXPECT_TRUE(NoImageKept()) << "the image kept after the trail faded";
  // The next dot makes it again.
  laser.PointerAt({200, 200}, false);
  ASSERT_TRUE(Presented());
  EXPECT_TRUE(PumpUntil([&] { return Screen({200, 200}) == gui::clRed; }));
}

TEST_F(LaserLayer, PressesOnTheDotReachTheWindowBelow) {
  PressTarget target(gui::Bounds(kLeft, kTop, kWidth, kHeight));
  const gui::Point p{250, 250};
  laser.PointerAt(p, false);
  ASSERT_TRUE(Presented());
  ASSERT_TRUE(WindowAbove(laser.Handle(), target.wnd));
  ASSERT_TRUE(PumpUntil([&] { return Screen(p) == gui::clRed; }));
  testinput::ClickAt(kLeft + p.x, kTop + p.y);
  EXPECT_TRUE(PumpUntil([] { return PressTarget::presses == 1; }));
  EXPECT_NE(GetForegroundWindow(), laser.Handle());

  // Without WS_EX_TRANSPARENT the dot takes the press: the style is what lets it through.
  const HWND layer = laser.Handle();
  SetWindowLongPtrW(layer, GWL_EXSTYLE,
                    GetWindowLongPtrW(layer, GWL_EXSTYLE) & ~LONG_PTR{WS_EX_TRANSPARENT});
  PressTarget::presses = 0;
  // Returns once the release was taken here: by the layer, or by the target after its press.
  testinput::ClickAt(kLeft + p.x, kTop + p.y);
  EXPECT_EQ(PressTarget::presses, 0);
}

// The top-level windows of this thread.
int ThreadWindows() {
  int n = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND, LPARAM count) -> BOOL {
        ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&n));
  return n;
}

TEST_F(LaserLayer, ManyMovesDragsAndPlacesLeaveNoHandleBehind) {
  auto work = [&](int round) {
    for (int i = 0; i < 200; ++i) {
      laser.PointerAt({50 + (i * 7) % 500, 50 + (i * 13) % 300}, i % 100 < 60);
      if (i % 20 == 0) gui::App().ProcessMessages();
    }
    laser.HideDot();
    laser.Place(gui::Bounds(kLeft, kTop, kWidth - round % 2 * 100, kHeight));
    ASSERT_TRUE(Presented());
  };
  // From the second round on, each new place of another size drops the image.
  work(0);
  work(1);
  const long gdi = gui::LiveGdiObjects();
  const int windows = ThreadWindows();
  for (int round = 2; round <= 5; ++round) work(round);
  EXPECT_EQ(gui::LiveGdiObjects(), gdi);
  EXPECT_EQ(ThreadWindows(), windows);
  EXPECT_FALSE(laser.Fading());
  EXPECT_FALSE(IsWindowVisible(laser.Handle()));
}

}  // namespace
