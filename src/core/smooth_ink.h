// Smooth pen ink: which shape a pen stroke from the press to its end draws, and its coverage
// with smooth edges, with the geometry the pen's aliased drawing has (core/smooth_shapes.h).
#pragma once

#include <cstdint>

#include "core/drawing_state.h"
#include "core/marker_ink.h"
#include "core/shape_geometry.h"
#include "gui/types.h"

struct TSmoothShape {
  std::int32_t tool = dptLine;  // dptLine (with or without an arrow), dptRectangle, ...
  gui::Point start;
  gui::Point end;
  std::int32_t width = 1;  // the pen as drawn, at least one pixel
  bool fill = false;       // "Color Fill": the outline and the inside
  bool arrow = false;
  TArrowShape head;   // with `arrow`
  gui::Rect corners;  // the rectangle's, the ellipse's or the point's box
  gui::Rect box;      // every pixel the shape can cover
};

// The shape the tool of `cp` draws from its press to `end`; `arrow` for a line drawn with the
// arrow's key. A point stands at the press.
TSmoothShape SmoothShapeOf(const TCanvasProperties& cp, gui::Point end, bool arrow);

// Adds the shape's coverage to the mask; returns the pixels that may have changed.
gui::Rect AddSmoothShape(TCoverageMask& mask, const TSmoothShape& shape);
