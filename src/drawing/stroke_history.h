// Undo and redo of drawing steps on the backing image. A step keeps only the pixels of the box
// it changed, or the whole earlier image when it replaced the image; undo and redo swap the
// kept pixels with the image's, so one copy serves both directions. The history is bounded by
// a number of steps and by the bytes of kept pixels, the oldest step going first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "gui/bitmap.h"
#include "gui/types.h"

class TStrokeHistory {
 public:
  static constexpr std::size_t kMaxSteps = 100;
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

  explicit TStrokeHistory(std::size_t maxSteps = kMaxSteps, std::size_t maxBytes = kMaxBytes);

  // Announces that `box` of the image is about to be drawn on; the first announcement opens a
  // step. Must come before the drawing, since the box's earlier pixels are read here.
  void WillChange(gui::Bitmap& image, gui::Rect box);
  // Closes the open step and records it; a step that announced nothing is no step.
  void EndStep();
  // Records a step that put a new image in place of `before`, which is kept whole.
  void RecordReplaced(std::unique_ptr<gui::Bitmap> before);

  bool CanUndo() const;
  bool CanRedo() const;
  // Swap the step's pixels into the image: undo the last done step, or redo the last undone
  // one. `image` may be exchanged for a kept one. Returns the image box that changed, or
  // nothing when there was nothing to do.
  std::optional<gui::Rect> Undo(std::unique_ptr<gui::Bitmap>& image);
  std::optional<gui::Rect> Redo(std::unique_ptr<gui::Bitmap>& image);

  // Forgets every step, the open one too.
  void Reset();

  std::size_t StepCount() const { return steps_.size(); }
  // Pixels kept by the recorded steps, in bytes.
  std::size_t KeptBytes() const { return keptBytes_; }

 private:
  struct Step {
    gui::Rect box;                       // image box of the kept pixels
    std::vector<std::uint32_t> pixels;   // the box's rows, when not a whole image
    std::unique_ptr<gui::Bitmap> image;  // the whole image, for a replacement
    std::size_t Bytes() const;
  };

  std::optional<gui::Rect> Swap(Step& step, std::unique_ptr<gui::Bitmap>& image);
  void Record(Step step);
  void DropOldest();

  std::size_t maxSteps_;
  std::size_t maxBytes_;
  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
  std::size_t keptBytes_ = 0;

  // The open step: the earlier pixels of `saved_` (a box with slack around what was
  // announced) and the box announced so far.
  bool open_ = false;
  bool tooLarge_ = false;  // the open step outgrew the byte limit: it empties the history
  gui::Rect saved_;
  std::vector<std::uint32_t> savedPixels_;
  gui::Rect touched_;
};
