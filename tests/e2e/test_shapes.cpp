// Shift and Ctrl while dragging, with real keys and a real drag: a line snapped to 45 degrees, a
// square, an arrow, and Shift pressed half-way through a drag.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "support_journey.h"

using namespace e2e;

namespace {

constexpr COLORREF kBlue = 0xFF0000;  // the first run's pen, 3 pixels wide

bool Blue(int x, int y) {
  return ScreenPixel(x, y) == kBlue;
}

// A modifier held for the drag (HoldModifier: pressed again only when the input dropped it
// before any program), never the drag.
class Held {
 public:
  explicit Held(WORD vk) : vk_(vk), held_(HoldModifier(vk)) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { KeyUp(vk_); }
  explicit operator bool() const { return held_; }

 private:
  WORD vk_;
  bool held_;
};

class Constrained : public ProgramTest {
 protected:
  // The tool chosen, painting on, and the modifier held for the drag that follows.
  void PaintHolding(Tb tool, WORD key) {
    ASSERT_TRUE(ChooseButton(wins.toolbar, tool));
    StartPainting();
    held_.emplace(key);
    ASSERT_TRUE(*held_) << "the modifier never read as held";
  }
  void TearDown() override { held_.reset(); }

  std::optional<Held> held_;
};

}  // namespace

TEST_F(Constrained, AShiftDragAt40DegreesDrawsA45DegreeLine) {
  ASSERT_NO_FATAL_FAILURE(PaintHolding(Tb::Line, VK_SHIFT));
  // From (600, 500) at 40 degrees, 200 long: snapped, the line runs through (670, 430). In four
  // steps of 50: each place of the pointer stays over 4 pixels from the snapped line. Had the
  // line's preview covered the pointer, Wine would take the keyboard's state from the display
  // as the pointer entered the drawn pixels, and the display never saw the injected Shift.
  EXPECT_TRUE(DragUntil(
      600, 500, 753, 371, [] { return Blue(670, 430); }, "a line at 45 degrees", 4));
  EXPECT_FALSE(Blue(677, 436)) << "the line stayed at 40 degrees";
}

TEST_F(Constrained, AShiftDragOfA200By100RectangleDrawsA200By200Square) {
  ASSERT_NO_FATAL_FAILURE(PaintHolding(Tb::Rect, VK_SHIFT));
  EXPECT_TRUE(DragUntil(
      500, 300, 700, 400, [] { return Blue(501, 480) && Blue(600, 498); }, "a square down to 500"));
  EXPECT_FALSE(Blue(600, 398)) << "a rectangle's bottom edge at 400";
}

TEST_F(Constrained, ACtrlDragDrawsAnArrowWithItsHeadAtTheRelease) {
  ASSERT_NO_FATAL_FAILURE(PaintHolding(Tb::Line, VK_CONTROL));
  // The head is 3 x 3 + 8 = 17 long; 8 back from the tip it is over 7 wide, the line 3.
  EXPECT_TRUE(DragUntil(
      500, 600, 800, 600, [] { return Blue(792, 603) && Blue(792, 597); },
      "the arrow's head at 800, 600"));
  EXPECT_TRUE(Blue(650, 600)) << "no shaft";
  EXPECT_FALSE(Blue(805, 600)) << "the head runs past the release";
}

TEST_F(Constrained, ShiftPressedHalfWayChangesThePreviewAtTheNextMove) {
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Rect));
  StartPainting();
  ASSERT_TRUE(MoveMouse(500, 300));
  MouseButton(true);
  ASSERT_TRUE(MoveMouse(600, 350));
  ASSERT_TRUE(MoveMouse(700, 400));
  ASSERT_TRUE(WaitUntil([] { return Blue(600, 398); }, "the rectangle previewed"));
  {
    const Held shift(VK_SHIFT);
    ASSERT_TRUE(shift) << "Shift never read as held";
    ASSERT_TRUE(MoveMouse(701, 400));
    EXPECT_TRUE(WaitUntil([] { return Blue(600, 499) && !Blue(600, 398); },
                          "the preview turned into a square"));
    MouseButton(false);
    EXPECT_TRUE(WaitUntil([] { return Blue(501, 480); }, "the square drawn"));
  }
}
