// Smooth ink for the pen's shapes: coverage against the exact shapes, measured here by fine
// point sampling of the pixels an edge passes, the boxes and row spans reported, clipping at the
// mask's edges, and inputs at the edges of sense.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/marker_ink.h"
#include "core/shape_geometry.h"
#include "core/smooth_shapes.h"
#include "core/stroke_logic.h"

using gui::Point;
using gui::Rect;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Distance from (px, py) to the curve x^2/a^2 + y^2/b^2 = 1 around the origin, from inside or
// outside, found the long way: the nearest point's Lagrange multiplier by bisection. A half
// axis of 0 makes the curve a segment.
double DistanceToEllipse(double px, double py, double a, double b) {
  px = std::fabs(px);
  py = std::fabs(py);
  if (a < b) {
    std::swap(a, b);
    std::swap(px, py);
  }
  if (b == 0) return std::hypot(std::max(px - a, 0.0), py);
  if (py > 0) {
    if (px == 0) return std::fabs(py - b);
    const double z0 = px / a, z1 = py / b, r0 = (a / b) * (a / b);
    const double g = z0 * z0 + z1 * z1 - 1;
    if (g == 0) return 0;
    // G(s) falls from above 0 to below 0 over [lo, hi].
    double lo = z1 - 1, hi = g < 0 ? 0 : std::hypot(r0 * z0, z1) - 1;
    double s = lo;
    for (int i = 0; i < 200; ++i) {
      s = lo + (hi - lo) / 2;
      if (s <= lo || s >= hi) break;
      const double u = r0 * z0 / (s + r0), v = z1 / (s + 1);
      if (u * u + v * v - 1 > 0) {
        lo = s;
      } else {
        hi = s;
      }
    }
    return std::hypot(r0 * px / (s + r0) - px, py / (s + 1) - py);
  }
  const double numer = a * px, denom = a * a - b * b;
  if (numer < denom) {
    const double x = numer / denom;
    return std::hypot(a * x - px, b * std::sqrt(1 - x * x));
  }
  return std::fabs(px - a);
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0;
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// An exact shape for sampling: whether a point lies inside, and a lower bound on its distance
// to the shape's edge (so a pixel whose centre is further than its half diagonal from the edge is
// all in or all out, and needs no sampling).
struct TExact {
  std::function<bool(double, double)> inside;
  std::function<double(double, double)> margin;
};

// Ellipse(box) with an inside-frame pen, as the program draws it: the path inscribed in the box
// shrunk by half a pen, the pen reaching half a pen either side of it.
TExact ExactEllipse(Rect box, int penWidth, bool filled) {
  const double w = box.Right - box.Left, h = box.Bottom - box.Top;
  const double d = std::min({std::max(penWidth, 1) / 2.0, w / 2, h / 2});
  const double cx = (box.Left + box.Right) / 2.0, cy = (box.Top + box.Bottom) / 2.0;
  const double a = w / 2 - d, b = h / 2 - d;
  // Distance to the path, or for a filled shape to the path's inside.
  auto reach = [=](double x, double y) {
    const double dist = DistanceToEllipse(x - cx, y - cy, a, b);
    if (!filled || a == 0 || b == 0) return dist;
    const double u = (x - cx) / a, v = (y - cy) / b;
    return u * u + v * v <= 1 ? 0.0 : dist;
  };
  return {[=](double x, double y) { return reach(x, y) <= d; },
          [=](double x, double y) { return std::fabs(reach(x, y) - d); }};
}

TExact ExactPolygon(std::vector<Point> points) {
  auto inside = [=](double x, double y) {
    int winding = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double ax = points[i].x + 0.5, ay = points[i].y + 0.5;
      const Point q = points[(i + 1) % points.size()];
      const double bx = q.x + 0.5, by = q.y + 0.5;
      if (ay <= y && by > y && (bx - ax) * (y - ay) - (x - ax) * (by - ay) > 0) ++winding;
      if (by <= y && ay > y && (bx - ax) * (y - ay) - (x - ax) * (by - ay) < 0) --winding;
    }
    return winding != 0;
  };
  auto margin = [=](double x, double y) {
    double m = 1e300;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point p = points[i], q = points[(i + 1) % points.size()];
      m = std::min(m, DistanceToSegment(x, y, p.x + 0.5, p.y + 0.5, q.x + 0.5, q.y + 0.5));
    }
    return m;
  };
  return {inside, margin};
}

// Rectangle(box) with the pen: the box less the box shrunk by the pen, or the whole box.
TExact ExactRectangle(Rect box, int penWidth, bool filled) {
  const double p = std::max(penWidth, 1);
  auto within = [](double x, double y, double l, double t, double r, double b) {
    return x >= l && x < r && y >= t && y < b;
  };
  auto inside = [=](double x, double y) {
    if (!within(x, y, box.Left, box.Top, box.Right, box.Bottom)) return false;
    return filled || !within(x, y, box.Left + p, box.Top + p, box.Right - p, box.Bottom - p);
  };
  // Every edge lies on pixel edges: each pixel is all in or all out.
  return {inside, [](double, double) { return 1.0; }};
}

// The covered part of the square at (x, y) `size` wide, as sampling it at the centres of a grid
// 64 to the pixel gives: squares that no edge passes are counted whole, the others split in four.
double Sampled(const TExact& shape, double x, double y, double size) {
  const double cx = x + size / 2, cy = y + size / 2;
  // The square's corners lie within its half diagonal of the centre.
  if (size <= 1.0 / 64 || shape.margin(cx, cy) > size * 0.71) return shape.inside(cx, cy) ? 1 : 0;
  const double h = size / 2;
  return (Sampled(shape, x, y, h) + Sampled(shape, x + h, y, h) + Sampled(shape, x, y + h, h) +
          Sampled(shape, x + h, y + h, h)) /
         4;
}

// The covered part of pixel (x, y); whether no edge passes it is said in `whole`.
double SampledCoverage(const TExact& shape, int x, int y, bool* whole) {
  *whole = shape.margin(x + 0.5, y + 0.5) > 0.71;
  return Sampled(shape, x, y, 1);
}

enum class Kind { RectOutline, RectFilled, EllipseOutline, EllipseFilled, Polygon };

struct ShapeCase {
  const char* name;
  Kind kind;
  Rect box;                   // rectangles and ellipses
  int pen;                    // their pen
  std::vector<Point> points;  // polygons
  double area;                // known in closed form, or 0: the sampled area counts
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

Rect Add(TCoverageMask& mask, const ShapeCase& c, std::vector<TRowSpan>* rows) {
  switch (c.kind) {
    case Kind::RectOutline:
      return AddRectangleOutline(mask, c.box, c.pen, rows);
    case Kind::RectFilled:
      return AddFilledRectangle(mask, c.box, rows);
    case Kind::EllipseOutline:
      return AddEllipseOutline(mask, c.box, c.pen, rows);
    case Kind::EllipseFilled:
      return AddFilledEllipse(mask, c.box, c.pen, rows);
    case Kind::Polygon:
      return AddFilledPolygon(mask, c.points.data(), c.points.size(), rows);
  }
  return {};
}

TExact ExactOf(const ShapeCase& c) {
  switch (c.kind) {
    case Kind::RectOutline:
    case Kind::RectFilled:
      return ExactRectangle(c.box, c.pen, c.kind == Kind::RectFilled);
    case Kind::EllipseOutline:
    case Kind::EllipseFilled:
      return ExactEllipse(c.box, c.pen, c.kind == Kind::EllipseFilled);
    case Kind::Polygon:
      return ExactPolygon(c.points);
  }
  return {};
}

double Ring(double r, double d) {
  return kPi * ((r + d) * (r + d) - (r - d) * (r - d));
}

const std::vector<Point> kArrowHead = [] {
  const TArrowShape arrow = ArrowShape({12, 100}, {110, 30}, 6);
  return std::vector<Point>(arrow.head.begin(), arrow.head.end());
}();

// Thin and wide pens, odd and even sizes, long thin ellipses where a wide pen's inner edge turns
// back on itself (lengthwise and upright), pens wider than the shape, a point, an arrow's head,
// and a star whose middle only the nonzero rule fills.
const ShapeCase kShapes[] = {
    {"circle_pen1", Kind::EllipseOutline, {20, 20, 100, 100}, 1, {}, Ring(39.5, 0.5)},
    {"circle_pen2_odd", Kind::EllipseOutline, {21, 21, 100, 100}, 2, {}, Ring(38.5, 1)},
    {"circle_pen20", Kind::EllipseOutline, {10, 10, 110, 110}, 20, {}, Ring(40, 10)},
    {"ellipse_pen6", Kind::EllipseOutline, {8, 30, 120, 95}, 6, {}, 0},
    // Half axes of the path 50 x 12, its curvature radius at the ends 2.9: far less than the
    // pen's reach of 10, so the hole is a sliver with pointed ends, not an ellipse.
    {"long_thin_pen20", Kind::EllipseOutline, {4, 40, 124, 84}, 20, {}, 0},
    {"upright_thin_pen20", Kind::EllipseOutline, {42, 4, 86, 124}, 20, {}, 0},
    {"thin_pen20_no_hole", Kind::EllipseOutline, {4, 40, 124, 72}, 20, {}, 0},
    {"long_thin_pen6", Kind::EllipseOutline, {4, 50, 124, 66}, 6, {}, 0},
    {"small_pen1", Kind::EllipseOutline, {60, 60, 67, 64}, 1, {}, 0},
    {"pen_wider_than_ellipse", Kind::EllipseOutline, {10, 40, 110, 64}, 40, {}, 0},
    {"filled_ellipse_pen6", Kind::EllipseFilled, {8, 30, 120, 95}, 6, {}, 0},
    {"filled_long_thin_pen20", Kind::EllipseFilled, {4, 40, 124, 72}, 20, {}, 0},
    {"point_pen6", Kind::EllipseFilled, PointBox({64, 64}, 6), 6, {}, kPi * 12 * 12},
    {"point_pen1", Kind::EllipseFilled, PointBox({64, 64}, 1), 1, {}, kPi * 2 * 2},
    {"rect_pen1", Kind::RectOutline, {10, 20, 110, 90}, 1, {}, 100 * 70 - 98 * 68},
    {"rect_pen2", Kind::RectOutline, {10, 20, 111, 91}, 2, {}, 101 * 71 - 97 * 67},
    {"rect_pen7", Kind::RectOutline, {10, 20, 110, 90}, 7, {}, 100 * 70 - 86 * 56},
    {"rect_pen_wider", Kind::RectOutline, {10, 20, 110, 40}, 12, {}, 100 * 20},
    {"rect_filled", Kind::RectFilled, {10, 20, 110, 90}, 1, {}, 100 * 70},
    {"arrow_head", Kind::Polygon, {}, 0, kArrowHead, 0},
    {"triangle", Kind::Polygon, {}, 0, {{10, 10}, {117, 40}, {30, 118}}, 0},
    {"star", Kind::Polygon, {}, 0, {{64, 5}, {100, 118}, {6, 46}, {122, 46}, {28, 118}}, 0},
};

class ShapeCoverage : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeCoverage, MatchesTheExactShapeInTotalAndAtEveryPixel) {
  const ShapeCase& c = GetParam();
  TCoverageMask mask;
  mask.Resize(128, 128);
  std::vector<TRowSpan> rows;
  const Rect box = Add(mask, c, &rows);
  ASSERT_EQ(rows.size(), std::size_t(box.Height()));
  const TExact exact = ExactOf(c);
  double sum = 0, sampled = 0;
  int worst = 0, partial = 0;
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      const int v = mask.At(x, y);
      if (v) {
        ASSERT_TRUE(box.Contains({x, y})) << "covered outside the box at " << x << "," << y;
        const TRowSpan span = rows[std::size_t(y - box.Top)];
        ASSERT_TRUE(x >= span.left && x < span.right)
            << "covered outside its row's span at " << x << "," << y;
      }
      if (v > 0 && v < 255) ++partial;
      bool whole = false;
      const double cover = SampledCoverage(exact, x, y, &whole);
      if (whole) {
        ASSERT_EQ(v, cover > 0 ? 255 : 0) << "at " << x << "," << y;
      } else {
        worst = std::max(worst, int(std::lround(std::fabs(v - cover * 255))));
      }
      sum += v / 255.0;
      sampled += cover;
    }
  }
  const double area = c.area > 0 ? c.area : sampled;
  EXPECT_NEAR(sampled, area, area * 0.002) << "the sampling itself is off";
  EXPECT_NEAR(sum, area, area * 0.01);
  EXPECT_LE(worst, 24);
  // Curved and slanted edges are smooth; a rectangle's lie on pixel edges.
  const bool pixelEdges = c.kind == Kind::RectOutline || c.kind == Kind::RectFilled;
  if (pixelEdges) {
    EXPECT_EQ(partial, 0);
  } else {
    EXPECT_GT(partial, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeCoverage, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmoothShapes, RectangleCornersAreSquareInsideAndOut) {
  TCoverageMask mask;
  mask.Resize(64, 64);
  AddRectangleOutline(mask, {10, 10, 50, 40}, 9);
  for (const Point p : {Point{10, 10}, Point{49, 10}, Point{10, 39}, Point{49, 39}})
    EXPECT_EQ(mask.At(p.x, p.y), 255) << p.x << "," << p.y;
  // The hole [19, 41) x [19, 31) has square corners too.
  for (const Point p : {Point{19, 19}, Point{40, 19}, Point{19, 30}, Point{40, 30}})
    EXPECT_EQ(mask.At(p.x, p.y), 0) << p.x << "," << p.y;
  for (const Point p : {Point{18, 19}, Point{19, 18}, Point{41, 30}, Point{40, 31}})
    EXPECT_EQ(mask.At(p.x, p.y), 255) << p.x << "," << p.y;
}

TEST(SmoothShapes, EachPixelKeepsTheLargerCoverage) {
  TCoverageMask mask;
  mask.Resize(64, 64);
  mask.AddSegment({0, 32}, {63, 32}, 3);  // a full band across the ellipse's edge and hole
  TCoverageMask alone;
  alone.Resize(64, 64);
  AddEllipseOutline(mask, {4, 4, 60, 60}, 4);
  AddEllipseOutline(alone, {4, 4, 60, 60}, 4);
  TCoverageMask band;
  band.Resize(64, 64);
  band.AddSegment({0, 32}, {63, 32}, 3);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(mask.At(x, y), std::max(alone.At(x, y), band.At(x, y))) << x << "," << y;
  }
}

struct ClipCase {
  const char* name;
  ShapeCase shape;
};

// Shapes drawn into a small mask they overhang on every side equal the same window of a large
// mask that holds them whole.
TEST(SmoothShapes, ClippedByTheMaskAsIfDrawnWhole) {
  const ShapeCase shapes[] = {
      {"ring", Kind::EllipseOutline, {-30, -20, 90, 44}, 20, {}, 0},
      {"disc", Kind::EllipseFilled, {-10, -25, 70, 60}, 6, {}, 0},
      {"rect", Kind::RectOutline, {-5, -7, 55, 47}, 3, {}, 0},
      {"polygon", Kind::Polygon, {}, 0, {{-20, 10}, {60, -15}, {45, 70}}, 0},
  };
  constexpr int kOffset = 40;
  for (const ShapeCase& s : shapes) {
    SCOPED_TRACE(s.name);
    TCoverageMask small;
    small.Resize(50, 40);
    const Rect box = Add(small, s, nullptr);
    ShapeCase moved = s;
    moved.box = {s.box.Left + kOffset, s.box.Top + kOffset, s.box.Right + kOffset,
                 s.box.Bottom + kOffset};
    for (Point& p : moved.points) p = {p.x + kOffset, p.y + kOffset};
    TCoverageMask large;
    large.Resize(200, 200);
    Add(large, moved, nullptr);
    EXPECT_EQ(box, (Rect{0, 0, 50, 40}));
    for (int y = 0; y < small.Height(); ++y) {
      for (int x = 0; x < small.Width(); ++x)
        ASSERT_NEAR(small.At(x, y), large.At(x + kOffset, y + kOffset), 1) << x << "," << y;
    }
  }
}

// What a drawing with inputs at the edges of sense gives: a sensible shape or nothing, and never
// a fault.
struct OddCase {
  const char* name;
  ShapeCase shape;
  Rect box;              // the reported box
  std::int64_t covered;  // the mask's summed coverage afterwards, in 255ths
};

constexpr std::int64_t kFull = 64 * 48 * 255;

const OddCase kOdd[] = {
    {"rect_no_width", {"", Kind::RectOutline, {10, 5, 10, 40}, 3, {}, 0}, {}, 0},
    {"ellipse_no_height", {"", Kind::EllipseFilled, {5, 20, 40, 20}, 3, {}, 0}, {}, 0},
    {"ellipse_far_left", {"", Kind::EllipseOutline, {-900, 5, -100, 40}, 3, {}, 0}, {}, 0},
    {"rect_far_below", {"", Kind::RectFilled, {0, 9000, 60, 9100}, 3, {}, 0}, {}, 0},
    {"huge_filled_ellipse",
     {"", Kind::EllipseFilled, {kMin, kMin, kMax, kMax}, 20, {}, 0},
     {0, 0, 64, 48},
     kFull},
    // Its pen runs two thousand million pixels away.
    {"huge_ellipse_outline",
     {"", Kind::EllipseOutline, {kMin, kMin, kMax, kMax}, 20, {}, 0},
     {0, 0, 64, 48},
     0},
    // Flat across the mask: the pen's six rows at the top and the bottom, whole.
    {"huge_flat_ellipse",
     {"", Kind::EllipseOutline, {kMin, 10, kMax, 40}, 6, {}, 0},
     {0, 10, 64, 40},
     2 * 6 * 64 * 255},
    {"huge_rect_outline",
     {"", Kind::RectOutline, {kMin, kMin, kMax, kMax}, 100, {}, 0},
     {0, 0, 64, 48},
     0},
    {"huge_rect_filled",
     {"", Kind::RectFilled, {kMax, kMax, kMin, kMin}, 1, {}, 0},
     {0, 0, 64, 48},
     kFull},
    {"huge_pen",
     {"", Kind::RectOutline, {2, 3, 30, 20}, kMax, {}, 0},
     {2, 3, 30, 20},
     28 * 17 * 255},
    {"two_points", {"", Kind::Polygon, {}, 0, {{5, 5}, {40, 40}}, 0}, {}, 0},
    {"flat_polygon",
     {"", Kind::Polygon, {}, 0, {{5, 5}, {20, 20}, {40, 40}}, 0},
     {5, 5, 41, 41},
     0},
    {"huge_polygon",
     {"", Kind::Polygon, {}, 0, {{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}}, 0},
     {0, 0, 64, 48},
     kFull},
    {"polygon_far_right", {"", Kind::Polygon, {}, 0, {{500, 5}, {900, 40}, {600, 45}}, 0}, {}, 0},
};

void PrintTo(const OddCase& c, std::ostream* os) {
  *os << c.name;
}

class OddShapes : public testing::TestWithParam<OddCase> {};

TEST_P(OddShapes, GiveASensibleShapeOrNothing) {
  const OddCase& c = GetParam();
  TCoverageMask mask;
  mask.Resize(64, 48);
  std::vector<TRowSpan> rows;
  const Rect box = Add(mask, c.shape, &rows);
  EXPECT_EQ(box, c.box);
  EXPECT_EQ(rows.size(), std::size_t(std::max(box.Height(), 0)));
  std::int64_t sum = 0;
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) sum += mask.At(x, y);
  }
  EXPECT_EQ(sum, c.covered);
}

INSTANTIATE_TEST_SUITE_P(Inputs, OddShapes, testing::ValuesIn(kOdd),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmoothShapes, CornersInAnyOrderAndThinPensDrawAlike) {
  auto draw = [](Rect box, int pen, bool ellipse) {
    TCoverageMask mask;
    mask.Resize(64, 48);
    if (ellipse) {
      AddEllipseOutline(mask, box, pen);
    } else {
      AddRectangleOutline(mask, box, pen);
    }
    std::vector<std::uint8_t> v;
    for (int y = 0; y < mask.Height(); ++y)
      v.insert(v.end(), mask.Row(y), mask.Row(y) + mask.Width());
    return v;
  };
  for (const bool ellipse : {false, true}) {
    const auto one = draw({5, 6, 50, 40}, 1, ellipse);
    EXPECT_EQ(draw({50, 40, 5, 6}, 1, ellipse), one);
    EXPECT_EQ(draw({5, 40, 50, 6}, 1, ellipse), one);
    // The platform's thinnest pen is one pixel wide.
    EXPECT_EQ(draw({5, 6, 50, 40}, 0, ellipse), one);
    EXPECT_EQ(draw({5, 6, 50, 40}, -7, ellipse), one);
  }
}

// One mask from a fixed set of shapes, folded into a number. Both builds must fold the same
// number: the ink looks the same in the tests and on Windows.
TEST(SmoothShapes, SameMaskInEveryBuild) {
  TCoverageMask mask;
  mask.Resize(160, 120);
  AddEllipseOutline(mask, {3, 7, 150, 40}, 20);
  AddEllipseOutline(mask, {20, 30, 61, 117}, 5);
  AddFilledEllipse(mask, PointBox({120, 90}, 6), 6);
  AddRectangleOutline(mask, {70, 50, 155, 115}, 2);
  const Point star[] = {{80, 2}, {110, 90}, {40, 35}, {150, 35}, {60, 90}};
  AddFilledPolygon(mask, star, std::size(star));
  std::uint64_t fold = 1469598103934665603ull;
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) fold = (fold ^ mask.At(x, y)) * 1099511628211ull;
  }
  EXPECT_EQ(fold, 0xec6edc8a5faf19b5ull) << std::hex << fold;
}

}  // namespace
