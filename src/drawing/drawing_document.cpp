#include "drawing/drawing_document.h"

#include <algorithm>
#include <utility>

#include "core/drawing_state.h"
#include "core/image_shift.h"
#include "core/stroke_logic.h"
#include "drawing/frm_marker.h"

namespace {

// An image in the colour key, its brush left clear.
std::unique_ptr<gui::Bitmap> EmptyImage(gui::Point size) {
  auto image = std::make_unique<gui::Bitmap>(size.x, size.y);
  gui::Canvas& c = image->GetCanvas();
  c.Brush().SetColor(ColorKey);
  c.FillRect({0, 0, image->Width(), image->Height()});
  c.Brush().SetStyle(gui::BrushStyle::Clear);
  return image;
}

gui::Rect Whole(const gui::Bitmap& image) {
  return {0, 0, image.Width(), image.Height()};
}

}  // namespace

gui::Bitmap& TDrawingDocument::Image(gui::Point size) {
  if (!backing_) backing_ = EmptyImage(size);
  return *backing_;
}

gui::Bitmap* TDrawingDocument::InkOrNull() const {
  return layer_ ? layer_->ImageOrNull() : ink_.get();
}

void TDrawingDocument::Clear(gui::Point size) {
  // A stroke held through the clear goes on as a new step.
  history_.EndStep();
  if (!backing_) {
    backing_ = EmptyImage(size);
  } else {
    // Filled in place, one step with the ink: the canvas keeps its pen where a held stroke
    // goes on from.
    gui::Bitmap& image = *backing_;
    history_.WillChange(image, Whole(image));
    gui::Canvas& c = image.GetCanvas();
    c.Brush().SetColor(ColorKey);
    c.FillRect(Whole(image));
    c.Brush().SetStyle(gui::BrushStyle::Clear);
  }
  gui::Bitmap* const ink = InkOrNull();
  if (!ink) return;
  const bool sameSize = ink->Width() == backing_->Width() && ink->Height() == backing_->Height();
  if (sameSize) history_.WillChangeInk(*ink, Whole(*ink));
  if (layer_) {
    if (!sameSize) layer_->Image(backing_->Width(), backing_->Height());
    layer_->Clear();
  } else if (sameSize) {
    GdiFlush();
    std::fill_n(ink->Bits(), static_cast<std::size_t>(ink->Width()) * ink->Height(), 0u);
  } else {
    ink_.reset();  // made again at the right size by the next ink stroke
  }
}

void TDrawingDocument::MakeEmpty(gui::Point size) {
  backing_ = EmptyImage(size);
  if (layer_ && layer_->ImageOrNull()) {
    layer_->Image(size.x, size.y);
    layer_->Clear();
  }
  ink_.reset();
  history_.Reset();
}

TDrawingDocument::TFit TDrawingDocument::FitTo(gui::Point area, bool strokeHeld) {
  if (!backing_) return TFit::Kept;
  const int width = backing_->Width(), height = backing_->Height();
  if (width == area.x && height == area.y) return TFit::Kept;
  // Nothing drawn yet, or a new paint area: an image of exactly the area's size.
  if (!history_.CanUndo() && !history_.CanRedo() && !strokeHeld) {
    MakeEmpty(area);
    return TFit::Replaced;
  }
  // The same paint area on other bounds (a frame set anew, a monitor's new mode): the drawing
  // and its history stay whole, so the image only ever grows while it has steps.
  const gui::Point grown{std::max(width, area.x), std::max(height, area.y)};
  if (grown.x == width && grown.y == height) return TFit::Kept;
  std::unique_ptr<gui::Bitmap> image = EmptyImage(grown);
  image->GetCanvas().Draw(0, 0, *backing_);
  const gui::Point pen = backing_->GetCanvas().PenPos();
  image->GetCanvas().MoveTo(pen.x, pen.y);
  backing_ = std::move(image);
  if (layer_ && layer_->HasImage()) layer_->Grow(grown.x, grown.y);
  return TFit::Grown;
}

bool TDrawingDocument::Move(gui::Point by) {
  if (!backing_ || (by.x == 0 && by.y == 0)) return false;
  if (!history_.CanUndo() && !history_.CanRedo()) return false;
  gui::Bitmap& image = *backing_;
  history_.WillChange(image, Whole(image));
  GdiFlush();
  ShiftPixels(image.Bits(), image.Width(), image.Height(), by, DibPixelOf(ColorKey));
  if (gui::Bitmap* const ink = InkOrNull()) {
    history_.WillChangeInk(*ink, Whole(*ink));
    ShiftPixels(ink->Bits(), ink->Width(), ink->Height(), by, 0);
    ShowInkChanged(Whole(*ink));
  }
  return true;
}

std::optional<gui::Rect> TDrawingDocument::Undo(gui::Rect& inkBox) {
  return Step(true, inkBox);
}

std::optional<gui::Rect> TDrawingDocument::Redo(gui::Rect& inkBox) {
  return Step(false, inkBox);
}

std::optional<gui::Rect> TDrawingDocument::Step(bool back, gui::Rect& inkBox) {
  inkBox = {};
  if (!backing_) return std::nullopt;
  gui::Bitmap* const ink = InkOrNull();
  const std::optional<gui::Rect> box =
      back ? history_.Undo(*backing_, ink, inkBox) : history_.Redo(*backing_, ink, inkBox);
  ShowInkChanged(inkBox);
  return box;
}

void TDrawingDocument::Swap(TDrawingDocument& other) {
  std::swap(backing_, other.backing_);
  std::swap(history_, other.history_);
  if (layer_ && !other.layer_) {
    layer_->SwapImage(other.ink_);
  } else if (!layer_ && other.layer_) {
    other.layer_->SwapImage(ink_);
  } else if (!layer_ && !other.layer_) {
    std::swap(ink_, other.ink_);
  }
}

void TDrawingDocument::ShowInkChanged(gui::Rect box) {
  if (IsEmptyBox(box) || !layer_) return;
  layer_->Ink().Commit(box);
  layer_->Present(box);
}
