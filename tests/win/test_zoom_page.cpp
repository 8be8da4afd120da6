// The zoom's page on the screen: the part of the picture that shows, magnified and filtered,
// over the windows below and under the program's top-most windows.
#include <gtest/gtest.h>

#include "drawing/zoom_page.h"
#include "gui/form.h"
#include "support_screen.h"
#include "win_support.h"

namespace {

constexpr gui::Rect kBounds{200, 150, 600, 450};  // 400 x 300 on the screen
constexpr gui::Color kLeftColour = gui::clRed, kRightColour = gui::clBlue;

// A picture whose left half is red and right half blue, with a 10 x 10 lime square at (100, 100).
void PaintPicture(gui::Bitmap& picture) {
  picture.SetSize(kBounds.Width(), kBounds.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const bool square = x >= 100 && x < 110 && y >= 100 && y < 110;
      picture.SetPixel(
          x, y, square ? gui::clLime : (x < picture.Width() / 2 ? kLeftColour : kRightColour));
    }
}

gui::Color Shown(int x, int y) {
  return ScreenPixel(kBounds.Left + x, kBounds.Top + y);
}

// The lime run across row y of the page on the screen.
int LimeRun(int y) {
  int run = 0;
  for (int x = 0; x < kBounds.Width(); ++x) run += Shown(x, y) == gui::clLime;
  return run;
}

}  // namespace

TEST(ZoomPage, ShowsThePartOfThePictureMagnifiedAroundThePointerAndHidesAgain) {
  gui::Form below(
      testing_support::PlainFormAt(kBounds.Left, kBounds.Top, kBounds.Width(), kBounds.Height()));
  below.SetColor(gui::clWhite);
  below.Show();
  TZoomPage page;
  PaintPicture(page.Picture());
  page.Place(kBounds);

  // 1x: the picture as it is.
  page.ShowFrame(ZoomSourceFor({kBounds.Width(), kBounds.Height()}, 1.0, {0, 0}));
  ASSERT_TRUE(WaitUntil([] { return Shown(105, 105) == gui::clLime; }, "the picture shown"));
  EXPECT_EQ(Shown(50, 50), kLeftColour);
  EXPECT_EQ(Shown(350, 50), kRightColour);
  EXPECT_EQ(LimeRun(105), 10);

  // 2x around the square's corner: the square twice as wide, its corner where it stood.
  const gui::Point pointer{100, 100};
  page.ShowFrame(ZoomSourceFor({kBounds.Width(), kBounds.Height()}, 2.0, pointer));
  ASSERT_TRUE(WaitUntil([] { return LimeRun(110) >= 17; }, "the square magnified"));
  EXPECT_LE(LimeRun(110), 21) << "a 10-pixel square at 2x";
  EXPECT_EQ(Shown(pointer.x + 8, pointer.y + 8), gui::clLime);
  EXPECT_NE(Shown(pointer.x - 3, pointer.y + 8), gui::clLime);
  // Filtered: the square's edge blends with the red beside it, no hard step only.
  bool blended = false;
  for (int x = pointer.x - 3; x <= pointer.x + 3 && !blended; ++x) {
    const gui::Color c = Shown(x, pointer.y + 8);
    blended = c != gui::clLime && c != kLeftColour;
  }
  EXPECT_TRUE(blended) << "no blended pixel at the square's edge";

  page.Hide();
  EXPECT_TRUE(WaitUntil([] { return Shown(105, 105) == gui::clWhite; }, "the window below again"));
}
