// Hands each event the hook took to the one that takes it: the spotlight and the laser follow
// the pointer, the laser takes presses while it points, the text tool only shows where the
// pointer is, and otherwise the stroke steps draw. Draws nothing itself.
#pragma once

#include "core/drawing_state.h"
#include "drawing/hook_gate.h"
#include "drawing/stroke_shapes.h"
#include "gui/types.h"

class TPointerExtras;

// The stroke steps the router hands events to, in screen coordinates.
class TStrokeSteps {
 public:
  // The coordinate caption shows the pointer's place.
  virtual void ShowPointerPlace(gui::Point p) = 0;
  // The pointer moved there: the paint LED, and the held stroke's next step.
  virtual void PointerMoved(gui::Point p) = 0;
  virtual void Pressed(gui::Point p) = 0;
  virtual void Released(gui::Point p) = 0;
  // The overlay shows the drawing again (the text frame may be dragged over it).
  virtual void ShowDrawing() = 0;
  // The keys held at the held shape's newest step.
  virtual void KeysHeld(TShapeKeys keys) = 0;
  virtual bool StrokeHeld() const = 0;
  virtual bool InPaintArea() const = 0;

 protected:
  ~TStrokeSteps() = default;
};

class THookRouter {
 public:
  THookRouter(TStrokeSteps& steps, const TCanvasProperties& props) : steps_(steps), props_(props) {}

  // One event the hook took. `extras` are the overlay's (null without one); while painting is
  // off, only they follow the pointer.
  void Route(const THookEvent& event, TPointerExtras* extras, bool painting);

 private:
  TStrokeSteps& steps_;
  const TCanvasProperties& props_;
};
