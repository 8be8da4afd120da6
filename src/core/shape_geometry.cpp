#include "core/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/stroke_logic.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kStepsPerQuadrant = kSnapSteps / 4;

// cos(i * 15 degrees) for i = 0 to 6; sin(i * 15) is the entry 6 - i. One table for every
// quadrant keeps mirrored steps exactly mirrored.
constexpr double kStepCos[kStepsPerQuadrant + 1] = {
    1.0, 0.96592582628906829, 0.86602540378443865, 0.70710678118654752, 0.5, 0.25881904510252076,
    0.0};

// `from` moved by an offset, each part rounded to the nearest pixel, halves away from zero.
gui::Point Offset(gui::Point from, double dx, double dy) {
  return {gui::ClampTo32(std::int64_t{from.x} + std::llround(dx)),
          gui::ClampTo32(std::int64_t{from.y} + std::llround(dy))};
}

// The smallest and largest of the points' coordinates, as Corners gives them for two.
gui::Rect BoxOf(const std::array<gui::Point, 3>& points) {
  gui::Rect box = Corners(points[0], points[0]);
  for (const gui::Point& p : points) {
    box.Left = std::min(box.Left, p.x);
    box.Top = std::min(box.Top, p.y);
    box.Right = std::max(box.Right, p.x);
    box.Bottom = std::max(box.Bottom, p.y);
  }
  return box;
}

std::int32_t ArrowWidth(std::int32_t drawnWidth) {
  // A pen of no width still draws one pixel.
  return std::max<std::int32_t>(1, DrawablePenWidth(drawnWidth));
}

}  // namespace

int NearestSnapStep(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360.0;
  // Rounds a / 15 to the nearest whole step with halves going down.
  const int step = static_cast<int>(std::ceil(a / kSnapStepDegrees - 0.5));
  return step % kSnapSteps;
}

gui::Point SnapLineEnd(gui::Point start, gui::Point pointer) {
  const double dx = static_cast<double>(std::int64_t{pointer.x} - start.x);
  const double dy = static_cast<double>(std::int64_t{pointer.y} - start.y);
  if (dx == 0 && dy == 0) return start;
  // Screen y grows down; the angles grow towards the top.
  const int step = NearestSnapStep(std::atan2(-dy, dx) * 180.0 / kPi);
  const double distance = std::hypot(dx, dy);
  const int inQuadrant = step % kStepsPerQuadrant;
  const double a = distance * kStepCos[inQuadrant];
  const double b = distance * kStepCos[kStepsPerQuadrant - inQuadrant];
  // (a, b) turned by whole quadrants, in the angles' own sense (up is positive).
  double right = a, up = b;
  switch (step / kStepsPerQuadrant) {
    case 1:
      right = -b, up = a;
      break;
    case 2:
      right = -a, up = -b;
      break;
    case 3:
      right = b, up = -a;
      break;
    default:
      break;
  }
  return Offset(start, right, -up);
}

gui::Point EvenShapeCorner(gui::Point press, gui::Point pointer) {
  const std::int64_t dx = std::int64_t{pointer.x} - press.x;
  const std::int64_t dy = std::int64_t{pointer.y} - press.y;
  const std::int64_t side = std::max(std::llabs(dx), std::llabs(dy));
  return {gui::ClampTo32(press.x + (dx < 0 ? -side : side)),
          gui::ClampTo32(press.y + (dy < 0 ? -side : side))};
}

std::int32_t MarkerWidth(std::int32_t penWidth) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(4 * std::int64_t{penWidth}, 8, 96));
}

TArrowShape ArrowShape(gui::Point start, gui::Point end, std::int32_t drawnWidth) {
  const std::int32_t width = ArrowWidth(drawnWidth);
  TArrowShape arrow;
  arrow.shaftStart = arrow.shaftEnd = start;
  arrow.head = {end, end, end};
  const double dx = static_cast<double>(std::int64_t{end.x} - start.x);
  const double dy = static_cast<double>(std::int64_t{end.y} - start.y);
  if (dx == 0 && dy == 0) {
    arrow.box = PenBox(start, end, width);
    return arrow;
  }
  arrow.hasHead = true;
  const double length = std::hypot(dx, dy);
  const double ux = dx / length, uy = dy / length;
  const double headLength = double{kArrowHeadWidths} * width + kArrowHeadExtra;
  const double halfBase = headLength * std::tan(kArrowHalfAngleDegrees * kPi / 180.0);
  // From the tip back along the line to the base, then out to either side of it.
  const double backX = -headLength * ux, backY = -headLength * uy;
  const double sideX = -halfBase * uy, sideY = halfBase * ux;
  arrow.head = {end, Offset(end, backX + sideX, backY + sideY),
                Offset(end, backX - sideX, backY - sideY)};
  // The fill's edge pixels lie on and just beyond the corners.
  arrow.box = GrowBox(BoxOf(arrow.head), 2);

  arrow.hasShaft = length > headLength;
  if (arrow.hasShaft) {
    arrow.shaftEnd = Offset(end, backX, backY);
    arrow.box = UniteBoxes(arrow.box, PenBox(start, arrow.shaftEnd, width));
  }
  return arrow;
}
