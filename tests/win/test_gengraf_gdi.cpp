// The gradient routines on real GDI pixels.
#include <gtest/gtest.h>

#include <vector>

#include "controls/gengraf_gdi.h"
#include "gui/bitmap.h"
#include "gui/color.h"
#include "gui/gdi.h"

using namespace gengraf;
using gui::Color;

namespace {

// Runs the gradient, colour-ring and greyscale routines on in-memory bitmaps and compares single
// pixels with computed colours. Where a bitmap is filled with magenta first, a pixel still magenta
// afterwards was not painted. GDI may batch its calls, so the drawing tests flush before they read
// the pixels directly. The last two tests compare the count of live GDI objects before and after
// heavy drawing.
constexpr Color kMagenta = 0xFF00FF;

void Fill(gui::Bitmap& b, Color c) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.SetPixel(x, y, c);
}

}  // namespace

TEST(GradientPixels, HorizontalBlackToWhiteGivesColumnCTheGreyCPlusOne) {
  gui::Bitmap b(255, 10);
  Fill(b, kMagenta);
  DrawGradient(b.GetCanvas(), {0, 0, 255, 10}, gui::clBlack, gui::clWhite, gsHorizontal, false);
  GdiFlush();
  // Column 0 is 0x010101 and column 253 is 0xFEFEFE, so pure black never appears. Multiplying by
  // 0x010101 copies one grey value into all three channels.
  for (int x = 0; x < 254; ++x) {
    for (int y : {0, 9}) ASSERT_EQ(b.Pixel(x, y), Color(x + 1) * 0x010101u) << x << "," << y;
  }
  EXPECT_EQ(b.Pixel(254, 5), gui::clWhite);
}

TEST(GradientPixels, EqualColoursGiveAUniformFillForEveryStyle) {
  constexpr Color kTeal = 0x7A5C21;
  for (bool symmetric : {false, true}) {
    // Stops short of gs3D, which paints nothing and has its own test below.
    for (int style = gsCornerTopLeft; style < gs3D; ++style) {
      gui::Bitmap b(80, 60);
      Fill(b, kMagenta);
      DrawGradient(b.GetCanvas(), {10, 10, 70, 50}, kTeal, kTeal, TGradStyle(style), symmetric);
      GdiFlush();
      // The rectangle is 60 by 40; leaving out a one-pixel border gives 58 * 38 = 2204 pixels as
      // the least a style must paint.
      int painted = 0;
      for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
          const Color c = b.Pixel(x, y);
          ASSERT_TRUE(c == kTeal || c == kMagenta) << style << " at " << x << "," << y;
          if (c == kTeal) ++painted;
        }
      }
      // Every style covers at least the inside of its rectangle.
      EXPECT_GE(painted, 58 * 38) << "style " << style << " symmetric " << symmetric;
    }
  }
}

TEST(GradientPixels, ThreeDDrawsNothing) {
  for (bool symmetric : {false, true}) {
    gui::Bitmap b(30, 30);
    Fill(b, kMagenta);
    DrawGradient(b.GetCanvas(), {0, 0, 30, 30}, gui::clBlack, gui::clWhite, gs3D, symmetric);
    GdiFlush();
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) ASSERT_EQ(b.Pixel(x, y), kMagenta);
  }
}

TEST(GradientPixels, SymmetricCornerTopLeftPutsColor2IntoTheTopCorners) {
  gui::Bitmap b(27, 23);
  Fill(b, kMagenta);
  // With 27 columns the two mirrored halves cannot be equal, which brings out the rounding at the
  // right edge. Color1 ends up in the bottom corners, Color2 in the top ones.
  DrawGradient(b.GetCanvas(), {0, 0, 27, 23}, 0x7C7C7C, 0xCACACA, gsCornerTopLeft, true);
  GdiFlush();
  EXPECT_EQ(b.Pixel(0, 0), 0xCACACAu);
  // The right half's last band starts at column 27, just outside: its corner shows step 254.
  EXPECT_EQ(b.Pixel(26, 0),
            StepColor(254, SplitColor(0x7C7C7C), GradientSteps(255, 0x7C7C7C, 0xCACACA)));
  EXPECT_EQ(b.Pixel(0, 22), 0x7C7C7Cu);
  EXPECT_EQ(b.Pixel(26, 22), 0x7C7C7Cu);
}

TEST(GradientPixels, SystemColoursAreResolved) {
  gui::Bitmap b(20, 20);
  // Both ends are the same system colour, so whichever band covers the centre must show the value
  // GetSysColor reports.
  DrawGradient(b.GetCanvas(), {0, 0, 20, 20}, gui::clActiveBorder, gui::clActiveBorder, gsVertical,
               false);
  GdiFlush();
  EXPECT_EQ(b.Pixel(10, 10), static_cast<Color>(GetSysColor(COLOR_ACTIVEBORDER)));
}

TEST(GradientPixels, ColorRingsFollowTheShape) {
  gui::Bitmap b(20, 20);
  Fill(b, kMagenta);
  gui::Canvas& c = b.GetCanvas();
  c.Brush().SetStyle(gui::BrushStyle::Clear);
  DrawColorRings(c, {0, 0, 20, 20}, gui::clBlack, gui::clWhite, 3, 0, psRect, 0, true);
  GdiFlush();
  // Two-pixel pens cover the column left of the line, so ring 1 hides ring 0 on the left and
  // top edges and ring 0 stays on the right and bottom.
  EXPECT_EQ(b.Pixel(19, 10), gui::clBlack);
  EXPECT_EQ(b.Pixel(10, 19), gui::clBlack);
  // One third of the way from black to white: 255 / 3 = 85, which is 0x55 in each channel.
  EXPECT_EQ(b.Pixel(0, 10), 0x555555u);     // ring 1: InterpolateColor(3, 1)
  EXPECT_EQ(b.Pixel(1, 10), gui::clWhite);  // ring 2: Color2
  EXPECT_EQ(b.Pixel(10, 10), kMagenta);     // a clear brush leaves the middle alone
}

TEST(GrayScaleBitmap, WeightsRoundHalfToEven) {
  // The expected greys fit weights of 0.3, 0.6 and 0.1. Red gives 76.5, which goes down to the
  // even 76 (0x4C); blue gives 25.5, which goes up to the even 26 (0x1A); lime is exactly 153
  // (0x99).
  const std::vector<std::pair<Color, Color>> cases = {{gui::clRed, 0x4C4C4C},
                                                      {gui::clLime, 0x999999},
                                                      {gui::clBlue, 0x1A1A1A},
                                                      {gui::clWhite, gui::clWhite}};
  gui::Bitmap b(static_cast<int>(cases.size()), 2);
  for (size_t i = 0; i < cases.size(); ++i) {
    b.SetPixel(static_cast<int>(i), 0, cases[i].first);
    b.SetPixel(static_cast<int>(i), 1, cases[i].first);
  }
  // The conversion works in place and returns its argument, so no second bitmap has to be
  // released.
  gui::Bitmap& same = GrayScaleBitmap(b);
  EXPECT_EQ(&same, &b);
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(b.Pixel(static_cast<int>(i), 0), cases[i].second) << i;
    EXPECT_EQ(b.GetCanvas().GetPixel(static_cast<int>(i), 1), cases[i].second) << i;
  }
}

TEST(GradientGdiObjects, EveryObjectIsReleased) {
  gui::Bitmap b(64, 48);
  // Taken after the bitmap exists, so its own objects are not part of the difference.
  const long before = gui::LiveGdiObjects();
  for (int round = 0; round < 20; ++round) {
    // Includes gs3D this time: a style that draws nothing must not leave objects behind either.
    for (int style = gsCornerTopLeft; style <= gs3D; ++style) {
      DrawGradient(b.GetCanvas(), {0, 0, 64, 48}, gui::clNavy, gui::clCream, TGradStyle(style),
                   round % 2 == 0);
    }
    DrawColorRings(b.GetCanvas(), {0, 0, 64, 48}, gui::clNavy, gui::clCream, 5, 6, psRoundRect, 0,
                   true);
  }
  GrayScaleBitmap(b);
  // The canvas keeps at most its own pen and brush between calls.
  EXPECT_LE(gui::LiveGdiObjects() - before, 2);
}

TEST(GradientGdiObjects, CanvasObjectsGoWithTheBitmap) {
  // Taken before the bitmap exists, so the count must return exactly to this value once the bitmap
  // and its canvas are gone.
  const long before = gui::LiveGdiObjects();
  {
    gui::Bitmap b(16, 16);
    for (int i = 0; i < 1000; ++i) {
      b.GetCanvas().Pen().SetColor(static_cast<Color>(i));
      b.GetCanvas().Brush().SetColor(static_cast<Color>(i * 3));
      b.GetCanvas().Rectangle({0, 0, 16, 16});
    }
  }
  EXPECT_EQ(gui::LiveGdiObjects(), before);
}
