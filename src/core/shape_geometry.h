// Geometry of the constrained shapes: a line's end snapped to 15-degree steps, the square and
// circle boxes, and the arrow (its head, its shortened shaft and everything it touches). Pure:
// the stroke engine asks and draws, with no trigonometry of its own.
//
// Angles are in degrees in screen coordinates (y grows down), counted from the direction of
// growing x and turning as a person sees anticlockwise, towards the top of the screen: 0 points
// right, 90 up, 180 left and 270 down. They run from 0 up to 360, so of two neighbouring steps
// the smaller angle is the one clockwise of the other, and between 345 and 0 (which is 360
// there) it is 345.
//
// Points are whole pixels. Each offset from a shape's anchor (the line's start, the arrow's
// tip) is rounded to the nearest whole pixel, halves away from zero, so a shape drawn into one
// quadrant mirrors exactly the same shape drawn into another; results beyond the 32-bit range
// saturate.
#pragma once

#include <array>
#include <cstdint>

#include "gui/types.h"

inline constexpr int kSnapStepDegrees = 15;
inline constexpr int kSnapSteps = 360 / kSnapStepDegrees;

// The step k (0 to 23, standing for k * 15 degrees) nearest to an angle of any value; an
// angle half-way between two steps goes to the smaller one. (A pointer on whole pixels is never
// exactly half-way: no half-way angle has a rational slope.)
int NearestSnapStep(double degrees);

// The end of a line from `start` snapped to the nearest step around the start, at the
// pointer's distance from it. A pointer on the start gives the start.
gui::Point SnapLineEnd(gui::Point start, gui::Point pointer);

// The far corner of a square (or of a circle's box) pressed at `press`: its side the larger of
// the two spans to the pointer, growing towards the pointer in each direction. A zero span
// grows right or down; a pointer on the press point gives a box of no size.
gui::Point EvenShapeCorner(gui::Point press, gui::Point pointer);

// The marker's width for a pen width: four times the pen, at least 8 and at most 96.
std::int32_t MarkerWidth(std::int32_t penWidth);

// The arrow's head: its length along the line is this many drawn widths plus the pixels
// below; each side leaves the line at the half-angle.
inline constexpr std::int32_t kArrowHeadWidths = 3;
inline constexpr std::int32_t kArrowHeadExtra = 8;
inline constexpr double kArrowHalfAngleDegrees = 25.0;

// An arrow from `start` to its tip. Draw the shaft as a line with round caps in the drawn width
// and the head as a filled polygon in the line's colour, with no outline wider than a pixel (a
// wide pen's mitre would reach past the tip).
struct TArrowShape {
  // False for a line of no length: draw what the line tool draws instead; `box` still holds
  // that line.
  bool hasHead = false;
  // False when the line is shorter than the head: the head alone, along the drag.
  bool hasShaft = false;
  gui::Point shaftStart;  // the line's start
  gui::Point shaftEnd;    // the middle of the head's base, so the cap stays inside the head
  std::array<gui::Point, 3> head{};  // the tip (the line's end), then the two base corners
  gui::Rect box;  // everything the shaft with its pen and caps and the head can touch
};

// The arrow from `start` to `end` for a drawn width (the pen width as drawn or the marker
// width). Any width is taken as the pen draws it: clamped as DrawablePenWidth does, and a width
// below one pixel draws one pixel wide.
TArrowShape ArrowShape(gui::Point start, gui::Point end, std::int32_t drawnWidth);
