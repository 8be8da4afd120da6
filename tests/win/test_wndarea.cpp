// The paint-area frame under real input: strip drags, arrow keys, closing by Escape and by
// double-click, and its bounds kept in the registry (a scratch key per test).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "controls/CanvasPanelEx.h"
#include "dialogs/frm_wndarea.h"
#include "gui/registry.h"
#include "gui/screen.h"
#include "gui/strings.h"
#include "scratch_settings.h"
#include "sendinput.h"
#include "support_screen.h"
#include "app/settings_store.h"
#include "absolute_input.h"

using testinput::Keys;
using testinput::PointerReadsAt;
using testinput::PumpUntil;

namespace {

RECT WindowRect(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return r;
}

// The frame's place as the window system has it, as left, top, width, height.
FrameBounds OnScreen(const gui::Form& f) {
  const RECT r = WindowRect(f.Handle());
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// In small steps, as a hand moves. In the virtual desktop the pointer may jump back by a step
// while the window under it moves, so the tests check the edges that must stay to the pixel
// and the dragged edge near the pointer; every button event carries its place, so a jump
// cannot move the press or the release.
// A press that misses a strip lands on the frame, which moves with the pointer instead; should
// anything start the platform's move loop, that loop would wait inside this thread for the
// release this thread is to send: the guard releases the button then, and the drag counts as
// lost.
bool g_strayMoveLoopEnded = false;

void CALLBACK EndStrayMoveLoop(HWND, UINT, UINT_PTR, DWORD) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMOVESIZE)) {
    g_strayMoveLoopEnded = true;
    testing_support::LeftUp();
  }
}

class StrayMoveLoopGuard {
 public:
  StrayMoveLoopGuard() : id_(SetTimer(nullptr, 0, 1000, &EndStrayMoveLoop)) {}
  StrayMoveLoopGuard(const StrayMoveLoopGuard&) = delete;
  StrayMoveLoopGuard& operator=(const StrayMoveLoopGuard&) = delete;
  ~StrayMoveLoopGuard() { KillTimer(nullptr, id_); }

 private:
  UINT_PTR id_;
};

// Puts the pointer on p for a press, and true once it rests there. A window that moved under
// the pointer can bring back an older pointer position a moment after a move, once this
// thread handles the display's events: the move (not the press) is then sent again, as a
// journey presses a dropped modifier again before its key.
bool RestPointerAt(gui::Point p) {
  for (int moves = 0; moves < 5; ++moves) {
    testing_support::PointerTo(p.x, p.y);
    if (!PumpUntil([&] { return PointerReadsAt(p.x, p.y); })) continue;
    // Resting is staying: an older place handed back shows within this while.
    if (StaysTrue([&] { return PointerReadsAt(p.x, p.y); }, 100, "the pointer at the press"))
      return true;
  }
  return false;
}

// One drag of a strip; fails when the pointer would not rest at the start, or when the press
// missed and started the frame's move loop instead.
::testing::AssertionResult Drag(const frm_wndarea::TPanel& strip, gui::Point from, gui::Point to) {
  using namespace testing_support;
  g_strayMoveLoopEnded = false;
  const StrayMoveLoopGuard guard;
  if (!RestPointerAt(from))
    return ::testing::AssertionFailure()
           << "the pointer would not rest at " << from.x << ", " << from.y << ": no press made";
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, from.x, from.y);
  const auto missed = [&] {
    return ::testing::AssertionFailure() << "the press at " << from.x << ", " << from.y
                                         << " missed the strip and moved the frame";
  };
  if (!PumpUntil([&] { return strip.Dragging || g_strayMoveLoopEnded; }))
    return ::testing::AssertionFailure()
           << "the strip never took the press at " << from.x << ", " << from.y;
  if (g_strayMoveLoopEnded) return missed();
  const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 4 + 1;
  // Each step once the one before was taken, as a hand waits for the edge to follow.
  for (int i = 1; i <= steps; ++i) {
    const gui::Point at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    PointerTo(at.x, at.y);
    if (!PumpUntil([&] { return PointerReadsAt(at.x, at.y) && QueueHandled(); }))
      return ::testing::AssertionFailure()
             << "the move to " << at.x << ", " << at.y << " was not taken";
  }
  SendMouseAt(MOUSEEVENTF_LEFTUP, to.x, to.y);
  if (!PumpUntil([&] { return !strip.Dragging; }))
    return ::testing::AssertionFailure() << "the strip never took the release";
  if (g_strayMoveLoopEnded) return missed();
  return ::testing::AssertionSuccess();
}

// The caller waits for what the double-click does. Each event carries the place: the frame
// just shown under the pointer may hand back an older one.
void DoubleClickAt(gui::Point p) {
  ASSERT_TRUE(RestPointerAt(p)) << "the pointer would not rest at " << p.x << ", " << p.y;
  for (int click = 0; click < 2; ++click) {
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, p.x, p.y);
    SendMouseAt(MOUSEEVENTF_LEFTUP, p.x, p.y);
  }
}

gui::Point Middle(const gui::Control& c) {
  return c.ClientToScreen({c.Width() / 2, c.Height() / 2});
}

class WndAreaFrame : public ::testing::Test {
 protected:
  void TearDown() override { frame.Hide(); }

  void ShowFrame() {
    frame.Show();
    SetForegroundWindow(frame.Handle());
    ASSERT_TRUE(WaitUntil(
        [&] { return IsWindowVisible(frame.Handle()) && GetForegroundWindow() == frame.Handle(); },
        "the frame shown in the foreground"));
  }

  // From the frame at its first place, the strip's middle dragged once by (dx, dy).
  ::testing::AssertionResult DragStrip(const frm_wndarea::TPanel& strip, int dx, int dy) {
    frame.SetBounds(100, 100, 300, 300);
    if (!PumpUntil([&] { return OnScreen(frame) == FrameBounds{100, 100, 300, 300}; }))
      return ::testing::AssertionFailure() << "the frame never stood at its first place";
    const gui::Point from = Middle(strip);
    return Drag(strip, from, {from.x + dx, from.y + dy});
  }

  std::optional<std::int32_t> Stored(const char* word) const {
    return gui::RegKey::Open(settings_.PosKey()).ReadInteger(std::string(word) + "wndarea_0");
  }

  ScratchSettings settings_;
  TWndArea_Form frame;
};

}  // namespace

TEST_F(WndAreaFrame, FirstShowStandsAtTheDefaultsAndTheLabelsFollowWithinATick) {
  ShowFrame();
  EXPECT_EQ(OnScreen(frame), (FrameBounds{100, 100, 300, 300}));
  const LONG_PTR style = GetWindowLongPtrW(frame.Handle(), GWL_STYLE);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME)) << "borderless";
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(frame.Handle(), nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 100);
  EXPECT_TRUE(flags & LWA_ALPHA);

  EXPECT_TRUE(PumpUntil([&] { return frame.L_Label->Caption() == "L: 100"; }));
  EXPECT_EQ(frame.T_Label->Caption(), "T: 100");
  EXPECT_EQ(frame.W_Label->Caption(), "W: 300");
  EXPECT_EQ(frame.H_Label->Caption(), "H: 300");
  // From the outer size: (300 div 2) - (241 div 2), (300 div 2) - (42 div 2).
  EXPECT_EQ(frame.Main_Panel->Left(), 30);
  EXPECT_EQ(frame.Main_Panel->Top(), 129);
}

TEST_F(WndAreaFrame, EachStripDragsOnlyItsOwnEdge) {
  ShowFrame();
  struct Edges {
    int left, top, right, bottom;
  };
  struct Case {
    const char* what;
    frm_wndarea::TPanel* strip;
    int dx, dy;
    Edges want;  // the frame starts at 100, 100, 400, 400
  };
  const Case cases[] = {
      {"left strip to the right", frame.RL_Panel, 60, 15, {160, 100, 400, 400}},
      {"top strip down", frame.RT_Panel, 20, 40, {100, 140, 400, 400}},
      {"right strip to the right", frame.RR_Panel, 40, -20, {100, 100, 440, 400}},
      {"bottom strip up", frame.RB_Panel, -8, -60, {100, 100, 400, 340}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(DragStrip(*c.strip, c.dx, c.dy)) << c.what;
    const RECT got = WindowRect(frame.Handle());
    const int want[] = {c.want.left, c.want.top, c.want.right, c.want.bottom};
    const LONG edges[] = {got.left, got.top, got.right, got.bottom};
    for (int i = 0; i < 4; ++i) {
      const bool dragged = want[i] != (i < 2 ? 100 : 400);
      // The dragged edge follows the pointer; every other edge stays to the pixel.
      if (dragged)
        EXPECT_NEAR(edges[i], want[i], 16) << c.what << ", edge " << i;
      else
        EXPECT_EQ(edges[i], want[i]) << c.what << ", edge " << i;
    }
    EXPECT_FALSE(c.strip->Dragging) << c.what;
    // Re-centred at once, from the new outer size.
    EXPECT_EQ(frame.Main_Panel->Left(), frame.Width() / 2 - 120) << c.what;
    EXPECT_EQ(frame.Main_Panel->Top(), frame.Height() / 2 - 21) << c.what;
  }
  EXPECT_TRUE(PumpUntil(
      [&] { return frame.H_Label->Caption() == "H: " + std::to_string(frame.Height()); }));
}

TEST_F(WndAreaFrame, TheLeftStripDraggedPastTheRightEdgeStopsAtWidthZero) {
  ShowFrame();
  ASSERT_TRUE(DragStrip(*frame.RL_Panel, 500, 0));
  EXPECT_EQ(OnScreen(frame).width, 0);
  EXPECT_GT(frame.Left(), 400);  // the left edge went on with the pointer
  EXPECT_EQ(OnScreen(frame).top, 100);
  EXPECT_EQ(OnScreen(frame).height, 300);
}

TEST_F(WndAreaFrame, ArrowKeysMoveAndWithCtrlSizeByOnePixel) {
  ShowFrame();
  struct Case {
    std::initializer_list<WORD> keys;
    FrameBounds want;
  };
  const Case cases[] = {
      {{VK_CONTROL, VK_RIGHT}, {100, 100, 301, 300}},
      {{VK_RIGHT}, {101, 100, 301, 300}},
      {{VK_CONTROL, VK_SHIFT, VK_UP}, {101, 100, 301, 299}},
      {{VK_DOWN}, {101, 101, 301, 299}},
      {{VK_CONTROL, VK_LEFT}, {101, 101, 300, 299}},
      {{VK_SHIFT, VK_LEFT}, {100, 101, 300, 299}},
  };
  for (const Case& c : cases) {
    Keys(c.keys);
    EXPECT_TRUE(PumpUntil([&] { return OnScreen(frame) == c.want; }))
        << "after key " << *(c.keys.end() - 1) << ": " << frame.Left() << ", " << frame.Top()
        << ", " << frame.Width() << " x " << frame.Height();
  }
  EXPECT_EQ(frame.Main_Panel->Left(), 30);
  EXPECT_EQ(frame.Main_Panel->Top(), 128);
}

TEST_F(WndAreaFrame, EscapeClosesStoresTheBoundsAndTheNextShowRestoresThem) {
  ShowFrame();
  Keys({VK_CONTROL, VK_RIGHT});
  Keys({VK_DOWN});
  ASSERT_TRUE(PumpUntil([&] { return OnScreen(frame) == FrameBounds{100, 101, 301, 300}; }));
  Keys({VK_ESCAPE});
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(frame.Handle()); }));
  EXPECT_FALSE(frame.Pos_Timer.Enabled());
  EXPECT_EQ(Stored("PosLeft_"), 100);
  EXPECT_EQ(Stored("PosTop_"), 101);
  EXPECT_EQ(Stored("DimWidth_"), 301);
  EXPECT_EQ(Stored("DimHeight_"), 300);

  frame.SetBounds(5, 5, 50, 50);
  ShowFrame();
  EXPECT_EQ(OnScreen(frame), (FrameBounds{100, 101, 301, 300}));
  EXPECT_TRUE(frame.Pos_Timer.Enabled());
}

TEST_F(WndAreaFrame, DoubleClickOnTheInnerAreaThePanelOrAValueLabelCloses) {
  struct Case {
    const char* what;
    std::function<gui::Point()> where;
  };
  const Case cases[] = {
      {"inner area",
       [&] {
         return frame.CanvasPanelEx1->ClientToScreen({12, 12});
       }},
      {"info panel",
       [&] {
         return frame.Main_Panel->ClientToScreen({236, 37});
       }},
      {"value label", [&] { return Middle(*frame.W_Label); }},
  };
  for (const Case& c : cases) {
    frame.Hide();
    ShowFrame();
    DoubleClickAt(c.where());
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(frame.Handle()); })) << c.what;
    EXPECT_EQ(Stored("DimWidth_"), frame.Width()) << c.what;
  }
}

TEST_F(WndAreaFrame, ADamagedRecordStillGivesAFrameOnTheDesktop) {
  const gui::ScreenDesc screen = gui::ReadScreen();
  ASSERT_EQ(screen.monitors.size(), 1u);
  struct Case {
    const char* what;
    std::int32_t top, left, width, height;
    FrameBounds want;
  };
  const Case cases[] = {
      {"huge", 0, 0, INT_MAX, INT_MAX, {0, 0, 1920, 1080}},
      {"negative sizes", 50, 60, -300, -1, {60, 50, 0, 0}},
      {"off every monitor", 5000, -9000, 300, 200, {0, 880, 300, 200}},
  };
  for (const Case& c : cases) {
    WriteWindowRect("wndarea_0", c.top, c.left, c.width, c.height);
    frame.Hide();
    ShowFrame();
    EXPECT_EQ(OnScreen(frame), c.want) << c.what;
    Keys({VK_ESCAPE});
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(frame.Handle()); })) << c.what;
  }
}
