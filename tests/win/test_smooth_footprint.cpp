// Smooth shapes against the platform's aliased drawing of the same call, made as the stroke
// engine makes it (an inside-frame, mitred, round-capped pen of the drawable width; the point
// filled; the arrow's head a polygon with a one-pixel outline): each pixel the platform sets has
// smooth coverage within a pixel of it, and the smooth coverage reaches no further than a pixel
// beyond what the platform sets.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/marker_ink.h"
#include "core/shape_geometry.h"
#include "core/smooth_shapes.h"
#include "core/stroke_logic.h"
#include "gui/bitmap.h"

using gui::Point;
using gui::Rect;

namespace {

constexpr int kSize = 200;

enum class Kind { Rectangle, Ellipse, Point, Arrow };

struct FootprintCase {
  const char* name;
  Kind kind;
  Rect box;   // rectangles and ellipses; a point's press and an arrow's start in Left, Top
  Point end;  // an arrow's end
  int pen;
  bool filled;
};

void PrintTo(const FootprintCase& c, std::ostream* os) {
  *os << c.name;
}

// Pens 1, 2, 6 and 20 on shapes from a few pixels to most of the image, round and long and
// upright, outlined and filled; points and arrow heads of those pens. A pen is at most half the
// shape it outlines: wider, the platform strokes the frame's path turned inside out and draws
// past the box, where the smooth shape fills it.
const FootprintCase kCases[] = {
    {"rect_small_pen1", Kind::Rectangle, {20, 20, 32, 29}, {}, 1, false},
    {"rect_small_pen2", Kind::Rectangle, {20, 20, 33, 30}, {}, 2, false},
    {"rect_pen1", Kind::Rectangle, {20, 30, 70, 66}, {}, 1, false},
    {"rect_pen2", Kind::Rectangle, {20, 30, 71, 67}, {}, 2, false},
    {"rect_pen6", Kind::Rectangle, {20, 30, 70, 66}, {}, 6, false},
    {"rect_pen6_filled", Kind::Rectangle, {20, 30, 70, 66}, {}, 6, true},
    {"rect_pen20", Kind::Rectangle, {30, 20, 170, 110}, {}, 20, false},
    {"rect_pen20_filled", Kind::Rectangle, {30, 20, 171, 111}, {}, 20, true},
    {"ellipse_small_pen1", Kind::Ellipse, {20, 20, 32, 29}, {}, 1, false},
    {"ellipse_small_pen2", Kind::Ellipse, {20, 20, 33, 30}, {}, 2, false},
    {"ellipse_pen1", Kind::Ellipse, {20, 30, 120, 96}, {}, 1, false},
    {"ellipse_pen1_filled", Kind::Ellipse, {20, 30, 121, 97}, {}, 1, true},
    {"ellipse_pen2", Kind::Ellipse, {20, 30, 121, 97}, {}, 2, false},
    {"ellipse_pen6", Kind::Ellipse, {20, 30, 120, 96}, {}, 6, false},
    {"ellipse_pen6_filled", Kind::Ellipse, {20, 30, 120, 96}, {}, 6, true},
    {"circle_pen20", Kind::Ellipse, {30, 30, 170, 170}, {}, 20, false},
    {"circle_pen20_filled", Kind::Ellipse, {30, 30, 171, 171}, {}, 20, true},
    {"long_pen6", Kind::Ellipse, {10, 80, 190, 110}, {}, 6, false},
    {"long_pen20", Kind::Ellipse, {10, 70, 190, 130}, {}, 20, false},
    {"long_pen20_filled", Kind::Ellipse, {10, 70, 190, 130}, {}, 20, true},
    {"upright_pen20", Kind::Ellipse, {70, 10, 122, 190}, {}, 20, false},
    {"point_pen1", Kind::Point, {100, 100, 0, 0}, {}, 1, true},
    {"point_pen2", Kind::Point, {100, 100, 0, 0}, {}, 2, true},
    {"point_pen6", Kind::Point, {100, 100, 0, 0}, {}, 6, true},
    {"point_pen20", Kind::Point, {100, 100, 0, 0}, {}, 20, true},
    {"arrow_pen1", Kind::Arrow, {20, 150, 0, 0}, {150, 60}, 1, true},
    {"arrow_pen6", Kind::Arrow, {20, 20, 0, 0}, {180, 140}, 6, true},
    {"arrow_pen20_up", Kind::Arrow, {100, 190, 0, 0}, {100, 10}, 20, true},
    {"arrow_pen20_left", Kind::Arrow, {190, 97, 0, 0}, {10, 113}, 20, true},
};

// The platform's drawing: which pixels it sets.
std::vector<bool> Aliased(const FootprintCase& c) {
  gui::Bitmap image(kSize, kSize);  // black
  gui::Canvas& canvas = image.GetCanvas();
  canvas.Pen().SetColor(gui::clWhite);
  canvas.Pen().SetWidth(DrawablePenWidth(c.pen));
  canvas.Pen().SetStyle(gui::PenStyle::InsideFrame);
  canvas.Pen().SetMiterJoin(true);
  canvas.Pen().SetRoundCap(true);
  if (c.filled) {
    canvas.Brush().SetColor(gui::clWhite);
  } else {
    canvas.Brush().SetStyle(gui::BrushStyle::Clear);
  }
  const Point start{c.box.Left, c.box.Top};
  switch (c.kind) {
    case Kind::Rectangle:
      canvas.Rectangle(c.box);
      break;
    case Kind::Ellipse:
      canvas.Ellipse(c.box);
      break;
    case Kind::Point:
      canvas.Ellipse(PointBox(start, DrawablePenWidth(c.pen)));
      break;
    case Kind::Arrow: {
      const TArrowShape arrow = ArrowShape(start, c.end, DrawablePenWidth(c.pen));
      canvas.Pen().SetWidth(1);
      canvas.Pen().SetStyle(gui::PenStyle::Solid);
      canvas.Polygon(arrow.head.data(), static_cast<int>(arrow.head.size()));
      break;
    }
  }
  GdiFlush();
  std::vector<bool> set(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) set[y * kSize + x] = image.Pixel(x, y) != gui::clBlack;
  }
  return set;
}

// The smooth drawing: which pixels it covers at all.
std::vector<bool> Smooth(const FootprintCase& c) {
  TCoverageMask mask;
  mask.Resize(kSize, kSize);
  const int pen = DrawablePenWidth(c.pen);
  const Point start{c.box.Left, c.box.Top};
  switch (c.kind) {
    case Kind::Rectangle:
      AddRectangleOutline(mask, c.box, pen);
      if (c.filled) AddFilledRectangle(mask, c.box);
      break;
    case Kind::Ellipse:
      AddEllipseOutline(mask, c.box, pen);
      if (c.filled) AddFilledEllipse(mask, c.box, pen);
      break;
    case Kind::Point:
      AddFilledEllipse(mask, PointBox(start, pen), pen);
      break;
    case Kind::Arrow: {
      const TArrowShape arrow = ArrowShape(start, c.end, pen);
      AddFilledPolygon(mask, arrow.head.data(), arrow.head.size());
      break;
    }
  }
  std::vector<bool> covered(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) covered[y * kSize + x] = mask.At(x, y) > 0;
  }
  return covered;
}

// Whether any pixel within one of (x, y), itself included, is on.
bool Near(const std::vector<bool>& on, int x, int y) {
  for (int j = y - 1; j <= y + 1; ++j) {
    for (int i = x - 1; i <= x + 1; ++i) {
      if (i >= 0 && j >= 0 && i < kSize && j < kSize && on[j * kSize + i]) return true;
    }
  }
  return false;
}

// The pixels of `on` with nothing of `other` within a pixel, listed for the message.
std::string Strays(const std::vector<bool>& on, const std::vector<bool>& other, int* count) {
  std::string list;
  *count = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (!on[y * kSize + x] || Near(other, x, y)) continue;
      if (++*count <= 8) list += " " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  return list;
}

class SmoothFootprint : public testing::TestWithParam<FootprintCase> {};

TEST_P(SmoothFootprint, LiesWithinAPixelOfTheAliasedDrawing) {
  const std::vector<bool> aliased = Aliased(GetParam());
  const std::vector<bool> smooth = Smooth(GetParam());
  int set = 0;
  for (const bool on : aliased) set += on;
  ASSERT_GT(set, 0) << "the platform drew nothing";
  int missed = 0, beyond = 0;
  const std::string missedAt = Strays(aliased, smooth, &missed);
  const std::string beyondAt = Strays(smooth, aliased, &beyond);
  EXPECT_EQ(missed, 0) << "drawn by the platform, nothing smooth near:" << missedAt;
  EXPECT_EQ(beyond, 0) << "smooth, more than a pixel from the platform's drawing:" << beyondAt;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SmoothFootprint, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
