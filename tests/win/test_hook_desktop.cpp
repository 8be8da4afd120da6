// The real low-level hook in the virtual desktop: SendInput drags, what the screen shows, and
// what a hook installed before the program's still sees. Hooks run newest first, so the
// test's hook sees a press only when the program's hook passed it on. (In the virtual
// desktop a click on a see-through pixel lands on the overlay itself, so this is the place
// for the pass/withhold decision, not for click-through.)
#include <gtest/gtest.h>

#include <vector>

#include "controls/CanvasPanelEx.h"
#include "drawing/frm_paint.h"
#include "gui/mouse_hook.h"
#include "shell/frm_main.h"
#include "scratch_settings.h"
#include "sendinput.h"
#include "win_support.h"
#include "absolute_input.h"

namespace {

std::vector<POINT> g_seenPresses;  // left presses and releases that reached the test's hook
gui::LowLevelMouseHook g_testHook;

LRESULT CALLBACK TestHook(int code, WPARAM msg, LPARAM lp) {
  if (code >= 0 && (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP))
    g_seenPresses.push_back(reinterpret_cast<MSLLHOOKSTRUCT*>(lp)->pt);
  return CallNextHookEx(g_testHook.Handle(), code, msg, lp);
}

using testinput::MoveTo;  // waits until the pointer reads there: the hooks judged the move

// The hooks run while this thread handles messages; the caller waits for what they decide.
void Click(int x, int y) {
  MoveTo(x, y);
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, x, y);
  SendMouseAt(MOUSEEVENTF_LEFTUP, x, y);
}

class RealHook : public ::testing::Test {
 protected:
  void SetUp() override {
    overlay.SetBounds(200, 200, 800, 500);
    overlay.Show();
    ShowToolbarAt(toolbar, 900, 300, 40, 320);  // partly over the paint area
    toolbar.Session().ChooseWidth(3);
    toolbar.Session().SetPenColor(gui::clRed);
    g_seenPresses.clear();
    ASSERT_TRUE(g_testHook.Install(&TestHook));  // before the program's
    ASSERT_TRUE(WaitUntil(QueueHandled, "the shown windows' messages handled"));
  }
  void TearDown() override {
    toolbar.Session().SetPainting(false);
    g_testHook.Remove();
  }

  ScratchSettings settings_;  // first: every window below starts under it
  TPaint_Form overlay;
  TMain_Form toolbar;
};

}  // namespace

TEST_F(RealHook, ADragInsideThePaintAreaDrawsAndIsWithheld) {
  toolbar.Session().SetPainting(true);
  ASSERT_TRUE(HookHandle.Installed());
  MoveTo(300, 300);
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, 300, 300);
  ASSERT_TRUE(WaitUntil([&] { return toolbar.Session().Engine().MouseDown(); }, "the press taken"));
  MoveTo(400, 350);
  MoveTo(500, 400);
  SendMouseAt(MOUSEEVENTF_LEFTUP, 500, 400);
  // A move after the release: once it read there, the hooks judged the release before it.
  MoveTo(520, 420);
  ASSERT_TRUE(WaitUntil(
      [&] {
        return !toolbar.Session().Engine().MouseDown() && ScreenPixel(350, 325) == gui::clRed &&
               ScreenPixel(450, 375) == gui::clRed;
      },
      "the stroke ended and shown"));
  EXPECT_TRUE(g_seenPresses.empty()) << g_seenPresses.size() << " presses got through";
  EXPECT_EQ(ScreenPixel(350, 325), gui::clRed);
  EXPECT_EQ(ScreenPixel(450, 375), gui::clRed);
  EXPECT_EQ(toolbar.Session().PaintBitmap().Pixel(150, 125),
            gui::clRed);  // kept in the backing image
  EXPECT_NE(ScreenPixel(350, 390), gui::clRed);
}

TEST_F(RealHook, APressOverTheToolbarGetsThrough) {
  toolbar.Session().SetPainting(true);
  Click(910, 400);
  ASSERT_TRUE(PumpUntil([] { return g_seenPresses.size() >= 2; }))
      << g_seenPresses.size() << " of the press and the release reached the test's hook";
  ASSERT_EQ(g_seenPresses.size(), 2u);
  EXPECT_EQ(g_seenPresses[0].x, 910);
  EXPECT_FALSE(toolbar.Session().Engine().MouseDown());
}

TEST_F(RealHook, WithPaintingOffEveryPressGetsThrough) {
  toolbar.Session().SetPainting(true);
  toolbar.Session().SetPainting(false);
  EXPECT_FALSE(HookHandle.Installed());
  Click(300, 300);
  Click(910, 400);
  EXPECT_TRUE(PumpUntil([] { return g_seenPresses.size() >= 4; }))
      << g_seenPresses.size() << " of two presses and releases reached the test's hook";
  // A move after both clicks: once it read there, the hooks judged every event before it.
  MoveTo(920, 410);
  EXPECT_EQ(g_seenPresses.size(), 4u);
  EXPECT_EQ(toolbar.Session().PaintBitmap().Pixel(100, 100), ColorKey);
}
