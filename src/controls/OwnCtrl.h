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
  // Holds the pointer and the keyboard and notes where the press and the target stand.
  void BeginDrag(POINT pressAt);
  // Puts the target where it stood plus the pointer's way from the press to `now`.
  void FollowPointer(POINT now) const;
  // Lets go of the pointer and gives the keyboard back; the target stays where it is.
  void EndDrag();

  bool FDragPending = false;
  HWND target_ = nullptr;
  POINT pressAt_{};      // screen point of the press
  POINT targetStart_{};  // the target's place at the press, in its parent's coordinates
  HWND focusBefore_ = nullptr;
};

}  // namespace controls
