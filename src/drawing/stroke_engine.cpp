/*
 * Turns the mouse events queued by the hook into strokes on the current drawing, and keeps the
 * hook's view of the program up to date. Events leave the gate in order and pass through the
 * router, which calls back into the move, press and release steps here. A press opens a stroke,
 * moves feed it to the pen or to the layer ink, and the release closes it as one undo step. The
 * overlay pointer may be null, so the drawing steps check it, and whatever alters what the hook
 * judges by is followed by a publish to the gate.
 */
#include "drawing/stroke_engine.h"

#include <utility>

#include "core/stroke_logic.h"
#include "drawing/frm_marker.h"
#include "drawing/pointer_extras.h"
#include "app/utils_monitors.h"

TStrokeEngine::TStrokeEngine(TStrokeObserver& observer, TCanvasProperties& props,
                             const TMonitorList& monitors)
    : observer_(observer), props_(props), monitors_(monitors) {
  FCoordText.reserve(32);
}

TStrokeEngine::~TStrokeEngine() {
  LetGoOfOverlay();
}

// Clears the overlay's user only while that is still this engine, so another user that has since
// taken the overlay stays registered.
void TStrokeEngine::LetGoOfOverlay() {
  if (overlay_ && overlay_->User() == this) overlay_->SetUser(nullptr);
}

void TStrokeEngine::SetOverlay(TDrawingOverlay* overlay) {
  if (overlay == overlay_) return;
  LetGoOfOverlay();
  overlay_ = overlay;
  if (overlay_) overlay_->SetUser(this);
  document_.ShowInkOn(overlay ? &overlay->InkLayer() : nullptr);
  PublishHookState();
}

// No SetUser call here, because the overlay itself is going. The pointer is cleared before the
// publish, so the hook state goes out with no overlay in it.
void TStrokeEngine::OverlayGone() {
  // Its layers go with it, the ink shown on them too.
  overlay_ = nullptr;
  document_.ShowInkOn(nullptr);
  PublishHookState();
}

void TStrokeEngine::SetToolbarBounds(gui::Rect bounds) {
  FToolbar = bounds;
  PublishHookState();
}

TPointerExtras* TStrokeEngine::Extras() const {
  return overlay_ ? &overlay_->PointerExtras() : nullptr;
}

THookState TStrokeEngine::CurrentHookState() const {
  THookState state;
  TPointerExtras* const extras = Extras();
  state.painting = FPainting;
  state.spotlight = extras && extras->Spotlight();
  state.paused = FHookPaused;
  // The laser takes presses as drawing does, whatever the tool.
  state.textTool = props_.cpDeskPaintType == dptText && !(extras && extras->LaserActive());
  state.outlineTool = ShapeOf(props_.cpDeskPaintType) == ToolShape::Outline;
  if (overlay_) {
    state.hasOverlay = true;
    state.overlay = overlay_->ScreenBounds();
  }
  state.toolbar = FToolbar;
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
  // Comes after the queue is emptied: a release that was waiting there has already ended the
  // stroke, and this call then does nothing.
  EndHeldStroke();
}

void TStrokeEngine::ApplyHookEvent(const THookEvent& event) {
  router_.Route(event, Extras(), FPainting);
}

void TStrokeEngine::ShowPointerPlace(gui::Point p) {
  if (!FPaintLed) {
    observer_.CoordCaptionChanged(kEmptyCaption);
    return;
  }
  char text[40];
  const std::size_t n = FormatCoordCaption(text, sizeof text, p.x, p.y);
  FCoordText.assign(text, n);  // fits the reserved capacity
  observer_.CoordCaptionChanged(FCoordText);
}

// The observer hears only of changes, so this may be called on every move.
void TStrokeEngine::SetPaintLed(bool on) {
  if (FPaintLed == on) return;
  FPaintLed = on;
  observer_.PaintLedChanged(on);
}

void TStrokeEngine::LeavePaintArea() {
  FInPaintArea = false;
  SetPaintLed(false);
}

// The segment is drawn before the toolbar test, by the previous event's flag. A held stroke moving
// onto a toolbar that lies over the overlay still draws up to that first point and then stops;
// coming back, the first move only clears the flag and the second one draws.
void TStrokeEngine::PaintMouseMove(int x, int y) {
  const gui::Point p{x, y};
  if (overlay_ && overlay_->ScreenBounds().Contains(p)) {
    FInPaintArea = true;
    SetPaintLed(true);
    // Runs with the toolbar flag of the previous event.
    PaintMouseDraw(x, y);
  } else {
    FInPaintArea = false;
    SetPaintLed(false);
  }
  FOverToolbar = false;
  if (FToolbar.Contains(p)) {
    FOverToolbar = true;
    SetPaintLed(false);
    FInPaintArea = false;
  } else if (overlay_) {
    overlay_->ShowDrawingCursor();
  }
}

void TStrokeEngine::PaintMouseDraw(int x, int y) {
  if (!FInPaintArea || !FMouseDown || FOverToolbar || !overlay_ || !document_.HasImage()) return;
  const gui::Point p = overlay_->ToClient({x, y});
  if (layerInk_.Held()) {
    layerInk_.Draw(p, FShapeKeys);
    return;
  }
  pen_.Draw(*overlay_, p, FShapeKeys);
}

// Relies on the place flag left by the last move, so a press with no move into the paint area
// before it starts nothing.
void TStrokeEngine::PaintMouseDown(int x, int y) {
  if (!FInPaintArea || !overlay_ || !document_.HasImage()) return;
  EndStep();  // a stroke whose release never came ends here
  FMouseDown = true;
  observer_.StrokeBegan();
  FShapeKeys = {};  // read again at the stroke's first move
  const gui::Point p = overlay_->ToClient({x, y});
  pen_.Begin(*overlay_, p);
  props_.cpStartPoint = p;
  props_.cpLastPoint = p;
  layerInk_.Begin(layerInk_.KindToStart(FHighlighter, FSmoothInk), p);
}

// The release point is unused: the stroke ends with what the moves have drawn. The flag drops
// first, so an observer told of the end already sees no stroke held.
void TStrokeEngine::PaintMouseUp(int, int) {
  if (!FMouseDown) return;
  FMouseDown = false;
  observer_.StrokeEnded();
  if (layerInk_.Held()) {
    pen_.ForgetPreview();
    // Ink ends before the step does, so that its last changes belong to the same undo step.
    layerInk_.End();
    EndStep();
    return;
  }
  const bool drewShape = pen_.Commit(FShapeKeys);
  if (!document_.HasImage()) return;
  EndStep();
  // Segments are on the overlay already; only a committed shape or point needs the image shown
  // again.
  if (drewShape) RefreshPaint();
}

void TStrokeEngine::EndHeldStroke() {
  if (!FMouseDown) return;
  const gui::Point last = props_.cpLastPoint;
  PaintMouseUp(last.x, last.y);
}

void TStrokeEngine::RefreshPaint() {
  pen_.Refresh(overlay_);
}

void TStrokeEngine::ClearPaint() {
  pen_.ForgetPreview();  // the next preview step restores the whole, now empty, overlay
  // An ink stroke held through the clear goes on over the empty image, as a new step.
  layerInk_.PauseForClear();
  document_.Clear(AreaSize());
  layerInk_.ResumeAfterClear();
  EndStep();
  observer_.DrawingReplaced();
}

gui::Bitmap& TStrokeEngine::PaintBitmap() {
  return document_.Image(AreaSize());
}

// An overlay with no width or no height counts as none: bounds of 0 by 600 give the primary
// screen's size, not an image without pixels.
gui::Point TStrokeEngine::AreaSize() const {
  if (overlay_) {
    const gui::Rect bounds = overlay_->ScreenBounds();
    if (bounds.Width() > 0 && bounds.Height() > 0) return {bounds.Width(), bounds.Height()};
  }
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void TStrokeEngine::FitImageToArea() {
  PublishHookState();  // the overlay took new bounds
  switch (document_.FitTo(AreaSize(), FMouseDown)) {
    case TDrawingDocument::TFit::Kept:
      return;
    case TDrawingDocument::TFit::Grown:
      // The drawing and its history stay, so the observer is told nothing; only the preview's box
      // no longer fits what the overlay shows.
      pen_.ForgetPreview();
      return;
    case TDrawingDocument::TFit::Replaced:
      Replaced();
      return;
  }
}

void TStrokeEngine::MoveDrawing(gui::Point by) {
  if (FMouseDown || !document_.HasImage() || (by.x == 0 && by.y == 0) || (!CanUndo() && !CanRedo()))
    return;
  // Closes whatever is still open, so that the move becomes a step of its own and one undo takes
  // back the move alone.
  EndStep();
  document_.Move(by);
  EndStep();
  pen_.ForgetPreview();
  RefreshPaint();
}

void TStrokeEngine::UseEmptyImage(int width, int height) {
  document_.MakeEmpty({width, height});
  Replaced();
}

void TStrokeEngine::Replaced() {
  pen_.ForgetPreview();
  observer_.HistoryChanged();
  observer_.DrawingReplaced();
}

void TStrokeEngine::DrawAreaFrame() {
  if (props_.cpMonitor != msArea || !overlay_) return;
  // Called for its effect: it makes the image if there is none yet, so the frame has something to
  // be drawn into.
  PaintBitmap();
  pen_.DrawAreaFrame(*overlay_);
}

void TStrokeEngine::DrawPlacedText(gui::Point at, const TEditPrperties& ep) {
  PaintBitmap();
  pen_.DrawPlacedText(overlay_, at, ep, FSmoothInk);
  observer_.HistoryChanged();
  observer_.StrokeEnded();
}

// Harmless with no step open: the history then records nothing, though the observer is still told.
void TStrokeEngine::EndStep() {
  document_.History().EndStep();
  observer_.HistoryChanged();
}

// Refused while a stroke is held, since undoing closes the open step first and would split the
// stroke in two.
bool TStrokeEngine::Undo() {
  if (FMouseDown || !document_.HasImage()) return false;
  gui::Rect inkBox;
  const std::optional<gui::Rect> box = document_.Undo(inkBox);
  return ShowChanged(box, inkBox);
}

bool TStrokeEngine::Redo() {
  if (FMouseDown || !document_.HasImage()) return false;
  gui::Rect inkBox;
  const std::optional<gui::Rect> box = document_.Redo(inkBox);
  return ShowChanged(box, inkBox);
}

// A step that changed only ink comes from the history as an empty box, which still counts as a
// change; no box at all means that nothing was swapped in the image, and the result is false.
bool TStrokeEngine::ShowChanged(std::optional<gui::Rect> box, gui::Rect inkBox) {
  if (box || !IsEmptyBox(inkBox)) observer_.DrawingReplaced();
  observer_.HistoryChanged();
  return pen_.ShowChanged(overlay_, box);
}

void TStrokeEngine::StartNewHistory() {
  document_.NewHistory();
  observer_.HistoryChanged();
}

void TStrokeEngine::SwapDrawing(TDrawingDocument& other) {
  // Both ends come before the swap, so the unfinished step is recorded in the history of the
  // drawing that leaves, not in that of the one arriving.
  EndHeldStroke();
  EndStep();
  document_.Swap(other);
  pen_.ForgetPreview();
  // A drawing never shown has no image yet; this makes one before the fit and the refresh.
  PaintBitmap();
  // The paint area may have grown while this drawing was away.
  FitImageToArea();
  RefreshPaint();
  observer_.HistoryChanged();
  observer_.DrawingReplaced();
}
