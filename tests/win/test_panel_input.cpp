// Real pointer input on canvas panels: dragging a borderless form by a grip, ordinary clicks,
// and pointer enter/leave with the leave watchdog.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "controls/CanvasPanelEx.h"
#include "gui/application.h"
#include "absolute_input.h"
#include "sendinput.h"
#include "support_screen.h"

using namespace controls;
using namespace testing_support;

namespace {

constexpr int kFormX = 500, kFormY = 400;

// The pointer moved to (x, y) and the move handled: it reads there and this thread's queue is
// empty.
void MoveAndHandle(int x, int y) {
  PointerTo(x, y);
  EXPECT_TRUE(WaitUntil([&] { return testinput::PointerReadsAt(x, y) && QueueHandled(); },
                        "a pointer move handled"))
      << x << ", " << y;
}

// A button released and the release taken by a window of this thread.
void LeftUpTaken() {
  const long before = testinput::ReleasesTaken();
  LeftUp();
  EXPECT_TRUE(WaitUntil([&] { return testinput::ReleasesTaken() > before; }, "the release taken"));
}

class InputTest : public ::testing::Test {
 protected:
  InputTest() : form(PlainFormAt(kFormX, kFormY, 200, 100)), panel(form.Make<TCanvasPanelEx>()) {
    panel.SetBounds(10, 10, 60, 30);
    panel.onClick = [this](gui::Control&) { ++clicks; };
    panel.onMouseDown = [this](gui::Control&, gui::MouseButton, gui::ShiftState, int, int) {
      ++downs;
    };
    panel.onMouseUp = [this](gui::Control&, gui::MouseButton, gui::ShiftState, int x, int y) {
      ++ups;
      upAt = {x, y};
    };
    panel.OnMouseEnter = [this](gui::Control&) { ++enters; };
    panel.OnMouseLeave = [this](gui::Control&) { ++leaves; };
    PointerTo(kFormX + 150, kFormY + 300);  // away from the form
    form.Show();
    SetForegroundWindow(form.Handle());
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == form.Handle(); },
                          "the form in the foreground"));
  }
  ~InputTest() override { LeftUp(); }

  // Presses at the grip's (40, 25), moves through the given offsets (after the move with index
  // i, afterMove(i) runs) and releases. The drag runs on this thread's messages, so another
  // thread drives the pointer at a hand's pace (its pauses are the input's timing, not waits).
  // Returns the form's place afterwards.
  RECT DragGrip(std::initializer_list<POINT> moves, DWORD pause = 40,
                const std::function<void(int)>& afterMove = {}) {
    std::atomic<bool> done{false};
    std::thread driver([&] {
      const int x = kFormX + 40, y = kFormY + 25;
      PointerTo(x, y);
      Sleep(60);
      LeftDown();
      Sleep(60);
      POINT last{x, y};
      int i = 0;
      for (const POINT& m : moves) {
        last = {x + m.x, y + m.y};
        PointerTo(last.x, last.y);
        Sleep(pause);
        if (afterMove) {
          afterMove(i);
          Sleep(pause);
        }
        ++i;
      }
      // A hand lets go where the pointer stands; under Wine a window moved under a still
      // pointer can shift the pointer's recorded place, so the release names its point.
      SendMouseAt(MOUSEEVENTF_LEFTUP, last.x, last.y);
      Sleep(60);
      done = true;
    });
    const bool finished = PumpUntil([&] { return done.load(); });
    driver.join();
    EXPECT_TRUE(finished);
    // The release is in this thread's queue once sent, when it is for a window of this thread.
    EXPECT_TRUE(WaitUntil(QueueHandled, "the drag's input handled"));
    RECT r{};
    GetWindowRect(form.Handle(), &r);
    return r;
  }

  // Hovering over the grip with the button released must not pick the form up.
  void ExpectAHoverLeavesTheFormInPlace() {
    MoveAndHandle(kFormX + 45, kFormY + 28);
    MoveAndHandle(kFormX + 150, kFormY + 300);
    RECT r;
    GetWindowRect(form.Handle(), &r);
    EXPECT_EQ(r.left, kFormX);
    EXPECT_EQ(r.top, kFormY);
  }

  gui::Form form;
  TCanvasPanelEx& panel;
  int clicks = 0, downs = 0, ups = 0, enters = 0, leaves = 0;
  gui::Point upAt{-1, -1};
};

}  // namespace

TEST_F(InputTest, DraggingAFormGripMovesTheFormAndRaisesNoClick) {
  panel.HitTest = htForm;
  const RECT r =
      DragGrip({{5, 4}, {10, 8}, {15, 12}, {20, 16}, {25, 20}, {30, 24}, {35, 28}, {40, 32}});
  EXPECT_EQ(r.left, kFormX + 40);
  EXPECT_EQ(r.top, kFormY + 32);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(downs, 0);
  EXPECT_GE(ups, 1);
  EXPECT_EQ(upAt, (gui::Point{0, 0}));
  EXPECT_FALSE(panel.DragPending());
}

TEST_F(InputTest, EscapeDuringADragPutsTheFormBack) {
  panel.HitTest = htForm;
  const RECT r = DragGrip({{50, 30}, {80, 60}}, 60, [](int move) {
    if (move == 0) testinput::SendKeys({VK_ESCAPE});
  });
  EXPECT_EQ(r.left, kFormX);
  EXPECT_EQ(r.top, kFormY);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(panel.DragPending());
  EXPECT_NE(GetCapture(), panel.Handle());
}

TEST_F(InputTest, WithoutHitTestAPressIsAnOrdinaryClick) {
  MoveAndHandle(kFormX + 40, kFormY + 25);
  LeftDown();
  ASSERT_TRUE(PumpUntil([&] { return downs > 0; }));
  LeftUp();
  ASSERT_TRUE(PumpUntil([&] { return clicks > 0; }));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 1);
  RECT r;
  GetWindowRect(form.Handle(), &r);
  EXPECT_EQ(r.left, kFormX);
}

TEST_F(InputTest, LeavingAndComingBackQuicklyRaisesNoSecondEnter) {
  PointerTo(kFormX + 40, kFormY + 25);
  ASSERT_TRUE(PumpUntil([&] { return enters > 0; }));
  EXPECT_TRUE(panel.MouseIsInside());
  // Out onto the form and back in right after the enter, well before the watchdog's first
  // look 200 ms after it.
  MoveAndHandle(kFormX + 150, kFormY + 80);
  MoveAndHandle(kFormX + 40, kFormY + 25);
  EXPECT_EQ(enters, 1);
  EXPECT_TRUE(panel.MouseIsInside());

  // Away for good: the watchdog notices and raises the leave twice; the next visit is a new
  // enter.
  const int leavesBefore = leaves;
  PointerTo(kFormX + 150, kFormY + 300);
  ASSERT_TRUE(PumpUntil([&] { return !panel.MouseIsInside(); }));
  EXPECT_GE(leaves - leavesBefore, 2);
  PointerTo(kFormX + 40, kFormY + 25);
  ASSERT_TRUE(PumpUntil([&] { return enters > 1; }));
  EXPECT_EQ(enters, 2);
}

namespace {
LRESULT CALLBACK PassOn(int code, WPARAM wp, LPARAM lp) {
  return CallNextHookEx(nullptr, code, wp, lp);
}
}  // namespace

TEST_F(InputTest, AFastFirstMoveOffTheGripStillDragsTheWholeWay) {
  panel.HitTest = htForm;
  // As while painting: a low-level mouse hook on this thread changes when the system asks
  // for hit tests, and the first one after the press may already be off the grip.
  HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, PassOn, GetModuleHandleW(nullptr), 0);
  ASSERT_TRUE(hook);
  // The grip is 30 high; the first move lands 60 below the press, outside it.
  const RECT r = DragGrip({{20, 60}, {30, 70}}, 60);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(r.left, kFormX + 30);
  EXPECT_EQ(r.top, kFormY + 70);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(panel.DragPending());
}

TEST_F(InputTest, APressWithoutAMoveLeavesNothingArmedForTheNextHover) {
  panel.HitTest = htForm;
  MoveAndHandle(kFormX + 40, kFormY + 25);
  LeftDown();
  ASSERT_TRUE(PumpUntil([&] { return panel.DragPending(); }));
  LeftUpTaken();
  EXPECT_FALSE(panel.DragPending());
  ExpectAHoverLeavesTheFormInPlace();
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, APressWhoseHoldAnotherWindowTookLeavesNothingArmed) {
  panel.HitTest = htForm;
  gui::Form other(PlainFormAt(kFormX, kFormY + 200, 100, 50));
  other.Show();
  MoveAndHandle(kFormX + 40, kFormY + 25);
  LeftDown();
  ASSERT_TRUE(PumpUntil([&] { return panel.DragPending(); }));
  SetCapture(other.Handle());  // as a menu or a dialog would take the pointer
  LeftUpTaken();
  ReleaseCapture();
  EXPECT_FALSE(panel.DragPending());
  ExpectAHoverLeavesTheFormInPlace();
}

TEST_F(InputTest, AMoveWithTheButtonUpDisarmsAHeldPress) {
  panel.HitTest = htForm;
  MoveAndHandle(kFormX + 40, kFormY + 25);
  LeftDown();
  ASSERT_TRUE(PumpUntil([&] { return panel.DragPending(); }));
  // The release went elsewhere: the next move comes with the button up.
  SendMessageW(panel.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(35, 20));
  EXPECT_FALSE(panel.DragPending());
  EXPECT_NE(GetCapture(), panel.Handle());
  LeftUpTaken();
  RECT r;
  GetWindowRect(form.Handle(), &r);
  EXPECT_EQ(r.left, kFormX);
  EXPECT_EQ(r.top, kFormY);
}
