/*
 * Runs the gradient, ring and greyscale routines against in-memory surfaces and compares what
 * arrives there with values worked out by hand. The drawing tests pass in a RecordingSurface,
 * which appends one Op per call, so an index into its ops is the position of a call in the drawing
 * order. Tests of combined drawing fill two recorders, one through DrawGradient and one through
 * the DrawGradientBands calls it must equal, and compare them op by op. The greyscale test uses
 * PixelGrid instead, because it needs pixels that can be read back. Surfaces are local to a test
 * or to one loop pass, so no recorded state carries over.
 */
#include "controls/gengraf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

using namespace gengraf;
using gui::Color;
using gui::Point;
using gui::Rect;

namespace {

// One recorded call. The kind decides which other fields mean anything: points for polygons,
// moves, lines and polylines, rect for fills, round rectangles and ellipses, value only for pen
// widths. Fields a call does not use keep their empty or zero default, so two ops can be compared
// field by field without looking at the kind.
struct Op {
  enum Kind { Polygon, Fill, Move, Line, PenWidth, PenColor, Polyline, RoundRect, Ellipse } kind;
  std::vector<Point> points;
  Rect rect;
  Color color = 0;
  int value = 0;
};

// Records what the routines draw; system colours resolve to a fixed table.
class RecordingSurface : public Surface {
 public:
  std::vector<Op> ops;
  Color ResolveColor(Color c) override {
    // The low byte is kept, so system colours that differ in it still give different results and a
    // test can tell them apart.
    if (gui::IsSystemColor(c)) return 0x00B4B4B4 + (c & 0xFF);
    return c;
  }
  void FillPolygon(const Point* p, int n, Color c) override {
    // The points are copied into the op, so it stays valid after the caller's array is gone.
    ops.push_back({Op::Polygon, {p, p + n}, {}, c});
  }
  void FillRect(const Rect& r, Color c) override { ops.push_back({Op::Fill, {}, r, c}); }
  void MoveTo(Point p) override { ops.push_back({Op::Move, {p}, {}, 0}); }
  void LineTo(Point p, Color c) override { ops.push_back({Op::Line, {p}, {}, c}); }
  void SetPenWidth(int w) override { ops.push_back({Op::PenWidth, {}, {}, 0, w}); }
  void SetPenColor(Color c) override { ops.push_back({Op::PenColor, {}, {}, c}); }
  void Polyline(const Point* p, int n) override {
    ops.push_back({Op::Polyline, {p, p + n}, {}, 0});
  }
  void RoundRect(const Rect& r, int w, int h) override {
    // The corner width and height have no field of their own; they travel as the single entry in
    // points.
    ops.push_back({Op::RoundRect, {{w, h}}, r, 0});
  }
  void Ellipse(const Rect& r) override { ops.push_back({Op::Ellipse, {}, r, 0}); }
};

// Box around the points of ops from up to, but not including, to. Right and Bottom are the largest
// coordinates themselves, not one past them. Only points count: a range of nothing but fills
// leaves the inverted start values, Left at INT_MAX and Right at INT_MIN.
Rect BoundingBox(const std::vector<Op>& ops, size_t from, size_t to) {
  Rect b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (size_t i = from; i < to; ++i) {
    for (const Point& p : ops[i].points) {
      b.Left = std::min(b.Left, p.x);
      b.Top = std::min(b.Top, p.y);
      b.Right = std::max(b.Right, p.x);
      b.Bottom = std::max(b.Bottom, p.y);
    }
  }
  return b;
}

Color Grey(int v) {
  // The factor copies v into all three channels: 85 is 0x55 and gives 0x555555. It holds for 0 to
  // 255 only, as a larger v would carry into the next channel.
  return static_cast<Color>(v) * 0x010101u;
}

}  // namespace

// Each pair moves the channels differently: red from a to b, green from 255 - a to b, blue from a
// to 255 - b. The last step has to hit the end colour exactly, so an error gathered by the
// fractional increments would show. ASSERT stops at the first bad pair instead of reporting
// thousands.
TEST(StepColor, FirstAndLastStepAreTheEndColoursForEveryChannelPair) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const Color c1 = gui::MakeColor(a, 255 - a, a), c2 = gui::MakeColor(b, b, 255 - b);
      const ChannelSteps steps = GradientSteps(255, c1, c2);
      ASSERT_EQ(StepColor(0, SplitColor(c1), steps), c1) << a << " " << b;
      ASSERT_EQ(StepColor(255, SplitColor(c1), steps), c2) << a << " " << b;
    }
  }
}

// Black to white differs by 255 in every channel, so a zero increment can only come from the step
// count, not from equal colours.
TEST(GradientSteps, ZeroStepsGiveNoIncrement) {
  const ChannelSteps s = GradientSteps(0, gui::clBlack, gui::clWhite);
  EXPECT_EQ(s.r, 0.0f);
  EXPECT_EQ(s.g, 0.0f);
  EXPECT_EQ(s.b, 0.0f);
}

TEST(InterpolateColor, Cases) {
  struct Case {
    int steps, index;
    Color c1, c2;
    Channels want;
  };
  // A step is a whole-number division: 255 div 3 = 85. With 256 steps, index 2 would give 510 div
  // 256 = 1, so the expected 2 shows that 256 is limited to 255 as well. Zero steps return the
  // first colour whatever the index, and 0x102030 splits into 0x30, 0x20, 0x10 because red is the
  // low byte. Rounding the red case down instead of towards zero would give 127, not 128.
  const Case cases[] = {
      {3, 1, gui::clBlack, gui::clWhite, {85, 85, 85}},
      {1000, 1, gui::clBlack, gui::clWhite, {1, 1, 1}},  // taken as 255 steps
      {256, 2, gui::clBlack, gui::clWhite, {2, 2, 2}},
      {0, 7, 0x102030, gui::clWhite, {0x30, 0x20, 0x10}},
      {2, 1, gui::clRed, gui::clBlack, {128, 0, 0}},        // (0 - 255) div 2 = -127
      {3, 5, gui::clBlack, gui::clWhite, {425, 425, 425}},  // the index is not limited
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InterpolateColor(c.steps, c.index, c.c1, c.c2), c.want) << c.steps << " " << c.index;
  }
}

TEST(ShrinkRect, Cases) {
  struct Case {
    Rect in;
    int d;
    Rect want;
  };
  // The axes are judged separately. An axis shorter than twice the amount collapses to its middle:
  // for -9 to -1 with amount 5, the width 8 is less than 10, so both sides become (-9 + -1) div 2
  // = -5. A width of exactly twice the amount gives the same point by either route.
  const Case cases[] = {
      {{0, 0, 10, 10}, 1, {1, 1, 9, 9}},
      {{0, 0, 2, 2}, 1, {1, 1, 1, 1}},
      {{0, 0, 1, 1}, 1, {0, 0, 0, 0}},  // too small: collapses to the middle
      {{5, 5, 6, 8}, 1, {5, 6, 5, 7}},  // only the narrow axis collapses
      {{0, 0, 10, 10}, 0, {0, 0, 10, 10}},
      {{2, 2, 4, 4}, -1, {1, 1, 5, 5}},  // a negative amount grows
      {{-9, -3, -1, 3}, 5, {-5, 0, -5, 0}},
  };
  for (const Case& c : cases) {
    Rect r = c.in;
    ShrinkRect(r, c.d);
    EXPECT_EQ(r, c.want) << c.in.Left << "," << c.in.Top << " d=" << c.d;
  }
}

TEST(DrawGradientBands, HorizontalBandsAreTwoStepsWideAndOverlapTheirPredecessor) {
  RecordingSurface s;
  DrawGradientBands(s, {0, 0, 255, 10}, gui::clBlack, gui::clWhite, gsHorizontal);
  ASSERT_EQ(s.ops.size(), 256u);
  for (int k : {0, 1, 100, 254, 255}) {
    EXPECT_EQ(s.ops[k].kind, Op::Fill);
    // Width 255 makes one band per pixel, and band k + 1 starts at k, inside band k. The outer
    // bands reach past the rectangle: band 0 starts at -1 and band 255 ends at 256.
    EXPECT_EQ(s.ops[k].rect, (Rect{k - 1, 0, k + 1, 10})) << k;
    EXPECT_EQ(s.ops[k].color, Grey(k)) << k;
  }
}

TEST(DrawGradientBands, VerticalBandsRunDownTheRectangle) {
  RecordingSurface s;
  DrawGradientBands(s, {3, 5, 13, 515}, gui::clWhite, gui::clBlack, gsVertical);
  ASSERT_EQ(s.ops.size(), 256u);
  EXPECT_EQ(s.ops[0].rect, (Rect{3, 5 - 2, 13, 5 + 2}));
  // Height 510 over 255 steps is 2 pixels a step, so band 10 is centred on 5 + 20 = 25 and reaches
  // 2 pixels either way, from 23 to 27. White has dropped by 10 levels there, to 245.
  EXPECT_EQ(s.ops[10].rect, (Rect{3, 5 + 18, 13, 5 + 22}));
  EXPECT_EQ(s.ops[10].color, Grey(245));
}

TEST(DrawGradientBands, CornerTopLeftBandsAreHexagonsAroundTheCorner) {
  RecordingSurface s;
  DrawGradientBands(s, {10, 20, 265, 275}, gui::clBlack, gui::clWhite, gsCornerTopLeft);
  ASSERT_EQ(s.ops.size(), 256u);
  // sx = sy = 1, dx = dy = 2; band 0 is the outer L, band 255 the corner.
  const std::vector<Point> band0 = {{10, 274}, {264, 274}, {264, 20},
                                    {266, 20}, {266, 276}, {10, 276}};
  EXPECT_EQ(s.ops[0].points, band0);
  // The inner corner would lie at 264 - 255 = 9, left of the rectangle, and is held at 10. The
  // band width of 2 is added after that, so the outer side is at 12, not 11. The same happens
  // vertically with 20 and 22.
  const std::vector<Point> band255 = {{10, 20}, {10, 20}, {10, 20}, {12, 20}, {12, 22}, {10, 22}};
  EXPECT_EQ(s.ops[255].points, band255);
  EXPECT_EQ(s.ops[255].color, gui::clWhite);
}

TEST(DrawGradientBands, CornerStylesStayInsideTheirRectangle) {
  struct Case {
    TGradStyle style;
    Rect box;
  };
  const Rect r{0, 0, 510, 255};
  for (TGradStyle style :
       {gsCornerTopLeft, gsCornerTopRight, gsCornerBottomRight, gsCornerBottomLeft}) {
    RecordingSurface s;
    DrawGradientBands(s, r, gui::clRed, gui::clBlue, style);
    ASSERT_EQ(s.ops.size(), 256u) << style;
    const Rect box = BoundingBox(s.ops, 0, s.ops.size());
    EXPECT_GE(box.Left, 0) << style;
    EXPECT_GE(box.Top, 0) << style;
    // The limits leave room for bands to run over on the right and bottom, 3 pixels past 510 and 2
    // past 255, but none on the left and top. The unequal sides, 2 pixels a step across and 1
    // down, would expose mixed-up axes.
    EXPECT_LE(box.Right, 513) << style;
    EXPECT_LE(box.Bottom, 257) << style;
    EXPECT_EQ(s.ops.front().color, gui::clRed) << style;
    EXPECT_EQ(s.ops.back().color, gui::clBlue) << style;
  }
}

TEST(DrawGradientBands, CornerBottomRightDropsTheBandWidthOnceItPassesTheRightEdge) {
  RecordingSurface s;
  DrawGradientBands(s, {0, 0, 255, 255}, gui::clBlack, gui::clWhite, gsCornerBottomRight);
  // dx = 2: band 253 ends at 255 (inside), band 254 would end at 256.
  EXPECT_EQ(s.ops[253].points[1], (Point{255, 255}));
  // Only the width drops to 0. Band 254 keeps x = 254, but its height is still 2, so y is 254 + 2
  // = 256; band 255 likewise ends at 255 + 2 = 257.
  EXPECT_EQ(s.ops[254].points[1], (Point{254, 256}));
  EXPECT_EQ(s.ops[255].points[1], (Point{255, 257}));
}

TEST(DrawGradientBands, ZeroWidthStillDrawsTwoHundredFiftySixOnePixelBands) {
  for (TGradStyle style :
       {gsCornerTopLeft, gsCornerTopRight, gsCornerBottomRight, gsCornerBottomLeft, gsHorizontal,
        gsVertical, gsDiagonalRising, gsDiagonalFalling}) {
    RecordingSurface s;
    DrawGradientBands(s, {40, 0, 40, 30}, gui::clBlack, gui::clWhite, style);
    ASSERT_EQ(s.ops.size(), 256u) << style;
    const Rect box = BoundingBox(s.ops, 0, s.ops.size());
    // Horizontal and vertical bands are fills without points. Their box would be the inverted
    // start value, which passes both checks below without proving anything.
    if (!s.ops[0].points.empty()) {
      EXPECT_GE(box.Left, 40) << style;
      EXPECT_LE(box.Right, 41) << style;
    }
  }
}

TEST(DrawGradientBands, DiagonalRisingQuadrilaterals) {
  RecordingSurface s;
  DrawGradientBands(s, {0, 0, 127, 127}, gui::clBlack, gui::clWhite, gsDiagonalRising);
  ASSERT_EQ(s.ops.size(), 256u);
  // sx = sy = 1, dx = dy = 2; y is lowered by one while y + dy passes the bottom.
  EXPECT_EQ(s.ops[0].points, (std::vector<Point>{{0, 127}, {2, 127}, {0, 126}, {0, 128}}));
  // Band 128 opens the second half. Its first two points lie on the right side and its last two on
  // the top, while the bands checked from the first half run from the bottom to the left side. The
  // colour index simply carries on across the change.
  EXPECT_EQ(s.ops[128].points, (std::vector<Point>{{127, 128}, {127, 126}, {2, 0}, {0, 0}}));
  // The first band whose y needs no lowering: 127 - 2 = 125, and 125 + 2 = 127 just reaches the
  // bottom. For band 0, 127 + 2 = 129 passes it, so y becomes 126.
  EXPECT_EQ(s.ops[2].points, (std::vector<Point>{{2, 127}, {4, 127}, {0, 125}, {0, 127}}));
  // From j = 126 on, x + dx passes the right edge and the width drops to 0.
  EXPECT_EQ(s.ops[127].points, (std::vector<Point>{{127, 127}, {127, 127}, {0, 0}, {0, 2}}));
  EXPECT_EQ(s.ops[128].color, Grey(128));
  EXPECT_EQ(s.ops[255].color, gui::clWhite);
}

TEST(DrawGradientBands, DiagonalFallingQuadrilaterals) {
  RecordingSurface s;
  DrawGradientBands(s, {0, 0, 127, 127}, gui::clBlack, gui::clWhite, gsDiagonalFalling);
  ASSERT_EQ(s.ops.size(), 256u);
  EXPECT_EQ(s.ops[0].points, (std::vector<Point>{{0, 0}, {2, 0}, {0, 2}, {0, 0}}));
  // The second half again changes sides: from the top and left to the right and bottom.
  EXPECT_EQ(s.ops[128].points, (std::vector<Point>{{127, 0}, {127, 2}, {2, 127}, {0, 127}}));
  // From j = 126 on both band widths are 0.
  EXPECT_EQ(s.ops[126].points, (std::vector<Point>{{126, 0}, {126, 0}, {0, 126}, {0, 126}}));
  // The last band has shrunk to the bottom right corner but is still issued, which keeps the
  // number of ops at 256.
  EXPECT_EQ(s.ops[255].points,
            (std::vector<Point>{{127, 127}, {127, 127}, {127, 127}, {127, 127}}));
}

TEST(DrawGradientBands, SymmetricRectanglesShrinkTowardsTheMiddle) {
  RecordingSurface s;
  DrawGradientBands(s, {0, 0, 10, 4}, gui::clBlack, gui::clWhite, gsSymmetric);
  // The greys rise by 42.5 a rectangle and are cut to whole numbers, so 3 * 42.5 = 127.5 gives
  // 127. The last one is 212, not white. The first two rectangles coincide because the inset is
  // still below one pixel, yet both are drawn.
  const std::vector<std::pair<Rect, int>> want = {
      {{0, 0, 10, 4}, 0},  {{0, 0, 10, 4}, 42}, {{1, 0, 9, 4}, 85},
      {{2, 0, 8, 4}, 127}, {{3, 1, 7, 3}, 170}, {{4, 1, 6, 3}, 212},
  };
  ASSERT_EQ(s.ops.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(s.ops[i].rect, want[i].first) << i;
    EXPECT_EQ(s.ops[i].color, Grey(want[i].second)) << i;
  }
}

TEST(DrawGradientBands, PyramidDrawsLinesFromEveryBorderPixelToTheCentre) {
  RecordingSurface s;
  DrawGradientBands(s, {0, 0, 4, 2}, gui::clBlack, gui::clWhite, gsPyramid);
  // f = 255 / 6 = 42.5; centre (2, 1).
  ASSERT_GE(s.ops.size(), 4u);
  EXPECT_EQ(s.ops[0].kind, Op::Move);
  EXPECT_EQ(s.ops[0].points[0], (Point{0, 0}));
  EXPECT_EQ(s.ops[1].kind, Op::Line);
  EXPECT_EQ(s.ops[1].points[0], (Point{2, 2}));
  EXPECT_EQ(s.ops[1].color, Grey(0));
  EXPECT_EQ(s.ops[2].points[0], (Point{0, 1}));
  // H is 2 here, and 2 * 42.5 is exactly 85, so rounding plays no part.
  EXPECT_EQ(s.ops[3].color, Grey(85));  // (H + 0) * f
  const auto moves =
      std::count_if(s.ops.begin(), s.ops.end(), [](const Op& o) { return o.kind == Op::Move; });
  const auto lines =
      std::count_if(s.ops.begin(), s.ops.end(), [](const Op& o) { return o.kind == Op::Line; });
  // Both ends of a side count, so a width of 4 has 5 positions and a height of 2 has 3, each on
  // two sides: 16 lines. Only 12 moves go with them, so four lines have no move of their own.
  EXPECT_EQ(lines, 2 * 5 + 2 * 3);
  EXPECT_EQ(moves, 2 * 4 + 2 * 2);  // the moves on the right and bottom edge are skipped
  EXPECT_EQ(s.ops.back().kind, Op::Line);
  EXPECT_EQ(s.ops.back().color, Grey(85));  // i = 2 on the left edge
}

TEST(DrawGradientBands, DivisionsByZeroAndThreeDDrawNothing) {
  struct Case {
    Rect r;
    TGradStyle style;
  };
  // The pyramid divides by width plus height, so both must be zero to stop it, while the symmetric
  // style already stops at zero width. Values 11 and -1 check style numbers outside the named
  // ones.
  const Case cases[] = {{{5, 5, 5, 40}, gsSymmetric},
                        {{5, 5, 5, 5}, gsPyramid},
                        {{0, 0, 30, 30}, gs3D},
                        {{0, 0, 30, 30}, static_cast<TGradStyle>(11)},
                        {{0, 0, 30, 30}, static_cast<TGradStyle>(-1)}};
  for (const Case& c : cases) {
    RecordingSurface s;
    DrawGradientBands(s, c.r, gui::clBlack, gui::clWhite, c.style);
    DrawGradient(s, c.r, gui::clBlack, gui::clWhite, c.style, true);
    DrawGradient(s, c.r, gui::clBlack, gui::clWhite, c.style, false);
    EXPECT_TRUE(s.ops.empty()) << c.style;
  }
}

TEST(DrawGradientBands, NegativeRectanglesAreDrawnFromTheirLeftTop) {
  RecordingSurface a, b;
  // Right lies left of Left, a width of -255. The bands must match those of width +255 starting at
  // the same x = 255, so only the size of the width counts and the origin stays put.
  DrawGradientBands(a, {255, 10, 0, 0}, gui::clBlack, gui::clWhite, gsHorizontal);
  DrawGradientBands(b, {255, 10, 510, 20}, gui::clBlack, gui::clWhite, gsHorizontal);
  ASSERT_EQ(a.ops.size(), 256u);
  // Same band columns as the positive rectangle; the bottom is the one given.
  EXPECT_EQ(a.ops[7].rect.Left, b.ops[7].rect.Left);
  EXPECT_EQ(a.ops[7].rect.Right, b.ops[7].rect.Right);
  EXPECT_EQ(a.ops[7].rect.Bottom, 0);
}

TEST(DrawGradientBands, SystemColoursAreResolvedBeforeTheyAreSplit) {
  RecordingSurface s;
  DrawGradientBands(s, {0, 0, 255, 4}, gui::clActiveBorder, gui::clActiveBorder, gsHorizontal);
  // Both end colours are the same, so no band may differ from the resolved value 0xB4B4B4 + 0x0A =
  // 0xB4B4BE.
  for (const Op& op : s.ops) ASSERT_EQ(op.color, 0x00B4B4BEu);
}

TEST(DrawGradient, SymmetricHalvesForEveryStyle) {
  struct Case {
    TGradStyle style;
    TGradStyle first, second;
    bool secondSwapped;
  };
  // A corner style always gives the left and right corner of its own edge, so top left and top
  // right yield the same picture. The second corner is already the mirror image and keeps the
  // colour order. The diagonals and the horizontal style get their mirror image by swapping the
  // colours. The vertical style is cut the other way and has its own test.
  const Case cases[] = {
      {gsCornerTopLeft, gsCornerTopLeft, gsCornerTopRight, false},
      {gsCornerTopRight, gsCornerTopLeft, gsCornerTopRight, false},
      {gsCornerBottomRight, gsCornerBottomLeft, gsCornerBottomRight, false},
      {gsCornerBottomLeft, gsCornerBottomLeft, gsCornerBottomRight, false},
      {gsDiagonalRising, gsDiagonalRising, gsDiagonalFalling, true},
      {gsDiagonalFalling, gsDiagonalFalling, gsDiagonalRising, true},
      {gsHorizontal, gsHorizontal, gsHorizontal, true},
  };
  const Rect r{0, 0, 27, 23};
  for (const Case& c : cases) {
    RecordingSurface got, want;
    DrawGradient(got, r, gui::clRed, gui::clLime, c.style, true);
    // With width 27 the halves are 0 to 14 and 13 to 27: equal widths that share one column, so an
    // odd width leaves no gap.
    DrawGradientBands(want, {0, 0, 14, 23}, gui::clRed, gui::clLime, c.first);
    DrawGradientBands(want, {13, 0, 27, 23}, c.secondSwapped ? gui::clLime : gui::clRed,
                      c.secondSwapped ? gui::clRed : gui::clLime, c.second);
    ASSERT_EQ(got.ops.size(), want.ops.size()) << c.style;
    for (size_t i = 0; i < got.ops.size(); ++i) {
      ASSERT_EQ(got.ops[i].points, want.ops[i].points) << c.style << " op " << i;
      ASSERT_EQ(got.ops[i].rect, want.ops[i].rect) << c.style << " op " << i;
      ASSERT_EQ(got.ops[i].color, want.ops[i].color) << c.style << " op " << i;
    }
  }
}

TEST(DrawGradient, VerticalIsCutIntoTopAndBottomHalves) {
  RecordingSurface got, want;
  DrawGradient(got, {0, 0, 27, 23}, gui::clRed, gui::clLime, gsVertical, true);
  // Height 23 is halved like the odd width above: 0 to 12 and 11 to 23 share one row.
  DrawGradientBands(want, {0, 0, 27, 12}, gui::clRed, gui::clLime, gsVertical);
  DrawGradientBands(want, {0, 11, 27, 23}, gui::clLime, gui::clRed, gsVertical);
  ASSERT_EQ(got.ops.size(), 512u);
  for (size_t i = 0; i < got.ops.size(); ++i) {
    ASSERT_EQ(got.ops[i].rect, want.ops[i].rect) << i;
    ASSERT_EQ(got.ops[i].color, want.ops[i].color) << i;
  }
}

TEST(DrawGradient, NotSymmetricIsOnePass) {
  // Walks the styles by number, so it relies on those between these two having consecutive values.
  // Only the number of ops is compared, not where they lie.
  for (int style = gsCornerTopLeft; style <= gsVertical; ++style) {
    RecordingSurface got, want;
    DrawGradient(got, {0, 0, 27, 23}, gui::clRed, gui::clLime, TGradStyle(style), false);
    DrawGradientBands(want, {0, 0, 27, 23}, gui::clRed, gui::clLime, TGradStyle(style));
    EXPECT_EQ(got.ops.size(), want.ops.size()) << style;
  }
}

TEST(DrawColorRings, OffsetZeroCountThreeInterpolatesThenEndsOnColor2) {
  RecordingSurface s;
  DrawColorRings(s, {0, 0, 10, 10}, gui::clBlack, gui::clWhite, 3, 0, psRect, 0, false);
  std::vector<Color> pens;
  std::vector<int> widths;
  std::vector<std::vector<Point>> lines;
  for (const Op& op : s.ops) {
    if (op.kind == Op::PenColor) pens.push_back(op.color);
    if (op.kind == Op::PenWidth) widths.push_back(op.value);
    if (op.kind == Op::Polyline) lines.push_back(op.points);
  }
  // Three rings give steps of 85. The third would be 170 by that count, but the last ring takes
  // Color2 itself.
  EXPECT_EQ(pens, (std::vector<Color>{Grey(0), Grey(85), gui::clWhite}));
  // Four widths for three rings: one is set up front, and it is the op that remains when there are
  // no rings to draw.
  EXPECT_EQ(widths, (std::vector<int>{1, 1, 2, 2}));
  ASSERT_EQ(lines.size(), 3u);
  // Five points close the outline, from the bottom left round to the bottom left again. The next
  // ring lies one pixel further in on every side.
  EXPECT_EQ(lines[0], (std::vector<Point>{{0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_EQ(lines[1], (std::vector<Point>{{1, 9}, {1, 1}, {9, 1}, {9, 9}, {1, 9}}));
}

TEST(DrawColorRings, ShapesPenWidthsAndShrinking) {
  RecordingSurface round, ellipse;
  DrawColorRings(round, {0, 0, 20, 20}, gui::clBlack, gui::clWhite, 2, 6, psRoundRect, 0, true);
  ASSERT_EQ(round.ops.back().kind, Op::RoundRect);
  // The second ring is {1, 1, 19, 19} after shrinking, and then its right and bottom go down by
  // one. The ellipse below, drawn with false as the last argument, stays at 19.
  EXPECT_EQ(round.ops.back().rect, (Rect{1, 1, 18, 18}));  // shrunk, right/bottom lowered
  EXPECT_EQ(round.ops.back().points[0], (Point{6, 6}));
  DrawColorRings(ellipse, {0, 0, 20, 20}, gui::clBlack, gui::clWhite, 2, 0, psEllipse, 0, false);
  // Only pen width ops carry a value, so the 4 also shows which kind of op stands here.
  EXPECT_EQ(ellipse.ops[2].value, 4);
  EXPECT_EQ(ellipse.ops.back().rect, (Rect{1, 1, 19, 19}));
}

TEST(DrawColorRings, OffsetPastTheCountUsesColor2) {
  RecordingSurface s;
  DrawColorRings(s, {0, 0, 10, 10}, gui::clBlack, gui::clWhite, 3, 0, psRect, 2, false);
  std::vector<Color> pens;
  for (const Op& op : s.ops)
    if (op.kind == Op::PenColor) pens.push_back(op.color);
  // The offset moves the starting step: the first ring is at 2 * 85 = 170 and the second at 3 * 85
  // = 255, which equals Color2 here.
  EXPECT_EQ(pens, (std::vector<Color>{Grey(170), Grey(255), gui::clWhite}));
}

TEST(DrawColorRings, NothingButThePenWidthForNoRingsOrAnUnknownShape) {
  for (auto [count, shape] : {std::pair{0, psRect}, std::pair{-4, psEllipse},
                              std::pair{3, static_cast<TPanelShape>(3)}}) {
    RecordingSurface s;
    DrawColorRings(s, {0, 0, 10, 10}, gui::clBlack, gui::clWhite, count, 0, shape, 0, true);
    ASSERT_EQ(s.ops.size(), 1u);
    EXPECT_EQ(s.ops[0].kind, Op::PenWidth);
    EXPECT_EQ(s.ops[0].value, 1);
  }
}

TEST(DrawColorRings, MoreThan255RingsKeepTheLowEightBits) {
  RecordingSurface s;
  // Each ring takes 2 pixels off the width, so 300 rings need 600. The 700 given keep the
  // rectangle from collapsing and cutting the series short.
  DrawColorRings(s, {0, 0, 700, 700}, gui::clBlack, gui::clWhite, 300, 0, psRect, 0, false);
  std::vector<Color> pens;
  for (const Op& op : s.ops)
    if (op.kind == Op::PenColor) pens.push_back(op.color);
  ASSERT_EQ(pens.size(), 300u);
  EXPECT_EQ(pens[255], Grey(255));
  EXPECT_EQ(pens[256], Grey(0));  // 256 wraps
  EXPECT_EQ(pens[298], Grey(298 & 0xFF));
  EXPECT_EQ(pens[299], gui::clWhite);
}

TEST(DrawColorRings, RingsPastTheCollapseLeaveTheLastColourInTheMiddle) {
  RecordingSurface s;
  DrawColorRings(s, {0, 0, 10, 10}, gui::clBlack, gui::clWhite, 1000, 0, psRect, 0, false);
  std::vector<Color> pens;
  std::vector<std::vector<Point>> lines;
  for (const Op& op : s.ops) {
    if (op.kind == Op::PenColor) pens.push_back(op.color);
    if (op.kind == Op::Polyline) lines.push_back(op.points);
  }
  // The colour step is that of all 1000 rings (255 steps: one grey level each); after the
  // fifth ring the rectangle is the point (5, 5), where the last ring ends in Color2.
  EXPECT_EQ(pens, (std::vector<Color>{Grey(0), Grey(1), Grey(2), Grey(3), Grey(4), gui::clWhite}));
  ASSERT_EQ(lines.size(), 6u);
  // The fifth ring is 10 - 2 * 4 = 2 pixels wide. Shrinking it once more gives the single point of
  // the sixth.
  EXPECT_EQ(lines[4], (std::vector<Point>{{4, 6}, {4, 4}, {6, 4}, {6, 6}, {4, 6}}));
  EXPECT_EQ(lines[5], (std::vector<Point>(5, Point{5, 5})));
}

namespace {
// Pixels in memory, stored row by row. Coordinates are not checked, so callers must stay within
// width and height. Every system colour resolves to white, so the button face case comes out white
// only if colours are resolved before they are weighed.
class PixelGrid : public PixelSurface {
 public:
  PixelGrid(int w, int h, Color fill) : w_(w), h_(h), px_(w * h, fill) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  Color ResolveColor(Color c) override { return gui::IsSystemColor(c) ? gui::clWhite : c; }
  Color GetPixel(int x, int y) override { return px_[y * w_ + x]; }
  void SetPixel(int x, int y, Color c) override { px_[y * w_ + x] = c; }

 private:
  int w_, h_;
  std::vector<Color> px_;
};
}  // namespace

TEST(GrayScalePixels, WeightsAndTiesToEven) {
  struct Case {
    Color in, want;
  };
  // The results fit weights of 0.3, 0.6 and 0.1: red 76.5 goes to the even 76 (0x4C), lime is
  // exactly 153, and blue 25.5 goes to the even 26. The weights add up to 1, so white stays white.
  const Case cases[] = {{gui::clRed, 0x4C4C4C},  {gui::clLime, Grey(153)},
                        {gui::clBlue, Grey(26)}, {gui::clWhite, gui::clWhite},
                        {gui::clBlack, 0},       {gui::clBtnFace, gui::clWhite}};
  for (const Case& c : cases) {
    PixelGrid g(3, 2, c.in);
    GrayScalePixels(g);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(g.GetPixel(x, y), c.want) << std::hex << c.in;
  }
}
