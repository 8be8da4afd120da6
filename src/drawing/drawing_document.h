// A drawing: its backing image (everything drawn with the pen, in overlay coordinates), its
// marker ink and its history, with what changes the whole of it. The desktop's drawing and a
// board's are each one; the one shown keeps its ink on the marker layer, one not shown holds it.
#pragma once

#include <memory>
#include <optional>

#include "drawing/stroke_history.h"
#include "gui/bitmap.h"
#include "gui/types.h"

class TMarker_Form;

class TDrawingDocument {
 public:
  // How fitting to a new paint area went.
  enum class TFit { Kept, Grown, Replaced };

  // The layer that shows this drawing's ink from now on (null: none shows it). Its ink image is
  // this drawing's while set; unset, the drawing holds its own.
  void ShowInkOn(TMarker_Form* layer) { layer_ = layer; }
  TMarker_Form* InkLayer() const { return layer_; }

  bool HasImage() const { return static_cast<bool>(backing_); }
  gui::Bitmap* ImageOrNull() { return backing_.get(); }
  // The backing image, made empty at `size` first when there is none yet.
  gui::Bitmap& Image(gui::Point size);
  // Marker ink: null until the first ink stroke.
  gui::Bitmap* InkOrNull() const;

  TStrokeHistory& History() { return history_; }
  const TStrokeHistory& History() const { return history_; }
  // A new image that is no step of the drawing: nothing before it can be undone.
  void NewHistory() { history_.Reset(); }

  // Empties the backing image and the ink in place, one step to undo (the caller ends it); with
  // no image yet, makes an empty one of `size`. An open ink stroke must be ended first.
  void Clear(gui::Point size);
  // An empty image of this size in place of the drawing, ink emptied too, nothing to undo.
  void MakeEmpty(gui::Point size);
  // The paint area took this size: the images take it when nothing is drawn yet (and no stroke
  // is held), and otherwise grow to hold it, keeping the drawing and its history.
  TFit FitTo(gui::Point area, bool strokeHeld);
  // The drawing moves by `by` within its images, as one step (the caller ends the step before
  // and after). False, and nothing done, while nothing was drawn.
  bool Move(gui::Point by);
  // The last step taken back, or done again; the ink's changed box in `inkBox`, shown at once.
  // Returns the backing image's changed box. Nothing without an image.
  std::optional<gui::Rect> Undo(gui::Rect& inkBox);
  std::optional<gui::Rect> Redo(gui::Rect& inkBox);
  // The two drawings trade images, ink and history whole; the ink shown stays on its layer.
  void Swap(TDrawingDocument& other);

  // The ink's box changed outside a stroke: it counts as drawn and goes to the screen.
  void ShowInkChanged(gui::Rect box);

 private:
  std::optional<gui::Rect> Step(bool back, gui::Rect& inkBox);

  std::unique_ptr<gui::Bitmap> backing_;  // null: nothing drawn yet
  std::unique_ptr<gui::Bitmap> ink_;      // while no layer shows it; null: no ink yet
  TMarker_Form* layer_ = nullptr;
  TStrokeHistory history_;
};
