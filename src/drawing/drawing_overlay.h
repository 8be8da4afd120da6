// What the stroke engine and the painters need from the overlay: its place, the canvas it shows,
// the layers above it. The overlay window implements it; tests and benches use the real one.
#pragma once

#include <utility>

#include "gui/canvas.h"
#include "gui/types.h"

class TMarker_Form;
class TPointerExtras;

// Who draws on an overlay, told when it goes, so that nothing keeps a pointer to it.
class TOverlayUser {
 public:
  virtual void OverlayGone() = 0;

 protected:
  ~TOverlayUser() = default;
};

class TDrawingOverlay {
 public:
  // Screen bounds: where the pointer draws.
  virtual gui::Rect ScreenBounds() const = 0;
  virtual gui::Point ToClient(gui::Point screen) const = 0;
  // What shows on the screen at once; the platform's repaints show as see-through.
  virtual gui::Canvas& ShownCanvas() = 0;
  // Lets a repaint still due run first, so that a copy made now is not wiped after it.
  virtual void FinishDueRepaint() = 0;
  // The pointer over the paint area shows as a hand.
  virtual void ShowDrawingCursor() = 0;
  // The marker layer: marker ink and smooth ink, above the overlay on its bounds.
  virtual TMarker_Form& InkLayer() = 0;
  // The laser pointer and the spotlight.
  virtual TPointerExtras& PointerExtras() = 0;

  // The one user told when this overlay goes; null for none.
  void SetUser(TOverlayUser* user) { user_ = user; }
  TOverlayUser* User() const { return user_; }

 protected:
  ~TDrawingOverlay() { TellUserGone(); }
  // First thing in the overlay's destructor, before its layers go.
  void TellUserGone() {
    if (TOverlayUser* const user = std::exchange(user_, nullptr)) user->OverlayGone();
  }

 private:
  TOverlayUser* user_ = nullptr;
};
