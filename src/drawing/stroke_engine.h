// The stroke engine: turns the low-level mouse events into drawing on the overlay and the
// backing image. It owns the backing image, the stroke state and the preview box; the toolbar
// reaches it through one forward per step and answers through TStrokeHost.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing_state.h"
#include "core/monitor_table.h"
#include "core/hook_rules.h"
#include "drawing/hook_gate.h"
#include "drawing/stroke_history.h"
#include "gui/bitmap.h"
#include "gui/types.h"

class TPaint_Form;
class TMarker_Form;
class TPointerExtras;

// The modifiers that shape a drag: Shift snaps a line and evens a rectangle or an ellipse, Ctrl
// makes a line an arrow. Those of the stroke's last pointer event count.
struct TShapeKeys {
  bool shift = false;
  bool ctrl = false;
};

// What the engine needs from the toolbar.
class TStrokeHost {
 public:
  virtual ~TStrokeHost() = default;
  // The toolbar's screen bounds: presses there belong to its buttons.
  virtual gui::Rect ToolbarBounds() const = 0;
  virtual bool PaintLedLit() const = 0;
  virtual void SetPaintLed(bool on) = 0;
  virtual void ShowCoordCaption(const std::string& text) = 0;
  // While the text tool is on, the pointer only moves the text frame.
  virtual bool TextToolOn() const = 0;
  // What can be undone or redone may have changed.
  virtual void HistoryChanged() {}
  // A stroke began, or a stroke or a placed text ended (fading ink waits from the last end).
  virtual void StrokeBegan() {}
  virtual void StrokeEnded() {}
  // The drawing was replaced as a whole (cleared, undone, redone, a new image): nothing drawn
  // before waits to fade.
  virtual void DrawingReplaced() {}
};

// A drawing not shown (the desktop's while a board shows, or a board's): its images and its
// history, kept whole until it shows again.
struct TDrawingSurface {
  std::unique_ptr<gui::Bitmap> backing;  // null: nothing drawn yet
  std::unique_ptr<gui::Bitmap> ink;      // null: no marker ink yet
  TStrokeHistory history;
};

// Takes the mouse hook's events while painting is on, on the thread that draws.
class TStrokeEngine {
 public:
  // The overlay is read through the reference at each step: it may come and go.
  TStrokeEngine(TStrokeHost& host, TPaint_Form* const& overlay, TCanvasProperties& props,
                const TMonitorList& monitors);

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
  bool HasPaintBitmap() const { return static_cast<bool>(FPaintBitmap); }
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
  // Painting went off: the pointer counts as outside the paint area.
  void LeavePaintArea() { FInPaintArea = false; }
  // Painting went off with the button held: without the hook no release will come, so the
  // stroke ends here as a release would, one step, and nothing follows the pointer after.
  void EndHeldStroke();

  // The last drawing step taken back, or the last one taken back done again, on the backing
  // image and the overlay; ignored while a stroke is held. Return whether anything changed.
  bool Undo();
  bool Redo();
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  // A new image that is no step of the drawing: nothing before it can be undone.
  void StartNewHistory();
  // Shows `other` in place of the drawing shown now, which goes into `other`: the images and
  // the histories trade places whole, so undo and redo stay within the drawing shown. A held
  // stroke ends first; a drawing never shown starts empty at the paint area's size.
  void SwapDrawing(TDrawingSurface& other);
  const TStrokeHistory& History() const { return history_; }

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
  bool InPaintArea() const { return FInPaintArea; }
  bool OverToolbar() const { return FOverToolbar; }

 private:
  std::unique_ptr<gui::Bitmap> FPaintBitmap;  // everything drawn so far, in overlay coordinates
  bool FMouseDown = false;
  bool FInPaintArea = false;
  bool FOverToolbar = false;
  bool FHookPaused = false;
  bool FPainting = false;

  bool FHighlighter = false;
  bool FSmoothInk = false;
  // What the held stroke draws on the layer: nothing (pen ink on the backing image), marker ink
  // or smooth pen ink.
  enum class InkStroke { None, Marker, Smooth };
  InkStroke FInkStroke = InkStroke::None;
  gui::Point FInkLast;  // where the ink stroke's last segment ended
  gui::Color FInkColor = 0;
  std::int32_t FInkWidth = 0;
  std::uint8_t FInkOpacity = 0;

  // The size of a new image: the overlay's, the primary screen's before there is one.
  gui::Point AreaSize() const;
  TMarker_Form* Layer() const;
  TPointerExtras* Extras() const;
  gui::Bitmap* InkImage() const;
  InkStroke InkStrokeToStart() const;
  void DrawInk(gui::Point p);
  void BeginInk();
  // The line's, the arrow's or the outline's preview to `end` on the layer (a point's, at its
  // release); returns what changed.
  gui::Rect PreviewInkShape(gui::Point end);
  // Placed text while smooth ink is on: the pixels it changed in `box` of the backing image go
  // onto the layer too, above the smooth ink drawn before it.
  void CopyTextToInk(gui::Rect box, const std::vector<std::uint32_t>& before);
  void ClearInk();
  void ShowInkChanged(gui::Rect box);
  template <class Draw>
  void CutInk(gui::Rect box, Draw draw);
  void UpdateCoordLabel(gui::Point p);
  void WipePreview();
  void KeepPreviewBox(gui::Rect box, gui::Point end);
  void EndStep();
  bool ShowChanged(std::optional<gui::Rect> box);

  TStrokeHost& host_;
  TPaint_Form* const& overlay_;
  TCanvasProperties& props_;
  const TMonitorList& monitors_;
  std::string FCoordText;  // reused, so the hook path does not allocate
  gui::Rect FPreviewBox;   // overlay area the last shape preview drew on
  bool FPreviewShown = false;
  TShapeKeys FShapeKeys;
  TStrokeHistory history_;
  THookGate gate_;
};
