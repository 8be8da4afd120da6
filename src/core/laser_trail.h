// The laser pointer's look: a dot at the pointer and, while the button is held, a comet trail
// that tapers and fades to nothing within a second. Neither is ever part of the drawing: they
// live on a layer of their own, redrawn from these points and a clock the caller reads.
//
// Pixels are 32-bit premultiplied BGRA words (alpha in the high byte), as the marker layer's.
// A point at a pixel stands at that pixel's centre.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/pixel_view.h"
#include "gui/types.h"

// How long a trail point stays visible.
inline constexpr std::int64_t kLaserFadeMs = 1000;
// Points kept at most: a fast pointer (1000 events a second) shortens the trail rather than
// growing memory.
inline constexpr std::size_t kLaserMaxPoints = 512;
// The dot's and the trail's edges go from opaque to nothing over this many pixels.
inline constexpr double kLaserSoftEdge = 2.0;

// The dot's diameter for a pen width: half as wide again, at least 10 pixels.
std::int32_t LaserDotDiameter(std::int32_t penWidth);
// The trail's half-width at an age: the dot's at 0, falling linearly to 0 at kLaserFadeMs.
double LaserTrailRadius(std::int32_t dotDiameter, std::int64_t ageMs);
// The trail's opacity (0 to 1) at an age: 1 at 0, falling linearly to 0 at kLaserFadeMs.
double LaserTrailOpacity(std::int64_t ageMs);
// Coverage (0 to 1) of a pixel whose centre lies `distance` from a shape's centre line whose
// half-width is `radius`: half at the nominal edge, the soft edge spread across it.
double LaserEdgeCoverage(double radius, double distance);

// The pixels a round shape of this radius centred at `at` can touch.
gui::Rect LaserDiscBox(gui::Point at, double radius);

struct TLaserPoint {
  gui::Point at;
  std::int64_t ms = 0;
  bool joined = false;  // a segment leads here from the point before
};

// The trail's points, oldest first, each with the time it was drawn (the caller's clock).
class TLaserTrail {
 public:
  // A point of the drag in hand; one at the same place as the last only renews its time.
  void Add(gui::Point at, std::int64_t nowMs);
  // The next point starts a new trail (the button went up).
  void Lift() { lifted_ = true; }
  // Drops the points a second old or more.
  void Expire(std::int64_t nowMs);
  void Clear();
  bool Empty() const { return count_ == 0; }
  std::size_t Size() const { return count_; }
  // The i-th point, oldest first.
  const TLaserPoint& At(std::size_t i) const { return points_[(head_ + i) % kLaserMaxPoints]; }
  // The pixels of the trail still visible at nowMs; empty when none.
  gui::Rect Box(std::int64_t nowMs, std::int32_t dotDiameter) const;

 private:
  std::array<TLaserPoint, kLaserMaxPoints> points_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  bool lifted_ = true;
};

// The pixels of the dot and the trail at nowMs; empty when nothing is visible.
gui::Rect LaserBox(const TLaserTrail& trail, gui::Point dotAt, bool dotVisible,
                   std::int32_t penWidth, std::int64_t nowMs);

// Within `box` only: everything made see-through, then the trail and the dot drawn in the pen
// colour (0x00BBGGRR). Where shapes overlap the pixel takes the most opaque, so nothing ever
// gets more opaque than the pen colour itself.
void DrawLaser(TPixelView view, const TLaserTrail& trail, gui::Point dotAt, bool dotVisible,
               gui::Color color, std::int32_t penWidth, std::int64_t nowMs, gui::Rect box);
