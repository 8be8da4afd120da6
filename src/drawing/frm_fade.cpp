/*
 * Copies a box out of a larger picture into its own bitmap and shows that on a layered popup whose
 * overall opacity can then change without new drawing. Show drops the former picture, hands the
 * new one over at 255 and only then makes the window visible. SetOpacity hands the same bitmap
 * over again, and Hide frees it.
 */
#include "drawing/frm_fade.h"

#include <cstring>

#include "core/stroke_logic.h"
#include "drawing/layer_window.h"

namespace {
constexpr wchar_t kClassName[] = L"TFade_Form";
}  // namespace

// It answers no message of its own.
TFade_Form::TFade_Form() : window_(OwnedPopup(kClassName, L"Fade_Form"), nullptr) {}

bool TFade_Form::Show(const std::uint32_t* picture, std::int32_t width, gui::Rect box,
                      gui::Point at) {
  Hide();
  if (!picture || IsEmptyBox(box)) return false;
  image_ = std::make_unique<gui::Bitmap>(box.Width(), box.Height());
  // Source rows step by the picture's width, bitmap rows by the box's: with Left 10, Top 5 and a
  // width of 100, row 0 starts at pixel 510.
  for (std::int32_t y = 0; y < box.Height(); ++y)
    std::memcpy(image_->Bits() + static_cast<std::size_t>(y) * box.Width(),
                picture + static_cast<std::size_t>(box.Top + y) * width + box.Left,
                sizeof(std::uint32_t) * box.Width());
  at_ = {at.x, at.y};
  if (!Update(255)) {
    image_.reset();
    return false;
  }
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  shown_ = true;
  if (onShown) onShown();
  return true;
}

void TFade_Form::SetOpacity(std::uint8_t opacity) {
  if (shown_ && opacity != opacity_) Update(opacity);
}

void TFade_Form::Hide() {
  if (shown_) ShowWindow(Handle(), SW_HIDE);
  shown_ = false;
  image_.reset();
}

bool TFade_Form::Update(std::uint8_t opacity) {
  if (!image_) return false;
  const SIZE size{image_->Width(), image_->Height()};
  if (!UpdateLayer(Handle(), image_->DC(), at_, size, {0, 0}, nullptr, opacity)) return false;
  // Noted only on success, so after a failed step SetOpacity does not skip the same value.
  opacity_ = opacity;
  return true;
}
