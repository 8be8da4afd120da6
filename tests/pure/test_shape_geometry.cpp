// Snapped lines, square and circle boxes, the marker width and the arrow. Expectations come
// from the test's own angle and length measurements of the results, not from the formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/shape_geometry.h"
#include "core/stroke_logic.h"

using gui::Point;
using gui::Rect;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The farthest a point rounded to whole pixels lies from where it was aimed.
const double kRounding = std::sqrt(0.5);

double Radians(double degrees) {
  return degrees * kPi / 180.0;
}

// The angle of b seen from a, anticlockwise on screen from the right, in [0, 360).
double AngleOf(Point a, Point b) {
  const double d =
      std::atan2(-(static_cast<double>(b.y) - a.y), static_cast<double>(b.x) - a.x) * 180.0 / kPi;
  return d < 0 ? d + 360.0 : d;
}

double Distance(Point a, Point b) {
  return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// Degrees from a to b the short way round.
double AngleBetween(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// The pixel nearest to the point at `degrees` and `distance` from `from`.
Point Aim(Point from, double degrees, double distance) {
  return {from.x + static_cast<std::int32_t>(std::lround(distance * std::cos(Radians(degrees)))),
          from.y - static_cast<std::int32_t>(std::lround(distance * std::sin(Radians(degrees))))};
}

// The end must lie on the ray at step * 15 degrees, at the pointer's distance, to the pixel.
void ExpectOnStep(Point start, Point pointer, Point end, int step) {
  const double d = Distance(start, pointer);
  const double a = Radians(step * 15.0);
  EXPECT_NEAR(end.x, start.x + d * std::cos(a), 0.5 + 1e-9);
  EXPECT_NEAR(end.y, start.y - d * std::sin(a), 0.5 + 1e-9);
  EXPECT_NEAR(Distance(start, end), d, kRounding);
}

}  // namespace

TEST(SnapStep, HalfWayGoesToTheSmallerAngle) {
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(NearestSnapStep(k * 15.0), k);
    EXPECT_EQ(NearestSnapStep(k * 15.0 + 7.5), k);  // the tie
    EXPECT_EQ(NearestSnapStep(k * 15.0 + 7.5001), (k + 1) % 24);
    EXPECT_EQ(NearestSnapStep(k * 15.0 - 7.4999), k);
  }
  struct Case {
    double degrees;
    int step;
  };
  const Case cases[] = {
      {352.5, 23}, {-7.5, 23}, {-3, 0},     {360, 0},  {359.9, 0},
      {-90, 18},   {750, 2},   {-352.5, 0}, {1e9, 19},  // 1e9 = 2777777 * 360 + 280
  };
  for (const Case& c : cases) EXPECT_EQ(NearestSnapStep(c.degrees), c.step) << c.degrees;
  EXPECT_EQ(NearestSnapStep(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(NearestSnapStep(std::numeric_limits<double>::infinity()), 0);
}

TEST(SnapLineEnd, KnownDrags) {
  struct Case {
    Point start, pointer, end;
  };
  const Case cases[] = {
      {{100, 100}, {176, 36}, {170, 30}},  // 40 degrees up-right, 99.4 long: 45 degrees
      {{0, 0}, {100, 0}, {100, 0}},        // on a step: unchanged
      {{0, 0}, {0, -100}, {0, -100}},      // straight up
      {{0, 0}, {-100, 8}, {-100, 0}},      // nearly left
      {{0, 0}, {173, -100}, {173, -100}},  // 30 degrees
      {{0, 0}, {-100, 173}, {-100, 173}},  // 240 degrees
      {{50, 50}, {50, 50}, {50, 50}},      // no drag
      {{0, 0}, {1, 0}, {1, 0}},           {{0, 0}, {1, 1}, {1, 1}},  // 315 degrees, 1.41 long
      {{0, 0}, {2, -1}, {2, -1}},  // 26.6 degrees goes to 30: (1.94, -1.12)
      {{0, 0}, {3, -1}, {3, -1}},  // 18.4 goes to 15: (3.05, -0.82)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pointer.x << "," << c.pointer.y);
    EXPECT_EQ(SnapLineEnd(c.start, c.pointer), c.end);
  }
}

TEST(SnapLineEnd, EveryStepFromEitherSide) {
  const Point start{400, 300};
  for (int k = 0; k < 24; ++k) {
    for (const double off : {-6.0, -3.0, 0.0, 3.0, 6.0}) {
      for (const double r : {40.0, 250.0, 3000.0}) {
        const Point pointer = Aim(start, k * 15.0 + off, r);
        SCOPED_TRACE(::testing::Message() << "step " << k << " off " << off << " r " << r);
        ASSERT_LT(AngleBetween(AngleOf(start, pointer), k * 15.0), 7.5);  // the aim held
        ExpectOnStep(start, pointer, SnapLineEnd(start, pointer), k);
      }
    }
  }
}

TEST(SnapLineEnd, PointersNextToEachHalfWayAngle) {
  const Point start{-20, 70};
  for (int k = 0; k < 24; ++k) {
    const double halfWay = k * 15.0 + 7.5;
    const Point below = Aim(start, halfWay - 0.1, 1000);
    const Point above = Aim(start, halfWay + 0.1, 1000);
    SCOPED_TRACE(::testing::Message() << "half-way " << halfWay);
    ASSERT_LT(AngleOf(start, below), halfWay);
    ASSERT_GT(AngleOf(start, above), halfWay);
    ExpectOnStep(start, below, SnapLineEnd(start, below), k);
    ExpectOnStep(start, above, SnapLineEnd(start, above), (k + 1) % 24);
  }
}

TEST(SnapLineEnd, MirroredDragsGiveMirroredEnds) {
  const Point s{1000, 1000};
  for (std::int32_t dx = 0; dx <= 120; dx += 3) {
    for (std::int32_t dy = 0; dy <= 120; dy += 7) {
      const Point e = SnapLineEnd(s, {s.x + dx, s.y + dy});
      SCOPED_TRACE(::testing::Message() << dx << "," << dy);
      EXPECT_EQ(SnapLineEnd(s, {s.x - dx, s.y + dy}), (Point{2 * s.x - e.x, e.y}));
      EXPECT_EQ(SnapLineEnd(s, {s.x + dx, s.y - dy}), (Point{e.x, 2 * s.y - e.y}));
      EXPECT_EQ(SnapLineEnd(s, {s.x - dx, s.y - dy}), (Point{2 * s.x - e.x, 2 * s.y - e.y}));
      EXPECT_EQ(SnapLineEnd(s, {s.x + dy, s.y + dx}), (Point{s.x + e.y - s.y, s.y + e.x - s.x}));
    }
  }
}

TEST(SnapLineEnd, SaturatesAtTheEdgesOfTheRange) {
  // 315 degrees across the whole range: the snapped end stays inside it, 50 short.
  EXPECT_EQ(SnapLineEnd({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX - 100}),
            (Point{INT_MAX - 50, INT_MAX - 50}));
  // Snapped to 0 degrees, the pointer's distance reaches past the edge.
  EXPECT_EQ(SnapLineEnd({0, 0}, {INT_MAX, 200000000}), (Point{INT_MAX, 0}));
  EXPECT_EQ(SnapLineEnd({INT_MAX, 0}, {INT_MAX - 5, 0}), (Point{INT_MAX - 5, 0}));
}

TEST(EvenShape, SideIsTheLargerSpanTowardsThePointer) {
  struct Case {
    Point pointer, corner;
  };
  const Point press{100, 100};
  const Case cases[] = {
      {{300, 200}, {300, 300}},    // right and down: 200 x 100 gives 200 x 200
      {{-100, 150}, {-100, 300}},  // left and down
      {{130, -50}, {250, -50}},    // right and up
      {{40, 60}, {40, 40}},        // left and up
      {{150, 150}, {150, 150}},    // already even
      {{100, 100}, {100, 100}},    // no drag: no size
      {{100, 160}, {160, 160}},    // no width grows right
      {{100, 40}, {160, 40}},     {{20, 100}, {20, 180}},  // no height grows down
      {{101, 99}, {101, 99}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pointer.x << "," << c.pointer.y);
    const Point corner = EvenShapeCorner(press, c.pointer);
    EXPECT_EQ(corner, c.corner);
    const Rect box = Corners(press, corner);
    EXPECT_EQ(box.Width(), box.Height());
    EXPECT_EQ(box.Width(),
              std::max(std::abs(c.pointer.x - press.x), std::abs(c.pointer.y - press.y)));
  }
  EXPECT_EQ(EvenShapeCorner({INT_MAX - 10, 0}, {INT_MAX, 1000}), (Point{INT_MAX, 1000}));
  EXPECT_EQ(EvenShapeCorner({INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}), (Point{INT_MAX, INT_MAX}));
}

TEST(MarkerWidth, FourPensBetween8And96) {
  struct Case {
    std::int32_t pen, marker;
  };
  const Case cases[] = {{INT_MIN, 8}, {-5, 8},  {0, 8},   {1, 8},   {2, 8},    {3, 12},
                        {10, 40},     {23, 92}, {24, 96}, {25, 96}, {100, 96}, {INT_MAX, 96}};
  for (const Case& c : cases) EXPECT_EQ(MarkerWidth(c.pen), c.marker) << c.pen;
}

namespace {

// The width the pen draws for a requested width.
std::int32_t DrawnWidth(std::int32_t w) {
  return std::clamp(w, 1, 100);
}

struct Frame {
  double ux, uy;  // along the line, start to end
  // How far p lies back from `from` along the line, and to its right on screen.
  double Back(Point from, Point p) const {
    return (static_cast<double>(from.x) - p.x) * ux + (static_cast<double>(from.y) - p.y) * uy;
  }
  double Side(Point from, Point p) const {
    return (static_cast<double>(p.x) - from.x) * -uy + (static_cast<double>(p.y) - from.y) * ux;
  }
};

Frame FrameOf(Point start, Point end) {
  const double d = Distance(start, end);
  return {(static_cast<double>(end.x) - start.x) / d, (static_cast<double>(end.y) - start.y) / d};
}

// Head, shaft and cap of one arrow measured against the width it draws.
void ExpectArrow(Point start, Point end, std::int32_t width) {
  const TArrowShape a = ArrowShape(start, end, width);
  const double w = DrawnWidth(width);
  const double headLength = 3 * w + 8;
  const double halfBase = headLength * std::tan(Radians(25));
  const Frame f = FrameOf(start, end);
  const double length = Distance(start, end);

  ASSERT_TRUE(a.hasHead);
  EXPECT_EQ(a.head[0], end);
  const double side1 = f.Side(end, a.head[1]), side2 = f.Side(end, a.head[2]);
  EXPECT_LT(side1 * side2, 0);  // one corner each side of the line
  for (const Point& corner : {a.head[1], a.head[2]}) {
    EXPECT_NEAR(f.Back(end, corner), headLength, kRounding);
    EXPECT_NEAR(std::fabs(f.Side(end, corner)), halfBase, kRounding);
    const double sideLength = Distance(end, corner);
    const double angle = std::atan2(std::fabs(f.Side(end, corner)), f.Back(end, corner));
    EXPECT_NEAR(angle, Radians(25), std::asin(kRounding / sideLength));
  }
  EXPECT_GE(Distance(a.head[1], a.head[2]), w);  // the base covers the shaft

  EXPECT_EQ(a.hasShaft, length > headLength);
  if (!a.hasShaft) return;
  EXPECT_EQ(a.shaftStart, start);
  EXPECT_NEAR(f.Back(end, a.shaftEnd), headLength, kRounding);
  EXPECT_NEAR(f.Side(end, a.shaftEnd), 0, kRounding);
  // The cap's disc lies within the head: behind the tip and inside both of its sides.
  EXPECT_GT(f.Back(end, a.shaftEnd), w / 2);
  for (const Point& corner : {a.head[1], a.head[2]}) {
    const double ex = static_cast<double>(corner.x) - end.x,
                 ey = static_cast<double>(corner.y) - end.y;
    const double edge = std::hypot(ex, ey);
    const double fromEdge = std::fabs((static_cast<double>(a.shaftEnd.x) - end.x) * ey -
                                      (static_cast<double>(a.shaftEnd.y) - end.y) * ex) /
                            edge;
    EXPECT_GE(fromEdge, w / 2);
  }
}

// Drags into every quadrant, along every step and between them, long and short.
std::vector<Point> Drags() {
  std::vector<Point> drags;
  for (int k = 0; k < 24; ++k) drags.push_back(Aim({0, 0}, k * 15.0 + 4, 420));
  for (const Point p : {Point{3, 400}, Point{-250, 77}, Point{-60, -61}, Point{9, -500},
                        Point{1, 0}, Point{0, -1}, Point{-1, 1}, Point{5, 5}, Point{-14, 3}})
    drags.push_back(p);
  return drags;
}

}  // namespace

TEST(ArrowShape, HeadAndShaftForEveryWidthAndDirection) {
  std::vector<std::int32_t> widths{INT_MIN, -7, 0, 101, 150, 1000, INT_MAX};
  for (std::int32_t w = 1; w <= 100; ++w) widths.push_back(w);
  const Point start{640, 480};
  for (const std::int32_t w : widths) {
    for (const Point d : Drags()) {
      SCOPED_TRACE(::testing::Message() << "width " << w << " drag " << d.x << "," << d.y);
      ExpectArrow(start, {start.x + d.x, start.y + d.y}, w);
    }
  }
}

TEST(ArrowShape, MarkerWidthsSizeTheHead) {
  for (const std::int32_t pen : {-3, 1, 2, 5, 24, 60, 100, 5000}) {
    SCOPED_TRACE(pen);
    ExpectArrow({0, 0}, {300, -200}, MarkerWidth(pen));
    ExpectArrow({0, 0}, {-20, 10}, MarkerWidth(pen));  // the head alone
  }
}

TEST(ArrowShape, ShortLinesGiveTheHeadAloneAlongTheDrag) {
  struct Case {
    Point end;
    std::int32_t width;
    bool shaft;
  };
  // Head length 11 for widths up to 1, 14 for 2, 308 for 100.
  const Case cases[] = {
      {{11, 0}, 1, false},    {{12, 0}, 1, true},    {{0, -11}, 0, false},  {{0, -12}, -4, true},
      {{14, 0}, 2, false},    {{-15, 0}, 2, true},   {{8, 8}, 1, true},     {{7, 7}, 1, false},
      {{308, 0}, 100, false}, {{0, 309}, 100, true}, {{0, 309}, 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.end.x << "," << c.end.y << " width " << c.width);
    const TArrowShape a = ArrowShape({0, 0}, c.end, c.width);
    EXPECT_TRUE(a.hasHead);
    EXPECT_EQ(a.hasShaft, c.shaft);
    ExpectArrow({0, 0}, c.end, c.width);
  }
  const TArrowShape a = ArrowShape({0, 0}, {12, 0}, 1);
  EXPECT_EQ(a.shaftEnd, (Point{1, 0}));
  EXPECT_EQ(a.head[1].x, 1);
  EXPECT_EQ(a.head[2].x, 1);
  EXPECT_EQ(std::abs(a.head[1].y), 5);  // 11 * tan 25 = 5.13
}

TEST(ArrowShape, NoLengthGivesNoHeadAndTheLinesBox) {
  for (const std::int32_t w : {0, 1, 9, 100, 1000}) {
    const TArrowShape a = ArrowShape({50, 60}, {50, 60}, w);
    EXPECT_FALSE(a.hasHead);
    EXPECT_FALSE(a.hasShaft);
    EXPECT_EQ(a.box, PenBox({50, 60}, {50, 60}, DrawnWidth(w)));
  }
}

TEST(ArrowShape, BoxHoldsEveryPixelTheArrowCanTouch) {
  const Point start{200, 150};
  for (const std::int32_t w : {1, 2, 7, 40, 100, 5000}) {
    for (const Point d : {Point{230, -10}, Point{-120, 160}, Point{-5, -300}, Point{90, 90},
                          Point{-6, 2}, Point{0, 30}}) {
      const Point end{start.x + d.x, start.y + d.y};
      SCOPED_TRACE(::testing::Message() << "width " << w << " drag " << d.x << "," << d.y);
      const TArrowShape a = ArrowShape(start, end, w);
      // The head's fill and a one-pixel outline around its corners.
      for (const Point& v : a.head)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) EXPECT_TRUE(a.box.Contains({v.x + dx, v.y + dy}));
      if (!a.hasShaft) continue;
      // Every pixel within half the pen and a pixel of the shaft, the round caps included.
      const double reach = DrawnWidth(w) / 2.0 + 1;
      const Point p = a.shaftStart, q = a.shaftEnd;
      const double qx = static_cast<double>(q.x) - p.x, qy = static_cast<double>(q.y) - p.y;
      const double len2 = qx * qx + qy * qy;
      const int margin = static_cast<int>(reach) + 2;
      int touched = 0;
      for (int y = std::min(p.y, q.y) - margin; y <= std::max(p.y, q.y) + margin; ++y) {
        for (int x = std::min(p.x, q.x) - margin; x <= std::max(p.x, q.x) + margin; ++x) {
          const double t =
              len2 == 0 ? 0 : std::clamp(((x - p.x) * qx + (y - p.y) * qy) / len2, 0.0, 1.0);
          if (std::hypot(x - (p.x + t * qx), y - (p.y + t * qy)) > reach) continue;
          ++touched;
          if (!a.box.Contains({x, y})) {
            ADD_FAILURE() << "pixel " << x << "," << y << " outside the box";
            return;
          }
        }
      }
      EXPECT_GT(touched, 0);
    }
  }
}

TEST(ArrowShape, SaturatesAtTheEdgesOfTheRange) {
  const TArrowShape a = ArrowShape({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, 100);
  EXPECT_TRUE(a.hasShaft);
  EXPECT_EQ(a.head[0], (Point{INT_MAX, INT_MAX}));
  EXPECT_LE(a.box.Left, a.box.Right);
  EXPECT_EQ(a.box.Right, INT_MAX);
  EXPECT_EQ(a.box.Left, INT_MIN);
  const TArrowShape b = ArrowShape({INT_MAX, 0}, {INT_MAX - 1, 0}, 100);  // head past the edge
  EXPECT_FALSE(b.hasShaft);
  EXPECT_EQ(b.head[1].x, INT_MAX);
  EXPECT_EQ(b.box.Right, INT_MAX);
}
