#include "drawing/stroke_engine.h"

#include <algorithm>

#include "drawing/fr_edit.h"
#include "drawing/frm_marker.h"
#include "drawing/frm_paint.h"
#include "core/hook_rules.h"
#include "core/image_shift.h"
#include "core/marker_ink.h"
#include "core/shape_geometry.h"
#include "core/smooth_ink.h"
#include "core/stroke_logic.h"
#include "core/text_logic.h"
#include "app/utils_monitors.h"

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

// The one tool dispatch of both steps. Segment tools draw per pointer step; a point shows only
// once committed; text and unknown tools draw nothing.
enum class ToolShape { None, Segment, Outline, Dot };

ToolShape ShapeOf(std::int32_t tool) {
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

// An image in the colour key, its brush left clear.
std::unique_ptr<gui::Bitmap> EmptyImage(gui::Point size) {
  const int width = size.x, height = size.y;
  auto image = std::make_unique<gui::Bitmap>(width, height);
  gui::Canvas& c = image->GetCanvas();
  c.Brush().SetColor(ColorKey);
  c.FillRect({0, 0, image->Width(), image->Height()});
  c.Brush().SetStyle(gui::BrushStyle::Clear);
  return image;
}

// A line drawn with Ctrl held is an arrow.
bool IsArrow(const TCanvasProperties& cp, TShapeKeys keys) {
  return cp.cpDeskPaintType == dptLine && keys.ctrl;
}

// Where a shape dragged to `pointer` ends: with Shift a line snaps to 15-degree steps and a
// rectangle or an ellipse becomes a square or a circle.
gui::Point ShapeEnd(const TCanvasProperties& cp, gui::Point pointer, TShapeKeys keys) {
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

TMarker_Form* TStrokeEngine::Layer() const {
  return overlay_ ? &overlay_->Marker() : nullptr;
}

TPointerExtras* TStrokeEngine::Extras() const {
  return overlay_ ? &overlay_->Extras() : nullptr;
}

gui::Bitmap* TStrokeEngine::InkImage() const {
  TMarker_Form* const layer = Layer();
  return layer ? layer->ImageOrNull() : nullptr;
}

TStrokeEngine::InkStroke TStrokeEngine::InkStrokeToStart() const {
  // A see-through fill stays a cut: it wins over both.
  if (props_.cpFill == fmTransparentFill) return InkStroke::None;
  const std::int32_t tool = props_.cpDeskPaintType;
  if (FHighlighter && (tool == dptFree || tool == dptLine)) return InkStroke::Marker;
  if (FSmoothInk && (tool == dptFree || tool == dptLine || tool == dptRectangle ||
                     tool == dptEllipse || tool == dptPoint))
    return InkStroke::Smooth;
  return InkStroke::None;
}

void TStrokeEngine::BeginInk() {
  TMarker_Form& layer = *Layer();
  layer.Image(FPaintBitmap->Width(), FPaintBitmap->Height());
  layer.Ink().BeginStroke(FInkColor, FInkWidth, FInkOpacity);
}

void TStrokeEngine::DrawInk(gui::Point p) {
  TMarker_Form& layer = *Layer();
  gui::Rect dirty;
  switch (props_.cpDeskPaintType) {
    case dptFree:
      history_.WillChangeInk(*layer.ImageOrNull(), SegmentInkBox(FInkLast, p, FInkWidth));
      dirty = layer.Ink().AddSegment(FInkLast, p);
      FInkLast = p;
      break;
    case dptPoint:
      return;  // a point shows once committed
    default: {
      const gui::Point end = ShapeEnd(props_, p, FShapeKeys);
      dirty = PreviewInkShape(end);
      props_.cpLastPoint = end;
      break;
    }
  }
  layer.Present(dirty);
}

gui::Rect TStrokeEngine::PreviewInkShape(gui::Point end) {
  TMarker_Form& layer = *Layer();
  gui::Bitmap& ink = *layer.ImageOrNull();
  const gui::Point start = props_.cpStartPoint;
  if (props_.cpDeskPaintType == dptLine &&
      !(FInkStroke == InkStroke::Smooth && IsArrow(props_, FShapeKeys))) {
    history_.WillChangeInk(ink, SegmentInkBox(start, end, FInkWidth));
    return layer.Ink().ReplaceSegment(start, end);
  }
  const TSmoothShape shape = SmoothShapeOf(props_, end, IsArrow(props_, FShapeKeys));
  history_.WillChangeInk(ink, shape.box);
  return layer.Ink().ReplaceShape([&](TCoverageMask& mask) { return AddSmoothShape(mask, shape); });
}

template <class Draw>
void TStrokeEngine::CutInk(gui::Rect box, Draw draw) {
  TMarker_Form* const layer = Layer();
  gui::Bitmap* const ink = InkImage();
  if (!ink) return;  // no marker ink yet: nothing to cut
  history_.WillChangeInk(*ink, box);
  draw(ink->GetCanvas());
  GdiFlush();
  layer->Ink().Commit(box);
  layer->Present(box);
}

TStrokeEngine::TStrokeEngine(TStrokeHost& host, TPaint_Form* const& overlay,
                             TCanvasProperties& props, const TMonitorList& monitors)
    : host_(host), overlay_(overlay), props_(props), monitors_(monitors) {
  FCoordText.reserve(32);
}

THookState TStrokeEngine::CurrentHookState() const {
  THookState state;
  TPointerExtras* const extras = Extras();
  state.painting = FPainting;
  state.spotlight = extras && extras->Spotlight();
  state.paused = FHookPaused;
  // The laser takes presses as drawing does, whatever the tool.
  state.textTool = host_.TextToolOn() && !(extras && extras->LaserActive());
  state.outlineTool = ShapeOf(props_.cpDeskPaintType) == ToolShape::Outline;
  if (TPaint_Form* const overlay = overlay_) {
    state.hasOverlay = true;
    state.overlay = overlay->BoundsRect();
  }
  state.toolbar = host_.ToolbarBounds();
  SetHookMonitors(state, monitors_);
  return state;
}

void TStrokeEngine::PublishHookState() {
  gate_.Publish(CurrentHookState());
}

void TStrokeEngine::DrainHookEvents() {
  // The state may have moved since the hook last read it: the hook judges by the newest.
  PublishHookState();
  THookEvent event;
  while (gate_.Take(event)) ApplyHookEvent(event);
}

void TStrokeEngine::StopPainting() {
  FPainting = false;
  PublishHookState();
  // Taken while painting was on, so drawn as painting draws; what came after the state above
  // is only moves.
  FPainting = true;
  THookEvent event;
  while (gate_.Take(event)) ApplyHookEvent(event);
  FPainting = false;
  EndHeldStroke();
}

void TStrokeEngine::ApplyHookEvent(const THookEvent& event) {
  TPointerExtras* const extras = Extras();
  if (extras) extras->FollowPointer(event);
  if (!FPainting || event.message == WM_MOUSEWHEEL) return;
  const gui::Point p = event.point;
  if (extras && extras->LaserActive()) {
    UpdateCoordLabel(p);
    PaintMouseMove(p.x, p.y);  // the paint LED; no stroke is held while the laser points
    extras->LaserEvent(event, FInPaintArea, props_.cpPenColor, props_.cpPenWidth);
    return;
  }
  if (host_.TextToolOn()) {
    RefreshPaint();  // the text frame may be dragged over the drawing
    UpdateCoordLabel(p);
    return;
  }
  UpdateCoordLabel(p);
  if (FMouseDown && ShapeOf(props_.cpDeskPaintType) == ToolShape::Outline)
    FShapeKeys = {event.shift, event.ctrl};
  PaintMouseMove(p.x, p.y);
  if (event.message == WM_LBUTTONDOWN) {
    PaintMouseDown(p.x, p.y);
  } else if (event.message == WM_LBUTTONUP) {
    PaintMouseUp(p.x, p.y);
  }
}

void TStrokeEngine::UpdateCoordLabel(gui::Point p) {
  if (!host_.PaintLedLit()) {
    host_.ShowCoordCaption(kEmptyCaption);
    return;
  }
  char text[40];
  const std::size_t n = FormatCoordCaption(text, sizeof text, p.x, p.y);
  FCoordText.assign(text, n);  // fits the reserved capacity
  host_.ShowCoordCaption(FCoordText);
}

void TStrokeEngine::PaintMouseMove(int x, int y) {
  const gui::Point p{x, y};
  TPaint_Form* const overlay = overlay_;
  if (overlay &&
      gui::InsideBounds(p, overlay->Left(), overlay->Top(), overlay->Width(), overlay->Height())) {
    FInPaintArea = true;
    if (!host_.PaintLedLit()) host_.SetPaintLed(true);
    // Runs with the toolbar flag of the previous event.
    PaintMouseDraw(x, y);
  } else {
    FInPaintArea = false;
    if (host_.PaintLedLit()) host_.SetPaintLed(false);
  }
  FOverToolbar = false;
  if (host_.ToolbarBounds().Contains(p)) {
    FOverToolbar = true;
    if (host_.PaintLedLit()) host_.SetPaintLed(false);
    FInPaintArea = false;
  } else if (overlay_) {
    overlay_->cursor = IDC_HAND;
  }
}

void TStrokeEngine::PaintMouseDraw(int x, int y) {
  if (!FInPaintArea || !FMouseDown || FOverToolbar || !overlay_ || !FPaintBitmap) return;
  if (FInkStroke != InkStroke::None) {
    DrawInk(overlay_->ScreenToClient({x, y}));
    return;
  }
  gui::Canvas& overlay = overlay_->GetCanvas();
  const TCanvasProperties& cp = props_;
  const StrokeLook look = LookFor(cp, StrokeStep::Preview);
  look.ApplyTo(overlay);

  const gui::Point p = overlay_->ScreenToClient({x, y});
  const ToolShape shape = ShapeOf(cp.cpDeskPaintType);
  if (shape == ToolShape::Segment) {
    overlay.LineTo(p.x, p.y);
    gui::Canvas& backing = FPaintBitmap->GetCanvas();
    // The whole pen, not only width and colour: a style left by the area frame would
    // store a dotted line where the overlay shows a solid one.
    look.ApplyTo(backing);
    const gui::Rect box = PenBox(backing.PenPos(), p, look.penWidth);
    history_.WillChange(*FPaintBitmap, box);
    backing.LineTo(p.x, p.y);
    // The eraser wipes marker ink along the same footprint.
    if (cp.cpDeskPaintType == dptEraser) {
      CutInk(box, [&](gui::Canvas& ink) {
        InkCutLook(look).ApplyTo(ink);
        ink.LineTo(p.x, p.y);
      });
    }
    return;
  }
  if (shape != ToolShape::Outline) return;
  WipePreview();
  const gui::Point end = ShapeEnd(cp, p, FShapeKeys);
  DrawShape(overlay, cp, end, FShapeKeys);
  KeepPreviewBox(ShapeBox(cp, end, look.penWidth, FShapeKeys), end);
}

void TStrokeEngine::PaintMouseDown(int x, int y) {
  if (!FInPaintArea || !overlay_ || !FPaintBitmap) return;
  EndStep();  // a stroke whose release never came ends here
  FMouseDown = true;
  host_.StrokeBegan();
  FPreviewShown = false;
  FShapeKeys = {};  // read again at the stroke's first move
  const gui::Point p = overlay_->ScreenToClient({x, y});
  overlay_->GetCanvas().MoveTo(p.x, p.y);
  FPaintBitmap->GetCanvas().MoveTo(p.x, p.y);
  if (gui::Bitmap* const ink = InkImage()) ink->GetCanvas().MoveTo(p.x, p.y);
  props_.cpStartPoint = p;
  props_.cpLastPoint = p;
  FInkStroke = InkStrokeToStart();
  if (FInkStroke != InkStroke::None) {
    const bool marker = FInkStroke == InkStroke::Marker;
    FInkColor = props_.cpPenColor;
    // A pen of no width draws one pixel wide, as the platform's does.
    FInkWidth = marker ? MarkerWidth(props_.cpPenWidth)
                       : std::max<std::int32_t>(1, DrawablePenWidth(props_.cpPenWidth));
    FInkOpacity = marker ? kMarkerOpacity : 255;
    FInkLast = p;
    BeginInk();
  }
}

void TStrokeEngine::PaintMouseUp(int, int) {
  if (!FMouseDown) return;
  FMouseDown = false;
  FPreviewShown = false;
  host_.StrokeEnded();
  if (FInkStroke != InkStroke::None) {
    TMarker_Form* const layer = Layer();
    // A point shows once it is committed.
    if (layer && FInkStroke == InkStroke::Smooth && props_.cpDeskPaintType == dptPoint)
      layer->Present(PreviewInkShape(props_.cpStartPoint));
    FInkStroke = InkStroke::None;
    if (layer) layer->Ink().EndStroke();
    EndStep();
    return;
  }
  if (!FPaintBitmap) return;
  gui::Canvas& backing = FPaintBitmap->GetCanvas();
  const TCanvasProperties& cp = props_;
  const StrokeLook look = LookFor(cp, StrokeStep::Commit);
  look.ApplyTo(backing);
  const ToolShape shape = ShapeOf(cp.cpDeskPaintType);
  // Free-hand and eraser segments are in the backing image already.
  if (shape != ToolShape::Outline && shape != ToolShape::Dot) {
    EndStep();
    return;
  }
  const gui::Rect box = ShapeBox(cp, cp.cpLastPoint, look.penWidth, FShapeKeys);
  history_.WillChange(*FPaintBitmap, box);
  DrawShape(backing, cp, cp.cpLastPoint, FShapeKeys);
  // A see-through shape cuts the marker ink too, in the same step.
  if (cp.cpFill == fmTransparentFill) {
    CutInk(box, [&](gui::Canvas& ink) {
      InkCutLook(look).ApplyTo(ink);
      DrawShape(ink, cp, cp.cpLastPoint, FShapeKeys);
    });
  }
  EndStep();
  RefreshPaint();
}

void TStrokeEngine::EndHeldStroke() {
  if (!FMouseDown) return;
  const gui::Point last = props_.cpLastPoint;
  PaintMouseUp(last.x, last.y);
}

void TStrokeEngine::WipePreview() {
  // The first step of a stroke restores everything; later ones only the last preview's box,
  // which keeps a drag cheap on large overlays.
  if (!FPreviewShown) {
    RefreshPaint();
    return;
  }
  const gui::Rect& b = FPreviewBox;
  overlay_->GetCanvas().CopyRect(b, FPaintBitmap->DC(), b);
}

void TStrokeEngine::KeepPreviewBox(gui::Rect box, gui::Point end) {
  FPreviewBox = box;
  FPreviewShown = true;
  props_.cpLastPoint = end;
}

void TStrokeEngine::RefreshPaint() {
  if (overlay_ && FPaintBitmap) overlay_->GetCanvas().Draw(0, 0, *FPaintBitmap);
}

void TStrokeEngine::ClearPaint() {
  FPreviewShown = false;  // the next preview step restores the whole, now empty, overlay
  // A stroke held through the clear goes on as a new step.
  history_.EndStep();
  if (!FPaintBitmap) {
    FPaintBitmap = EmptyImage(AreaSize());
  } else {
    // Filled in place, one step with the ink: the canvas keeps its pen where a held stroke
    // goes on from.
    gui::Bitmap& image = *FPaintBitmap;
    const gui::Rect whole{0, 0, image.Width(), image.Height()};
    history_.WillChange(image, whole);
    gui::Canvas& c = image.GetCanvas();
    c.Brush().SetColor(ColorKey);
    c.FillRect(whole);
    c.Brush().SetStyle(gui::BrushStyle::Clear);
  }
  ClearInk();
  EndStep();
  host_.DrawingReplaced();
}

void TStrokeEngine::ClearInk() {
  TMarker_Form* const layer = Layer();
  gui::Bitmap* const ink = InkImage();
  if (!ink) return;
  // An ink stroke held through the clear goes on over the empty image, as a new step.
  const bool held = layer->Ink().StrokeOpen();
  if (held) layer->Ink().EndStroke();
  if (ink->Width() == FPaintBitmap->Width() && ink->Height() == FPaintBitmap->Height()) {
    history_.WillChangeInk(*ink, {0, 0, ink->Width(), ink->Height()});
    layer->Clear();
  } else {
    layer->Image(FPaintBitmap->Width(), FPaintBitmap->Height());
    layer->Clear();
  }
  if (held) layer->Ink().BeginStroke(FInkColor, FInkWidth, FInkOpacity);
}

gui::Bitmap& TStrokeEngine::PaintBitmap() {
  if (!FPaintBitmap) FPaintBitmap = EmptyImage(AreaSize());
  return *FPaintBitmap;
}

gui::Point TStrokeEngine::AreaSize() const {
  TPaint_Form* const overlay = overlay_;
  if (overlay && overlay->Width() > 0 && overlay->Height() > 0)
    return {overlay->Width(), overlay->Height()};
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void TStrokeEngine::FitImageToArea() {
  PublishHookState();  // the overlay took new bounds
  if (!FPaintBitmap) return;
  const gui::Point area = AreaSize();
  const int width = FPaintBitmap->Width(), height = FPaintBitmap->Height();
  if (width == area.x && height == area.y) return;
  // Nothing drawn yet, or a new paint area: an image of exactly the area's size.
  if (!history_.CanUndo() && !history_.CanRedo() && !FMouseDown) {
    UseEmptyImage(area.x, area.y);
    return;
  }
  // The same paint area on other bounds (a frame set anew, a monitor's new mode): the drawing
  // and its history stay whole, so the image only ever grows while it has steps.
  const gui::Point grown{std::max(width, area.x), std::max(height, area.y)};
  if (grown.x == width && grown.y == height) return;
  std::unique_ptr<gui::Bitmap> image = EmptyImage(grown);
  image->GetCanvas().Draw(0, 0, *FPaintBitmap);
  const gui::Point pen = FPaintBitmap->GetCanvas().PenPos();
  image->GetCanvas().MoveTo(pen.x, pen.y);
  FPaintBitmap = std::move(image);
  FPreviewShown = false;
  if (TMarker_Form* const layer = Layer(); layer && layer->HasImage())
    layer->Grow(grown.x, grown.y);
}

void TStrokeEngine::MoveDrawing(gui::Point by) {
  if (!FPaintBitmap || (by.x == 0 && by.y == 0) || FMouseDown) return;
  if (!history_.CanUndo() && !history_.CanRedo()) return;
  EndStep();
  gui::Bitmap& image = *FPaintBitmap;
  history_.WillChange(image, {0, 0, image.Width(), image.Height()});
  GdiFlush();
  ShiftPixels(image.Bits(), image.Width(), image.Height(), by, DibPixelOf(ColorKey));
  if (gui::Bitmap* const ink = InkImage()) {
    const gui::Rect whole{0, 0, ink->Width(), ink->Height()};
    history_.WillChangeInk(*ink, whole);
    ShiftPixels(ink->Bits(), ink->Width(), ink->Height(), by, 0);
    ShowInkChanged(whole);
  }
  EndStep();
  FPreviewShown = false;
  RefreshPaint();
}

void TStrokeEngine::UseEmptyImage(int width, int height) {
  FPaintBitmap = EmptyImage({width, height});
  FPreviewShown = false;
  if (InkImage()) {
    Layer()->Image(width, height);
    Layer()->Clear();
  }
  StartNewHistory();
  host_.DrawingReplaced();
}

void TStrokeEngine::DrawAreaFrame() {
  TPaint_Form* const overlay = overlay_;
  if (props_.cpMonitor != msArea || !overlay) return;
  const gui::Point p = overlay->ScreenToClient({overlay->Left() + 1, overlay->Top() + 1});
  const gui::Rect frame{p.x, p.y, p.x + overlay->Width() - 1, p.y + overlay->Height() - 1};
  gui::Canvas* canvases[] = {&overlay->GetCanvas(), &PaintBitmap().GetCanvas()};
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

void TStrokeEngine::DrawPlacedText(gui::Point at, const TEditPrperties& ep) {
  const std::string& text = ep.epText;
  gui::Canvas& c = PaintBitmap().GetCanvas();
  // Placed text takes the pen colour of this moment.
  c.Font().Assign(TextFontFor(ep, props_.cpPenColor));
  const gui::Point extent = c.TextExtent(text);
  const gui::Rect shadowBox =
      ep.epShadow ? TextBoxRect(ShadowOrigin(at, ep.epShadowDist), extent, false, 0) : gui::Rect{};
  EndStep();
  // Slanted and overhanging letters reach a little past the extent.
  const gui::Rect box = ClipToImage(
      GrowBox(UniteBoxes(TextBoxRect(at, extent, ep.epShadow, ep.epShadowDist), shadowBox),
              extent.y / 2 + 2),
      FPaintBitmap->Width(), FPaintBitmap->Height());
  history_.WillChange(*FPaintBitmap, box);
  // With smooth ink on, what the text changes goes onto the layer too: drawn later, it shows
  // above the smooth ink drawn before.
  std::vector<std::uint32_t> before;
  if (FSmoothInk && InkImage()) before = BoxPixels(*FPaintBitmap, box);
  if (ep.epBkgnd) {
    c.Brush().SetColor(ep.epBkgndColor);
    c.FillRect(TextBoxRect(at, extent, ep.epShadow, ep.epShadowDist));
  }
  // Between the letters the box or the earlier drawing shows.
  c.Brush().SetStyle(gui::BrushStyle::Clear);
  RefreshPaint();
  if (ep.epShadow) {
    c.Font().SetColor(ep.epShadowColor);
    const gui::Point shadow = ShadowOrigin(at, ep.epShadowDist);
    c.TextOut(shadow.x, shadow.y, text);
  }
  RefreshPaint();
  c.Font().SetColor(props_.cpPenColor);
  c.TextOut(at.x, at.y, text);
  if (!before.empty()) CopyTextToInk(box, before);
  EndStep();
  RefreshPaint();
  host_.StrokeEnded();
}

void TStrokeEngine::EndStep() {
  history_.EndStep();
  host_.HistoryChanged();
}

bool TStrokeEngine::Undo() {
  if (FMouseDown || !FPaintBitmap) return false;
  gui::Rect inkBox;
  const std::optional<gui::Rect> box = history_.Undo(*FPaintBitmap, InkImage(), inkBox);
  if (box || !IsEmptyBox(inkBox)) host_.DrawingReplaced();
  ShowInkChanged(inkBox);
  return ShowChanged(box);
}

bool TStrokeEngine::Redo() {
  if (FMouseDown || !FPaintBitmap) return false;
  gui::Rect inkBox;
  const std::optional<gui::Rect> box = history_.Redo(*FPaintBitmap, InkImage(), inkBox);
  if (box || !IsEmptyBox(inkBox)) host_.DrawingReplaced();
  ShowInkChanged(inkBox);
  return ShowChanged(box);
}

void TStrokeEngine::ShowInkChanged(gui::Rect box) {
  if (IsEmptyBox(box)) return;
  TMarker_Form* const layer = Layer();
  layer->Ink().Commit(box);
  layer->Present(box);
}

bool TStrokeEngine::ShowChanged(std::optional<gui::Rect> box) {
  host_.HistoryChanged();
  if (!box) return false;
  if (!overlay_ || !FPaintBitmap) return true;
  // A repaint still due from a clear would wipe the overlay after this copy: let it run first.
  // Only a clear's own undo or redo can meet one; the check costs a server call under Wine.
  const HWND shown = overlay_->Handle();
  const bool wholeImage = *box == gui::Rect{0, 0, FPaintBitmap->Width(), FPaintBitmap->Height()};
  if (wholeImage && GetUpdateRect(shown, nullptr, FALSE)) UpdateWindow(shown);
  // Only the changed box: pixels of the overlay outside it stay as they are.
  overlay_->GetCanvas().CopyRect(*box, FPaintBitmap->DC(), *box);
  FPreviewShown = false;
  return true;
}

void TStrokeEngine::StartNewHistory() {
  history_.Reset();
  host_.HistoryChanged();
}

void TStrokeEngine::SwapDrawing(TDrawingSurface& other) {
  EndHeldStroke();
  EndStep();
  std::swap(FPaintBitmap, other.backing);
  if (TMarker_Form* const layer = Layer()) layer->SwapImage(other.ink);
  std::swap(history_, other.history);
  FPreviewShown = false;
  PaintBitmap();
  // The paint area may have grown while this drawing was away.
  FitImageToArea();
  RefreshPaint();
  host_.HistoryChanged();
  host_.DrawingReplaced();
}

void TStrokeEngine::CopyTextToInk(gui::Rect box, const std::vector<std::uint32_t>& before) {
  TMarker_Form& layer = *Layer();
  gui::Bitmap& ink = *layer.ImageOrNull();
  // The two images always share their size; `before` holds `box` as the backing image had it.
  if (IsEmptyBox(box) || ink.Width() != FPaintBitmap->Width() ||
      ink.Height() != FPaintBitmap->Height())
    return;
  history_.WillChangeInk(ink, box);
  GdiFlush();
  const std::int32_t width = FPaintBitmap->Width();
  const std::uint32_t* drawn = FPaintBitmap->Bits();
  std::uint32_t* to = ink.Bits();
  std::size_t i = 0;
  for (std::int32_t y = box.Top; y < box.Bottom; ++y)
    for (std::int32_t x = box.Left; x < box.Right; ++x, ++i) {
      const std::uint32_t now = drawn[static_cast<std::size_t>(y) * width + x] & 0x00FFFFFFu;
      // Opaque: its premultiplied form is itself.
      if (now != (before[i] & 0x00FFFFFFu))
        to[static_cast<std::size_t>(y) * ink.Width() + x] = now | 0xFF000000u;
    }
  layer.Ink().Commit(box);
  layer.Present(box);
}
