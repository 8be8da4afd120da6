// The stroke engine: turns the low-level mouse events into drawing on the overlay and the drawing
// shown. It composes the rooms that do the work: the drawing document (images and history), the
// pen painter and the layer's ink painter, and the hook's router; it keeps the stroke's state and
// the pointer's place, and tells the toolbar what changed through one observer. The toolbar
// reaches it through one forward per step and gives it the overlay once that exists.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "core/drawing_state.h"
#include "core/hook_rules.h"
#include "core/monitor_table.h"
#include "drawing/drawing_document.h"
#include "drawing/drawing_overlay.h"
#include "drawing/hook_gate.h"
#include "drawing/hook_router.h"
#include "drawing/layer_ink_painter.h"
#include "drawing/pen_painter.h"
#include "drawing/stroke_history.h"
#include "drawing/stroke_observer.h"
#include "drawing/stroke_shapes.h"
#include "gui/bitmap.h"
#include "gui/types.h"

// Takes the mouse hook's events while painting is on, on the thread that draws.
class TStrokeEngine : private TStrokeSteps, private TOverlayUser {
 public:
  TStrokeEngine(TStrokeObserver& observer, TCanvasProperties& props, const TMonitorList& monitors);
  ~TStrokeEngine();
  TStrokeEngine(const TStrokeEngine&) = delete;
  TStrokeEngine& operator=(const TStrokeEngine&) = delete;

  // The overlay drawn on, once it exists (null: none; nothing is drawn then). The marker layer of
  // the overlay shows the drawing's ink from here on. An overlay that goes unsets itself.
  void SetOverlay(TDrawingOverlay* overlay);
  // The toolbar's screen bounds, whenever they change: presses there belong to its buttons.
  void SetToolbarBounds(gui::Rect bounds);

  // The hook's side: the gate its thread hands events through.
  THookGate& Gate() { return gate_; }
  // What the hook judges by, as it stands now; published to the gate whenever it changes
  // (painting on, a dialog, the text tool, a window's place, the monitors).
  THookState CurrentHookState() const;
  void PublishHookState();
  // Draws every event the hook queued, in order.
  void DrainHookEvents();
  // One event the hook took: the coordinate label, the paint LED and the stroke steps.
  void ApplyHookEvent(const THookEvent& event);

  // Stroke steps, in screen coordinates.
  void PaintMouseMove(int x, int y);
  void PaintMouseDraw(int x, int y);
  void PaintMouseDown(int x, int y);
  void PaintMouseUp(int x, int y);
  // Restores the overlay from the backing image.
  void RefreshPaint();
  // Empties the backing image and the marker ink in place, one step to undo; with no image yet,
  // makes an empty one of the paint area's size.
  void ClearPaint();
  // The backing image, made empty first if there is none yet. Start-up leaves it to the
  // message loop; whatever draws on it or reads it outside the hook asks through here.
  gui::Bitmap& PaintBitmap();
  bool HasPaintBitmap() const { return document_.HasImage(); }
  // An empty image of this size in place of the drawing, with nothing to undo before it.
  void UseEmptyImage(int width, int height);
  // The overlay took new bounds: the images take its size when nothing is drawn yet, and
  // otherwise grow to hold it, keeping the drawing and its history (both anchored at the
  // overlay's top-left corner).
  void FitImageToArea();
  // The paint area's origin moved on the screen by -by: the drawing moves by `by` within its
  // images so that it stays where it stood, as one step that undo takes back. What moves past
  // an edge is dropped from the images, not from that step. Nothing while nothing was drawn.
  void MoveDrawing(gui::Point by);
  void DrawAreaFrame();
  // Box, shadow and text at `at` in overlay coordinates, each step shown at once.
  void DrawPlacedText(gui::Point at, const TEditPrperties& ep);
  // Painting on or off. The hook may stay while painting is off (the spotlight follows the
  // pointer): its events then draw nothing.
  void SetPaintingOn(bool on) { FPainting = on; }
  bool PaintingOn() const { return FPainting; }
  // Painting goes off: from here every press the hook sees passes on; what it took before is
  // drawn in order, and a stroke still held ends as a release would end it.
  void StopPainting();
  // Painting went off: the pointer counts as outside the paint area, the paint LED goes dark.
  void LeavePaintArea();
  // Painting went off with the button held: without the hook no release will come, so the
  // stroke ends here as a release would, one step, and nothing follows the pointer after.
  void EndHeldStroke();

  // The last drawing step taken back, or the last one taken back done again, on the backing
  // image and the overlay; ignored while a stroke is held. Return whether anything changed.
  bool Undo();
  bool Redo();
  bool CanUndo() const { return document_.History().CanUndo(); }
  bool CanRedo() const { return document_.History().CanRedo(); }
  // A new image that is no step of the drawing: nothing before it can be undone.
  void StartNewHistory();
  // Shows `other` in place of the drawing shown now, which goes into `other`: the images and
  // the histories trade places whole, so undo and redo stay within the drawing shown. A held
  // stroke ends first; a drawing never shown starts empty at the paint area's size.
  void SwapDrawing(TDrawingDocument& other);
  const TStrokeHistory& History() const { return document_.History(); }
  // The drawing shown.
  const TDrawingDocument& Document() const { return document_; }

  // While set, the hook hands every event on untouched and nothing is drawn: a window above the
  // overlay (a dialog) takes the pointer as usual.
  void SetHookPaused(bool paused) {
    FHookPaused = paused;
    PublishHookState();
  }
  bool HookPaused() const { return FHookPaused; }

  // With the highlighter on, free-hand strokes and lines in no fill or colour fill draw marker
  // ink on the marker layer instead of pen ink.
  void SetHighlighter(bool on) { FHighlighter = on; }
  bool Highlighter() const { return FHighlighter; }
  // With smooth ink on, the pen's strokes and shapes draw with smooth edges at full opacity on
  // the layer instead of the backing image (the highlighter's strokes stay marker ink). It
  // changes only what is drawn next.
  void SetSmoothInk(bool on) { FSmoothInk = on; }
  bool SmoothInk() const { return FSmoothInk; }

  // A stroke is held: pressed and not yet released.
  bool MouseDown() const { return FMouseDown; }
  // The pointer of the last event was over the overlay and not over the toolbar.
  bool InPaintArea() const override { return FInPaintArea; }
  bool OverToolbar() const { return FOverToolbar; }

 private:
  // The router's side.
  void ShowPointerPlace(gui::Point p) override;
  void PointerMoved(gui::Point p) override { PaintMouseMove(p.x, p.y); }
  void Pressed(gui::Point p) override { PaintMouseDown(p.x, p.y); }
  void Released(gui::Point p) override { PaintMouseUp(p.x, p.y); }
  void ShowDrawing() override { RefreshPaint(); }
  void KeysHeld(TShapeKeys keys) override { FShapeKeys = keys; }
  bool StrokeHeld() const override { return FMouseDown; }
  void OverlayGone() override;
  void LetGoOfOverlay();

  // The size of a new image: the overlay's, the primary screen's before there is one.
  gui::Point AreaSize() const;
  TPointerExtras* Extras() const;
  void SetPaintLed(bool on);
  void EndStep();
  bool ShowChanged(std::optional<gui::Rect> box, gui::Rect inkBox);
  void Replaced();

  TStrokeObserver& observer_;
  TDrawingOverlay* overlay_ = nullptr;
  TCanvasProperties& props_;
  const TMonitorList& monitors_;
  TDrawingDocument document_;
  TLayerInkPainter layerInk_{document_, props_};
  TPenPainter pen_{document_, props_, layerInk_};
  THookRouter router_{*this, props_};

  bool FMouseDown = false;
  bool FInPaintArea = false;
  bool FOverToolbar = false;
  bool FHookPaused = false;
  bool FPainting = false;
  bool FHighlighter = false;
  bool FSmoothInk = false;
  bool FPaintLed = false;  // what the paint LED was last told
  gui::Rect FToolbar;      // none until told
  std::string FCoordText;  // reused, so the hook path does not allocate
  TShapeKeys FShapeKeys;
  THookGate gate_;
};
