#include "controls/OwnCtrl.h"

#include <windowsx.h>

namespace controls {

namespace {

// Where the message being handled happened, in screen coordinates.
POINT MessagePoint() {
  const DWORD pos = GetMessagePos();
  return {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
}

// Where the pointer stands now. Moving a window makes the system send a pointer move of its
// own, whose point may be an older one.
POINT PointerNow() {
  POINT p{};
  GetCursorPos(&p);
  return p;
}

// A window's place as SetWindowPos takes it: a child's in its parent's client coordinates.
POINT PlaceOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  if (const HWND parent = GetAncestor(window, GA_PARENT);
      parent && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top};
}

}  // namespace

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

// The drag is the control's own, not the platform's move loop: that loop counts the pointer's
// way from whenever it starts, and on a busy machine the first part of the way was lost.
void TOwnControl::BeginDrag(POINT pressAt) {
  FDragPending = true;
  pressAt_ = pressAt;
  target_ = DragTarget();
  if (target_) targetStart_ = PlaceOf(target_);
  SetCapture(hwnd_);
  // Escape puts the window back, so the keys come here while the button is held.
  focusBefore_ = GetFocus();
  if (focusBefore_ != hwnd_) ::SetFocus(hwnd_);
}

void TOwnControl::FollowPointer(POINT now) const {
  if (!target_ || !IsWindow(target_)) return;
  SetWindowPos(target_, nullptr, targetStart_.x + now.x - pressAt_.x,
               targetStart_.y + now.y - pressAt_.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TOwnControl::EndDrag() {
  FDragPending = false;
  target_ = nullptr;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (GetFocus() == hwnd_ && focusBefore_ && IsWindow(focusBefore_)) ::SetFocus(focusBefore_);
  focusBefore_ = nullptr;
}

LRESULT TOwnControl::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      if (HitTest == htNone) break;
      // The press is the drag's: no mouse-down, no click.
      BeginDrag(MessagePoint());
      return 0;
    case WM_MOUSEMOVE:
      if (!FDragPending) break;
      // Without the button the release went elsewhere: the drag is over where it stands.
      if (!(wp & MK_LBUTTON))
        EndDrag();
      else
        FollowPointer(PointerNow());
      return 0;
    case WM_LBUTTONUP:
      if (!FDragPending) break;
      FollowPointer(MessagePoint());
      EndDrag();
      // The control sees the end of the press as a mouse-up at 0, 0.
      return gui::CustomControl::WndProc(msg, wp, 0);
    case WM_KEYDOWN:
      if (FDragPending && wp == VK_ESCAPE) {
        FollowPointer(pressAt_);
        EndDrag();
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      // Another window took the pointer (a menu, a dialog): its release never comes here.
      if (FDragPending && reinterpret_cast<HWND>(lp) != hwnd_) EndDrag();
      break;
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
