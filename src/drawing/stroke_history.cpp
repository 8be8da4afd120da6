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
  return image ? BoxBytes(ImageBox(*image)) : pixels.size() * sizeof(std::uint32_t);
}

TStrokeHistory::TStrokeHistory(std::size_t maxSteps, std::size_t maxBytes)
    : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

void TStrokeHistory::WillChange(gui::Bitmap& image, gui::Rect box) {
  if (!open_) {
    open_ = true;
    tooLarge_ = false;
    saved_ = touched_ = {};
  }
  box = Intersect(box, ImageBox(image));
  if (IsEmptyBox(box)) return;
  touched_ = UniteBoxes(touched_, box);
  if (tooLarge_ || Holds(saved_, box)) return;

  gui::Rect grown = Intersect(GrowBox(touched_, Slack(touched_)), ImageBox(image));
  if (BoxBytes(grown) > maxBytes_) grown = touched_;  // no room for slack
  if (BoxBytes(grown) > maxBytes_) {
    tooLarge_ = true;
    std::vector<std::uint32_t>().swap(savedPixels_);
    return;
  }
  // Outside the kept box the image still holds this step's earlier pixels; inside it they
  // were kept already and the image may be drawn on.
  std::vector<std::uint32_t> pixels(BoxBytes(grown) / sizeof(std::uint32_t));
  const PixelRows to{pixels.data(), grown};
  GdiFlush();
  CopyRows(RowsOf(image), to, grown);
  const gui::Rect kept = Intersect(saved_, grown);
  if (!IsEmptyBox(kept)) CopyRows({savedPixels_.data(), saved_}, to, kept);
  savedPixels_ = std::move(pixels);
  saved_ = grown;
}

void TStrokeHistory::EndStep() {
  if (!open_) return;
  open_ = false;
  if (tooLarge_) {
    Reset();
    return;
  }
  if (!IsEmptyBox(touched_)) {
    Step step;
    step.box = touched_;
    step.pixels.resize(BoxBytes(touched_) / sizeof(std::uint32_t));
    CopyRows({savedPixels_.data(), saved_}, {step.pixels.data(), touched_}, touched_);
    Record(std::move(step));
  }
  std::vector<std::uint32_t>().swap(savedPixels_);
  saved_ = touched_ = {};
}

void TStrokeHistory::RecordReplaced(std::unique_ptr<gui::Bitmap> before) {
  EndStep();
  if (!before) return;
  Step step;
  step.box = ImageBox(*before);
  step.image = std::move(before);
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
  EndStep();
  if (!CanUndo() || !image) return std::nullopt;
  --done_;
  return Swap(steps_[done_], image);
}

std::optional<gui::Rect> TStrokeHistory::Redo(std::unique_ptr<gui::Bitmap>& image) {
  EndStep();
  if (!CanRedo() || !image) return std::nullopt;
  ++done_;
  return Swap(steps_[done_ - 1], image);
}

std::optional<gui::Rect> TStrokeHistory::Swap(Step& step, std::unique_ptr<gui::Bitmap>& image) {
  if (step.image) {
    keptBytes_ -= step.Bytes();
    std::swap(step.image, image);
    keptBytes_ += step.Bytes();
    return ImageBox(*image);
  }
  // Steps and images follow each other, so the box fits; a misfit is left alone.
  if (!Holds(ImageBox(*image), step.box)) return std::nullopt;
  GdiFlush();
  SwapRows(RowsOf(*image), {step.pixels.data(), step.box}, step.box);
  return step.box;
}

void TStrokeHistory::Reset() {
  steps_.clear();
  done_ = 0;
  keptBytes_ = 0;
  open_ = tooLarge_ = false;
  saved_ = touched_ = {};
  std::vector<std::uint32_t>().swap(savedPixels_);
}
