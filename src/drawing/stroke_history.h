// Undo and redo of drawing steps on the backing image and the marker ink's image. A step keeps
// only the pixels of the boxes it changed in either, or the whole earlier backing image when it
// replaced that image; undo and redo swap the kept pixels with the images', so one copy serves
// both directions. The history is bounded by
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
  // The same for the marker ink's image, in the same step.
  void WillChangeInk(gui::Bitmap& ink, gui::Rect box);
  // Closes the open step and records it; a step that announced nothing is no step.
  void EndStep();
  // Closes the open step as one that also put a new image in place of `before`, which is kept
  // whole.
  void RecordReplaced(std::unique_ptr<gui::Bitmap> before);

  bool CanUndo() const;
  bool CanRedo() const;
  // Swap the step's pixels into the image: undo the last done step, or redo the last undone
  // one. `image` may be exchanged for a kept one. Returns the image box that changed, or
  // nothing when there was nothing to do.
  std::optional<gui::Rect> Undo(std::unique_ptr<gui::Bitmap>& image);
  std::optional<gui::Rect> Redo(std::unique_ptr<gui::Bitmap>& image);
  // The same with the marker ink's image (may be null): `inkBox` is set to the box of it that
  // changed, empty when none.
  std::optional<gui::Rect> Undo(std::unique_ptr<gui::Bitmap>& image, gui::Bitmap* ink,
                                gui::Rect& inkBox);
  std::optional<gui::Rect> Redo(std::unique_ptr<gui::Bitmap>& image, gui::Bitmap* ink,
                                gui::Rect& inkBox);

  // Forgets every step, the open one too.
  void Reset();

  std::size_t StepCount() const { return steps_.size(); }
  // Pixels kept by the recorded steps, in bytes.
  std::size_t KeptBytes() const { return keptBytes_; }

 private:
  // The kept pixels of one image.
  struct Kept {
    gui::Rect box;                      // image box of the kept pixels
    std::vector<std::uint32_t> pixels;  // the box's rows
  };
  struct Step {
    Kept backing;                        // when not a whole image
    std::unique_ptr<gui::Bitmap> image;  // the whole backing image, for a replacement
    Kept ink;
    std::size_t Bytes() const;
  };
  // What an open step has read of one image so far: the earlier pixels of `saved` (a box with
  // slack around what was announced) and the box announced so far.
  struct Open {
    gui::Rect saved;
    std::vector<std::uint32_t> savedPixels;
    gui::Rect touched;
  };

  void Announce(Open& open, gui::Bitmap& image, gui::Rect box);
  std::size_t OpenBytes() const;
  static Kept Close(Open& open);
  std::optional<gui::Rect> Swap(Step& step, std::unique_ptr<gui::Bitmap>& image, gui::Bitmap* ink,
                                gui::Rect& inkBox);
  void Record(Step step);
  void DropOldest();

  std::size_t maxSteps_;
  std::size_t maxBytes_;
  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
  std::size_t keptBytes_ = 0;

  bool open_ = false;
  bool tooLarge_ = false;  // the open step outgrew the byte limit: it empties the history
  Open backing_;
  Open ink_;
};
