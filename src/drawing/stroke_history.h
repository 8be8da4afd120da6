// Undo and redo of drawing steps on the backing image and the marker ink's image. A step keeps
// the earlier pixels of the boxes it changed in either, as runs (core/pixel_runs.h): a drawing is
// mostly empty, so even a clear of the whole screen costs kilobytes. Undo and redo swap the kept
// runs with the images' pixels, so one copy serves both directions. The history is bounded by a
// number of steps and by the bytes of kept runs, the oldest step going first; the newest step is
// always kept, so no step, however large, takes the ones before it with it unasked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "core/pixel_runs.h"
#include "gui/bitmap.h"
#include "gui/types.h"

class TStrokeHistory {
 public:
  static constexpr std::size_t kMaxSteps = 100;
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
  // While an open step's box of one image stays within this, its earlier pixels are copied as
  // they are, with room to grow: a stroke then costs a plain copy now and then, and the runs are
  // made once, when it ends. 4 MiB is a box of about half a 1920 x 1080 screen, more than
  // ordinary strokes take; past it a raw copy would be a large share of the byte bound, and
  // encoding straight from the image, which skips see-through stretches at memory speed, costs
  // about what copying would.
  static constexpr std::size_t kRawBytes = std::size_t{4} << 20;

  explicit TStrokeHistory(std::size_t maxSteps = kMaxSteps, std::size_t maxBytes = kMaxBytes);

  // Announces that `box` of the image is about to be drawn on; the first announcement opens a
  // step. Must come before the drawing, since the box's earlier pixels are read here. A clear
  // announces the whole image.
  void WillChange(gui::Bitmap& image, gui::Rect box);
  // The same for the marker ink's image, in the same step.
  void WillChangeInk(gui::Bitmap& ink, gui::Rect box);
  // Closes the open step and records it; a step that announced nothing is no step.
  void EndStep();

  bool CanUndo() const;
  bool CanRedo() const;
  // Swap the step's pixels into the images: undo the last done step, or redo the last undone
  // one. Returns the image box that changed, or nothing when there was nothing to do. With the
  // marker ink's image (may be null), `inkBox` is set to the box of it that changed, empty when
  // none.
  std::optional<gui::Rect> Undo(gui::Bitmap& image);
  std::optional<gui::Rect> Redo(gui::Bitmap& image);
  std::optional<gui::Rect> Undo(gui::Bitmap& image, gui::Bitmap* ink, gui::Rect& inkBox);
  std::optional<gui::Rect> Redo(gui::Bitmap& image, gui::Bitmap* ink, gui::Rect& inkBox);

  // Forgets every step, the open one too.
  void Reset();

  std::size_t StepCount() const { return steps_.size(); }
  // Bytes of the runs kept by the recorded steps.
  std::size_t KeptBytes() const { return keptBytes_; }
  // Bytes of the runs of the step recorded last, as it was recorded; 0 when none was.
  std::size_t LastStepBytes() const { return lastStepBytes_; }

 private:
  // The kept pixels of one image.
  struct Kept {
    gui::Rect box;    // image box of the kept pixels
    TPixelRuns runs;  // the box's rows
  };
  struct Step {
    Kept backing;
    Kept ink;
    std::size_t Bytes() const { return backing.runs.Bytes() + ink.runs.Bytes(); }
  };
  // What an open step has read of one image so far: the earlier pixels of `saved` (a box with
  // slack around what was announced), raw while small and as runs once large, and the box
  // announced so far.
  struct Open {
    gui::Rect saved;
    std::vector<std::uint32_t> raw;
    TPixelRuns runs;
    bool encoded = false;
    gui::Rect touched;
  };

  void Announce(Open& open, gui::Bitmap& image, gui::Rect box);
  static Kept Close(Open& open);
  std::optional<gui::Rect> Swap(std::size_t index, gui::Bitmap& image, gui::Bitmap* ink,
                                gui::Rect& inkBox);
  void Record(Step step);
  void DropOldest();

  std::size_t maxSteps_;
  std::size_t maxBytes_;
  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
  std::size_t keptBytes_ = 0;
  std::size_t lastStepBytes_ = 0;

  bool open_ = false;
  Open backing_;
  Open ink_;
};
