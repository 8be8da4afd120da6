#include "controls/OwnCtrl.h"

#include <windowsx.h>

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

void TOwnControl::RunDrag(LRESULT hit, POINT from) {
  // Disarmed before the move loop runs: the loop asks for hit tests too, and a second loop
  // inside the first would wait for a button release that has already happened.
  FDragPending = false;
  const HWND target = DragTarget();
  // The loop moves the window by the pointer's way from this point on. It is the point of
  // the message that starts the drag, not where the pointer stands now: on a busy machine
  // the pointer may have gone on already, and that way would be lost to the window.
  const LPARAM packed = MAKELPARAM(static_cast<WORD>(from.x), static_cast<WORD>(from.y));
  // The system's own move loop runs inside this send until the button goes up.
  if (hit == HTCLIENT && target) SendMessageW(target, WM_NCLBUTTONDOWN, HTCAPTION, packed);
  if (hwnd_) SendMessageW(hwnd_, WM_LBUTTONUP, 0, 0);
}

void TOwnControl::Disarm() {
  FDragPending = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
}

void TOwnControl::FollowFirstMove(POINT now) {
  const HWND target = DragTarget();
  if (!target) return;
  RECT r{};
  GetWindowRect(target, &r);
  // A child moves in its parent's client coordinates.
  if (const HWND parent = GetAncestor(target, GA_PARENT);
      parent && (GetWindowLongPtrW(target, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  SetWindowPos(target, nullptr, r.left + now.x - pressAt_.x, r.top + now.y - pressAt_.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TOwnControl::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      if (HitTest == htNone) break;
      // The press only arms the drag: no mouse-down, no click. The pointer is held so that a
      // fast first move that already leaves the control still starts the drag.
      FDragPending = true;
      pressAt_ = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ::ClientToScreen(hwnd_, &pressAt_);
      SetCapture(hwnd_);
      return 0;
    case WM_MOUSEMOVE:
      if (FDragPending && !(wp & MK_LBUTTON)) {
        // The release went elsewhere: disarmed, or the next hover would start a move loop.
        Disarm();
        return 0;
      }
      if (FDragPending && GetCapture() == hwnd_) {
        POINT now{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ::ClientToScreen(hwnd_, &now);
        // Taking the hold sends a move of its own at the press: not yet a drag.
        if (now.x == pressAt_.x && now.y == pressAt_.y) return 0;
        ReleaseCapture();
        if (wp & MK_LBUTTON) {
          FollowFirstMove(now);
          RunDrag(HTCLIENT, now);
        }
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      // A release without a move ends the press: disarmed, or the next hover would start a
      // move loop with the button up, and the window would stick to the pointer.
      if (FDragPending) Disarm();
      break;
    case WM_CAPTURECHANGED:
      // Another window took the pointer: its release will never reach this control.
      if (reinterpret_cast<HWND>(lp) != hwnd_) FDragPending = false;
      break;
    case WM_NCHITTEST: {
      const LRESULT hit = gui::CustomControl::WndProc(msg, wp, lp);
      // From the press, not from this hit test's point: a hit test asked after the pointer
      // has gone on would lose that way to the window.
      if (HitTest != htNone && FDragPending) RunDrag(hit, pressAt_);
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
