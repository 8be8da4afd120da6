// A windowed control that can drag a window: itself, its parent or the active form, so that
// borderless windows can be moved by a grip. It has its own pointer enter and leave events.
#pragma once

#include <cstdint>

#include "gui/control.h"

namespace controls {

// What a left-button drag on the control moves. Stored as an ordinal.
enum THitTest : std::int32_t { htNone, htSelf, htParent, htForm };

class TOwnControl : public gui::CustomControl {
 public:
  explicit TOwnControl(gui::WinControl* parent);

  THitTest HitTest = htNone;
  // These replace the gui events of the same meaning, which this class never raises.
  gui::NotifyEvent OnMouseEnter, OnMouseLeave;

  bool DragPending() const { return FDragPending; }

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
  void MouseEnter() final;
  void MouseLeave() final;

 protected:
  // The pointer entered or left the control, as the window system reports it.
  virtual void CMMouseEnter();
  virtual void CMMouseLeave();

 private:
  HWND DragTarget() const;
  // Starts the move loop on the target, counting from the screen point `from`, when the hit
  // code is the client area, then ends the press with a mouse-up at 0, 0.
  void RunDrag(LRESULT hit, POINT from);
  // Ends an armed press without a drag.
  void Disarm();
  // The move loop starts at the first move's point: the target first takes the way from the
  // press to there, so the grip stays under the pointer.
  void FollowFirstMove(POINT now);

  bool FDragPending = false;
  POINT pressAt_{};  // screen point of the armed press
};

}  // namespace controls
