/*
 * Checks JudgeHookEvent, which takes a THookState, a mouse message and a point and answers with a
 * verdict: whether the event is queued, whether it is swallowed, and the point it counts at. The
 * first three tests walk tables of cases over states that start from Painting() and differ in a
 * few flags, so a changed result points at the flag behind it. The last two fill the state's
 * monitors through BuildMonitorList and SetHookMonitors, and check that a point is scaled to its
 * monitor's bounds before it is compared with the toolbar and the paint area.
 */
#include "core/hook_rules.h"

#include <gtest/gtest.h>

#include "desktop.h"

namespace {

constexpr std::uint32_t kMove = 0x0200, kDown = 0x0201, kUp = 0x0202, kRightDown = 0x0204;
constexpr std::uint32_t kWheel = 0x020A, kRightUp = 0x0205;

// One event judged, and what the judgement must be.
struct Case {
  const char* what;
  THookState state;
  std::uint32_t message;
  gui::Point at;
  // Queued means the drawing thread gets the event, swallow that the program below does not. The
  // two are separate: a move is queued yet still passes through, while every swallowed event in
  // these tables is queued as well.
  bool queued, swallow;
};

// The state the other tests copy and alter. Spotlight, zoom, text tool and pause stay at their
// defaults, and the cases count on those being off.
THookState Painting() {
  THookState s;
  s.painting = true;
  s.hasOverlay = true;
  s.overlay = {0, 0, 1920, 1080};
  // Right and Bottom lie just outside the rectangle: (484, 165) is still on the toolbar, (485,
  // 166) is already paint area.
  s.toolbar = {100, 100, 485, 166};
  return s;
}

}  // namespace

TEST(HookRules, WhatIsWithheldAndWhatTheDrawingThreadTakes) {
  THookState paused = Painting();
  paused.paused = true;
  THookState text = Painting();
  text.textTool = true;
  // The overlay rectangle stays filled in, so (900, 500) still falls inside it; the flag alone
  // must keep the press from being swallowed.
  THookState noOverlay = Painting();
  noOverlay.hasOverlay = false;
  const Case cases[] = {
      {"a press in the paint area", Painting(), kDown, {900, 500}, true, true},
      {"its release", Painting(), kUp, {900, 500}, true, true},
      {"a move is never withheld", Painting(), kMove, {900, 500}, true, false},
      {"a right press is never withheld", Painting(), kRightDown, {900, 500}, true, false},
      {"a press on the toolbar", Painting(), kDown, {120, 120}, true, false},
      {"a press on the toolbar's last pixel", Painting(), kDown, {484, 165}, true, false},
      {"a press just past the toolbar", Painting(), kDown, {485, 166}, true, true},
      {"a press outside the paint area", Painting(), kDown, {2500, 500}, true, false},
      {"a press with the text tool on", text, kDown, {900, 500}, true, false},
      {"a press while a dialog takes the pointer", paused, kDown, {900, 500}, false, false},
      {"a move while a dialog takes the pointer", paused, kMove, {900, 500}, false, false},
      {"a press before the overlay is placed", noOverlay, kDown, {900, 500}, true, false},
  };
  for (const Case& c : cases) {
    const THookVerdict v = JudgeHookEvent(c.state, c.message, c.at);
    EXPECT_EQ(v.queued, c.queued) << c.what;
    EXPECT_EQ(v.swallow, c.swallow) << c.what;
    // No monitors are set in these states, so the point has to come back unchanged.
    EXPECT_EQ(v.point, c.at) << c.what;
  }
}

TEST(HookRules, TheSpotlightTakesMovesAndItsWheelOnlyAndNeverAClick) {
  // The overlay keeps its place with painting off, so a press at (900, 500) passes through because
  // of the flag and not because it missed the area.
  THookState spotOnly = Painting();
  spotOnly.painting = false;
  spotOnly.spotlight = true;
  THookState spotPainting = Painting();
  spotPainting.spotlight = true;
  THookState spotPaused = spotPainting;
  spotPaused.paused = true;
  // Hides the Case above: Ctrl takes the place of the point, since every event here happens at
  // (900, 500), inside the overlay and off the toolbar.
  struct Case {
    const char* what;
    THookState state;
    std::uint32_t message;
    bool ctrl, queued, swallow;
  };
  const Case cases[] = {
      {"painting off: a move follows the spotlight", spotOnly, kMove, false, true, false},
      {"painting off: a press in the paint area reaches the program", spotOnly, kDown, false, false,
       false},
      {"painting off: its release too", spotOnly, kUp, false, false, false},
      {"Ctrl+wheel sizes the spotlight", spotOnly, kWheel, true, true, true},
      {"a wheel without Ctrl scrolls the program below", spotOnly, kWheel, false, false, false},
      {"Ctrl+wheel while painting", spotPainting, kWheel, true, true, true},
      {"a press while painting still draws", spotPainting, kDown, false, true, true},
      {"Ctrl+wheel without the spotlight is the program's", Painting(), kWheel, true, false, false},
      {"Ctrl+wheel while a dialog takes the pointer", spotPaused, kWheel, true, false, false},
  };
  for (const Case& c : cases) {
    const THookVerdict v = JudgeHookEvent(c.state, c.message, {900, 500}, c.ctrl);
    EXPECT_EQ(v.queued, c.queued) << c.what;
    EXPECT_EQ(v.swallow, c.swallow) << c.what;
  }
}

TEST(HookRules, TheZoomTakesItsWheelAndRightButtonAndItsMovesPan) {
  THookState zoomOff = Painting();
  zoomOff.painting = false;
  zoomOff.zoom = true;
  zoomOff.zoomArea = {0, 0, 1920, 1080};
  THookState zoomPainting = zoomOff;
  zoomPainting.painting = true;
  THookState zoomPaused = zoomPainting;
  zoomPaused.paused = true;
  // onToolbar lies inside zoomArea too, so its cases show that the toolbar goes before the zoom;
  // elsewhere is right of both the zoom and the overlay.
  const gui::Point onZoom{900, 500}, onToolbar{150, 120}, elsewhere{2500, 500};
  const Case cases[] = {
      {"a move pans it, painting off", zoomOff, kMove, onZoom, true, false},
      {"the wheel is its level", zoomOff, kWheel, onZoom, true, true},
      {"a right press ends it", zoomOff, kRightDown, onZoom, true, true},
      {"and its release goes with it", zoomOff, kRightUp, onZoom, true, true},
      {"a left press with painting off is the page's", zoomOff, kDown, onZoom, false, false},
      {"a left press with painting on draws", zoomPainting, kDown, onZoom, true, true},
      {"the wheel while painting is its level too", zoomPainting, kWheel, onZoom, true, true},
      {"the toolbar keeps its wheel", zoomOff, kWheel, onToolbar, false, false},
      {"and its right clicks", zoomOff, kRightDown, onToolbar, false, false},
      {"another monitor keeps its wheel", zoomOff, kWheel, elsewhere, false, false},
      {"a dialog above takes everything", zoomPaused, kWheel, onZoom, false, false},
      {"no zoom: a right press while painting is only seen", Painting(), kRightDown, onZoom, true,
       false},
  };
  for (const Case& c : cases) {
    const THookVerdict v = JudgeHookEvent(c.state, c.message, c.at);
    EXPECT_EQ(v.queued, c.queued) << c.what;
    EXPECT_EQ(v.swallow, c.swallow) << c.what;
  }
}

TEST(HookRules, PointsAreMappedBeforeTheyAreJudged) {
  // A monitor right of the primary whose mode is twice its bounds; the paint area is that
  // monitor, the toolbar on it.
  gui::ScreenDesc desk = DesktopOf({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}});
  // The modes have to be set before BuildMonitorList reads desk, and SetHookMonitors has to run
  // before the first event is judged.
  desk.monitors[1].modeKnown = true;
  desk.monitors[1].pelsWidth = 3840;
  desk.monitors[1].pelsHeight = 2160;
  TMonitorList list;
  BuildMonitorList(list, desk);
  THookState s = Painting();
  s.overlay = {1920, 0, 3840, 1080};
  s.toolbar = {2400, 200, 2785, 266};
  SetHookMonitors(s, list);
  // (3000, 500) is (2460, 250): on the toolbar, so handed on; raw it would lie beside it.
  const THookVerdict onToolbar = JudgeHookEvent(s, kDown, {3000, 500});
  // The offset from the monitor's corner is scaled by bounds over mode: 1920 + (3000 - 1920) *
  // 1920 / 3840 = 2460, and 500 * 1080 / 2160 = 250.
  EXPECT_EQ(onToolbar.point, (gui::Point{2460, 250}));
  EXPECT_FALSE(onToolbar.swallow);
  // Unmapped, y = 1500 would be below the overlay's bottom edge at 1080 and the press would pass
  // through; mapped to 750 it is in the paint area and swallowed.
  const THookVerdict below = JudgeHookEvent(s, kDown, {3000, 1500});
  EXPECT_EQ(below.point, (gui::Point{2460, 750}));
  EXPECT_TRUE(below.swallow);
}

TEST(HookRules, MonitorsPastTheLimitKeepTheirPoints) {
  std::vector<gui::Rect> bounds;
  // Apart, so that no hit rectangle (twice the bounds) reaches the next monitor.
  for (int i = 0; i < kMaxHookMonitors + 2; ++i)
    bounds.push_back({i * 1000, 0, i * 1000 + 100, 100});
  gui::ScreenDesc desk = DesktopOf(bounds);
  for (gui::MonitorDesc& m : desk.monitors) {
    m.modeKnown = true;
    // Twice the 100-pixel bounds, so a mapped offset is halved: 20 becomes 10.
    m.pelsWidth = m.pelsHeight = 200;
  }
  TMonitorList list;
  BuildMonitorList(list, desk);
  THookState s;
  SetHookMonitors(s, list);
  // Two monitors more than the limit were offered; the count stops at the limit.
  EXPECT_EQ(s.monitorCount, kMaxHookMonitors);
  const int last = kMaxHookMonitors - 1;
  EXPECT_EQ(JudgeHookEvent(s, kMove, {last * 1000 + 20, 20}).point,
            (gui::Point{last * 1000 + 10, 10}));
  // The first monitor past the limit has the same mode as the others, so an offset still at 20
  // shows that it was left out of the mapping.
  EXPECT_EQ(JudgeHookEvent(s, kMove, {(last + 1) * 1000 + 20, 20}).point,
            (gui::Point{(last + 1) * 1000 + 20, 20}));
}
