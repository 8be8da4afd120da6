// The marker layer: a window just above the overlay whose pixels carry their own opacity, so
// marker ink lets what lies below show through. It never takes a click or the focus. Its image
// has the backing image's size and is made on the first marker stroke; the window follows the
// overlay's bounds and shows the image from its top-left corner, clipped as the overlay clips.
//
// Handing pixels to the screen costs as much as the whole window on some systems, whatever the
// box, far more than the mouse hook may spend on an event. So a change only marks its box as
// due and the window hands over everything due in one update when it next handles its
// messages; changes meanwhile only grow the box. Clear, undo and redo and a new place go the
// same way although they run between messages: one place hands pixels over, and a clear that
// follows a stroke costs one whole update, not a stroke's box and then the whole.
#pragma once

#include <windows.h>

#include <memory>

#include "core/marker_ink.h"
#include "gui/bitmap.h"
#include "gui/own_window.h"
#include "gui/types.h"

class TMarker_Form {
 public:
  TMarker_Form();
  TMarker_Form(const TMarker_Form&) = delete;
  TMarker_Form& operator=(const TMarker_Form&) = delete;

  HWND Handle() const { return window_.Handle(); }

  // The overlay's screen bounds; the whole image is due when there is one.
  void Place(gui::Rect bounds);
  gui::Rect Bounds() const { return bounds_; }

  bool HasImage() const { return static_cast<bool>(image_); }
  // The image, made empty (all see-through) at this size when there is none or it has
  // another size.
  gui::Bitmap& Image(int width, int height);
  gui::Bitmap* ImageOrNull() { return image_.get(); }
  // The image made at least this large, its pixels kept at the top-left; a stroke in progress
  // ends there. Nothing without an image.
  void Grow(int width, int height);
  // Takes `other` as the image and hands the one held so far back in it; either may be null.
  // The window shows the new image whole, or nothing without one.
  void SwapImage(std::unique_ptr<gui::Bitmap>& other);
  // The ink's stroke state over the image; only with an image.
  TMarkerCanvas& Ink() { return ink_; }

  // The image's box changed: it is due on the screen. Returns at once; the window hands it over
  // with everything else due when its messages are next handled.
  void Present(gui::Rect box);
  // Everything see-through and due; nothing when there is no image.
  void Clear();

 private:
  // Hands everything due to the screen in one update.
  void PresentDue();

  gui::Rect bounds_;
  std::unique_ptr<gui::Bitmap> image_;
  TMarkerCanvas ink_;
  gui::Rect due_;  // what the screen is still to get
  bool shown_ = false;
  // Last: made once the state its messages use exists, and gone before that state.
  gui::OwnWindow window_;
};
