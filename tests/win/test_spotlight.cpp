// The spotlight's windows: the dim over the monitor with the hole cut at the pointer, the rim over
// the circle's box, the radius and its clamps, coalesced moves, hiding, clicks passing through
// both windows with real input, and no GDI object left behind over many moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "core/spotlight_rules.h"
#include "drawing/frm_spotlight.h"
#include "gui/gdi.h"
#include "press_target.h"
#include "sendinput.h"
#include "spotlight_region.h"
#include "win_support.h"

namespace {

// A monitor of its own inside the desktop, so that placing is seen.
constexpr gui::Rect kMonitor{200, 100, 1000, 700};  // 800 x 600: default radius 80, largest 300

gui::Rect WindowBox(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}

class Spotlight : public ::testing::Test {
 protected:
  void SetUp() override {
    spot.Place(kMonitor);
    spot.PointerAt({600, 400});
    spot.Show(true);
  }
  HWND Dim() const { return spot.Windows()[0]; }
  HWND Rim() const { return spot.Windows()[1]; }
  // The windows have handled the moves so far.
  void Follow() { ASSERT_TRUE(WaitUntil(QueueHandled, "the spotlight's update handled")); }

  bool Dimmed(gui::Point screen) { return SpotlightDims(spot, screen); }
  // The hole at c with radius r, as the dim window's region shows it (on the monitor's part).
  void ExpectHole(gui::Point c, int r) {
    EXPECT_TRUE(SpotlightHoleIs(spot, c, r)) << c.x << "," << c.y << " r " << r;
    // The diagonal: the first step whose pixel lies outside the circle.
    int k = 0;
    while (2 * k * k < r * r) ++k;
    const struct {
      gui::Point at;
      bool dimmed;
    } cases[] = {
        {{c.x - k + 1, c.y + k - 1}, false},
        {{c.x - k, c.y + k}, true},
    };
    for (const auto& p : cases) {
      if (!kMonitor.Contains(p.at)) continue;
      EXPECT_EQ(Dimmed(p.at), p.dimmed) << p.at.x - c.x << "," << p.at.y - c.y << " r " << r;
    }
  }

  TSpotlight_Form spot;
};

}  // namespace

TEST_F(Spotlight, TheDimCoversTheMonitorWithAHoleAtThePointerAndTheRimOverTheCircle) {
  EXPECT_EQ(spot.Radius(), 80);
  EXPECT_EQ(WindowBox(Dim()), kMonitor);
  for (HWND wnd : spot.Windows()) {
    EXPECT_TRUE(IsWindowVisible(wnd));
    const LONG_PTR ex = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
    for (DWORD flag : std::initializer_list<DWORD>{
             WS_EX_LAYERED, WS_EX_TRANSPARENT, WS_EX_NOACTIVATE, WS_EX_TOOLWINDOW, WS_EX_TOPMOST})
      EXPECT_TRUE(ex & flag) << std::hex << flag;
    EXPECT_TRUE(GetWindowLongPtrW(wnd, GWL_STYLE) & WS_POPUP);
  }
  // Bottom to top: the rim lies above the dim.
  bool rimSeen = false;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == Rim()) rimSeen = true;
    if (w == Dim()) break;
  }
  EXPECT_TRUE(rimSeen);
  ExpectHole({600, 400}, 80);
  EXPECT_EQ(WindowBox(Rim()), SpotlightBox({600, 400}, 80));
  // Neither window takes the focus.
  EXPECT_NE(GetForegroundWindow(), Dim());
  EXPECT_NE(GetForegroundWindow(), Rim());
}

TEST_F(Spotlight, MovesAreCoalescedAndTheHoleAndRimFollowTheLastOne) {
  spot.PointerAt({400, 300});
  spot.PointerAt({450, 320});
  spot.PointerAt({700, 500});
  ExpectHole({600, 400}, 80);  // nothing yet: the windows follow once they handle their messages
  Follow();
  ExpectHole({700, 500}, 80);
  EXPECT_TRUE(Dimmed({600, 400}));  // the old hole is dimmed again
  EXPECT_EQ(WindowBox(Rim()), SpotlightBox({700, 500}, 80));
}

TEST_F(Spotlight, NearTheEdgeTheHoleAndRimStayOnTheMonitorAndOutsideAllIsDimmed) {
  spot.PointerAt({kMonitor.Left + 10, kMonitor.Bottom - 1});
  Follow();
  ExpectHole({kMonitor.Left + 10, kMonitor.Bottom - 1}, 80);
  const gui::Rect box = SpotlightBox({kMonitor.Left + 10, kMonitor.Bottom - 1}, 80);
  EXPECT_EQ(WindowBox(Rim()), (gui::Rect{kMonitor.Left, box.Top, box.Right, kMonitor.Bottom}));
  // Back inside: the whole rim again.
  spot.PointerAt({600, 400});
  Follow();
  EXPECT_EQ(WindowBox(Rim()), SpotlightBox({600, 400}, 80));

  // Just off the monitor, though the circle would reach onto it.
  spot.PointerAt({kMonitor.Left - 1, 400});
  Follow();
  for (gui::Point p : {gui::Point{kMonitor.Left, 400}, gui::Point{600, 400}})
    EXPECT_TRUE(Dimmed(p)) << p.x;
  EXPECT_FALSE(IsWindowVisible(Rim()));
  EXPECT_TRUE(IsWindowVisible(Dim()));
  spot.PointerAt({620, 410});
  Follow();
  ExpectHole({620, 410}, 80);
  EXPECT_TRUE(IsWindowVisible(Rim()));
}

TEST_F(Spotlight, SetRadiusResizesWithinTheMonitorsLimits) {
  struct Case {
    int asked, radius;
  } cases[] = {{150, 150}, {41, 41}, {10, 40}, {5000, 300}, {0, 80}, {-3, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    spot.SetRadius(c.asked);
    EXPECT_EQ(spot.Radius(), c.radius);
    Follow();
    ExpectHole({600, 400}, c.radius);
    // The largest circle touches the monitor's bottom: the rim stops there.
    gui::Rect box = SpotlightBox({600, 400}, c.radius);
    box.Bottom = std::min(box.Bottom, kMonitor.Bottom);
    EXPECT_EQ(WindowBox(Rim()), box);
  }
  // A smaller monitor clamps the radius it had; the dim moves along.
  spot.SetRadius(300);
  const gui::Rect small{300, 200, 700, 500};  // largest radius 150
  spot.Place(small);
  EXPECT_EQ(spot.Radius(), 150);
  spot.PointerAt({500, 350});
  Follow();
  EXPECT_EQ(WindowBox(Dim()), small);
  ExpectHole({500, 350}, 150);
}

TEST_F(Spotlight, HidingHidesBothAndShowingComesBackAtThePointer) {
  spot.Show(false);
  EXPECT_FALSE(spot.Shown());
  for (HWND wnd : spot.Windows()) EXPECT_FALSE(IsWindowVisible(wnd));
  spot.PointerAt({300, 200});  // while hidden
  ASSERT_TRUE(WaitUntil(QueueHandled, "the move's update handled"));
  for (HWND wnd : spot.Windows()) EXPECT_FALSE(IsWindowVisible(wnd));
  spot.Show(true);
  for (HWND wnd : spot.Windows()) EXPECT_TRUE(IsWindowVisible(wnd));
  ExpectHole({300, 200}, 80);
  EXPECT_EQ(WindowBox(Rim()), SpotlightBox({300, 200}, 80));
}

namespace {}  // namespace

TEST(SpotlightInput, ClicksPassThroughTheDimAndTheRim) {
  PressTarget target(kMonitor);
  TSpotlight_Form spot;
  spot.Place(kMonitor);
  spot.PointerAt({600, 400});
  spot.Show(true);  // above the target
  ASSERT_TRUE(WaitUntil(QueueHandled, "the spotlight's update handled"));
  ASSERT_TRUE(IsWindowVisible(spot.Windows()[1]));
  struct Case {
    const char* where;
    gui::Point at;
  } cases[] = {
      {"the rim's ramp", {600 + 75, 400}},
      {"the hole's middle", {600, 400}},
      {"the rim window's clear corner, over the dim", {600 + 78, 400 + 78}},
      {"the dim", {300, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    PressTarget::presses = 0;
    testinput::ClickAt(c.at.x, c.at.y);
    EXPECT_TRUE(PumpUntil([] { return PressTarget::presses == 1; }));
    EXPECT_NE(GetForegroundWindow(), spot.Windows()[0]);
    EXPECT_NE(GetForegroundWindow(), spot.Windows()[1]);
  }
}

TEST_F(Spotlight, ManyMovesAndRadiusChangesLeaveNoGdiObjectBehind) {
  Follow();
  const long before = gui::LiveGdiObjects();
  for (int i = 0; i < 400; ++i) {
    // Inside, across the edges and off the monitor.
    spot.PointerAt({kMonitor.Left - 50 + (i * 37) % 900, kMonitor.Top - 30 + (i * 53) % 660});
    if (i % 50 == 0) spot.SetRadius(60 + i / 4);
    Follow();
  }
  EXPECT_EQ(gui::LiveGdiObjects(), before);
}
