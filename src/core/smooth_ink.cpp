/*
 * Settles the geometry of a pen stroke first, then adds it to a coverage mask. SmoothShapeOf fills
 * in only what the tool needs: an arrow gets a head and no corners, and AddSmoothShape picks the
 * drawing by the same tool and arrow fields.
 */
#include "core/smooth_ink.h"

#include <algorithm>

#include "core/smooth_shapes.h"
#include "core/stroke_logic.h"

TSmoothShape SmoothShapeOf(const TCanvasProperties& cp, gui::Point end, bool arrow) {
  TSmoothShape s;
  s.tool = cp.cpDeskPaintType;
  s.start = cp.cpStartPoint;
  s.end = end;
  // A pen of no width draws one pixel wide, as the platform's does.
  s.width = std::max<std::int32_t>(1, DrawablePenWidth(cp.cpPenWidth));
  s.fill = cp.cpFill == fmColorFill;
  s.arrow = arrow && s.tool == dptLine;
  if (s.arrow) {
    s.head = ArrowShape(s.start, end, s.width);
    s.box = GrowBox(UniteBoxes(s.head.box, PenBox(s.start, end, s.width)), 1);
  } else if (s.tool == dptPoint) {
    s.corners = PointBox(s.start, DrawablePenWidth(cp.cpPenWidth));
    s.box = GrowBox(s.corners, 2);
  } else {
    s.corners = Corners(s.start, end);
    s.box = PenBox(s.start, end, s.width);
  }
  return s;
}

gui::Rect AddSmoothShape(TCoverageMask& mask, const TSmoothShape& s) {
  switch (s.tool) {
    case dptRectangle:
      return s.fill ? AddFilledRectangle(mask, s.corners)
                    : AddRectangleOutline(mask, s.corners, s.width);
    case dptEllipse:
      // The width matters even when filled, as the ellipse's path lies half a pen inside the box;
      // a filled rectangle simply covers its box.
      return s.fill ? AddFilledEllipse(mask, s.corners, s.width)
                    : AddEllipseOutline(mask, s.corners, s.width);
    case dptPoint:
      // Always filled, as the pen's point is.
      return AddFilledEllipse(mask, s.corners, s.width);
    default:
      break;
  }
  if (!s.arrow || !s.head.hasHead) return mask.AddSegment(s.start, s.end, s.width);
  gui::Rect box = AddFilledPolygon(mask, s.head.head.data(), s.head.head.size());
  // At width 2 the head is 3 * 2 + 8 = 14 pixels long, so a 10-pixel arrow is its head alone.
  if (s.head.hasShaft)
    box = UniteBoxes(box, mask.AddSegment(s.head.shaftStart, s.head.shaftEnd, s.width));
  return box;
}
