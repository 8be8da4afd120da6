/*
 * Draws a windowless label by composing the whole picture in a buffer and copying it through the
 * label's shape onto the parent. A change in one of the bound property groups asks for a later
 * paint. Captions have two routes: one paints immediately, the other merges requests through a
 * flag that Paint clears.
 */
#include "controls/BevelLabel.h"

#include "controls/ctrl_paint.h"
#include "controls/gengraf_gdi.h"
#include "gui/color.h"

namespace controls {
namespace bevellabel {

// The shadow is a group with its own OnChange. Passing it on to Changed() lets the label bind one
// handler to CaptionProp and hear both.
TCaptionProperty::TCaptionProperty() {
  cpShadow.OnChange = [this](TPropGroup&) { Changed(); };
}

}  // namespace bevellabel

TBevelLabel::TBevelLabel(gui::WinControl* parent) : gui::GraphicControl(parent) {
  SetBounds(left_, top_, 70, 15);
  font_.color = gui::clBlack;
  auto invalidate = [this](TPropGroup&) { Invalidate(); };
  for (TPropGroup* g :
       std::initializer_list<TPropGroup*>{&LabelShape, &LabelBevelInner, &LabelBevelOuter,
                                          &LabelBorder, &LabelFill, &CaptionProp, &Label3DFrame})
    g->OnChange = invalidate;
}

void TBevelLabel::SetCaption(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  PaintNow();
}

void TBevelLabel::SetCaptionLater(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  // Asked once until the paint comes: each request is a trip to the window system.
  if (FPaintRequested) return;
  Invalidate();
  // Set only when the label can be painted. Otherwise no paint might come to clear the flag, and
  // later captions would never ask for one.
  FPaintRequested = CanPaintOnParent(*this);
}

void TBevelLabel::PaintNow() {
  PaintGraphicNow(*this);
}

namespace {

// Graded rings from color1 at the edge towards color2; fkSym goes back to color1 inside.
void DrawFrame3D(gui::Canvas& c, const Rect& r, const TBevelLabel::TFrame3D& f) {
  const int width = f.frWidth;
  if (f.frKind == fkGrad) {
    gengraf::DrawColorRings(c, r, f.frColor1, f.frColor2, width, 0, psRect, 0, true);
    return;
  }
  // An odd width gives the extra ring to the inner part: width 5 draws 2 rings towards frColor2,
  // then 3 back towards frColor1.
  const int half = width / 2;
  Rect inner = r;
  gengraf::DrawColorRings(c, inner, f.frColor1, f.frColor2, half, 0, psRect, 0, true);
  gengraf::ShrinkRect(inner, half);
  gengraf::DrawColorRings(c, inner, f.frColor2, f.frColor1, width - half, 0, psRect, 0, true);
}

}  // namespace

void TBevelLabel::Paint() {
  // Cleared before the early returns, so that even a paint that draws nothing lets SetCaptionLater
  // ask again.
  FPaintRequested = false;
  if (!CanPaintOnParent(*this)) return;
  const Rect bounds = BoundsRect();
  Composition buffer(bounds);
  if (buffer.Empty()) return;
  gui::Canvas& c = buffer.GetCanvas();
  const TPanelShape shape = LabelShape.shShape;
  const int edge = LabelShape.shEdge;
  const int border = LabelBorder.fpWidth;
  Rect r = bounds;
  const int h = ClientHeight();
  // The last value is half the height rounded up: a height of 15 gives 8.
  FillBackground(c, shape, r, edge, edge,
                 {LabelFill.fpKind, LabelFill.fpStyle, LabelFill.fpColor1, LabelFill.fpColor1,
                  LabelFill.fpColor2, h / 2 + h % 2});
  if (border > 0) {
    OutlineShape(c, shape, r, edge, edge, border, LabelBorder.fpColor);
    gengraf::ShrinkRect(r, border);
  }
  const bool framed = Label3DFrame.frKind != fkNone;
  if (shape == psRect) {
    if (framed) {
      DrawFrame3D(c, r, Label3DFrame);
    } else {
      Rect bevel = r;
      // DrawBevel's result is the rectangle for the next bevel, so the outer one has to come
      // first.
      for (const TBevelProp* b : {&LabelBevelOuter, &LabelBevelInner})
        bevel = DrawBevel(c, bevel, b->bpStyle, b->bpColor1, b->bpColor2, b->bpWidth);
    }
  }
  if (!caption_.empty()) {
    const int inset = framed ? border + Label3DFrame.frWidth
                             : LabelBevelOuter.bpWidth + LabelBevelInner.bpWidth + border;
    DrawCaptionOf(c, caption_, r, inset, CaptionProp, font_, enabled_);
  }
  buffer.CopyThrough(canvas_.Handle(), {0, 0}, ShapeRegion(shape, ClientRect(), edge, edge));
}

}  // namespace controls
