// What the tool and the held keys make of a drag: shared by the engine and its painters.
#pragma once

#include <cstdint>

#include "core/drawing_state.h"
#include "core/shape_geometry.h"
#include "gui/types.h"

// The modifiers that shape a drag: Shift snaps a line and evens a rectangle or an ellipse, Ctrl
// makes a line an arrow. Those of the stroke's last pointer event count.
struct TShapeKeys {
  bool shift = false;
  bool ctrl = false;
};

// The one tool dispatch of every step. Segment tools draw per pointer step; a point shows only
// once committed; text and unknown tools draw nothing.
enum class ToolShape { None, Segment, Outline, Dot };

inline ToolShape ShapeOf(std::int32_t tool) {
  switch (tool) {
    case dptFree:
    case dptEraser:
      return ToolShape::Segment;
    case dptRectangle:
    case dptEllipse:
    case dptLine:
      return ToolShape::Outline;
    case dptPoint:
      return ToolShape::Dot;
    default:
      return ToolShape::None;
  }
}

// A line drawn with Ctrl held is an arrow.
inline bool IsArrow(const TCanvasProperties& cp, TShapeKeys keys) {
  return cp.cpDeskPaintType == dptLine && keys.ctrl;
}

// Where a shape dragged to `pointer` ends: with Shift a line snaps to 15-degree steps and a
// rectangle or an ellipse becomes a square or a circle.
inline gui::Point ShapeEnd(const TCanvasProperties& cp, gui::Point pointer, TShapeKeys keys) {
  if (!keys.shift) return pointer;
  switch (cp.cpDeskPaintType) {
    case dptLine:
      return SnapLineEnd(cp.cpStartPoint, pointer);
    case dptRectangle:
    case dptEllipse:
      return EvenShapeCorner(cp.cpStartPoint, pointer);
    default:
      return pointer;
  }
}
