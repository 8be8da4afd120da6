// Pen ink: free-hand and eraser segments, shapes with their previews, the area frame and placed
// text, drawn on a drawing's backing image and shown on the overlay. Marker ink that the eraser
// or a see-through shape cuts goes through the layer's painter.
#pragma once

#include <optional>

#include "core/drawing_state.h"
#include "drawing/drawing_document.h"
#include "drawing/drawing_overlay.h"
#include "drawing/layer_ink_painter.h"
#include "drawing/stroke_shapes.h"
#include "gui/types.h"

class TPenPainter {
 public:
  TPenPainter(TDrawingDocument& document, TCanvasProperties& props, TLayerInkPainter& layerInk)
      : document_(document), props_(props), layerInk_(layerInk) {}

  // A press at `p` (overlay coordinates): the pens of the overlay and the image go there.
  void Begin(TDrawingOverlay& overlay, gui::Point p);
  // One pointer step of the held stroke: a segment drawn, or the shape's preview shown.
  void Draw(TDrawingOverlay& overlay, gui::Point p, TShapeKeys keys);
  // The release: a shape or a point goes into the image (segments are there already). Returns
  // whether one did, so the overlay is to show the image again.
  bool Commit(TShapeKeys keys);
  // The overlay shows the whole image again.
  void Refresh(TDrawingOverlay* overlay);
  // The overlay shows this box of the image again; false without a box.
  bool ShowChanged(TDrawingOverlay* overlay, std::optional<gui::Rect> box);
  // The next preview step restores the whole overlay: what it showed changed as a whole.
  void ForgetPreview() { previewShown_ = false; }
  // The paint area's dotted frame, on the overlay and in the image.
  void DrawAreaFrame(TDrawingOverlay& overlay);
  // Box, shadow and text at `at` in overlay coordinates, each step shown at once, as one step;
  // with smooth ink on, copied onto the layer too.
  void DrawPlacedText(TDrawingOverlay* overlay, gui::Point at, const TEditPrperties& ep,
                      bool smoothInk);

 private:
  void WipePreview(TDrawingOverlay& overlay);

  TDrawingDocument& document_;
  TCanvasProperties& props_;
  TLayerInkPainter& layerInk_;
  gui::Rect previewBox_;  // overlay area the last shape preview drew on
  bool previewShown_ = false;
};
