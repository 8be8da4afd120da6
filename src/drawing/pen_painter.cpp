#include "drawing/pen_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/shape_geometry.h"
#include "core/stroke_logic.h"
#include "core/text_logic.h"
#include "drawing/fr_edit.h"
#include "gui/bitmap.h"
#include "gui/canvas.h"

namespace {

enum class StrokeStep { Preview, Commit };

// Pen and brush of one drawing step, settled before they touch the canvas so that a step
// creates at most one pen and one brush.
struct StrokeLook {
  gui::Color penColor;
  int penWidth;
  gui::PenStyle penStyle = gui::PenStyle::InsideFrame;
  bool solidBrush = false;
  gui::Color brushColor = 0;

  void ApplyTo(gui::Canvas& c) const {
    c.Pen().SetColor(penColor);
    c.Pen().SetWidth(penWidth);
    c.Pen().SetStyle(penStyle);
    c.Pen().SetMiterJoin(true);
    c.Pen().SetRoundCap(penStyle != gui::PenStyle::Dot);
    if (solidBrush) {
      c.Brush().SetColor(brushColor);
    } else {
      c.Brush().SetStyle(gui::BrushStyle::Clear);
    }
  }
};

// The pen in the pen colour; the brush by fill mode: pen colour, colour key or none. A hole
// previews as a black dotted outline and is cut in the colour key; the eraser draws the colour
// key; a point is always filled, in the pen colour unless it cuts a hole.
StrokeLook LookFor(const TCanvasProperties& cp, StrokeStep step) {
  StrokeLook look{cp.cpPenColor, DrawablePenWidth(cp.cpPenWidth)};
  const bool hole = cp.cpFill == fmTransparentFill;
  if (cp.cpFill == fmColorFill || hole) {
    look.solidBrush = true;
    look.brushColor = hole ? ColorKey : cp.cpPenColor;
  }
  if (step == StrokeStep::Preview) {
    if (hole) {
      look.penColor = gui::clBlack;
      look.penWidth = 2;
      look.penStyle = gui::PenStyle::Dot;
    }
    if (cp.cpDeskPaintType == dptEraser) look.penColor = ColorKey;
    return look;
  }
  if (hole) look.penColor = ColorKey;
  if (cp.cpDeskPaintType == dptPoint && !hole) {
    look.solidBrush = true;
    look.brushColor = cp.cpPenColor;
  }
  return look;
}

// Everything DrawShape can touch.
gui::Rect ShapeBox(const TCanvasProperties& cp, gui::Point end, int penWidth, TShapeKeys keys) {
  if (cp.cpDeskPaintType == dptPoint) return GrowBox(PointBox(cp.cpStartPoint, penWidth), 2);
  // The head is sized by the pen as drawn, also while a hole previews with a thin pen.
  if (IsArrow(cp, keys))
    return UniteBoxes(ArrowShape(cp.cpStartPoint, end, DrawablePenWidth(cp.cpPenWidth)).box,
                      PenBox(cp.cpStartPoint, end, penWidth));
  return PenBox(cp.cpStartPoint, end, penWidth);
}

// The arrow's shaft with the canvas's pen, then its head filled in the pen's colour.
void DrawArrow(gui::Canvas& c, const TArrowShape& arrow) {
  if (arrow.hasShaft) {
    c.MoveTo(arrow.shaftStart.x, arrow.shaftStart.y);
    c.LineTo(arrow.shaftEnd.x, arrow.shaftEnd.y);
  }
  // A wide pen's corner would reach past the tip: the head is outlined one pixel wide.
  c.Pen().SetWidth(1);
  c.Pen().SetStyle(gui::PenStyle::Solid);
  c.Brush().SetColor(c.Pen().GetColor());
  c.Polygon(arrow.head.data(), static_cast<int>(arrow.head.size()));
}

// The tool's shape from the press to `end`, for outline and dot tools.
void DrawShape(gui::Canvas& c, const TCanvasProperties& cp, gui::Point end, TShapeKeys keys) {
  const gui::Point s = cp.cpStartPoint;
  if (IsArrow(cp, keys)) {
    const TArrowShape arrow = ArrowShape(s, end, DrawablePenWidth(cp.cpPenWidth));
    if (arrow.hasHead) {
      DrawArrow(c, arrow);
      return;
    }
  }
  switch (cp.cpDeskPaintType) {
    case dptRectangle:
      c.Rectangle(Corners(s, end));
      break;
    case dptEllipse:
      c.Ellipse(Corners(s, end));
      break;
    case dptLine:
      c.MoveTo(s.x, s.y);
      c.LineTo(end.x, end.y);
      break;
    case dptPoint:
      c.Ellipse(PointBox(s, DrawablePenWidth(cp.cpPenWidth)));
      break;
    default:
      break;
  }
}

// The pixels of `box` (inside the image), row after row.
std::vector<std::uint32_t> BoxPixels(const gui::Bitmap& image, gui::Rect box) {
  GdiFlush();
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(std::max(0, box.Width())) *
                 static_cast<std::size_t>(std::max(0, box.Height())));
  for (std::int32_t y = box.Top; y < box.Bottom; ++y) {
    const std::uint32_t* row = image.Bits() + static_cast<std::size_t>(y) * image.Width();
    pixels.insert(pixels.end(), row + box.Left, row + box.Right);
  }
  return pixels;
}

// What cuts marker ink: the see-through pixel of the ink's image.
constexpr gui::Color kInkCut = gui::clBlack;

// The look of a cut drawn on the ink's image: wherever the overlay gets the colour key.
StrokeLook InkCutLook(StrokeLook look) {
  if (look.penColor == ColorKey) look.penColor = kInkCut;
  if (look.brushColor == ColorKey) look.brushColor = kInkCut;
  return look;
}

}  // namespace

void TPenPainter::Begin(TDrawingOverlay& overlay, gui::Point p) {
  previewShown_ = false;
  overlay.ShownCanvas().MoveTo(p.x, p.y);
  document_.ImageOrNull()->GetCanvas().MoveTo(p.x, p.y);
}

void TPenPainter::Draw(TDrawingOverlay& overlay, gui::Point p, TShapeKeys keys) {
  gui::Canvas& shown = overlay.ShownCanvas();
  const TCanvasProperties& cp = props_;
  const StrokeLook look = LookFor(cp, StrokeStep::Preview);
  look.ApplyTo(shown);

  const ToolShape shape = ShapeOf(cp.cpDeskPaintType);
  if (shape == ToolShape::Segment) {
    shown.LineTo(p.x, p.y);
    gui::Bitmap& image = *document_.ImageOrNull();
    gui::Canvas& backing = image.GetCanvas();
    // The whole pen, not only width and colour: a style left by the area frame would
    // store a dotted line where the overlay shows a solid one.
    look.ApplyTo(backing);
    const gui::Rect box = PenBox(backing.PenPos(), p, look.penWidth);
    document_.History().WillChange(image, box);
    backing.LineTo(p.x, p.y);
    // The eraser wipes marker ink along the same footprint.
    if (cp.cpDeskPaintType == dptEraser) {
      layerInk_.Cut(box, [&](gui::Canvas& ink) {
        InkCutLook(look).ApplyTo(ink);
        ink.LineTo(p.x, p.y);
      });
    }
    return;
  }
  if (shape != ToolShape::Outline) return;
  WipePreview(overlay);
  const gui::Point end = ShapeEnd(cp, p, keys);
  DrawShape(shown, cp, end, keys);
  previewBox_ = ShapeBox(cp, end, look.penWidth, keys);
  previewShown_ = true;
  props_.cpLastPoint = end;
}

bool TPenPainter::Commit(TShapeKeys keys) {
  previewShown_ = false;
  gui::Bitmap* const image = document_.ImageOrNull();
  if (!image) return false;
  gui::Canvas& backing = image->GetCanvas();
  const TCanvasProperties& cp = props_;
  const StrokeLook look = LookFor(cp, StrokeStep::Commit);
  look.ApplyTo(backing);
  const ToolShape shape = ShapeOf(cp.cpDeskPaintType);
  // Free-hand and eraser segments are in the backing image already.
  if (shape != ToolShape::Outline && shape != ToolShape::Dot) return false;
  const gui::Rect box = ShapeBox(cp, cp.cpLastPoint, look.penWidth, keys);
  document_.History().WillChange(*image, box);
  DrawShape(backing, cp, cp.cpLastPoint, keys);
  // A see-through shape cuts the marker ink too, in the same step.
  if (cp.cpFill == fmTransparentFill) {
    layerInk_.Cut(box, [&](gui::Canvas& ink) {
      InkCutLook(look).ApplyTo(ink);
      DrawShape(ink, cp, cp.cpLastPoint, keys);
    });
  }
  return true;
}

void TPenPainter::WipePreview(TDrawingOverlay& overlay) {
  // The first step of a stroke restores everything; later ones only the last preview's box,
  // which keeps a drag cheap on large overlays.
  if (!previewShown_) {
    Refresh(&overlay);
    return;
  }
  const gui::Rect& b = previewBox_;
  overlay.ShownCanvas().CopyRect(b, document_.ImageOrNull()->DC(), b);
}

void TPenPainter::Refresh(TDrawingOverlay* overlay) {
  gui::Bitmap* const image = document_.ImageOrNull();
  if (overlay && image) overlay->ShownCanvas().Draw(0, 0, *image);
}

bool TPenPainter::ShowChanged(TDrawingOverlay* overlay, std::optional<gui::Rect> box) {
  if (!box) return false;
  gui::Bitmap* const image = document_.ImageOrNull();
  if (!overlay || !image) return true;
  // A repaint still due from a clear would wipe the overlay after this copy: let it run first.
  // Only a clear's own undo or redo can meet one; the check costs a server call under Wine.
  if (*box == gui::Rect{0, 0, image->Width(), image->Height()}) overlay->FinishDueRepaint();
  // Only the changed box: pixels of the overlay outside it stay as they are.
  overlay->ShownCanvas().CopyRect(*box, image->DC(), *box);
  previewShown_ = false;
  return true;
}

void TPenPainter::DrawAreaFrame(TDrawingOverlay& overlay) {
  const gui::Rect bounds = overlay.ScreenBounds();
  const gui::Point p = overlay.ToClient({bounds.Left + 1, bounds.Top + 1});
  const gui::Rect frame{p.x, p.y, p.x + bounds.Width() - 1, p.y + bounds.Height() - 1};
  gui::Canvas* canvases[] = {&overlay.ShownCanvas(), &document_.ImageOrNull()->GetCanvas()};
  for (gui::Canvas* c : canvases) {
    c->Pen().SetColor(gui::clGray);
    c->Pen().SetStyle(gui::PenStyle::Dot);
    c->Pen().SetWidth(1);
    c->Pen().SetMiterJoin(false);
    c->Brush().SetStyle(gui::BrushStyle::Clear);
    c->MoveTo(p.x, p.y);
    c->Rectangle(frame);
  }
}

void TPenPainter::DrawPlacedText(TDrawingOverlay* overlay, gui::Point at, const TEditPrperties& ep,
                                 bool smoothInk) {
  const std::string& text = ep.epText;
  gui::Bitmap& image = *document_.ImageOrNull();
  TStrokeHistory& history = document_.History();
  gui::Canvas& c = image.GetCanvas();
  // Placed text takes the pen colour of this moment.
  c.Font().Assign(TextFontFor(ep, props_.cpPenColor));
  const gui::Point extent = c.TextExtent(text);
  const gui::Rect shadowBox =
      ep.epShadow ? TextBoxRect(ShadowOrigin(at, ep.epShadowDist), extent, false, 0) : gui::Rect{};
  history.EndStep();
  // Slanted and overhanging letters reach a little past the extent.
  const gui::Rect box = ClipToImage(
      GrowBox(UniteBoxes(TextBoxRect(at, extent, ep.epShadow, ep.epShadowDist), shadowBox),
              extent.y / 2 + 2),
      image.Width(), image.Height());
  history.WillChange(image, box);
  // With smooth ink on, what the text changes goes onto the layer too: drawn later, it shows
  // above the smooth ink drawn before.
  std::vector<std::uint32_t> before;
  if (smoothInk && document_.InkOrNull()) before = BoxPixels(image, box);
  if (ep.epBkgnd) {
    c.Brush().SetColor(ep.epBkgndColor);
    c.FillRect(TextBoxRect(at, extent, ep.epShadow, ep.epShadowDist));
  }
  // Between the letters the box or the earlier drawing shows.
  c.Brush().SetStyle(gui::BrushStyle::Clear);
  Refresh(overlay);
  if (ep.epShadow) {
    c.Font().SetColor(ep.epShadowColor);
    const gui::Point shadow = ShadowOrigin(at, ep.epShadowDist);
    c.TextOut(shadow.x, shadow.y, text);
  }
  Refresh(overlay);
  c.Font().SetColor(props_.cpPenColor);
  c.TextOut(at.x, at.y, text);
  if (!before.empty()) layerInk_.CopyTextToInk(box, before);
  history.EndStep();
  Refresh(overlay);
}
