#include "drawing/stroke_history.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "core/stroke_logic.h"

namespace {

gui::Rect Intersect(const gui::Rect& a, const gui::Rect& b) {
  const gui::Rect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                    std::min(a.Bottom, b.Bottom)};
  return IsEmptyBox(r) ? gui::Rect{} : r;
}

bool Holds(const gui::Rect& outer, const gui::Rect& inner) {
  return !IsEmptyBox(outer) && inner.Left >= outer.Left && inner.Top >= outer.Top &&
         inner.Right <= outer.Right && inner.Bottom <= outer.Bottom;
}

std::size_t BoxBytes(const gui::Rect& r) {
  if (IsEmptyBox(r)) return 0;
  return static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(r.Height()) *
         sizeof(std::uint32_t);
}

gui::Rect ImageBox(const gui::Bitmap& image) {
  return {0, 0, image.Width(), image.Height()};
}

// Pixels laid out row by row for `box`: an image (box at the origin) or a kept step.
struct PixelRows {
  std::uint32_t* bits;
  gui::Rect box;
  std::uint32_t* At(std::int32_t x, std::int32_t y) const {
    return bits + static_cast<std::size_t>(y - box.Top) * static_cast<std::size_t>(box.Width()) +
           (x - box.Left);
  }
};

PixelRows RowsOf(gui::Bitmap& image) {
  return {image.Bits(), ImageBox(image)};
}

// r must lie within both.
void CopyRows(const PixelRows& from, const PixelRows& to, const gui::Rect& r) {
  for (std::int32_t y = r.Top; y < r.Bottom; ++y)
    std::copy_n(from.At(r.Left, y), r.Width(), to.At(r.Left, y));
}

void SwapRows(const PixelRows& a, const PixelRows& b, const gui::Rect& r) {
  for (std::int32_t y = r.Top; y < r.Bottom; ++y)
    std::swap_ranges(a.At(r.Left, y), a.At(r.Right, y), b.At(r.Left, y));
}

// Room added around the kept box when a stroke leaves it, growing with the box so that a long
// stroke copies its earlier pixels a few times rather than once per segment.
std::int32_t Slack(const gui::Rect& r) {
  return std::max<std::int32_t>(64, (r.Width() + r.Height()) / 4);
}

}  // namespace

std::size_t TStrokeHistory::Step::Bytes() const {
  return (image ? BoxBytes(ImageBox(*image)) : backing.pixels.size() * sizeof(std::uint32_t)) +
         ink.pixels.size() * sizeof(std::uint32_t);
}

TStrokeHistory::TStrokeHistory(std::size_t maxSteps, std::size_t maxBytes)
    : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

void TStrokeHistory::WillChange(gui::Bitmap& image, gui::Rect box) {
  Announce(backing_, image, box);
}

void TStrokeHistory::WillChangeInk(gui::Bitmap& ink, gui::Rect box) {
  Announce(ink_, ink, box);
}

std::size_t TStrokeHistory::OpenBytes() const {
  return BoxBytes(backing_.saved) + BoxBytes(ink_.saved);
}

void TStrokeHistory::Announce(Open& open, gui::Bitmap& image, gui::Rect box) {
  if (!open_) {
    open_ = true;
    tooLarge_ = false;
    backing_ = {};
    ink_ = {};
  }
  box = Intersect(box, ImageBox(image));
  if (IsEmptyBox(box)) return;
  open.touched = UniteBoxes(open.touched, box);
  if (tooLarge_ || Holds(open.saved, box)) return;

  // The limit holds for both images' kept pixels together.
  const std::size_t others = OpenBytes() - BoxBytes(open.saved);
  gui::Rect grown = Intersect(GrowBox(open.touched, Slack(open.touched)), ImageBox(image));
  if (others + BoxBytes(grown) > maxBytes_) grown = open.touched;  // no room for slack
  if (others + BoxBytes(grown) > maxBytes_) {
    tooLarge_ = true;
    backing_ = {};
    ink_ = {};
    return;
  }
  // Outside the kept box the image still holds this step's earlier pixels; inside it they
  // were kept already and the image may be drawn on.
  std::vector<std::uint32_t> pixels(BoxBytes(grown) / sizeof(std::uint32_t));
  const PixelRows to{pixels.data(), grown};
  GdiFlush();
  CopyRows(RowsOf(image), to, grown);
  const gui::Rect kept = Intersect(open.saved, grown);
  if (!IsEmptyBox(kept)) CopyRows({open.savedPixels.data(), open.saved}, to, kept);
  open.savedPixels = std::move(pixels);
  open.saved = grown;
}

TStrokeHistory::Kept TStrokeHistory::Close(Open& open) {
  Kept kept;
  if (!IsEmptyBox(open.touched)) {
    kept.box = open.touched;
    kept.pixels.resize(BoxBytes(open.touched) / sizeof(std::uint32_t));
    CopyRows({open.savedPixels.data(), open.saved}, {kept.pixels.data(), open.touched},
             open.touched);
  }
  open = {};
  return kept;
}

void TStrokeHistory::EndStep() {
  if (!open_) return;
  open_ = false;
  if (tooLarge_) {
    Reset();
    return;
  }
  Step step;
  step.backing = Close(backing_);
  step.ink = Close(ink_);
  if (!IsEmptyBox(step.backing.box) || !IsEmptyBox(step.ink.box)) Record(std::move(step));
}

void TStrokeHistory::RecordReplaced(std::unique_ptr<gui::Bitmap> before) {
  if (!before) {
    EndStep();
    return;
  }
  const bool tooLarge = open_ && tooLarge_;
  open_ = false;
  if (tooLarge) {
    Reset();
    return;
  }
  // The whole earlier image stands for whatever of it the open step announced.
  backing_ = {};
  Step step;
  step.ink = Close(ink_);
  step.image = std::move(before);
  step.backing.box = ImageBox(*step.image);
  Record(std::move(step));
}

void TStrokeHistory::Record(Step step) {
  // A new step takes the place of whatever could have been redone.
  while (steps_.size() > done_) {
    keptBytes_ -= steps_.back().Bytes();
    steps_.pop_back();
  }
  if (step.Bytes() > maxBytes_) {
    // Kept, it would break the limit; dropped, the steps before it could not be undone.
    Reset();
    return;
  }
  keptBytes_ += step.Bytes();
  steps_.push_back(std::move(step));
  done_ = steps_.size();
  while (steps_.size() > maxSteps_ || keptBytes_ > maxBytes_) DropOldest();
}

void TStrokeHistory::DropOldest() {
  keptBytes_ -= steps_.front().Bytes();
  steps_.pop_front();
  if (done_ > 0) --done_;
}

bool TStrokeHistory::CanUndo() const {
  return done_ > 0;
}

bool TStrokeHistory::CanRedo() const {
  return done_ < steps_.size();
}

std::optional<gui::Rect> TStrokeHistory::Undo(std::unique_ptr<gui::Bitmap>& image) {
  gui::Rect inkBox;
  return Undo(image, nullptr, inkBox);
}

std::optional<gui::Rect> TStrokeHistory::Redo(std::unique_ptr<gui::Bitmap>& image) {
  gui::Rect inkBox;
  return Redo(image, nullptr, inkBox);
}

std::optional<gui::Rect> TStrokeHistory::Undo(std::unique_ptr<gui::Bitmap>& image, gui::Bitmap* ink,
                                              gui::Rect& inkBox) {
  inkBox = {};
  EndStep();
  if (!CanUndo() || !image) return std::nullopt;
  --done_;
  return Swap(steps_[done_], image, ink, inkBox);
}

std::optional<gui::Rect> TStrokeHistory::Redo(std::unique_ptr<gui::Bitmap>& image, gui::Bitmap* ink,
                                              gui::Rect& inkBox) {
  inkBox = {};
  EndStep();
  if (!CanRedo() || !image) return std::nullopt;
  ++done_;
  return Swap(steps_[done_ - 1], image, ink, inkBox);
}

std::optional<gui::Rect> TStrokeHistory::Swap(Step& step, std::unique_ptr<gui::Bitmap>& image,
                                              gui::Bitmap* ink, gui::Rect& inkBox) {
  GdiFlush();
  // Steps and images follow each other, so the boxes fit; a misfit is left alone.
  if (ink && !IsEmptyBox(step.ink.box) && Holds(ImageBox(*ink), step.ink.box)) {
    SwapRows(RowsOf(*ink), {step.ink.pixels.data(), step.ink.box}, step.ink.box);
    inkBox = step.ink.box;
  }
  if (step.image) {
    keptBytes_ -= step.Bytes();
    std::swap(step.image, image);
    keptBytes_ += step.Bytes();
    return ImageBox(*image);
  }
  if (IsEmptyBox(step.backing.box)) return gui::Rect{};
  if (!Holds(ImageBox(*image), step.backing.box)) return std::nullopt;
  SwapRows(RowsOf(*image), {step.backing.pixels.data(), step.backing.box}, step.backing.box);
  return step.backing.box;
}

void TStrokeHistory::Reset() {
  steps_.clear();
  done_ = 0;
  keptBytes_ = 0;
  open_ = tooLarge_ = false;
  backing_ = {};
  ink_ = {};
}
