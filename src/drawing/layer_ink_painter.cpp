#include "drawing/layer_ink_painter.h"

#include <algorithm>

#include "core/marker_ink.h"
#include "core/smooth_ink.h"
#include "core/stroke_logic.h"

TLayerInkPainter::TKind TLayerInkPainter::KindToStart(bool highlighter, bool smoothInk) const {
  if (props_.cpFill == fmTransparentFill) return TKind::None;
  const std::int32_t tool = props_.cpDeskPaintType;
  if (highlighter && (tool == dptFree || tool == dptLine)) return TKind::Marker;
  if (smoothInk && (tool == dptFree || tool == dptLine || tool == dptRectangle ||
                    tool == dptEllipse || tool == dptPoint))
    return TKind::Smooth;
  return TKind::None;
}

void TLayerInkPainter::Begin(TKind kind, gui::Point p) {
  // The eraser and see-through shapes cut from here too.
  if (gui::Bitmap* const ink = document_.InkOrNull()) ink->GetCanvas().MoveTo(p.x, p.y);
  kind_ = kind;
  if (kind_ == TKind::None) return;
  const bool marker = kind_ == TKind::Marker;
  color_ = props_.cpPenColor;
  // A pen of no width draws one pixel wide, as the platform's does.
  width_ = marker ? MarkerWidth(props_.cpPenWidth)
                  : std::max<std::int32_t>(1, DrawablePenWidth(props_.cpPenWidth));
  opacity_ = marker ? kMarkerOpacity : 255;
  last_ = p;
  BeginStroke();
}

void TLayerInkPainter::BeginStroke() {
  TMarker_Form& layer = *document_.InkLayer();
  const gui::Bitmap* const backing = document_.ImageOrNull();
  layer.Image(backing->Width(), backing->Height());
  layer.Ink().BeginStroke(color_, width_, opacity_);
}

void TLayerInkPainter::Draw(gui::Point p, TShapeKeys keys) {
  TMarker_Form& layer = *document_.InkLayer();
  gui::Rect dirty;
  switch (props_.cpDeskPaintType) {
    case dptFree:
      document_.History().WillChangeInk(*layer.ImageOrNull(), SegmentInkBox(last_, p, width_));
      dirty = layer.Ink().AddSegment(last_, p);
      last_ = p;
      break;
    case dptPoint:
      return;  // a point shows once committed
    default: {
      const gui::Point end = ShapeEnd(props_, p, keys);
      dirty = PreviewShape(end, keys);
      props_.cpLastPoint = end;
      break;
    }
  }
  layer.Present(dirty);
}

gui::Rect TLayerInkPainter::PreviewShape(gui::Point end, TShapeKeys keys) {
  TMarker_Form& layer = *document_.InkLayer();
  gui::Bitmap& ink = *layer.ImageOrNull();
  TStrokeHistory& history = document_.History();
  const gui::Point start = props_.cpStartPoint;
  const bool arrow = IsArrow(props_, keys);
  if (props_.cpDeskPaintType == dptLine && !(kind_ == TKind::Smooth && arrow)) {
    history.WillChangeInk(ink, SegmentInkBox(start, end, width_));
    return layer.Ink().ReplaceSegment(start, end);
  }
  const TSmoothShape shape = SmoothShapeOf(props_, end, arrow);
  history.WillChangeInk(ink, shape.box);
  return layer.Ink().ReplaceShape([&](TCoverageMask& mask) { return AddSmoothShape(mask, shape); });
}

void TLayerInkPainter::End() {
  TMarker_Form* const layer = document_.InkLayer();
  // A point shows once it is committed.
  if (layer && kind_ == TKind::Smooth && props_.cpDeskPaintType == dptPoint)
    layer->Present(PreviewShape(props_.cpStartPoint, {}));
  kind_ = TKind::None;
  if (layer) layer->Ink().EndStroke();
}

bool TLayerInkPainter::PauseForClear() {
  TMarker_Form* const layer = document_.InkLayer();
  paused_ = layer && document_.InkOrNull() && layer->Ink().StrokeOpen();
  if (paused_) layer->Ink().EndStroke();
  return paused_;
}

void TLayerInkPainter::ResumeAfterClear() {
  if (!paused_) return;
  paused_ = false;
  document_.InkLayer()->Ink().BeginStroke(color_, width_, opacity_);
}

void TLayerInkPainter::CopyTextToInk(gui::Rect box, const std::vector<std::uint32_t>& before) {
  gui::Bitmap* const backing = document_.ImageOrNull();
  gui::Bitmap* const ink = document_.InkOrNull();
  // The two images always share their size.
  if (!backing || !ink || IsEmptyBox(box) || ink->Width() != backing->Width() ||
      ink->Height() != backing->Height())
    return;
  document_.History().WillChangeInk(*ink, box);
  GdiFlush();
  const std::int32_t width = backing->Width();
  const std::uint32_t* drawn = backing->Bits();
  std::uint32_t* to = ink->Bits();
  std::size_t i = 0;
  for (std::int32_t y = box.Top; y < box.Bottom; ++y)
    for (std::int32_t x = box.Left; x < box.Right; ++x, ++i) {
      const std::uint32_t now = drawn[static_cast<std::size_t>(y) * width + x] & 0x00FFFFFFu;
      // Opaque: its premultiplied form is itself.
      if (now != (before[i] & 0x00FFFFFFu))
        to[static_cast<std::size_t>(y) * ink->Width() + x] = now | 0xFF000000u;
    }
  document_.ShowInkChanged(box);
}
