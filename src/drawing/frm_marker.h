// The marker layer: a window just above the overlay whose pixels carry their own opacity, so
// marker ink lets what lies below show through. It never takes a click or the focus. Its image
// has the backing image's size and is made on the first marker stroke; the window follows the
// overlay's bounds and shows the image from its top-left corner, clipped as the overlay clips.
#pragma once

#include <windows.h>

#include <memory>

#include "core/marker_ink.h"
#include "gui/bitmap.h"
#include "gui/types.h"

class TMarker_Form {
 public:
  TMarker_Form();
  ~TMarker_Form();
  TMarker_Form(const TMarker_Form&) = delete;
  TMarker_Form& operator=(const TMarker_Form&) = delete;

  HWND Handle() const { return hwnd_; }

  // The overlay's screen bounds; shown anew when there is an image.
  void Place(gui::Rect bounds);
  gui::Rect Bounds() const { return bounds_; }

  bool HasImage() const { return static_cast<bool>(image_); }
  // The image, made empty (all see-through) at this size when there is none or it has
  // another size.
  gui::Bitmap& Image(int width, int height);
  gui::Bitmap* ImageOrNull() { return image_.get(); }
  // The ink's stroke state over the image; only with an image.
  TMarkerCanvas& Ink() { return ink_; }

  // Hands the image's box to the screen: only that part of the window changes.
  void Present(gui::Rect box);
  // Everything see-through, shown whole; nothing when there is no image.
  void Clear();
  // The box the last Present handed to the screen (image coordinates), for the tests.
  gui::Rect LastDirty() const { return lastDirty_; }

 private:
  HWND hwnd_ = nullptr;
  gui::Rect bounds_;
  std::unique_ptr<gui::Bitmap> image_;
  TMarkerCanvas ink_;
  gui::Rect lastDirty_;
  bool shown_ = false;
};
