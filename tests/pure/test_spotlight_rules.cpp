// The spotlight's radius rules, its soft edge, the rim's pixels and the dim's rectangles.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/spotlight_rules.h"

using gui::Point;
using gui::Rect;

namespace {

// Black at alpha 0x80, the value expected of a fully dimmed pixel. The colour bits are zero
// because black premultiplied by its alpha stays zero.
constexpr std::uint32_t kDim = 0x80000000u;

std::uint8_t AlphaOf(std::uint32_t px) {
  return static_cast<std::uint8_t>(px >> 24);
}

// A pixel buffer prefilled with 0x12345678, a value the fill is not expected to produce, so a
// pixel it never wrote can be told from one written as clear. The view points into `bits`, so it
// is valid only while the image lives.
struct Image {
  Image(int w, int h) : width(w), height(h), bits(static_cast<std::size_t>(w) * h, 0x12345678u) {}
  TPixelView View() { return {bits.data(), width, height}; }
  std::uint32_t At(int x, int y) const { return bits[static_cast<std::size_t>(y) * width + x]; }
  int width, height;
  std::vector<std::uint32_t> bits;
};

}  // namespace

TEST(SpotlightRadius, DefaultIsATenthOfTheWidthRounded) {
  EXPECT_EQ(DefaultSpotlightRadius(1920), 192);
  EXPECT_EQ(DefaultSpotlightRadius(1366), 137);  // 136.6
  EXPECT_EQ(DefaultSpotlightRadius(3840), 384);
  EXPECT_EQ(DefaultSpotlightRadius(300), kSpotlightMinRadius);
  EXPECT_EQ(DefaultSpotlightRadius(0), kSpotlightMinRadius);
}

// A stored 0 or a negative value gives the default for the width; any other value is limited to 40
// up to half the height. The default is limited too: a width of 3840 gives 384, but a height of
// 300 allows 150. At a height of 60 the half is 30, and the minimum of 40 wins. The limit ignores
// the width, so 900 stands on a 1080 by 1920 monitor.
TEST(SpotlightRadius, StoredValuesAreClampedAndNothingGivesTheDefault) {
  struct Case {
    std::int64_t stored;
    int width, height, expected;
  } cases[] = {
      {0, 1920, 1080, 192},         {-5, 1920, 1080, 192},
      {150, 1920, 1080, 150},       {10, 1920, 1080, 40},
      {541, 1920, 1080, 540},       {INT64_MAX, 1920, 1080, 540},
      {INT64_MIN, 1920, 1080, 192}, {0, 1080, 1920, 108},
      {0, 3840, 300, 150},          {0, 3840, 60, 40},
      {900, 1080, 1920, 900},       {100, 0, 0, 40},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClampSpotlightRadius(c.stored, c.width, c.height), c.expected)
        << c.stored << " on " << c.width << "x" << c.height;
}

// Each notch multiplies by 1.1 upwards or 0.9 downwards, so up and down are not inverses: 100 goes
// to 110, while 110 would go back to 99. The result is then held in range, as with 500, which
// would be 550 but stops at 540.
TEST(SpotlightRadius, WheelNotchesCompoundTenPercentAndStayInRange) {
  struct Case {
    int radius, steps, height, expected;
  } cases[] = {
      {100, 1, 1080, 110},      {100, 2, 1080, 121},       {100, -1, 1080, 90},
      {100, -2, 1080, 81},      {100, 0, 1080, 100},       {192, 1, 1080, 211},
      {41, -1, 1080, 40},       {40, -1, 1080, 40},        {500, 1, 1080, 540},
      {540, 1, 1080, 540},      {540, -1, 1080, 486},      {100, 1000, 1080, 540},
      {100, INT_MIN, 1080, 40}, {100, INT_MAX, 1080, 540}, {5, 1, 1080, 44},
      {9000, -1, 1080, 486},  // a nonsense radius is clamped first
      {100, 1, 60, 40},       // a monitor too low for more than the smallest radius
  };
  for (const Case& c : cases)
    EXPECT_EQ(StepSpotlightRadius(c.radius, c.steps, c.height), c.expected)
        << c.radius << " by " << c.steps << " at height " << c.height;
}

TEST(SpotlightRadius, EveryNotchMovesAtLeastOnePixel) {
  // Ten percent of a small radius can round away; a notch still changes it.
  const int lo = kSpotlightMinRadius;
  EXPECT_GT(StepSpotlightRadius(lo, 1, 1080), lo);
  // The ends are left out of the loop because the range stops movement there: 40 cannot shrink
  // and, at a height of 1080, 540 cannot grow.
  for (int r = lo + 1; r < 540; ++r) {
    ASSERT_GT(StepSpotlightRadius(r, 1, 1080), r) << r;
    ASSERT_LT(StepSpotlightRadius(r, -1, 1080), r) << r;
  }
}

TEST(SpotlightEdge, RampRunsFromClearInsideTheSoftEdgeToHalfBlackAtTheRadius) {
  for (int r : {40, 64, 192, 540}) {
    // The soft edge is an eighth of the radius but at least 8 pixels: 40 and 64 both give 8, 192
    // gives 24 and 540 gives 67.
    const int soft = SpotlightSoftEdge(r);
    EXPECT_EQ(soft, r / 8 > 8 ? r / 8 : 8);
    EXPECT_EQ(SpotlightDimAlpha(0, r), 0);
    EXPECT_EQ(SpotlightDimAlpha(r - soft, r), 0);
    EXPECT_EQ(SpotlightDimAlpha(r, r), kSpotlightDimAlpha);
    EXPECT_EQ(SpotlightDimAlpha(r + 1000.0, r), kSpotlightDimAlpha);
    int last = 0;
    // Quarter pixels are exact in binary, so the steps add up without error and the last one lands
    // on the radius itself.
    for (double d = r - soft; d <= r; d += 0.25) {
      const int a = SpotlightDimAlpha(d, r);
      ASSERT_GE(a, last) << r << " at " << d;
      last = a;
    }
    // Smooth: no jump of more than a few levels between neighbouring pixels.
    for (int d = r - soft; d < r; ++d)
      EXPECT_LE(SpotlightDimAlpha(d + 1, r) - SpotlightDimAlpha(d, r), 24) << r << " at " << d;
    // Halfway through the soft edge the alpha is half of the full 128. A straight ramp over 8
    // pixels would climb 16 per pixel, so the limit of 24 above leaves room for a curve that is
    // steeper in the middle.
    const int mid = SpotlightDimAlpha(r - soft / 2.0, r);
    EXPECT_NEAR(mid, 64, 1);
  }
}

TEST(SpotlightRim, DimmedFillIsClearInTheCentreHalfBlackBeyondAndSymmetric) {
  const int r = 40;
  Image img(121, 121);
  const Point c{60, 60};
  FillSpotlight(img.View(), {0, 0, 121, 121}, c, r, TSpotlightOutside::Dimmed);
  EXPECT_EQ(img.At(60, 60), 0u);
  // 60 + 40 - 8 = 92, the last pixel on this row at which the ramp must still be fully clear.
  EXPECT_EQ(img.At(60 + r - SpotlightSoftEdge(r), 60), 0u);
  for (int y = 0; y < 121; ++y) {
    for (int x = 0; x < 121; ++x) {
      const std::uint32_t px = img.At(x, y);
      ASSERT_EQ(px & 0x00FFFFFFu, 0u) << x << "," << y;  // black, premultiplied
      const int dx = x - c.x, dy = y - c.y;
      // Squared integers decide exactly which pixels are at or beyond the radius; 40 pixels
      // straight to the right, 1600 against 1600, already counts as full dim.
      if (dx * dx + dy * dy >= r * r) {
        ASSERT_EQ(px, kDim) << x << "," << y;
      }
      // All eight mirror images alike.
      ASSERT_EQ(px, img.At(c.x - dx, y));
      ASSERT_EQ(px, img.At(x, c.y - dy));
      // Swapping the offsets mirrors across the diagonal. With the two flips above, checked at
      // every pixel, this yields all eight images. It stays inside the buffer only because the
      // image is square with its centre in the middle.
      ASSERT_EQ(px, img.At(c.x + dy, c.y + dx));
    }
  }
  // Monotonic outwards along the axes and the diagonal.
  for (auto [sx, sy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
    int last = 0;
    for (int i = 0; c.x + i * sx < 121 && c.y + i * sy < 121; ++i) {
      const int a = AlphaOf(img.At(c.x + i * sx, c.y + i * sy));
      ASSERT_GE(a, last) << i;
      last = a;
    }
    // Each walk ends at the image's border, at least 60 pixels from the centre and so well past
    // the radius of 40.
    EXPECT_EQ(last, kSpotlightDimAlpha);
  }
}

TEST(SpotlightRim, ClearOutsideLeavesOnlyTheRampAndFillsOnlyTheBoxInTheView) {
  const int r = 50;
  Image img(80, 60);
  // The circle round a corner pixel: most of its box lies outside the view.
  const Point c{5, 55};
  const Rect box = SpotlightBox(c, r);
  // The box reaches the radius either way plus the centre pixel, with right and bottom exclusive:
  // 5 - 50 = -45 and 5 + 50 + 1 = 56. Its left and bottom parts lie outside the 80 by 60 view, so
  // the fill has to clip.
  EXPECT_EQ(box, (Rect{-45, 5, 56, 106}));
  FillSpotlight(img.View(), box, c, r, TSpotlightOutside::Clear);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const int dx = x - c.x, dy = y - c.y;
      if (!box.Contains({x, y})) {
        ASSERT_EQ(img.At(x, y), 0x12345678u) << x << "," << y;  // untouched
      } else if (dx * dx + dy * dy >= r * r) {
        // The box's corners outside the circle are written as fully transparent, not skipped: the
        // old value must be gone.
        ASSERT_EQ(img.At(x, y), 0u) << x << "," << y;
      } else {
        const double d = std::sqrt(double(dx * dx + dy * dy));
        ASSERT_EQ(img.At(x, y), std::uint32_t{SpotlightDimAlpha(d, r)} << 24) << x << "," << y;
      }
    }
  }
}

namespace {

// Every pixel of the area: covered by exactly one rectangle, or in the hole, never both.
void ExpectRectsTileAllButTheHole(int w, int h, Point c, int r, bool hole) {
  // Failed assertions in this helper return from the helper alone, so the calling loop goes on to
  // its next case.
  const std::vector<Rect> rects = SpotlightDimRects(w, h, c, r);
  std::vector<int> cover(static_cast<std::size_t>(w) * h, 0);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Rect& q = rects[i];
    // This must come before the counting below, which indexes `cover` without checks of its own.
    ASSERT_TRUE(q.Left >= 0 && q.Top >= 0 && q.Right <= w && q.Bottom <= h && q.Width() > 0 &&
                q.Height() > 0)
        << i;
    if (i > 0) {
      // Bands: top to bottom, and within a band left to right.
      const Rect& p = rects[i - 1];
      // Neighbours in a band must leave a gap, since only the hole may part them; two that touch
      // would fail here.
      ASSERT_TRUE((p.Top == q.Top && p.Bottom == q.Bottom && p.Right < q.Left) || p.Bottom <= q.Top)
          << i;
    }
    // Counting instead of marking makes an overlap show up as 2.
    for (int y = q.Top; y < q.Bottom; ++y)
      for (int x = q.Left; x < q.Right; ++x) ++cover[static_cast<std::size_t>(y) * w + x];
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(cover[static_cast<std::size_t>(y) * w + x],
                hole && InSpotlightHole(x - c.x, y - c.y, r) ? 0 : 1)
          << x << "," << y;
}

}  // namespace

// `hole` is false when the centre lies outside the area. Everything must then be dimmed, even
// where the circle would reach in, as from (-1, 100) with radius 40. In the area 100 wide, the
// radius of 80 leaves the middle rows without any rectangle.
TEST(SpotlightDim, RectanglesCoverTheAreaButTheHole) {
  struct Case {
    int w, h;
    Point c;
    int r;
    bool hole;
  } cases[] = {
      {300, 200, {150, 100}, 40, true},   // in the middle
      {300, 200, {0, 0}, 40, true},       // round a corner
      {300, 200, {299, 120}, 60, true},   // at the right edge
      {100, 300, {50, 150}, 80, true},    // wider than the area
      {300, 200, {-1, 100}, 40, false},   // outside: all dimmed
      {300, 200, {150, 200}, 40, false},  // just below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " at " << c.c.x << "," << c.c.y);
    ExpectRectsTileAllButTheHole(c.w, c.h, c.c, c.r, c.hole);
  }
  EXPECT_EQ(SpotlightDimRects(300, 200, {-1, 100}, 40), (std::vector<Rect>{{0, 0, 300, 200}}));
  EXPECT_TRUE(SpotlightDimRects(0, 200, {0, 0}, 40).empty());
}

TEST(SpotlightDim, TheRegionNeverCoversThePartOfTheRimLighterThanTheDim) {
  // Where the region dims, the one-layer fill is the full dim too: no light ring at the edge.
  const int r = 45;
  const Point c{70, 60};
  Image img(140, 120);
  FillSpotlight(img.View(), {0, 0, 140, 120}, c, r, TSpotlightOutside::Dimmed);
  const std::vector<Rect> rects = SpotlightDimRects(140, 120, c, r);
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 140; ++x) {
      bool dimmed = false;
      for (const Rect& q : rects) dimmed = dimmed || q.Contains({x, y});
      // The check runs one way only: a pixel in no rectangle may have any alpha.
      if (dimmed) {
        ASSERT_EQ(img.At(x, y), kDim) << x << "," << y;
      }
    }
  }
}
