// Fading ink's layer: a window whose pixels carry their own opacity, above the marker layer,
// showing what was drawn as it fades out. It covers only the box of what it shows (handing
// pixels to a layered window costs as much as the window's size on some systems) and never
// takes a click or the focus. The drawing itself is cleared once the picture is up, so the fade
// is all on this window: each step only changes the window's opacity.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "gui/bitmap.h"
#include "gui/own_window.h"
#include "gui/types.h"

class TFade_Form {
 public:
  TFade_Form();
  TFade_Form(const TFade_Form&) = delete;
  TFade_Form& operator=(const TFade_Form&) = delete;

  HWND Handle() const { return window_.Handle(); }

  // Shows `box` of the picture, premultiplied BGRA of `width` pixels a row, at the screen point
  // `at` (the box's top-left on the screen), fully opaque. False when nothing was shown (an
  // empty box, or the platform took nothing).
  bool Show(const std::uint32_t* picture, std::int32_t width, gui::Rect box, gui::Point at);
  // The shown picture at this opacity (255 as shown, 0 gone).
  void SetOpacity(std::uint8_t opacity);
  void Hide();
  bool Shown() const { return shown_; }

  // Runs when the window shows, on top of the top-most windows: its owner puts the order back.
  std::function<void()> onShown;

 private:
  bool Update(std::uint8_t opacity);

  std::unique_ptr<gui::Bitmap> image_;
  POINT at_{};
  bool shown_ = false;
  std::uint8_t opacity_ = 0;
  gui::OwnWindow window_;
};
