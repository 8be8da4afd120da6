// Undo and redo with real input: the keys while painting is on, the toolbar's buttons, and the
// keys left to other programs while painting is off.
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <string>

#include "support_journey.h"

using namespace e2e;

namespace {

constexpr COLORREF kBlue = 0xFF0000;  // the first run's pen
constexpr int kFirst = 350, kSecond = 400, kThird = 450;

bool StrokeShown(int y) {
  return ScreenPixel(700, y) == kBlue;
}

class UndoRedo : public ProgramTest {
 protected:
  // Free-hand strokes across the screen at each height, each seen before the next.
  void DrawStrokes(std::initializer_list<int> heights) {
    for (int y : heights)
      ASSERT_TRUE(DragUntil(
          500, y, 900, y, [y] { return StrokeShown(y); }, "a stroke at " + std::to_string(y)));
  }
  static ::testing::AssertionResult ChordShows(std::initializer_list<WORD> modifiers, WORD vk,
                                               int y, bool shown, const std::string& state) {
    return ChordUntil(
        modifiers, vk, [=] { return StrokeShown(y) == shown; }, state);
  }
};

TEST_F(UndoRedo, CtrlZTakesStrokesBackAndCtrlYBringsThemAgain) {
  StartPainting();
  DrawStrokes({kFirst, kSecond, kThird});
  ASSERT_TRUE(ChordShows({VK_CONTROL}, 'Z', kThird, false, "the third stroke undone"));
  ASSERT_TRUE(ChordShows({VK_CONTROL}, 'Z', kSecond, false, "the second stroke undone"));
  EXPECT_TRUE(StrokeShown(kFirst));
  ASSERT_TRUE(ChordShows({VK_CONTROL}, 'Y', kSecond, true, "the second stroke redone"));
  EXPECT_FALSE(StrokeShown(kThird));
  EXPECT_TRUE(ChordShows({VK_CONTROL, VK_SHIFT}, 'Z', kThird, true, "the third stroke redone"));
  EXPECT_TRUE(StrokeShown(kFirst));
}

TEST_F(UndoRedo, CtrlZAfterClearAllBringsTheDrawingBack) {
  StartPainting();
  DrawStrokes({kFirst, kSecond});
  ASSERT_TRUE(ClickButton(
      wins.toolbar, Tb::Clear, [] { return !StrokeShown(kFirst) && !StrokeShown(kSecond); },
      "the strokes cleared"));
  EXPECT_TRUE(ChordUntil(
      {VK_CONTROL}, 'Z', [] { return StrokeShown(kFirst) && StrokeShown(kSecond); },
      "both strokes back"));
}

TEST_F(UndoRedo, TheToolbarButtonsUndoAndRedo) {
  StartPainting();
  DrawStrokes({kFirst, kSecond});
  ASSERT_TRUE(ClickButton(
      wins.toolbar, Tb::Undo, [] { return !StrokeShown(kSecond); }, "the second stroke undone"));
  EXPECT_TRUE(StrokeShown(kFirst));
  ASSERT_TRUE(ClickButton(
      wins.toolbar, Tb::Redo, [] { return StrokeShown(kSecond); }, "the second stroke redone"));
  // With painting off the buttons still work.
  ASSERT_TRUE(ChordUntil(
      {VK_CONTROL}, VK_F9, [&] { return !OnLedLit(wins.toolbar); }, "painting off"));
  ASSERT_TRUE(ClickButton(
      wins.toolbar, Tb::Undo, [] { return !StrokeShown(kSecond); }, "undone, painting off"));
  ASSERT_TRUE(ClickButton(
      wins.toolbar, Tb::Undo, [] { return !StrokeShown(kFirst); }, "both undone"));
  // Nothing left: a click on the grey button changes nothing, redo still brings them back.
  Click(ButtonPoint(wins.toolbar, Tb::Undo).x, ButtonPoint(wins.toolbar, Tb::Undo).y);
  ParkPointer();
  ASSERT_TRUE(ClickButton(
      wins.toolbar, Tb::Redo, [] { return StrokeShown(kFirst); }, "the first stroke redone"));
  EXPECT_FALSE(StrokeShown(kSecond));
}

TEST_F(UndoRedo, WithPaintingOffCtrlZReachesTheProgramWithTheKeyboard) {
  StartPainting();
  DrawStrokes({kFirst});
  ASSERT_TRUE(ChordUntil(
      {VK_CONTROL}, VK_F9, [&] { return !OnLedLit(wins.toolbar); }, "painting off"));

  KeyWitness witness('Z');
  ASSERT_TRUE(witness.TakeKeyboard());
  EXPECT_TRUE(ChordUntil(
      {VK_CONTROL}, 'Z', [&] { return witness.Count() > 0; }, "Ctrl+Z at the witness"));
  EXPECT_TRUE(StaysTrue([] { return StrokeShown(kFirst); }, "the stroke kept", 500));

  // Painting on again: the key is the toolbar's, and the witness sees no more of it.
  StartPainting();
  const int seen = witness.Count();
  EXPECT_TRUE(ChordShows({VK_CONTROL}, 'Z', kFirst, false, "the stroke undone"));
  EXPECT_EQ(witness.Count(), seen);
}

}  // namespace
