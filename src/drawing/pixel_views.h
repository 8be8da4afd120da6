// A bitmap's pixels as the pure code's views.
#pragma once

#include "core/pixel_view.h"
#include "gui/bitmap.h"

inline TPixelView ViewOf(gui::Bitmap& image) {
  return {image.Bits(), image.Width(), image.Height()};
}

inline TConstPixelView ViewOf(const gui::Bitmap& image) {
  return {image.Bits(), image.Width(), image.Height()};
}
