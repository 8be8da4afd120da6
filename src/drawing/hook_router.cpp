#include "drawing/hook_router.h"

#include <windows.h>

#include "drawing/pointer_extras.h"

void THookRouter::Route(const THookEvent& event, TPointerExtras* extras, bool painting) {
  if (extras) extras->FollowPointer(event);
  if (!painting || event.message == WM_MOUSEWHEEL) return;
  const gui::Point p = event.point;
  if (extras && extras->LaserActive()) {
    steps_.ShowPointerPlace(p);
    steps_.PointerMoved(p);  // the paint LED; no stroke is held while the laser points
    extras->LaserEvent(event, steps_.InPaintArea(), props_.cpPenColor, props_.cpPenWidth);
    return;
  }
  if (props_.cpDeskPaintType == dptText) {
    steps_.ShowDrawing();  // the text frame may be dragged over the drawing
    steps_.ShowPointerPlace(p);
    return;
  }
  steps_.ShowPointerPlace(p);
  if (steps_.StrokeHeld() && ShapeOf(props_.cpDeskPaintType) == ToolShape::Outline)
    steps_.KeysHeld({event.shift, event.ctrl});
  steps_.PointerMoved(p);
  if (event.message == WM_LBUTTONDOWN) {
    steps_.Pressed(p);
  } else if (event.message == WM_LBUTTONUP) {
    steps_.Released(p);
  }
}
