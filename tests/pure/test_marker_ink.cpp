// Marker ink: coverage of round-ended segments against the exact area of the shape, measured
// here by fine point sampling, and composing onto an image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/marker_ink.h"
#include "core/shape_geometry.h"
#include "core/smooth_shapes.h"
#include "core/stroke_logic.h"

using gui::Point;
using gui::Rect;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Distance from (px, py) to the segment between the centres of pixels a and b.
double DistanceToSegment(double px, double py, Point a, Point b) {
  const double ax = a.x + 0.5, ay = a.y + 0.5, bx = b.x + 0.5, by = b.y + 0.5;
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The covered part of pixel (x, y), sampled on a 48 x 48 grid where the edge passes.
double SampledCoverage(int x, int y, Point a, Point b, double width) {
  const double r = width / 2;
  const double d = DistanceToSegment(x + 0.5, y + 0.5, a, b);
  if (d <= r - 0.75) return 1;
  if (d >= r + 0.75) return 0;
  constexpr int kGrid = 48;
  int inside = 0;
  for (int i = 0; i < kGrid; ++i) {
    for (int j = 0; j < kGrid; ++j) {
      if (DistanceToSegment(x + (j + 0.5) / kGrid, y + (i + 0.5) / kGrid, a, b) <= r) ++inside;
    }
  }
  return double(inside) / (kGrid * kGrid);
}

double CapsuleArea(Point a, Point b, double width) {
  const double r = width / 2;
  return 2 * r * std::hypot(double(b.x - a.x), double(b.y - a.y)) + kPi * r * r;
}

// A pixel's alpha, red, green and blue.
struct TArgb {
  int a, r, g, b;
};
TArgb Split(std::uint32_t p) {
  return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

// An image of its own, viewed as the layer's bitmap would be.
struct TImage {
  std::int32_t width, height;
  std::vector<std::uint32_t> pixels;
  TImage(std::int32_t w, std::int32_t h, std::uint32_t fill = 0)
      : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
  TPixelView View() { return {pixels.data(), width, height}; }
  std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

struct SegmentCase {
  const char* name;
  Point a, b;
  double width;
};

// Horizontal, vertical, 30 and 45 degrees, and a dot; widths from one pixel to the cap.
const SegmentCase kSegments[] = {
    {"horizontal_8", {40, 60}, {140, 60}, 8},   {"horizontal_1", {40, 60}, {140, 60}, 1},
    {"vertical_12", {100, 20}, {100, 150}, 12}, {"vertical_96", {100, 60}, {100, 100}, 96},
    {"deg30_8", {30, 120}, {117, 70}, 8},  // atan(50/87) is 29.9 degrees
    {"deg30_24", {30, 120}, {134, 60}, 24},     {"deg45_8", {40, 140}, {120, 60}, 8},
    {"deg45_96", {60, 130}, {120, 70}, 96},     {"deg45_1", {40, 140}, {120, 60}, 1},
    {"dot_8", {90, 90}, {90, 90}, 8},           {"dot_96", {90, 90}, {90, 90}, 96},
};

class SegmentCoverage : public testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentCoverage, MatchesTheExactShapeInTotalAndAtEveryPixel) {
  const SegmentCase& c = GetParam();
  TCoverageMask mask;
  mask.Resize(200, 200);
  const Rect box = mask.AddSegment(c.a, c.b, c.width);
  double sum = 0;
  int worst = 0;
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      const int v = mask.At(x, y);
      if (v) {
        EXPECT_TRUE(box.Contains({x, y}))
            << "covered outside the reported box at " << x << "," << y;
      }
      sum += v / 255.0;
      const double exact = SampledCoverage(x, y, c.a, c.b, c.width);
      worst = std::max(worst, int(std::lround(std::fabs(v - exact * 255))));
    }
  }
  const double area = CapsuleArea(c.a, c.b, c.width);
  EXPECT_NEAR(sum, area, area * 0.01);
  EXPECT_LE(worst, 24);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SegmentCoverage, testing::ValuesIn(kSegments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarkerCoverage, CapsAreRoundNotSquare) {
  TCoverageMask mask;
  mask.Resize(200, 200);
  mask.AddSegment({50, 100}, {150, 100}, 40);
  // Straight past the end by less than the radius: ink. At the corner of the square a flat
  // cap would have: none, since that corner lies 28 pixels from the end.
  EXPECT_EQ(mask.At(150 + 18, 100), 255);
  EXPECT_EQ(mask.At(150 + 19, 100 + 19), 0);
  EXPECT_EQ(mask.At(50 - 19, 100 - 19), 0);
  EXPECT_GT(mask.At(150 + 13, 100 + 13), 200);
}

TEST(MarkerCoverage, ClipsToTheImageAtEveryEdge) {
  TCoverageMask mask;
  mask.Resize(50, 40);
  const Rect box = mask.AddSegment({-30, -30}, {80, 70}, 96);
  EXPECT_EQ(box, (Rect{0, 0, 50, 40}));
  EXPECT_EQ(mask.At(0, 0), 255);
  EXPECT_EQ(mask.At(49, 39), 255);
  EXPECT_TRUE(IsEmptyBox(mask.AddSegment({-200, -200}, {-100, -150}, 96)));
  EXPECT_TRUE(IsEmptyBox(mask.AddSegment({2000000000, 5}, {2147483647, 5}, 96)));
}

// One mask from a fixed zig-zag, folded into a number. Both builds must fold the same number:
// the ink looks the same in the tests and on Windows.
TEST(MarkerCoverage, SameMaskInEveryBuild) {
  TCoverageMask mask;
  mask.Resize(160, 120);
  const Point path[] = {{10, 10}, {70, 95}, {81, 12}, {150, 60}, {20, 110}, {20, 110}};
  for (std::size_t i = 1; i < std::size(path); ++i) mask.AddSegment(path[i - 1], path[i], 13);
  std::uint64_t fold = 1469598103934665603ull;
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) fold = (fold ^ mask.At(x, y)) * 1099511628211ull;
  }
  EXPECT_EQ(fold, 0x4aca35b6dae9ab73ull) << std::hex << fold;
}

TEST(MarkerCompose, HalfRedOverOpaqueGreyIsTheBlend) {
  // What a person sees through 50 % red over grey 128: 192, 64, 64.
  const std::uint32_t grey = 0xFF808080;
  const TArgb p = Split(SourceOver(PremultipliedInk(gui::clRed, kMarkerOpacity), grey));
  EXPECT_EQ(p.a, 255);
  EXPECT_EQ(p.r, 192);
  EXPECT_EQ(p.g, 64);
  EXPECT_EQ(p.b, 64);
  EXPECT_EQ(SourceOver(0, grey), grey);
  EXPECT_EQ(SourceOver(0xFF112233, grey), 0xFF112233u);
}

struct InkCase {
  std::int32_t penWidth;
  std::uint8_t opacity;
  gui::Color color;
};

// Marker widths from the smallest pen to beyond the cap, at several opacities.
const InkCase kInks[] = {
    {1, 128, gui::clRed},    {2, 255, gui::clBlue}, {6, 64, gui::clLime},
    {9, 128, gui::clYellow}, {24, 1, gui::clWhite}, {100, 128, gui::clFuchsia},
    {1000, 200, 0x336699},
};

class InkTable : public testing::TestWithParam<InkCase> {};

TEST_P(InkTable, FullCoverageCarriesTheOpacityAndEdgesFadeOut) {
  const InkCase c = GetParam();
  const std::int32_t width = MarkerWidth(c.penWidth);
  TImage image(260, 140);
  TCoverageMask mask;
  mask.Resize(image.width, image.height);
  const Rect box = mask.AddSegment({60, 70}, {200, 70}, width);
  ComposeInk(image.pixels.data(), mask, box, c.color, c.opacity, image.View());

  const TArgb mid = Split(image.At(130, 70));
  EXPECT_EQ(mid.a, c.opacity);
  EXPECT_NEAR(mid.r, gui::RedOf(c.color) * c.opacity / 255.0, 0.5 + 1e-9);
  EXPECT_NEAR(mid.g, gui::GreenOf(c.color) * c.opacity / 255.0, 0.5 + 1e-9);
  EXPECT_NEAR(mid.b, gui::BlueOf(c.color) * c.opacity / 255.0, 0.5 + 1e-9);
  // Premultiplied: no channel above alpha. Across the edge alpha only falls.
  int last = 256;
  for (int y = 70; y < image.height; ++y) {
    const TArgb p = Split(image.At(130, y));
    EXPECT_LE(std::max({p.r, p.g, p.b}), p.a);
    EXPECT_LE(p.a, last) << "at y " << y;
    last = p.a;
  }
  EXPECT_EQ(last, 0);
  // The width drawn is the marker's: the edge lies half of it from the middle.
  const int half = width / 2;
  EXPECT_EQ(Split(image.At(130, 70 + half - 1)).a, c.opacity);
  EXPECT_EQ(Split(image.At(130, 70 + half + 1)).a, 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, InkTable, testing::ValuesIn(kInks));

TEST(MarkerStroke, CrossingItselfNeverDarkens) {
  TImage image(200, 200);
  TMarkerCanvas canvas;
  canvas.Attach(image.View());
  canvas.BeginStroke(gui::clNavy, 24);
  const Point loop[] = {{20, 100}, {180, 100}, {150, 40}, {100, 180}, {60, 20}, {20, 100}};
  for (std::size_t i = 1; i < std::size(loop); ++i) canvas.AddSegment(loop[i - 1], loop[i]);
  canvas.EndStroke();
  const std::uint32_t single = PremultipliedInk(gui::clNavy, kMarkerOpacity);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) ASSERT_LE(Split(image.At(x, y)).a, kMarkerOpacity);
  }
  // Where the path crosses itself and at its joins the ink is one layer thick.
  EXPECT_EQ(image.At(128, 100), single);
  EXPECT_EQ(image.At(80, 100), single);
  EXPECT_EQ(image.At(180, 100), single);
  EXPECT_EQ(image.At(20, 100), single);
}

TEST(MarkerStroke, SecondStrokeComposesOverTheFirst) {
  const std::uint32_t grey = 0xFF808080;
  TImage image(120, 120, grey);
  TMarkerCanvas canvas;
  canvas.Attach(image.View());
  canvas.BeginStroke(gui::clRed, 16);
  canvas.AddSegment({10, 60}, {110, 60});
  EXPECT_EQ(canvas.EndStroke(), (Rect{2, 52, 119, 69}));
  const std::uint32_t once = image.At(60, 60);
  canvas.BeginStroke(gui::clBlue, 16);
  canvas.AddSegment({60, 10}, {60, 110});
  canvas.EndStroke();
  const std::uint32_t blue = PremultipliedInk(gui::clBlue, kMarkerOpacity);
  EXPECT_EQ(image.At(60, 60), SourceOver(blue, once));
  EXPECT_EQ(image.At(60, 20), SourceOver(blue, grey));
  EXPECT_EQ(image.At(20, 60), once);
  EXPECT_EQ(image.At(5, 5), grey);
}

TEST(MarkerStroke, LinePreviewLeavesOnlyTheLastSegment) {
  TImage image(200, 200, 0x40102030);
  const std::vector<std::uint32_t> blank = image.pixels;
  TMarkerCanvas canvas;
  canvas.Attach(image.View());
  canvas.BeginStroke(gui::clGreen, 10);
  const Rect first = canvas.ReplaceSegment({20, 20}, {180, 20});
  const Rect second = canvas.ReplaceSegment({20, 20}, {20, 180});
  EXPECT_EQ(second, UniteBoxes(first, SegmentInkBox({20, 20}, {20, 180}, 10)));
  canvas.EndStroke();

  TImage alone(200, 200, 0x40102030);
  TMarkerCanvas once;
  once.Attach(alone.View());
  once.BeginStroke(gui::clGreen, 10);
  EXPECT_EQ(once.AddSegment({20, 20}, {20, 180}), SegmentInkBox({20, 20}, {20, 180}, 10));
  once.EndStroke();
  EXPECT_EQ(image.pixels, alone.pixels);
  EXPECT_NE(image.pixels, blank);
}

// A preview composes only the rows' spans the old and the new line cover: after slanted
// previews, some reaching past the image's edges, the image is the last line alone.
TEST(MarkerStroke, SlantedPreviewsLeaveOnlyTheLastLine) {
  const Point anchor{30, 40};
  const Point ends[] = {{180, 150}, {190, 20}, {-40, 170}, {100, 260}, {250, 60}, {60, 190}};
  TImage image(200, 200, 0x40102030);
  TMarkerCanvas canvas;
  canvas.Attach(image.View());
  canvas.BeginStroke(gui::clYellow, 17);
  for (const Point end : ends) canvas.ReplaceSegment(anchor, end);
  canvas.EndStroke();

  TImage alone(200, 200, 0x40102030);
  TMarkerCanvas once;
  once.Attach(alone.View());
  once.BeginStroke(gui::clYellow, 17);
  once.AddSegment(anchor, ends[std::size(ends) - 1]);
  once.EndStroke();
  EXPECT_EQ(image.pixels, alone.pixels);
}

// Shape previews, mixed with a line's as an arrow's key comes and goes, leave only the last
// shape; at full opacity its inside is the pen colour itself.
TEST(MarkerStroke, ShapePreviewsLeaveOnlyTheLastShapeOpaqueAtFullOpacity) {
  const auto ring = [](Rect box) {
    return [box](TCoverageMask& mask) { return AddEllipseOutline(mask, box, 6); };
  };
  TImage image(200, 200, 0x40102030);
  TMarkerCanvas canvas;
  canvas.Attach(image.View());
  canvas.BeginStroke(gui::clRed, 6, 255);
  canvas.ReplaceShape(ring({10, 10, 190, 190}));
  canvas.ReplaceSegment({30, 30}, {170, 100});
  canvas.ReplaceShape(ring({-20, 150, 90, 230}));
  canvas.ReplaceShape(ring({40, 40, 120, 100}));
  canvas.EndStroke();

  TImage alone(200, 200, 0x40102030);
  TMarkerCanvas once;
  once.Attach(alone.View());
  once.BeginStroke(gui::clRed, 6, 255);
  once.ReplaceShape(ring({40, 40, 120, 100}));
  once.EndStroke();
  EXPECT_EQ(image.pixels, alone.pixels);
  EXPECT_EQ(image.At(42, 70), PremultipliedInk(gui::clRed, 255));  // on the pen's band
}

TEST(MarkerStroke, CommittedEditsAreWhatTheNextStrokeDrawsOver) {
  TImage image(100, 100);
  TMarkerCanvas canvas;
  canvas.Attach(image.View());
  canvas.BeginStroke(gui::clRed, 20);
  canvas.AddSegment({10, 50}, {90, 50});
  canvas.EndStroke();
  // Cut a hole as the eraser would, then draw across it.
  for (int y = 40; y < 60; ++y) {
    for (int x = 40; x < 60; ++x) image.pixels[y * 100 + x] = 0;
  }
  canvas.Commit({40, 40, 60, 60});
  canvas.BeginStroke(gui::clBlue, 20);
  canvas.AddSegment({50, 10}, {50, 90});
  canvas.EndStroke();
  EXPECT_EQ(image.At(50, 50), PremultipliedInk(gui::clBlue, kMarkerOpacity));
  const std::uint32_t red = PremultipliedInk(gui::clRed, kMarkerOpacity);
  EXPECT_EQ(image.At(50, 30), PremultipliedInk(gui::clBlue, kMarkerOpacity));
  EXPECT_EQ(image.At(20, 50), red);
  EXPECT_EQ(image.At(65, 50), red);
}

}  // namespace
