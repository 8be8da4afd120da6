// The laser pointer and the spotlight from the toolbar, with real input: what the hook takes and
// withholds, what the layers show, and that the drawing never changes.
#include <gtest/gtest.h>

#include <atomic>

#include "controls/CanvasPanelEx.h"
#include "controls/LedLabel.h"
#include "core/hotkey_flags.h"
#include "drawing/frm_paint.h"
#include "gui/mouse_hook.h"
#include "shell/frm_main.h"
#include "scratch_settings.h"
#include "sendinput.h"
#include "spotlight_region.h"
#include "win_support.h"
#include "absolute_input.h"

namespace {

// Drives the toolbar's laser pointer and spotlight with injected mouse and keyboard input over an
// 800 by 500 paint area. The outcome is read in three places: the state and pixels of the layers,
// the pen bitmap with its undo state, and the counters of a second mouse hook. Input arrives
// asynchronously, so the tests send it and then pump messages until a condition holds. The witness
// has to be installed while the program's own hook is still off, which is why the fixture does it
// before painting or the spotlight is turned on.
constexpr int kLeft = 200, kTop = 200, kWidth = 800, kHeight = 500;

// What a hook installed before the program's saw: it runs after the program's hook and sees an
// event only when that one handed it on.
std::atomic<int> g_presses{0}, g_wheels{0};

// Presses and releases share one counter, so a full click adds 2 and a lone release adds 1.
// Whatever it counts it also hands on, so the witness itself withholds nothing.
LRESULT CALLBACK WitnessHook(int code, WPARAM msg, LPARAM lp) {
  if (code >= 0) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) ++g_presses;
    if (msg == WM_MOUSEWHEEL) ++g_wheels;
  }
  return CallNextHookEx(nullptr, code, msg, lp);
}

// Moves the pointer and turns the wheel in a single input event. The cast keeps the bit pattern of
// a negative delta, which turns the wheel the other way.
void SendWheel(int x, int y, int delta) {
  INPUT in = AbsoluteMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_WHEEL, x, y);
  in.mi.mouseData = static_cast<DWORD>(delta);
  SendInput(1, &in, sizeof in);
}

class Extras : public ::testing::Test {
 protected:
  void SetUp() override {
    ShowBesideAreaWithRedPen(overlay, toolbar, {kLeft, kTop, kLeft + kWidth, kTop + kHeight});
    g_presses = 0;
    g_wheels = 0;
    ASSERT_TRUE(witness.Install(&WitnessHook));  // before the program's
    ASSERT_TRUE(WaitUntil(QueueHandled, "the shown windows' messages handled"));
  }
  void TearDown() override {
    toolbar.Session().SetPainting(false);
    if (toolbar.Session().SpotlightOn()) toolbar.Session().Run({TCommandId::Spotlight});
    witness.Remove();
  }
  void PaintingOn() {
    toolbar.Paint_TBClick();
    ASSERT_TRUE(toolbar.Session().Engine().PaintingOn());
  }
  TPointerExtras& Extra() { return overlay.Extras(); }
  // The laser's window covers just what it shows, the dot and the trail: its screen box, empty
  // while hidden.
  gui::Rect LaserBox() {
    const HWND wnd = Extra().LaserLayer().Handle();
    RECT r{};
    if (!IsWindowVisible(wnd) || !GetWindowRect(wnd, &r)) return {};
    return {r.left, r.top, r.right, r.bottom};
  }
  bool LaserCovers(gui::Point areaPoint) {
    return LaserBox().Contains({kLeft + areaPoint.x, kTop + areaPoint.y});
  }
  bool NothingDrawn() {
    const gui::Bitmap& image = toolbar.Session().PaintBitmap();
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (image.Pixel(x, y) != ColorKey) return false;
    return !toolbar.Session().Engine().CanUndo();
  }

  ScratchSettings settings_;  // first: every window below starts under it
  TPaint_Form overlay;
  TMain_Form toolbar;
  gui::MouseHookThread witness;
};

}  // namespace

TEST_F(Extras, TheLaserPointsWithoutDrawingAndItsTrailFades) {
  PaintingOn();
  toolbar.HotKeyAction(kHotKeyLaser);
  ASSERT_TRUE(Extra().LaserActive());
  SendMouseAt(0, kLeft + 100, kTop + 100);
  ASSERT_TRUE(PumpUntil([&] { return LaserCovers({100, 100}); })) << "no dot at the pointer";
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, kLeft + 100, kTop + 100);
  for (int x = 120; x <= 400; x += 20) SendMouseAt(0, kLeft + x, kTop + 100);
  ASSERT_TRUE(PumpUntil([&] {
    return LaserCovers({250, 100}) && LaserCovers({400, 100});
  })) << "no trail behind the dot";
  SendMouseAt(MOUSEEVENTF_LEFTUP, kLeft + 400, kTop + 100);
  // The toolbar above the laser above the marker layer.
  const HWND laser = Extra().LaserLayer().Handle();
  EXPECT_TRUE(PumpUntil(
      [&] { return Above(toolbar.Handle(), laser) && Above(laser, overlay.Marker().Handle()); }));
  EXPECT_TRUE(PumpUntil([&] {
    return !Extra().LaserLayer().Fading() && !LaserCovers({250, 100});
  })) << "the trail never faded";
  EXPECT_TRUE(LaserCovers({400, 100})) << "the dot stays at the pointer";
  EXPECT_EQ(g_presses, 0) << "a press in the paint area reached the next hook";
  EXPECT_TRUE(NothingDrawn());

  // Painting off hides the dot; the laser comes back with painting.
  toolbar.Paint_TBClick();
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(Extra().LaserLayer().Handle()); }))
      << "the dot stayed";
  EXPECT_TRUE(Extra().Laser());
  PaintingOn();
  EXPECT_TRUE(Extra().LaserActive());
  toolbar.HotKeyAction(kHotKeyLaser);
  EXPECT_FALSE(Extra().Laser());
}

TEST_F(Extras, TheSpotlightFollowsWithPaintingOffTakesNoClickAndItsWheelSizesIt) {
  toolbar.HotKeyAction(kHotKeySpotlight);
  ASSERT_TRUE(toolbar.Session().SpotlightOn());
  EXPECT_TRUE(HookHandle.Installed());
  EXPECT_FALSE(ToolbarLed(toolbar, 0)->LedOn())
      << "the green LED shows painting, not the spotlight";
  TSpotlight_Form& spot = Extra().SpotlightLayer();
  EXPECT_TRUE(spot.Shown());
  // Above the marker layer. That the toolbar stays above, bright, is the on-screen tier's: in
  // the virtual desktop Wine puts a window of constant opacity with a region back on top after
  // pointer moves.
  const int radius = Extra().SpotlightRadius();
  ASSERT_GT(radius, 0);
  const HWND dim = spot.Windows().front();
  EXPECT_TRUE(PumpUntil([&] { return Above(dim, overlay.Marker().Handle()); }));

  SendMouseAt(0, kLeft + 300, kTop + 250);
  ASSERT_TRUE(PumpUntil([&] {
    return SpotlightHoleIs(spot, {kLeft + 300, kTop + 250}, radius);
  })) << "the hole did not follow the pointer";
  testinput::ClickAt(kLeft + 310, kTop + 260);
  EXPECT_TRUE(PumpUntil([] { return g_presses == 2; })) << "the click was taken";

  testinput::SendKey(VK_CONTROL, true);
  SendWheel(kLeft + 310, kTop + 260, WHEEL_DELTA);
  testinput::SendKey(VK_CONTROL, false);
  ASSERT_TRUE(PumpUntil([&] { return Extra().SpotlightRadius() != radius; }));
  EXPECT_NEAR(Extra().SpotlightRadius(), radius * 11 / 10, 1);
  EXPECT_TRUE(PumpUntil([&] {
    return SpotlightHoleIs(spot, {kLeft + 310, kTop + 260}, Extra().SpotlightRadius());
  })) << "the hole kept its size";
  EXPECT_EQ(g_wheels, 0) << "Ctrl+wheel reached the next hook";
  SendWheel(kLeft + 310, kTop + 260, -WHEEL_DELTA);
  EXPECT_TRUE(PumpUntil([] { return g_wheels == 1; })) << "a plain wheel was taken";
  EXPECT_TRUE(NothingDrawn());

  // Exit keeps it, and the radius.
  toolbar.StoreSettingsAndPlace();
  const TExtraSettings stored = ReadExtraSettings();
  EXPECT_TRUE(stored.spotlight);
  EXPECT_EQ(stored.spotlightRadius, Extra().SpotlightRadius());

  toolbar.HotKeyAction(kHotKeySpotlight);
  EXPECT_FALSE(spot.Shown());
  EXPECT_FALSE(HookHandle.Installed());
}

TEST_F(Extras, TheToolbarTakesClicksWithBothOn) {
  PaintingOn();
  toolbar.Session().Run({TCommandId::Laser});
  toolbar.Session().Run({TCommandId::Spotlight});
  int exits = 0;
  ToolbarButton(toolbar, "Exit")->onClick = [&](gui::Control&) { ++exits; };
  const gui::Point exit = ToolbarButton(toolbar, "Exit")
                              ->ClientToScreen({ToolbarButton(toolbar, "Exit")->Width() / 2,
                                                ToolbarButton(toolbar, "Exit")->Height() / 2});
  testinput::ClickAt(exit.x, exit.y);
  EXPECT_TRUE(PumpUntil([&] { return exits == 1; })) << "\"Exit\" took no click";
}

TEST_F(Extras, PaintingOffWithTheSpotlightOnDrawsWhatWasTakenAndThenLetsPressesPass) {
  toolbar.Session().Run({TCommandId::Spotlight});
  PaintingOn();
  SendMouseAt(0, kLeft + 100, kTop + 300);
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, kLeft + 100, kTop + 300);
  SendMouseAt(0, kLeft + 300, kTop + 300);
  ASSERT_TRUE(PumpUntil([&] { return toolbar.Session().Engine().MouseDown(); }));
  toolbar.Paint_TBClick();  // off with the button held: the stroke ends, one step
  EXPECT_FALSE(toolbar.Session().Engine().MouseDown());
  EXPECT_TRUE(toolbar.Session().Engine().CanUndo());
  EXPECT_TRUE(HookHandle.Installed());
  SendMouseAt(MOUSEEVENTF_LEFTUP, kLeft + 300, kTop + 300);
  EXPECT_TRUE(PumpUntil([] { return g_presses == 1; })) << "the release was withheld";
  testinput::ClickAt(kLeft + 500, kTop + 300);
  EXPECT_TRUE(PumpUntil([] { return g_presses == 3; })) << "a click was withheld";
}

// Last of the file: under Wine, once a pop-up menu of this process has been closed with Escape,
// the pointer input this process sends itself no longer reaches its low-level hook, so a test
// after it that draws with sent input would fail for that alone.
TEST_F(Extras, TheMenuShowsTicksKeysAndAGreyLaserWhilePaintingIsOff) {
  // The menu as it opens at a click on its button; closed again with Escape.
  auto shown = [&] {
    MenuSeen seen;
    WindowWatcher menu(L"#32768", ReadMenuThen(seen, {VK_ESCAPE}));
    testinput::Click(*ToolbarButton(toolbar, "Extras"));
    EXPECT_TRUE(menu.Join()) << "the menu never showed";
    return seen;
  };
  // What an item asks for when it is chosen.
  auto choose = [&](TExtraItem item) { toolbar.Session().Run(ExtrasMenuCommand(item, 0)); };
  MenuSeen seen = shown();
  ASSERT_EQ(seen.captions.size(), 8u);  // separators, the boards, "Fading Ink" and "Smooth Ink"
  EXPECT_FALSE(seen.enabled[3]) << "a board offered with painting off";
  EXPECT_EQ(seen.captions[0], L"Laser Pointer\tCtrl+F7");
  EXPECT_FALSE(seen.enabled[0]);
  EXPECT_EQ(seen.captions[1], L"Spotlight\tCtrl+F11");
  EXPECT_TRUE(seen.enabled[1]);
  EXPECT_FALSE(seen.checked[1]);
  choose(TExtraItem::Spotlight);
  EXPECT_TRUE(toolbar.Session().SpotlightOn());
  PaintingOn();
  seen = shown();
  EXPECT_TRUE(seen.enabled[0]);
  EXPECT_TRUE(seen.checked[1]);
  choose(TExtraItem::Laser);
  EXPECT_TRUE(Extra().LaserActive());
  seen = shown();
  EXPECT_TRUE(seen.checked[0]);
  EXPECT_EQ(seen.captions[3], L"Whiteboard\tCtrl+W");
  ASSERT_TRUE(seen.enabled[3]);
  choose(TExtraItem::Whiteboard);
  EXPECT_EQ(toolbar.Session().Board(), TBoard::White);
  EXPECT_TRUE(shown().checked[3]);
}
