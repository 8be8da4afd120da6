/*
 * Paints two-colour gradients, nested colour rings and a grey-scale conversion through abstract
 * surfaces. DrawGradient optionally splits its rectangle into two halves and passes each to
 * DrawGradientBands, which resolves both colours once and picks the routine for the style. Those
 * routines share a Gradient whose colours 0 to 255 come from StepColor in float, while the rings
 * use InterpolateColor, which advances by whole integers. Painting order matters throughout:
 * neighbouring bands and rings overlap, and the later one covers the earlier.
 */
#include "controls/gengraf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace gengraf {
namespace {

// Band edges depend on 32-bit float rounding: a quotient is taken in double and stored as
// float, a product is float by float, then truncated toward zero.
float FloatQuotient(double a, double b) {
  return static_cast<float>(a / b);
}

std::int32_t Tr(std::int32_t n, float s) {
  const float product = static_cast<float>(n) * s;
  return static_cast<std::int32_t>(product);
}

// Thickness of a band for step s: one more than the whole part, so neighbouring bands leave no gap
// after truncation. A step of 0.4 gives 1; a step of 2.5 gives 3, enough for offsets that advance
// by 2 or 3.
std::int32_t TruncPlusOne(float s) {
  return static_cast<std::int32_t>(s + 1.0f);
}

struct Gradient {
  Channels first;
  ChannelSteps steps;
  Color At(int k) const { return StepColor(k, first, steps); }
};

// Both colours must already be resolved to plain RGB, because the channels are read straight from
// their bytes.
Gradient MakeGradient(Color rgb1, Color rgb2) {
  return Gradient{SplitColor(rgb1), GradientSteps(255, rgb1, rgb2)};
}

using Quad = std::array<Point, 4>;

void DrawCornerOrStraightBands(Surface& s, const Rect& r, const Gradient& grad, TGradStyle style) {
  const std::int32_t L = r.Left, T = r.Top;
  const std::int32_t W = std::abs(r.Right - r.Left), H = std::abs(r.Bottom - r.Top);
  const std::int32_t R2 = L + W, B2 = T + H;
  const float sx = FloatQuotient(W, 255), sy = FloatQuotient(H, 255);
  std::int32_t dx = TruncPlusOne(sx);
  const std::int32_t dy = TruncPlusOne(sy);

  for (int k = 0; k <= 255; ++k) {
    const Color c = grad.At(k);
    std::int32_t x = 0, y = 0;
    switch (style) {
      // An L-shaped strip whose corner (x, y) moves towards the top left, where color2 ends up.
      // With W = 255, sx is 1 and dx is 2: band 155 has its upright arm from L + 99 to L + 101 and
      // band 156 from L + 98 to L + 100, so each covers one column of the one before.
      case gsCornerTopLeft: {
        y = std::max(T + Tr(255 - k, sy) - 1, T);
        x = std::max(L + Tr(255 - k, sx) - 1, L);
        const Point p[6] = {{L, y}, {x, y}, {x, T}, {x + dx, T}, {x + dx, y + dy}, {L, y + dy}};
        s.FillPolygon(p, 6, c);
        break;
      }
      case gsCornerTopRight: {
        y = std::max(T + Tr(255 - k, sy) - 1, T);
        x = std::max(L + Tr(k, sx), L);
        const Point p[6] = {{x + dx, T}, {x + dx, y}, {R2, y}, {R2, y + dy}, {x, y + dy}, {x, T}};
        s.FillPolygon(p, 6, c);
        break;
      }
      case gsCornerBottomRight: {
        y = T + Tr(k, sy);
        x = L + Tr(k, sx);
        // Keeps the upright arm from passing the right edge. With W = 510, sx is 2 and dx is 3:
        // band 253 ends at L + 509, but band 254 would end at L + 511, so from there on the arm
        // has no width and only the horizontal arm is painted.
        if (x + dx > r.Right) dx = 0;  // stays 0 for the later bands
        const Point p[6] = {{R2, y + dy}, {x + dx, y + dy}, {x + dx, B2}, {x, B2}, {x, y}, {R2, y}};
        s.FillPolygon(p, 6, c);
        break;
      }
      case gsCornerBottomLeft: {
        y = T + Tr(k, sy);
        x = std::max(L + Tr(255 - k, sx) - 1, L);
        const Point p[6] = {{x, B2}, {x, y + dy}, {L, y + dy}, {L, y}, {x + dx, y}, {x + dx, B2}};
        s.FillPolygon(p, 6, c);
        break;
      }
      case gsHorizontal:
        // Each strip is two steps wide and the next one covers its second half. With W = 510, band
        // 10 spans L + 18 to L + 22 and band 11 starts at L + 20, leaving two columns of colour
        // 10.
        s.FillRect(Rect{L + Tr(k - 1, sx), T, L + Tr(k + 1, sx), r.Bottom}, c);
        break;
      case gsVertical:
        s.FillRect(Rect{L, T + Tr(k - 1, sy), r.Right, T + Tr(k + 1, sy)}, c);
        break;
      default:
        return;
    }
  }
}

void DrawDiagonalBands(Surface& s, const Rect& r, const Gradient& grad, TGradStyle style) {
  const std::int32_t L = r.Left, T = r.Top;
  const std::int32_t W = std::abs(r.Right - r.Left), H = std::abs(r.Bottom - r.Top);
  const std::int32_t R2 = L + W, B2 = T + H;
  // Divided by 127 because the 256 colours are shared by two triangles of 128 strips, one on each
  // side of a diagonal.
  const float sx = FloatQuotient(W, 127), sy = FloatQuotient(H, 127);
  std::int32_t dx = TruncPlusOne(sx);
  std::int32_t dy = TruncPlusOne(sy);

  std::array<std::int32_t, 128> xs{}, dxs{};
  for (int j = 0; j < 128; ++j) {
    xs[j] = L + Tr(j, sx);
    // xs only grows, so once a strip would cross the right edge, the width stays 0 for the rest.
    // dxs records the width that applied to each strip, since the loop below builds both triangles
    // from it.
    if (xs[j] + dx > r.Right) dx = 0;
    dxs[j] = dx;
  }

  std::array<Quad, 256> quads;
  for (int j = 0; j < 128; ++j) {
    const std::int32_t x = xs[j], xd = xs[j] + dxs[j];
    if (style == gsDiagonalRising) {
      std::int32_t y = T + Tr(127 - j, sy);
      // Here y climbs as j grows, so the first strips are the ones near the bottom edge. Setting
      // dy to 0 as the falling case does would flatten all the strips that follow, hence only this
      // y is moved.
      if (y + dy > r.Bottom) y -= 1;
      // Strips 0 to 127 run from the bottom-left corner to the diagonal, and 128 to 255 go on from
      // that diagonal to the top-right corner. The falling case runs from top left to bottom right
      // in the same way.
      quads[j] = {Point{x, B2}, Point{xd, B2}, Point{L, y}, Point{L, y + dy}};
      quads[128 + j] = {Point{R2, y + dy}, Point{R2, y}, Point{xd, T}, Point{x, T}};
    } else {
      const std::int32_t y = T + Tr(j, sy);
      if (y + dy > r.Bottom) dy = 0;
      quads[j] = {Point{x, T}, Point{xd, T}, Point{L, y + dy}, Point{L, y}};
      quads[128 + j] = {Point{R2, y}, Point{R2, y + dy}, Point{xd, B2}, Point{x, B2}};
    }
  }
  // Painting waits until all strips exist: the loop above makes j and 128 + j together, but they
  // must go down in colour order for the overlaps to come out right.
  for (int q = 0; q < 256; ++q) s.FillPolygon(quads[q].data(), 4, grad.At(q));
}

void DrawSymmetricBands(Surface& s, const Rect& r, const Gradient& grad) {
  const std::int32_t L = r.Left, T = r.Top;
  const std::int32_t W = std::abs(r.Right - r.Left), H = std::abs(r.Bottom - r.Top);
  if (W == 0) return;  // the ratio below would divide by zero
  // Nested rectangles shrink towards the middle, one column per side at a time, with the vertical
  // inset scaled by H / W. For W = 100 and H = 50, n is 51 and f is 5: the last pass, i = 50, uses
  // insets of 49 and 24 and colour 250.
  const std::int32_t n = W / 2 + 1;
  const float ratio = FloatQuotient(H, W);
  const float f = FloatQuotient(255, n);
  std::int32_t x = 0, y = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    s.FillRect(Rect{L + x, T + y, L + W - x, T + H - y}, grad.At(Tr(i, f)));
    y = Tr(i, ratio);
    x = i;
  }
}

void DrawPyramidLines(Surface& s, const Rect& r, const Gradient& grad) {
  const std::int32_t L = r.Left, T = r.Top;
  const std::int32_t W = std::abs(r.Right - r.Left), H = std::abs(r.Bottom - r.Top);
  if (W + H == 0) return;  // the colour step would divide by zero
  const std::int32_t R2 = L + W, B2 = T + H;
  const Point centre{L + W / 2, T + H / 2};
  // Colour follows the distance along the border from the top-left corner, by either route. With W
  // = 155 and H = 100, f is 1: the top-right corner gets colour 155, the bottom-left 100 and the
  // bottom-right 255.
  const float f = FloatQuotient(255, W + H);
  // A skipped move leaves the current point at the centre: the line then draws nothing.
  for (std::int32_t i = 0; i <= W; ++i) {
    if (L + i < r.Right) s.MoveTo({L + i, T});
    s.LineTo({centre.x, centre.y + 1}, grad.At(Tr(i, f)));
    if (L + i < r.Right) s.MoveTo({L + i, B2 - 1});
    s.LineTo(centre, grad.At(Tr(H + i, f)));
  }
  for (std::int32_t i = 0; i <= H; ++i) {
    if (T + i < r.Bottom) s.MoveTo({R2 - 1, T + i});
    s.LineTo(centre, grad.At(Tr(i + W, f)));
    if (T + i < r.Bottom) s.MoveTo({L, T + i});
    s.LineTo(centre, grad.At(Tr(i, f)));
  }
}

void ShrinkAxis(std::int32_t& lo, std::int32_t& hi, int d) {
  // An axis too short for d on both sides collapses to its midpoint: 10 to 11 with d = 1 becomes
  // 10 to 10. Further calls leave it there, which lets DrawColorRings detect a fully collapsed
  // ring. A negative d widens the axis.
  if (d > 0 && (hi - lo) - 2 * d < 0) {
    lo = (lo + hi) / 2;
    hi = lo;
  } else {
    lo += d;
    hi -= d;
  }
}

}  // namespace

Channels SplitColor(Color rgb) {
  return Channels{gui::RedOf(rgb), gui::GreenOf(rgb), gui::BlueOf(rgb)};
}

ChannelSteps GradientSteps(int steps, Color rgb1, Color rgb2) {
  // Zero steps give zero increments, so every colour equals the first and nothing is divided by
  // zero.
  if (steps == 0) return {};
  const Channels a = SplitColor(rgb1), b = SplitColor(rgb2);
  return ChannelSteps{FloatQuotient(b.r - a.r, steps), FloatQuotient(b.g - a.g, steps),
                      FloatQuotient(b.b - a.b, steps)};
}

Color StepColor(int k, Channels first, ChannelSteps steps) {
  const float fk = static_cast<float>(k);
  auto channel = [fk](std::int32_t c, float inc) {
    // Product and sum are each stored as float before truncation; a wider type could tip a value
    // over a whole number and shift the channel by one. From 200 to 100 the increment is about
    // -0.392, so k = 10 gives 196.08, stored as 196.
    const float product = fk * inc;
    const float sum = static_cast<float>(c) + product;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(sum)) & 0xFF;
  };
  return gui::MakeColor(channel(first.r, steps.r), channel(first.g, steps.g),
                        channel(first.b, steps.b));
}

Channels InterpolateColor(int steps, int index, Color rgb1, Color rgb2) {
  // Channels differ by at most 255, so 256 or more steps would make every integer increment 0.
  // With 255, a full-range channel still advances by 1.
  if (steps >= 256) steps = 255;
  const Channels a = SplitColor(rgb1), b = SplitColor(rgb2);
  if (steps == 0) return a;
  // 64-bit so that a large index cannot overflow; the callers keep the low 8 bits.
  auto channel = [steps, index](std::int32_t c1, std::int32_t c2) {
    // The division truncates before the multiplication, so the ramp can stop short of c2: from 0
    // to 255 in 10 steps the increment is 25, and index 9 gives 225. A difference smaller than
    // steps leaves the channel at c1.
    const std::int64_t step = (c2 - c1) / steps;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(c1 + index * step));
  };
  return Channels{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// The axes collapse independently: a 20 by 3 rectangle shrunk by 1 becomes 18 by 1, then 16 by 0,
// and continues as a flat line until its width is used up.
void ShrinkRect(Rect& r, int d) {
  ShrinkAxis(r.Left, r.Right, d);
  ShrinkAxis(r.Top, r.Bottom, d);
}

void DrawGradientBands(Surface& s, const Rect& r, Color color1, Color color2, TGradStyle style) {
  const Gradient grad = MakeGradient(s.ResolveColor(color1), s.ResolveColor(color2));
  switch (style) {
    case gsCornerTopLeft:
    case gsCornerTopRight:
    case gsCornerBottomRight:
    case gsCornerBottomLeft:
    case gsHorizontal:
    case gsVertical:
      DrawCornerOrStraightBands(s, r, grad, style);
      break;
    case gsDiagonalRising:
    case gsDiagonalFalling:
      DrawDiagonalBands(s, r, grad, style);
      break;
    case gsSymmetric:
      DrawSymmetricBands(s, r, grad);
      break;
    case gsPyramid:
      DrawPyramidLines(s, r, grad);
      break;
    default:
      break;  // gs3D is drawn by the controls as rings
  }
}

void DrawGradient(Surface& s, const Rect& r, Color color1, Color color2, TGradStyle style,
                  bool symmetric) {
  // Styles that cannot be split, and values outside the enum, ignore the symmetric flag;
  // DrawGradientBands draws nothing for those it does not know.
  if (!symmetric || style == gsSymmetric || style == gsPyramid || style == gs3D ||
      style < gsCornerTopLeft || style > gs3D) {
    DrawGradientBands(s, r, color1, color2, style);
    return;
  }
  // The halves meet or overlap by one column (or row).
  Rect first = r, second = r;
  if (style == gsVertical) {
    // From Top = 0, a Bottom of 101 gives halves 0 to 51 and 50 to 101, sharing row 50; a Bottom
    // of 100 gives 0 to 50 and 50 to 100.
    first.Bottom = r.Top + (r.Bottom - r.Top) / 2 + (r.Bottom % 2);
    second.Top = r.Top + (r.Bottom - r.Top) / 2;
  } else {
    first.Right = r.Left + (r.Right - r.Left) / 2 + (r.Right % 2);
    second.Left = r.Left + (r.Right - r.Left) / 2;
  }
  switch (style) {
    case gsCornerTopLeft:
    case gsCornerTopRight:
      // Both corner styles give the same picture: each half has color1 along the seam and reaches
      // color2 in its outer top corner. The bottom pair below does likewise with the outer bottom
      // corners.
      DrawGradientBands(s, first, color1, color2, gsCornerTopLeft);
      DrawGradientBands(s, second, color1, color2, gsCornerTopRight);
      break;
    case gsCornerBottomRight:
    case gsCornerBottomLeft:
      DrawGradientBands(s, first, color1, color2, gsCornerBottomLeft);
      DrawGradientBands(s, second, color1, color2, gsCornerBottomRight);
      break;
    case gsDiagonalRising:
      DrawGradientBands(s, first, color1, color2, gsDiagonalRising);
      // The second half uses the opposite slope and swapped colours, so that the colours on both
      // sides of the seam match: color2 at its top, color1 in the outer bottom corners.
      DrawGradientBands(s, second, color2, color1, gsDiagonalFalling);
      break;
    case gsDiagonalFalling:
      DrawGradientBands(s, first, color1, color2, gsDiagonalFalling);
      DrawGradientBands(s, second, color2, color1, gsDiagonalRising);
      break;
    default:  // gsHorizontal, gsVertical
      DrawGradientBands(s, first, color1, color2, style);
      DrawGradientBands(s, second, color2, color1, style);
      break;
  }
}

void DrawColorRings(Surface& s, const Rect& r, Color color1, Color color2, int count, int edge,
                    TPanelShape shape, int offset, bool shrinkRightBottom) {
  // Comes before the early returns, so a call that draws no ring still sets the pen width to 1.
  s.SetPenWidth(1);
  Rect ring = r;
  if (shrinkRightBottom) {
    ring.Right -= 1;
    ring.Bottom -= 1;
  }
  if (shape != psRect && shape != psRoundRect && shape != psEllipse) return;
  if (count <= 0) return;
  const Color rgb1 = s.ResolveColor(color1), rgb2 = s.ResolveColor(color2);
  for (int i = 0; i < count; ++i) {
    // Once the rectangle has collapsed, every further ring repaints the same pixels with the
    // same pen; only the last one shows, so draw just that one.
    if (i > 0 && ring.Left == ring.Right && ring.Top == ring.Bottom) i = count - 1;
    Color pen;
    // A positive offset starts the ramp further along and fills the tail with color2. With count =
    // 10 and offset = 3, ring 0 uses index 3, ring 7 index 10, and rings 8 and 9 are plain color2.
    // The last ring is color2 whatever the offset; the 64-bit sum cannot overflow.
    if ((offset > 0 && static_cast<std::int64_t>(i) + offset > count) || i == count - 1) {
      pen = rgb2;
    } else {
      const Channels c = InterpolateColor(
          count, static_cast<int>(static_cast<std::int64_t>(offset) + i), rgb1, rgb2);
      pen = gui::MakeColor(static_cast<std::uint32_t>(c.r), static_cast<std::uint32_t>(c.g),
                           static_cast<std::uint32_t>(c.b));
    }
    s.SetPenColor(pen);
    switch (shape) {
      case psRect: {
        // Rings move inwards by one pixel, so from the second on a 2-pixel pen overlaps its
        // neighbour, while the outermost keeps a thin line.
        s.SetPenWidth(i == 0 ? 1 : 2);
        // Polyline does not close the figure, so the first point is repeated at the end.
        const Point p[5] = {{ring.Left, ring.Bottom},
                            {ring.Left, ring.Top},
                            {ring.Right, ring.Top},
                            {ring.Right, ring.Bottom},
                            {ring.Left, ring.Bottom}};
        s.Polyline(p, 5);
        break;
      }
      case psRoundRect:
        s.SetPenWidth(i == 0 ? 1 : 2);
        s.RoundRect(ring, edge, edge);
        break;
      case psEllipse:
        s.SetPenWidth(4);
        s.Ellipse(ring);
        break;
    }
    ShrinkRect(ring, 1);
  }
}

void GrayScalePixels(PixelSurface& bitmap) {
  const int w = bitmap.Width(), h = bitmap.Height();
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const Color c = bitmap.ResolveColor(bitmap.GetPixel(x, y));
      // The weights add up to 1, so grey stays within 0 to 255. Red 200, green 100, blue 50 gives
      // 60 + 60 + 5 = 125, and the multiplication below copies that byte into all three channels.
      const double grey = (0.3 * gui::RedOf(c) + 0.6 * gui::GreenOf(c)) + 0.1 * gui::BlueOf(c);
      // Default rounding mode: to nearest, ties to even.
      const auto g = static_cast<std::uint32_t>(std::nearbyint(grey)) & 0xFF;
      bitmap.SetPixel(x, y, g * 0x010101u);
    }
  }
}

}  // namespace gengraf
