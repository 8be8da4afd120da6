// Marker ink and smooth ink: strokes drawn on the marker layer's image of a drawing, with their
// own opacity, instead of pen ink on the backing image. Also the cuts the eraser and see-through
// shapes make in that ink, and placed text copied above smooth ink.
#pragma once

#include <cstdint>
#include <vector>

#include "core/drawing_state.h"
#include "drawing/drawing_document.h"
#include "drawing/frm_marker.h"
#include "drawing/stroke_shapes.h"
#include "gui/bitmap.h"
#include "gui/types.h"

class TLayerInkPainter {
 public:
  // What a stroke draws on the layer: nothing (pen ink on the backing image), marker ink or
  // smooth pen ink.
  enum class TKind { None, Marker, Smooth };

  TLayerInkPainter(TDrawingDocument& document, TCanvasProperties& props)
      : document_(document), props_(props) {}

  // What a press with this tool and fill starts. A see-through fill stays a cut: it wins.
  TKind KindToStart(bool highlighter, bool smoothInk) const;
  // A press at `p` (overlay coordinates): the ink's pen goes there, and a stroke of `kind`
  // begins with the pen's look of this moment. Needs a layer when `kind` is not None.
  void Begin(TKind kind, gui::Point p);
  // An ink stroke is held.
  bool Held() const { return kind_ != TKind::None; }
  TKind Kind() const { return kind_; }
  // One pointer step of the held stroke, shown at once.
  void Draw(gui::Point p, TShapeKeys keys);
  // The release: a smooth point shows now; the stroke ends.
  void End();
  // An ink stroke held through a clear ends before it and goes on after it.
  bool PauseForClear();
  void ResumeAfterClear();

  // Cuts `box` of the ink by `draw(canvas)` on its image, in the step being recorded. Nothing
  // while there is no ink.
  template <class Draw>
  void Cut(gui::Rect box, Draw draw) {
    TMarker_Form* const layer = document_.InkLayer();
    gui::Bitmap* const ink = document_.InkOrNull();
    if (!ink || !layer) return;  // no marker ink yet: nothing to cut
    document_.History().WillChangeInk(*ink, box);
    draw(ink->GetCanvas());
    GdiFlush();
    document_.ShowInkChanged(box);
  }
  // Placed text while smooth ink is on: the pixels it changed in `box` of the backing image go
  // onto the layer too, above the smooth ink drawn before it. `before` holds `box` as the
  // backing image had it.
  void CopyTextToInk(gui::Rect box, const std::vector<std::uint32_t>& before);

 private:
  // The line's, the arrow's or the outline's preview to `end` (a point's, at its release);
  // returns what changed.
  gui::Rect PreviewShape(gui::Point end, TShapeKeys keys);
  void BeginStroke();

  TDrawingDocument& document_;
  TCanvasProperties& props_;
  TKind kind_ = TKind::None;
  gui::Point last_;  // where the stroke's last segment ended
  gui::Color color_ = 0;
  std::int32_t width_ = 0;
  std::uint8_t opacity_ = 0;
  bool paused_ = false;
};
