#include "controls/OwnCtrl.h"

namespace controls {

TOwnControl::TOwnControl(gui::WinControl* parent) : gui::CustomControl(parent) {}

HWND TOwnControl::DragTarget() const {
  switch (HitTest) {
    case htSelf:
      return hwnd_;
    case htParent:
      return parent_ ? parent_->Handle() : nullptr;
    case htForm:
      return GetActiveWindow();
    default:
      return nullptr;
  }
}

LRESULT TOwnControl::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      if (HitTest == htNone) break;
      // The press only arms the drag: no mouse-down, no capture, no click.
      FDragPending = true;
      return 0;
    case WM_NCHITTEST: {
      const LRESULT hit = gui::CustomControl::WndProc(msg, wp, lp);
      if (HitTest != htNone && FDragPending) {
        // Disarmed before the move loop runs: the loop asks for hit tests too, and a second
        // loop inside the first would wait for a button release that has already happened.
        FDragPending = false;
        const HWND target = DragTarget();
        POINT pt{};
        GetCursorPos(&pt);
        const LPARAM packed = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
        // The system's own move loop runs inside this send until the button goes up.
        if (hit == HTCLIENT && target) SendMessageW(target, WM_NCLBUTTONDOWN, HTCAPTION, packed);
        if (hwnd_) SendMessageW(hwnd_, WM_LBUTTONUP, 0, 0);
      }
      FDragPending = false;
      return hit;
    }
  }
  return gui::CustomControl::WndProc(msg, wp, lp);
}

void TOwnControl::MouseEnter() {
  mouseInside_ = true;
  CMMouseEnter();
}

void TOwnControl::MouseLeave() {
  mouseInside_ = false;
  CMMouseLeave();
}

void TOwnControl::CMMouseEnter() {
  if (OnMouseEnter) OnMouseEnter(*this);
}

void TOwnControl::CMMouseLeave() {
  if (OnMouseLeave) OnMouseLeave(*this);
}

}  // namespace controls
