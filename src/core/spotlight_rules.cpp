/*
 * Sizes the spotlight and turns it into pixels or rectangles. The radius functions keep the result
 * between the smallest radius and the limit the monitor's height sets. FillSpotlight and
 * SpotlightDimRects both take each row's hole from HoleHalfWidth, an integer test, so painted
 * pixels and dimmed rectangles meet without gap or overlap. The functions keep no state between
 * calls.
 */
#include "core/spotlight_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The clamp comes first because llround has no defined result for a value outside its range.
std::int32_t RoundTo32(double v) {
  return gui::ClampTo32(std::llround(std::clamp(v, -2147483648.0, 2147483647.0)));
}

// Half-width of the hole's row at dy from the centre: the largest h with h^2 + dy^2 < r^2, or -1
// when the row misses the hole.
std::int64_t HoleHalfWidth(std::int64_t dy, std::int32_t radius) {
  // The comparison is strict: radius 5 at dy 3 leaves 16, whose root 4 is stepped back to 3, since
  // 4 * 4 is not below 16.
  const std::int64_t r2 = std::int64_t{radius} * radius;
  const std::int64_t left = r2 - dy * dy;
  if (radius <= 0 || left <= 0) return -1;
  // The floating-point root is only a first guess; the two loops settle it in integers, so
  // rounding in sqrt cannot shift the edge by a pixel.
  std::int64_t h = static_cast<std::int64_t>(std::sqrt(static_cast<double>(left)));
  while (h * h >= left) --h;
  while ((h + 1) * (h + 1) < left) ++h;
  return h;
}

}  // namespace

std::int32_t DefaultSpotlightRadius(std::int32_t monitorWidth) {
  return std::max(kSpotlightMinRadius, RoundTo32(monitorWidth / 10.0));
}

std::int32_t MaxSpotlightRadius(std::int32_t monitorHeight) {
  // The outer max also keeps the lower bound from passing the upper one, which std::clamp in the
  // callers requires.
  return std::max(kSpotlightMinRadius, monitorHeight / 2);
}

std::int32_t ClampSpotlightRadius(std::int64_t radius, std::int32_t monitorWidth,
                                  std::int32_t monitorHeight) {
  // The default is clamped too: a monitor 3440 wide and 600 high gives 344, then 300.
  const std::int64_t r = radius > 0 ? radius : DefaultSpotlightRadius(monitorWidth);
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(r, kSpotlightMinRadius, MaxSpotlightRadius(monitorHeight)));
}

std::int32_t StepSpotlightRadius(std::int32_t radius, std::int32_t wheelSteps,
                                 std::int32_t monitorHeight) {
  const std::int32_t lo = kSpotlightMinRadius, hi = MaxSpotlightRadius(monitorHeight);
  std::int32_t r = std::clamp(radius, lo, hi);
  const bool up = wheelSteps > 0;
  // Counting in 64 bits lets the most negative step count be negated without overflow.
  for (std::int64_t n = std::llabs(std::int64_t{wheelSteps}); n > 0; --n) {
    // Further notches past a bound change nothing.
    if (r == (up ? hi : lo)) break;
    // Rounding at every notch means up and down do not cancel: 100 goes up to 110 and 121, then
    // down to 109 and 98.
    std::int32_t next = RoundTo32(r * (up ? 1.1 : 0.9));
    if (next == r) next = up ? r + 1 : r - 1;
    r = std::clamp(next, lo, hi);
  }
  return r;
}

std::int32_t SpotlightSoftEdge(std::int32_t radius) {
  return std::max(8, radius / 8);
}

std::uint8_t SpotlightDimAlpha(double distance, std::int32_t radius) {
  if (distance >= radius) return kSpotlightDimAlpha;
  const double soft = SpotlightSoftEdge(radius);
  // t runs from 0 at the ramp's inner end to 1 at the radius. With radius 80 the edge is 10 wide,
  // so distance 75 gives t 0.5 and alpha 64.
  const double t = (distance - (radius - soft)) / soft;
  if (t <= 0) return 0;
  const double s = t * t * (3 - 2 * t);
  return static_cast<std::uint8_t>(std::lround(std::clamp(s, 0.0, 1.0) * kSpotlightDimAlpha));
}

bool InSpotlightHole(std::int64_t dx, std::int64_t dy, std::int32_t radius) {
  return radius > 0 && dx * dx + dy * dy < std::int64_t{radius} * radius;
}

gui::Rect SpotlightBox(gui::Point centre, std::int32_t radius) {
  // Right and bottom are exclusive, hence the + 1 below. A negative radius counts as 0 and gives a
  // box of one pixel.
  const std::int64_t r = std::max(radius, 0);
  return {gui::ClampTo32(centre.x - r), gui::ClampTo32(centre.y - r),
          gui::ClampTo32(centre.x + r + 1), gui::ClampTo32(centre.y + r + 1)};
}

void FillSpotlight(TPixelView view, gui::Rect box, gui::Point centre, std::int32_t radius,
                   TSpotlightOutside outside) {
  const std::int32_t left = std::max(box.Left, 0), right = std::min(box.Right, view.width);
  const std::int32_t top = std::max(box.Top, 0), bottom = std::min(box.Bottom, view.height);
  if (!view.bits || left >= right || top >= bottom) return;
  const std::uint32_t out =
      outside == TSpotlightOutside::Dimmed ? std::uint32_t{kSpotlightDimAlpha} << 24 : 0u;
  for (std::int32_t y = top; y < bottom; ++y) {
    // Rows are taken to follow each other without padding, view.width words apart.
    std::uint32_t* row = view.bits + static_cast<std::size_t>(y) * view.width;
    const std::int64_t dy = std::int64_t{y} - centre.y;
    const std::int64_t h = HoleHalfWidth(dy, radius);
    for (std::int32_t x = left; x < right; ++x) {
      const std::int64_t dx = std::int64_t{x} - centre.x;
      // A row that misses the hole has h = -1, which makes this true for every dx, so the whole
      // row gets the outside value.
      if (dx < -h || dx > h) {
        row[x] = out;
      } else {
        const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        row[x] = std::uint32_t{SpotlightDimAlpha(d, radius)} << 24;
      }
    }
  }
}

std::vector<gui::Rect> SpotlightDimRects(std::int32_t width, std::int32_t height, gui::Point centre,
                                         std::int32_t radius) {
  std::vector<gui::Rect> rects;
  if (width <= 0 || height <= 0) return rects;
  const bool hole = centre.x >= 0 && centre.x < width && centre.y >= 0 && centre.y < height;
  // One row's dimmed spans: [0, a) and [b, width), either possibly empty.
  struct Spans {
    std::int32_t a, b;
    bool operator==(const Spans&) const = default;
  };
  auto spansOf = [&](std::int32_t y) -> Spans {
    const std::int64_t h = hole ? HoleHalfWidth(std::int64_t{y} - centre.y, radius) : -1;
    // A full first span and an empty second one make a row without a hole a single rectangle.
    if (h < 0) return {width, width};
    return {static_cast<std::int32_t>(std::clamp<std::int64_t>(centre.x - h, 0, width)),
            static_cast<std::int32_t>(std::clamp<std::int64_t>(centre.x + h + 1, 0, width))};
  };
  auto addBand = [&](std::int32_t top, std::int32_t bottom, Spans s) {
    if (s.a > 0) rects.push_back({0, top, s.a, bottom});
    if (s.b < width) rects.push_back({s.b, top, width, bottom});
  };
  std::int32_t bandTop = 0;
  Spans band = spansOf(0);
  for (std::int32_t y = 1; y <= height; ++y) {
    // The extra pass at y == height has no row to read; it only flushes the last band.
    const Spans s = y < height ? spansOf(y) : Spans{-1, -1};
    if (y < height && s == band) continue;
    addBand(bandTop, y, band);
    bandTop = y;
    band = s;
  }
  return rects;
}
