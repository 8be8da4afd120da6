// The mouse hook on a thread of its own: the desktop's pointer never waits on the toolbar's
// thread. Shown by order, not by timing: while the toolbar's thread is held (this test's
// thread owns the toolbar and simply handles no messages), real input reaches a hook installed
// before the program's, and presses in the paint area are withheld; once the thread handles
// messages again, the stroke drawn meanwhile is on the overlay, whole.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "controls/CanvasPanelEx.h"
#include "drawing/frm_paint.h"
#include "gui/mouse_hook.h"
#include "shell/frm_main.h"
#include "scratch_settings.h"
#include "win_support.h"
#include "absolute_input.h"

namespace {

// What a hook installed before the program's saw: it runs after the program's hook and sees an
// event only when that one handed it on.
std::atomic<int> g_seenPresses{0};
std::atomic<LONG> g_lastMoveX{-1}, g_lastMoveY{-1};

LRESULT CALLBACK WitnessHook(int code, WPARAM msg, LPARAM lp) {
  if (code >= 0) {
    const POINT pt = reinterpret_cast<MSLLHOOKSTRUCT*>(lp)->pt;
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) ++g_seenPresses;
    if (msg == WM_MOUSEMOVE) {
      g_lastMoveY = pt.y;
      g_lastMoveX = pt.x;
    }
  }
  return CallNextHookEx(nullptr, code, msg, lp);
}

// Polls without handling this thread's messages: the caller is not the toolbar's thread.
bool WitnessSawMoveTo(int x, int y) {
  for (int i = 0; i < 2000; ++i) {
    if (g_lastMoveX == x && g_lastMoveY == y) return true;
    Sleep(10);  // the poll of a bounded wait
  }
  return false;
}

class HookThread : public ::testing::Test {
 protected:
  void SetUp() override {
    overlay.SetBounds(200, 200, 800, 500);
    overlay.Show();
    ShowToolbarAt(toolbar, 1200, 300, 40, 320);
    toolbar.Session().ChooseWidth(3);
    toolbar.Session().SetPenColor(gui::clRed);
    toolbar.Session().ChooseTool(dptFree);
    g_seenPresses = 0;
    ASSERT_TRUE(witness.Install(&WitnessHook));  // before the program's
    ASSERT_TRUE(WaitUntil(QueueHandled, "the shown windows' messages handled"));
  }
  void TearDown() override {
    toolbar.Session().SetPainting(false);
    witness.Remove();
  }

  ScratchSettings settings_;  // first: every window below starts under it
  TPaint_Form overlay;
  TMain_Form toolbar;
  gui::MouseHookThread witness;
};

}  // namespace

TEST_F(HookThread, ThePointerNeverWaitsOnABusyToolbarAndTheStrokeComesWhole) {
  toolbar.Session().SetPainting(true);
  ASSERT_TRUE(HookHandle.Installed());
  EXPECT_NE(HookHandle.ThreadId(), GetCurrentThreadId());
  EXPECT_NE(HookHandle.ThreadId(), 0u);

  // A zigzag stroke from another thread while this one, the toolbar's, handles no messages.
  const std::vector<POINT> stroke = {{300, 300}, {420, 380}, {540, 300}, {660, 380}, {780, 300}};
  std::vector<bool> passed;
  std::thread person([&] {
    SendMouseAt(0, stroke[0].x, stroke[0].y);
    passed.push_back(WitnessSawMoveTo(stroke[0].x, stroke[0].y));
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, stroke[0].x, stroke[0].y);
    for (const POINT& p : stroke) {
      SendMouseAt(0, p.x, p.y);
      passed.push_back(WitnessSawMoveTo(p.x, p.y));
    }
    SendMouseAt(MOUSEEVENTF_LEFTUP, stroke.back().x, stroke.back().y);
    // A move after the release: once it passed, the release was judged before it.
    SendMouseAt(0, 900, 600);
    passed.push_back(WitnessSawMoveTo(900, 600));
  });
  person.join();  // this thread stays held throughout: no message is handled here

  for (std::size_t i = 0; i < passed.size(); ++i)
    EXPECT_TRUE(passed[i]) << "move " << i
                           << " never reached the next hook while the toolbar was busy";
  EXPECT_EQ(g_seenPresses, 0) << "a press in the paint area reached the next hook";
  EXPECT_EQ(toolbar.Session().PaintBitmap().Pixel(360 - 200, 340 - 200), ColorKey)
      << "drawn before the toolbar's thread was free";

  // Released: the stroke, every segment of it, in order.
  ASSERT_TRUE(PumpUntil([&] {
    return !toolbar.Session().Engine().MouseDown() && toolbar.Session().Engine().CanUndo();
  }));
  for (std::size_t i = 1; i < stroke.size(); ++i) {
    const int x = (stroke[i - 1].x + stroke[i].x) / 2 - 200;
    const int y = (stroke[i - 1].y + stroke[i].y) / 2 - 200;
    EXPECT_EQ(toolbar.Session().PaintBitmap().Pixel(x, y), gui::clRed) << "segment " << i;
  }
  // One stroke: a single undo takes all of it.
  toolbar.Undo_TBClick();
  EXPECT_EQ(toolbar.Session().PaintBitmap().Pixel(360 - 200, 340 - 200), ColorKey);
  EXPECT_FALSE(toolbar.Session().Engine().CanUndo());
}
