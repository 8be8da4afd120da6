/*
 * Keeps marker ink in a per-pixel-alpha bitmap and collects changed boxes in due_ until a posted
 * message lets PresentDue hand them over together. Image, Grow and SwapImage each attach ink_ anew
 * when they replace the bitmap, since it works on the bitmap's own pixels. shown_ tells whether
 * the window has had its first picture; until then PresentDue sends the whole visible part,
 * whatever is due.
 */
#include "drawing/frm_marker.h"

#include <algorithm>
#include <cstring>

#include "core/stroke_logic.h"
#include "drawing/layer_window.h"
#include "gui/messages.h"

namespace {
constexpr wchar_t kClassName[] = L"TMarker_Form";
}  // namespace

TMarker_Form::TMarker_Form()
    : window_(OwnedPopup(kClassName, L"Marker_Form"),
              [this](UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (msg != gui::kDueMessage) return std::nullopt;
                PresentDue();
                return 0;
              }) {}

void TMarker_Form::Place(gui::Rect bounds) {
  bounds_ = bounds;
  if (image_) Present({0, 0, image_->Width(), image_->Height()});
}

gui::Bitmap& TMarker_Form::Image(int width, int height) {
  if (!image_ || image_->Width() != width || image_->Height() != height) {
    image_ = std::make_unique<gui::Bitmap>(width, height);  // all zero: see-through
    ink_.Attach({image_->Bits(), image_->Width(), image_->Height()});
  }
  return *image_;
}

void TMarker_Form::Grow(int width, int height) {
  if (!image_ || (width <= image_->Width() && height <= image_->Height())) return;
  // Neither side ever shrinks: an 800 by 600 image asked for 1000 by 500 becomes 1000 by 600.
  auto grown = std::make_unique<gui::Bitmap>(std::max(width, image_->Width()),
                                             std::max(height, image_->Height()));
  GdiFlush();
  const std::size_t row = sizeof(std::uint32_t) * static_cast<std::size_t>(image_->Width());
  // Copied row by row because the two bitmaps may differ in width; pixels beyond the old image
  // stay zero, so see-through.
  for (int y = 0; y < image_->Height(); ++y)
    std::memcpy(grown->Bits() + static_cast<std::size_t>(y) * grown->Width(),
                image_->Bits() + static_cast<std::size_t>(y) * image_->Width(), row);
  image_ = std::move(grown);
  ink_.Attach({image_->Bits(), image_->Width(), image_->Height()});
  Present({0, 0, image_->Width(), image_->Height()});
}

void TMarker_Form::SwapImage(std::unique_ptr<gui::Bitmap>& other) {
  GdiFlush();
  std::swap(image_, other);
  // The boxes collected so far belonged to the image that is leaving.
  due_ = {};
  if (image_) {
    ink_.Attach({image_->Bits(), image_->Width(), image_->Height()});
    Present({0, 0, image_->Width(), image_->Height()});
    return;
  }
  ink_.Attach({});
  if (shown_) ShowWindow(Handle(), SW_HIDE);
  // The next image's first picture is whole.
  shown_ = false;
}

void TMarker_Form::Present(gui::Rect box) {
  if (!image_) return;
  box = ClipToImage(box, image_->Width(), image_->Height());
  due_ = UniteBoxes(due_, box);
  // With a message already posted, the grown due_ is enough. A window not yet shown asks even for
  // an empty box, as its first picture is whole anyway.
  if (window_.DuePosted() || (shown_ && IsEmptyBox(due_))) return;
  // A full message queue: shown at once rather than lost.
  if (!window_.PostDue()) PresentDue();
}

void TMarker_Form::PresentDue() {
  const gui::Rect due = due_;
  // Emptied before the early returns, so a box that cannot be shown now is forgotten; Place makes
  // the whole image due again.
  due_ = {};
  if (!image_) return;
  // The window takes the smaller of bounds and image: bounds 1920 wide over an image 1600 wide
  // give 1600.
  const int width = std::min(bounds_.Width(), image_->Width());
  const int height = std::min(bounds_.Height(), image_->Height());
  // The first picture a layered window gets must be whole.
  const gui::Rect box = ClipToImage(shown_ ? due : gui::Rect{0, 0, width, height}, width, height);
  if (width <= 0 || height <= 0 || IsEmptyBox(box)) return;
  GdiFlush();
  const RECT dirty{box.Left, box.Top, box.Right, box.Bottom};
  UpdateLayer(Handle(), image_->DC(), {bounds_.Left, bounds_.Top}, {width, height}, {0, 0}, &dirty);
  if (!shown_) {
    shown_ = true;
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  }
}

void TMarker_Form::Clear() {
  if (!image_) return;
  // GDI drawing still batched could otherwise land after the wipe and leave ink behind.
  GdiFlush();
  std::memset(image_->Bits(), 0,
              sizeof(std::uint32_t) * static_cast<std::size_t>(image_->Width()) *
                  static_cast<std::size_t>(image_->Height()));
  const gui::Rect whole{0, 0, image_->Width(), image_->Height()};
  ink_.Commit(whole);
  Present(whole);
}
