#include "drawing/stroke_history.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "core/stroke_logic.h"
#include "drawing/pixel_views.h"

namespace {

bool Holds(const gui::Rect& outer, const gui::Rect& inner) {
  return !IsEmptyBox(outer) && inner.Left >= outer.Left && inner.Top >= outer.Top &&
         inner.Right <= outer.Right && inner.Bottom <= outer.Bottom;
}

std::size_t BoxPixels(const gui::Rect& r) {
  if (IsEmptyBox(r)) return 0;
  return static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(r.Height());
}

gui::Rect ImageBox(const gui::Bitmap& image) {
  return {0, 0, image.Width(), image.Height()};
}

// Pixels laid out row by row for `box`: an image (box at the origin) or an open step's copy.
struct PixelRows {
  std::uint32_t* bits;
  gui::Rect box;
  std::uint32_t* At(std::int32_t x, std::int32_t y) const {
    return bits + static_cast<std::size_t>(y - box.Top) * static_cast<std::size_t>(box.Width()) +
           (x - box.Left);
  }
};

// r must lie within both.
void CopyRows(const PixelRows& from, const PixelRows& to, const gui::Rect& r) {
  for (std::int32_t y = r.Top; y < r.Bottom; ++y)
    std::copy_n(from.At(r.Left, y), r.Width(), to.At(r.Left, y));
}

// Room added around the kept box when a stroke leaves it, growing with the box so that a long
// stroke copies its earlier pixels a few times rather than once per segment.
std::int32_t Slack(const gui::Rect& r) {
  return std::max<std::int32_t>(64, (r.Width() + r.Height()) / 4);
}

}  // namespace

TStrokeHistory::TStrokeHistory(std::size_t maxSteps, std::size_t maxBytes)
    : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

void TStrokeHistory::WillChange(gui::Bitmap& image, gui::Rect box) {
  Announce(backing_, image, box);
}

void TStrokeHistory::WillChangeInk(gui::Bitmap& ink, gui::Rect box) {
  Announce(ink_, ink, box);
}

void TStrokeHistory::Announce(Open& open, gui::Bitmap& image, gui::Rect box) {
  if (!open_) {
    open_ = true;
    backing_ = {};
    ink_ = {};
  }
  const gui::Rect whole = ImageBox(image);
  box = ClipToImage(box, image.Width(), image.Height());
  if (IsEmptyBox(box)) return;
  open.touched = UniteBoxes(open.touched, box);
  if (Holds(open.saved, box)) return;

  gui::Rect grown =
      ClipToImage(GrowBox(open.touched, Slack(open.touched)), image.Width(), image.Height());
  if (!IsEmptyBox(open.saved)) grown = UniteBoxes(grown, open.saved);
  const gui::Rect saved = open.saved;
  GdiFlush();
  // Outside the saved box the image still holds this step's earlier pixels; inside it they were
  // saved already and the image may be drawn on.
  if (!open.encoded && box != whole && BoxPixels(grown) * sizeof(std::uint32_t) <= kRawBytes) {
    std::vector<std::uint32_t> pixels(BoxPixels(grown));
    const PixelRows to{pixels.data(), grown};
    CopyRows({image.Bits(), whole}, to, grown);
    if (!IsEmptyBox(saved)) CopyRows({open.raw.data(), saved}, to, saved);
    open.raw = std::move(pixels);
    open.saved = grown;
    return;
  }
  // Large: straight into runs, row after row, each row's pieces from the image and from what
  // was saved, so no copy of the whole box is ever made.
  const TPixelView from = ViewOf(image);
  TRunEncoder encoder;
  {
    TRunDecoder kept(open.runs);
    for (std::int32_t y = grown.Top; y < grown.Bottom; ++y) {
      if (IsEmptyBox(saved) || y < saved.Top || y >= saved.Bottom) {
        encoder.AppendBox(from, {grown.Left, y, grown.Right, y + 1});
        continue;
      }
      encoder.AppendBox(from, {grown.Left, y, saved.Left, y + 1});
      const auto width = static_cast<std::size_t>(saved.Width());
      if (open.encoded) {
        encoder.Append(kept, width);
      } else {
        encoder.Append(open.raw.data() + static_cast<std::size_t>(y - saved.Top) * width, width);
      }
      encoder.AppendBox(from, {saved.Right, y, grown.Right, y + 1});
    }
  }
  open.runs = encoder.Finish();
  std::vector<std::uint32_t>().swap(open.raw);
  open.encoded = true;
  open.saved = grown;
}

TStrokeHistory::Kept TStrokeHistory::Close(Open& open) {
  Kept kept;
  const gui::Rect t = open.touched, s = open.saved;
  if (!IsEmptyBox(t)) {
    kept.box = t;
    if (!open.encoded) {
      kept.runs = EncodeBox({open.raw.data(), s.Width(), s.Height()},
                            {t.Left - s.Left, t.Top - s.Top, t.Right - s.Left, t.Bottom - s.Top});
    } else if (t == s) {
      kept.runs = std::move(open.runs);
    } else {
      // Only what was announced: the slack around it is no part of the step, and whatever
      // changes there later must not be undone with it.
      TRunEncoder encoder;
      TRunDecoder from(open.runs);
      const auto width = static_cast<std::size_t>(s.Width());
      from.Skip(static_cast<std::size_t>(t.Top - s.Top) * width);
      for (std::int32_t y = t.Top; y < t.Bottom; ++y) {
        from.Skip(static_cast<std::size_t>(t.Left - s.Left));
        encoder.Append(from, static_cast<std::size_t>(t.Width()));
        from.Skip(static_cast<std::size_t>(s.Right - t.Right));
      }
      kept.runs = encoder.Finish();
    }
  }
  open = {};
  return kept;
}

void TStrokeHistory::EndStep() {
  if (!open_) return;
  open_ = false;
  Step step;
  step.backing = Close(backing_);
  step.ink = Close(ink_);
  if (!IsEmptyBox(step.backing.box) || !IsEmptyBox(step.ink.box)) Record(std::move(step));
}

void TStrokeHistory::Record(Step step) {
  // A new step takes the place of whatever could have been redone.
  while (steps_.size() > done_) {
    keptBytes_ -= steps_.back().Bytes();
    steps_.pop_back();
  }
  lastStepBytes_ = step.Bytes();
  keptBytes_ += lastStepBytes_;
  steps_.push_back(std::move(step));
  done_ = steps_.size();
  // The newest step stays even when it alone passes the byte bound: without it the drawing
  // would be changed with no way back.
  while (steps_.size() > 1 && (steps_.size() > maxSteps_ || keptBytes_ > maxBytes_)) DropOldest();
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

std::optional<gui::Rect> TStrokeHistory::Undo(gui::Bitmap& image) {
  gui::Rect inkBox;
  return Undo(image, nullptr, inkBox);
}

std::optional<gui::Rect> TStrokeHistory::Redo(gui::Bitmap& image) {
  gui::Rect inkBox;
  return Redo(image, nullptr, inkBox);
}

std::optional<gui::Rect> TStrokeHistory::Undo(gui::Bitmap& image, gui::Bitmap* ink,
                                              gui::Rect& inkBox) {
  inkBox = {};
  EndStep();
  if (!CanUndo()) return std::nullopt;
  --done_;
  return Swap(done_, image, ink, inkBox);
}

std::optional<gui::Rect> TStrokeHistory::Redo(gui::Bitmap& image, gui::Bitmap* ink,
                                              gui::Rect& inkBox) {
  inkBox = {};
  EndStep();
  if (!CanRedo()) return std::nullopt;
  ++done_;
  return Swap(done_ - 1, image, ink, inkBox);
}

std::optional<gui::Rect> TStrokeHistory::Swap(std::size_t index, gui::Bitmap& image,
                                              gui::Bitmap* ink, gui::Rect& inkBox) {
  Step& step = steps_[index];
  const std::size_t before = step.Bytes();
  GdiFlush();
  // Steps and images follow each other, so the boxes fit; a misfit is left alone.
  if (ink && !IsEmptyBox(step.ink.box) && Holds(ImageBox(*ink), step.ink.box)) {
    SwapBox(step.ink.runs, ViewOf(*ink), step.ink.box);
    inkBox = step.ink.box;
  }
  std::optional<gui::Rect> changed = gui::Rect{};
  if (!IsEmptyBox(step.backing.box)) {
    changed = std::nullopt;
    if (Holds(ImageBox(image), step.backing.box)) {
      SwapBox(step.backing.runs, ViewOf(image), step.backing.box);
      changed = step.backing.box;
    }
  }
  // The runs now hold the step's other side, which may take more room: the oldest steps make
  // way, never the one just swapped.
  keptBytes_ = keptBytes_ - before + step.Bytes();
  for (; keptBytes_ > maxBytes_ && index > 0; --index) DropOldest();
  return changed;
}

void TStrokeHistory::Reset() {
  steps_.clear();
  done_ = 0;
  keptBytes_ = 0;
  lastStepBytes_ = 0;
  open_ = false;
  backing_ = {};
  ink_ = {};
}
