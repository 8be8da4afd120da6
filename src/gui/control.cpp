/*
 * Gives the program's controls their behaviour: some wrap a window of their own, others are only
 * an area painted on their parent's window. Window messages enter through StaticWndProc, which
 * finds the control in the window's user data and passes them to its virtual WndProc; from there
 * mouse input, notifications and painting go on to the child they concern. A system control keeps
 * its former procedure in prevProc_, and that pointer being set is the test throughout for leaving
 * work to the system. Once a window exists, its real position flows back into the bounds fields
 * through WM_WINDOWPOSCHANGED.
 */
#include "gui/control.h"

#include <windowsx.h>

#include "gui/application.h"
#include "gui/color.h"
#include "gui/menu.h"
#include "gui/strings.h"
#include "gui/window_class.h"

namespace gui {

ShiftState ShiftFromKeys(WPARAM wp) {
  ShiftState s;
  s.shift = (wp & MK_SHIFT) != 0;
  s.ctrl = (wp & MK_CONTROL) != 0;
  s.left = (wp & MK_LBUTTON) != 0;
  s.right = (wp & MK_RBUTTON) != 0;
  s.middle = (wp & MK_MBUTTON) != 0;
  // The message's key flags have no bit for Alt, so it is asked for separately; a negative
  // GetKeyState means the key is down.
  s.alt = GetKeyState(VK_MENU) < 0;
  return s;
}

ShiftState CurrentShiftState() {
  // The mouse button fields keep their defaults here, so only the three modifier keys can be
  // relied on.
  ShiftState s;
  s.shift = GetKeyState(VK_SHIFT) < 0;
  s.ctrl = GetKeyState(VK_CONTROL) < 0;
  s.alt = GetKeyState(VK_MENU) < 0;
  return s;
}

// ---- Control

Control::Control(WinControl* parent) : parent_(parent) {
  // Font and colour are copied once, at construction: a later change to the parent's does not
  // reach its children from here.
  if (parent_) {
    font_ = parent_->GetFont();
    color_ = parent_->GetColor();
  }
}

Control::~Control() = default;

void Control::SetBounds(int left, int top, int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  const bool resized = width != width_ || height != height_;
  // Stopping when nothing changes also ends the recursion when a resize handler sets the same
  // bounds again.
  if (left == left_ && top == top_ && !resized) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  BoundsChanged();
  if (resized) Resize();
}

void Control::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  // The parent is repainted rather than the control, because a control that has just been hidden
  // cannot paint over the place it leaves.
  if (parent_) parent_->Invalidate();
}

void Control::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  Invalidate();
}

bool Control::Showing() const {
  // One hidden ancestor is enough to hide the control, whatever its own flag says.
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void Control::SetAlign(Align a) {
  if (align_ == a) return;
  align_ = a;
  if (parent_) parent_->AlignControls();
}

void Control::SetColor(Color c) {
  if (color_ == c) return;
  color_ = c;
  Invalidate();
}

void Control::SetFont(const FontSpec& f) {
  if (font_ == f) return;
  font_ = f;
  Invalidate();
}

void Control::SetCaption(const std::string& text) {
  if (caption_ == text) return;
  caption_ = text;
  Invalidate();
}

// A plain control has no place on the screen to mark; WinControl and GraphicControl override this.
void Control::Invalidate() {}

void Control::Repaint() {
  Invalidate();
  // Goes up to the nearest control with a window, this one included. UpdateWindow then has the
  // marked area painted before it returns instead of when the message queue runs dry.
  for (const Control* c = this; c; c = c->parent_) {
    if (auto* w = dynamic_cast<const WinControl*>(c); w && w->Handle()) {
      UpdateWindow(w->Handle());
      return;
    }
  }
}

Point Control::OriginInWindow() const {
  return {0, 0};
}

Point Control::ClientToScreen(Point p) const {
  const WinControl* w = nullptr;
  Point origin{0, 0};
  // Adds up the offsets of the windowless controls on the way to the first one that is a
  // WinControl, whose window does the rest. For a graphic control at (10, 20), the point (3, 4)
  // becomes (13, 24) in the parent's client area. Without a window the result stays relative to
  // that ancestor.
  for (const Control* c = this; c; c = c->parent_) {
    if ((w = dynamic_cast<const WinControl*>(c))) break;
    origin.x += c->left_;
    origin.y += c->top_;
  }
  POINT pt{p.x + origin.x, p.y + origin.y};
  if (w && w->Handle()) ::ClientToScreen(w->Handle(), &pt);
  return {pt.x, pt.y};
}

Point Control::ScreenToClient(Point p) const {
  // The mapping is a plain shift, so the screen place of the control's corner is all that is
  // needed to reverse it.
  const Point zero = ClientToScreen({0, 0});
  return {p.x - zero.x, p.y - zero.y};
}

void Control::MouseDown(MouseButton b, ShiftState s, int x, int y) {
  if (onMouseDown) onMouseDown(*this, b, s, x, y);
}
void Control::MouseUp(MouseButton b, ShiftState s, int x, int y) {
  if (onMouseUp) onMouseUp(*this, b, s, x, y);
}
void Control::MouseMove(ShiftState s, int x, int y) {
  if (onMouseMove) onMouseMove(*this, s, x, y);
}
void Control::MouseEnter() {
  mouseInside_ = true;
  if (onMouseEnter) onMouseEnter(*this);
}
void Control::MouseLeave() {
  mouseInside_ = false;
  if (onMouseLeave) onMouseLeave(*this);
}
void Control::Click() {
  if (onClick) onClick(*this);
}
void Control::DblClick() {
  if (onDblClick) onDblClick(*this);
}
void Control::Resize() {
  if (onResize) onResize(*this);
}

void Control::ChangeScale(int multiplier, int divider) {
  // MulDiv rounds to the nearest integer: at 120/96 a width of 75 becomes 94 and a font height of
  // -11 becomes -14, the sign being kept.
  auto scale = [&](int v) { return MulDiv(v, multiplier, divider); };
  SetBounds(scale(left_), scale(top_), scale(width_), scale(height_));
  ScaleFont(multiplier, divider);  // after the bounds: an auto-sized label fits from there
}

void Control::ScaleFont(int multiplier, int divider) {
  FontSpec f = font_;
  f.height = MulDiv(f.height, multiplier, divider);
  SetFont(f);
}

// ---- WinControl

namespace {

void RegisterOwnClass(const wchar_t* name, UINT style, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = nullptr;  // WM_SETCURSOR decides
  // No class brush, because WndProc fills the background itself on WM_ERASEBKGND.
  wc.hbrBackground = nullptr;
  wc.lpszClassName = name;
  RegisterWindowClass(wc);
}

}  // namespace

WinControl::WinControl(WinControl* parent) : Control(parent) {}

WinControl::~WinControl() {
  // Children go first, while this window and the members they reach through their parent pointer
  // still exist.
  children_.clear();
  if (hwnd_) {
    // No more dispatch into a half-destroyed object.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    // A system control needs its own procedure back to release what it holds: with the user data
    // cleared, StaticWndProc would pass the destroy messages to DefWindowProcW instead.
    if (prevProc_) SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prevProc_));
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
  }
}

namespace {
WinControl* UserDataControl(HWND wnd) {
  // The pointer was stored as a WinControl*, so it must be read back as that type and not as a
  // derived class.
  return reinterpret_cast<WinControl*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
}
}  // namespace

WinControl* WinControl::FromHandle(HWND wnd) {
  if (!wnd) return nullptr;
  // The user data of a foreign window may hold anything, so it is read as a control only if our
  // procedure is found. Our own classes have it in the class, wrapped system controls in the
  // window itself.
  const auto ours = reinterpret_cast<LONG_PTR>(&StaticWndProc);
  if (static_cast<LONG_PTR>(GetClassLongPtrW(wnd, GCLP_WNDPROC)) != ours &&
      GetWindowLongPtrW(wnd, GWLP_WNDPROC) != ours)
    return nullptr;
  return UserDataControl(wnd);
}

void WinControl::CreateHandle(CreateParams p) {
  // The parent's window must exist by now, or a child window would be created without a parent.
  if (!p.parentWnd && parent_) p.parentWnd = parent_->Handle();
  // Width and height both zero mean that no bounds were given, so those set on the control before
  // it had a window are used.
  if (p.width == 0 && p.height == 0) {
    p.x = left_;
    p.y = top_;
    p.width = width_;
    p.height = height_;
  }
  if (visible_ && (p.style & WS_CHILD)) p.style |= WS_VISIBLE;
  if (!enabled_) p.style |= WS_DISABLED;
  if (!p.className && (p.style & WS_CHILD)) {
    // Our own windows are containers: the tab order goes on through their children, and no
    // radio group runs across them.
    p.style |= WS_GROUP;
    p.exStyle |= WS_EX_CONTROLPARENT;
  }
  AdjustCreateParams(p);
  const HINSTANCE inst = GetModuleHandleW(nullptr);
  if (p.className) {
    hwnd_ = RequireWindow(CreateWindowExW(p.exStyle, p.className, p.text.c_str(), p.style, p.x, p.y,
                                          p.width, p.height, p.parentWnd, nullptr, inst, nullptr),
                          p.className);
    // The user data is set before the procedure is replaced, so the first message StaticWndProc
    // receives already finds its control. Messages sent during creation went to the system class
    // alone.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    prevProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StaticWndProc)));
  } else {
    RegisterOwnClass(p.ownClass, p.classStyle, &StaticWndProc);
    // Passing this as the creation parameter lets StaticWndProc tie window and control together at
    // WM_NCCREATE, so later creation messages already reach WndProc.
    hwnd_ = RequireWindow(CreateWindowExW(p.exStyle, p.ownClass, p.text.c_str(), p.style, p.x, p.y,
                                          p.width, p.height, p.parentWnd, nullptr, inst, this),
                          p.ownClass);
  }
  // The fields take what the system really made, which can differ from what was asked. A child is
  // measured in its parent's client area, a top-level window on the screen.
  RECT r;
  GetWindowRect(hwnd_, &r);
  if (p.style & WS_CHILD) {
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
  }
  left_ = r.left;
  top_ = r.top;
  width_ = r.right - r.left;
  height_ = r.bottom - r.top;
  if (p.className) ApplyFont();
}

LRESULT CALLBACK WinControl::StaticWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The window dispatches here, so it is ours: its user data is its control or still null.
  WinControl* self = UserDataControl(wnd);
  if (!self && msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
    self = static_cast<WinControl*>(cs->lpCreateParams);
    if (self) {
      self->hwnd_ = wnd;
      SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  }
  // A top-level window can receive a message even before WM_NCCREATE; with no control known yet it
  // gets the default treatment.
  if (!self) return DefWindowProcW(wnd, msg, wp, lp);
  // The last message of a window. The handle is cleared only after the default handling, which
  // still uses it, and must be cleared so that the destructor does not destroy the window a second
  // time when the system took it down along with its parent.
  if (msg == WM_NCDESTROY) {
    const LRESULT r = self->DefaultProc(msg, wp, lp);
    SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return r;
  }
  return Guarded([&] { return self->WndProc(msg, wp, lp); }, LRESULT{0});
}

LRESULT WinControl::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (prevProc_) return CallWindowProcW(prevProc_, hwnd_, msg, wp, lp);
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

Control* WinControl::GraphicChildAt(int x, int y) const {
  // Topmost first: later children are painted over earlier ones.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Control* c = it->get();
    // Child windows get their mouse messages straight from the system. Hidden and disabled graphic
    // children are passed over, so the pointer reaches whatever lies beneath them.
    if (dynamic_cast<WinControl*>(c)) continue;
    if (!c->Visible() || !c->Enabled()) continue;
    if (c->BoundsRect().Contains({x, y})) return c;
  }
  return nullptr;
}

bool WinControl::RouteMouse(UINT msg, WPARAM wp, LPARAM lp) {
  const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  ShiftState s = ShiftFromKeys(wp);
  Control* under = GraphicChildAt(x, y);
  // While a graphic child holds the press, hovering is frozen: no other child is entered until a
  // move after the release.
  if (msg == WM_MOUSEMOVE && under != hotGraphic_ && !capturedGraphic_) {
    if (hotGraphic_) hotGraphic_->MouseLeave();
    hotGraphic_ = under;
    if (hotGraphic_) hotGraphic_->MouseEnter();
  }
  // From press to release the pressed child receives the mouse even when the pointer has left it;
  // without this it would miss its own release.
  Control* target = capturedGraphic_ ? capturedGraphic_ : under;
  if (!target) target = this;
  // Children get coordinates relative to their own corner: for a child at (40, 10), a pointer at
  // (55, 18) arrives as (15, 8). For this window the empty rectangle leaves them unchanged.
  const Rect b = target == this ? Rect{} : target->BoundsRect();
  const int cx = x - b.Left, cy = y - b.Top;

  auto button = [msg] {
    switch (msg) {
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_RBUTTONDBLCLK:
        return MouseButton::Right;
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
      case WM_MBUTTONDBLCLK:
        return MouseButton::Middle;
      default:
        return MouseButton::Left;
    }
  };

  switch (msg) {
    case WM_MOUSEMOVE:
      if (!mouseInside_) MouseEnter();
      // A leave request is used up by one WM_MOUSELEAVE, whose handler clears tracking_, so the
      // next move must ask again.
      if (!tracking_) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd_, 0};
        tracking_ = TrackMouseEvent(&tme) != FALSE;
      }
      target->MouseMove(s, cx, cy);
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      const bool dbl =
          msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
      s.dbl = dbl;
      if (tabStop && target == this) SetFocus();
      if (button() == MouseButton::Left) {
        // System controls capture the pointer themselves and must see their own release.
        if (!prevProc_) SetCapture(hwnd_);
        pressed_ = true;
        if (target != this) capturedGraphic_ = target;
      }
      // The second press of a double click also sets pressed_, so its release can bring another
      // Click after DblClick.
      if (dbl && button() == MouseButton::Left) target->DblClick();
      target->MouseDown(button(), s, cx, cy);
      return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      // Kept in a local because ReleaseCapture sends WM_CAPTURECHANGED at once, and its handler
      // clears the press and the captured child; target was chosen earlier for the same reason.
      const bool wasPressed = pressed_ && button() == MouseButton::Left;
      if (button() == MouseButton::Left) {
        pressed_ = false;
        capturedGraphic_ = nullptr;
        if (!prevProc_ && GetCapture() == hwnd_) ReleaseCapture();
      }
      // A click counts only if the button is released over the control that was pressed: dragging
      // off before letting go cancels it. MouseUp is reported either way.
      const Rect area = target == this ? ClientRect() : Rect{0, 0, b.Width(), b.Height()};
      const bool notified = target == this && ClicksByNotification();
      if (wasPressed && !notified && area.Contains({cx, cy})) target->Click();
      target->MouseUp(button(), s, cx, cy);
      if (button() == MouseButton::Right && target->popupMenu) {
        POINT pt;
        GetCursorPos(&pt);
        target->popupMenu->Popup(pt.x, pt.y);
      }
      return true;
    }
  }
  return false;
}

LRESULT WinControl::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  // Windows sends a control's notifications and colour requests to its parent; this finds the
  // child so that it can answer for itself. Menu commands carry no window handle and yield null,
  // which leaves them to the default handling.
  auto ownChild = [this](LPARAM report) -> WinControl* {
    const HWND child = reinterpret_cast<HWND>(report);
    return child == hwnd_ ? nullptr : FromHandle(child);
  };
  switch (msg) {
    case WM_COMMAND:
      if (WinControl* child = ownChild(lp)) {
        child->Notify(HIWORD(wp));
        return 0;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      if (WinControl* child = ownChild(lp)) {
        if (HBRUSH brush = child->CtlColor(reinterpret_cast<HDC>(wp)))
          return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      // A system control must still see the mouse message after our handlers ran, or it would stop
      // working; our own windows are done with it.
      if (RouteMouse(msg, wp, lp) && !prevProc_) return 0;
      break;
    case WM_MOUSELEAVE:
      tracking_ = false;
      if (hotGraphic_) {
        hotGraphic_->MouseLeave();
        hotGraphic_ = nullptr;
      }
      if (mouseInside_) MouseLeave();
      break;
    case WM_CAPTURECHANGED:
      // When another window takes the capture, the press is forgotten, so a release seen later
      // does not count as a click.
      if (reinterpret_cast<HWND>(lp) != hwnd_) {
        pressed_ = false;
        capturedGraphic_ = nullptr;
      }
      break;
    case WM_SETCURSOR:
      // A child window's default handling offers this message to its parent first. Comparing the
      // handle leaves the choice of cursor to the child the pointer is really on.
      if (LOWORD(lp) == HTCLIENT && reinterpret_cast<HWND>(wp) == hwnd_) {
        POINT pt;
        GetCursorPos(&pt);
        ::ScreenToClient(hwnd_, &pt);
        const Control* under = GraphicChildAt(pt.x, pt.y);
        SetCursor(LoadCursorW(nullptr, under ? under->cursor : cursor));
        return TRUE;
      }
      break;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
      // With both flags set only the order or the visibility changed, and the bounds need no
      // update.
      if (!(pos->flags & SWP_NOSIZE) || !(pos->flags & SWP_NOMOVE)) {
        RECT r;
        GetWindowRect(hwnd_, &r);
        if (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_CHILD)
          MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
        // Compared before the fields are overwritten. Aligning comes before Resize, so a resize
        // handler finds the children in their new places.
        const bool resized = (r.right - r.left) != width_ || (r.bottom - r.top) != height_;
        left_ = r.left;
        top_ = r.top;
        width_ = r.right - r.left;
        height_ = r.bottom - r.top;
        if (resized) {
          AlignControls();
          Resize();
        }
      }
      break;
    }
    case WM_ERASEBKGND:
      if (!prevProc_) {
        FillWithColor(reinterpret_cast<HDC>(wp));
        return 1;
      }
      break;
    case WM_PAINT:
      if (!prevProc_) {
        PaintDC dc(hwnd_);
        PaintGraphicChildren(dc.get());
        return 0;
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (onKeyDown) {
        WORD key = static_cast<WORD>(wp);
        onKeyDown(*this, key, CurrentShiftState());
        // A handler swallows the key by setting it to 0. Any other value it writes has no effect,
        // since the original wp goes on to the default handling; WM_CHAR below does pass on the
        // changed character.
        if (key == 0) return 0;
      }
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (onKeyUp) {
        WORD key = static_cast<WORD>(wp);
        onKeyUp(*this, key, CurrentShiftState());
        if (key == 0) return 0;
      }
      break;
    case WM_CHAR:
      if (onKeyPress) {
        wchar_t ch = static_cast<wchar_t>(wp);
        onKeyPress(*this, ch);
        if (ch == 0) return 0;
        return DefaultProc(msg, ch, lp);
      }
      break;
  }
  return DefaultProc(msg, wp, lp);
}

void WinControl::SetBounds(int left, int top, int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (!hwnd_) {
    Control::SetBounds(left, top, width, height);
    return;
  }
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // The message this sends also aligns the children and calls Resize, which is why neither is
  // called here.
  SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // WM_WINDOWPOSCHANGED updated the fields; keep what was asked if the system refused.
  BoundsChanged();
}

void WinControl::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  // SW_SHOWNA shows the window without activating it, so the focus stays where it is.
  if (hwnd_) ShowWindow(hwnd_, v ? SW_SHOWNA : SW_HIDE);
}

void WinControl::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  if (hwnd_) EnableWindow(hwnd_, v);
  Invalidate();
}

void WinControl::SetCaption(const std::string& text) {
  if (caption_ == text) return;
  caption_ = text;
  if (hwnd_) SetWindowTextW(hwnd_, Widen(text).c_str());
  Invalidate();
}

void WinControl::SetFont(const FontSpec& f) {
  if (font_ == f) return;
  font_ = f;
  ApplyFont();
  Invalidate();
}

void WinControl::ApplyFont() {
  if (!hwnd_ || !prevProc_) return;  // our own classes draw with their canvas
  Font fresh = CreateFontFor(font_);
  // The control is given the new font before the assignment below frees the old one, as it would
  // otherwise go on drawing with a deleted font. The handle is kept because the control does not
  // own its font.
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(fresh.get()), TRUE);
  fontHandle_ = std::move(fresh);
}

int WinControl::ClientWidth() const {
  if (!hwnd_) return width_;
  RECT r;
  GetClientRect(hwnd_, &r);
  return r.right;
}

int WinControl::ClientHeight() const {
  if (!hwnd_) return height_;
  RECT r;
  GetClientRect(hwnd_, &r);
  return r.bottom;
}

void WinControl::Invalidate() {
  // A window off the screen is painted whole when it shows: marking it now would only cost a
  // trip to the window system for each property a new control is given.
  if (hwnd_ && IsWindowVisible(hwnd_)) InvalidateRect(hwnd_, nullptr, FALSE);
}

bool WinControl::WantsKey(WORD key) const {
  if (!hwnd_) return false;
  // Asks the control itself which of the keys used for moving about in a dialog it needs. Keys
  // outside that group count as wanted, and without a window nothing is.
  const LRESULT code = SendMessageW(hwnd_, WM_GETDLGCODE, key, 0);
  switch (key) {
    case VK_TAB:
      return (code & DLGC_WANTTAB) != 0;
    case VK_RETURN:
    case VK_ESCAPE:
      return (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return (code & DLGC_WANTARROWS) != 0;
    default:
      return true;
  }
}

void WinControl::ChangeScale(int multiplier, int divider) {
  // Children scale from their old bounds first; were this window resized before them, aligned
  // children would be fitted to the new area and then scaled again. The closing alignment covers a
  // control without a window or one whose size did not change, where no message has done it.
  for (auto& child : children_) child->ChangeScale(multiplier, divider);
  Control::ChangeScale(multiplier, divider);
  AlignControls();
}

void WinControl::SetFocus() {
  if (hwnd_) ::SetFocus(hwnd_);
}

bool WinControl::Focused() const {
  return hwnd_ && GetFocus() == hwnd_;
}

void WinControl::AlignControls() {
  // Each placed child cuts its strip off the area left for the next. In a 200 x 100 area, a top
  // child 20 high and a left child 50 wide leave the client child 150 x 80 at (50, 20).
  Rect area = AlignRect();
  auto place = [&](Align which) {
    for (auto& child : children_) {
      Control& c = *child;
      if (c.GetAlign() != which || !c.Visible()) continue;
      switch (which) {
        case Align::Top:
          c.SetBounds(area.Left, area.Top, area.Width(), c.Height());
          // The height is read again after placing, so the strip matches what the child really
          // took.
          area.Top += c.Height();
          break;
        case Align::Bottom:
          c.SetBounds(area.Left, area.Bottom - c.Height(), area.Width(), c.Height());
          area.Bottom -= c.Height();
          break;
        case Align::Left:
          c.SetBounds(area.Left, area.Top, c.Width(), area.Height());
          area.Left += c.Width();
          break;
        case Align::Right:
          c.SetBounds(area.Right - c.Width(), area.Top, c.Width(), area.Height());
          area.Right -= c.Width();
          break;
        case Align::Client:
          c.SetBounds(area.Left, area.Top, area.Width(), area.Height());
          // The area is not reduced here, so several client children share the same bounds.
          break;
        case Align::None:
          break;
      }
    }
  };
  // The order decides the corners: top and bottom span the full width, left and right fit between
  // them, and the client child takes the rest.
  for (Align a : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) place(a);
}

void WinControl::PaintGraphicChildren(HDC dc) {
  // Painted in order of creation, the reverse of the search in GraphicChildAt, so the child seen
  // on top is the one that gets the mouse.
  for (auto& child : children_) {
    auto* g = dynamic_cast<GraphicControl*>(child.get());
    if (g && g->Visible()) g->PaintOn(dc);
  }
}

void WinControl::FillWithColor(HDC dc) const {
  const RECT r{0, 0, ClientWidth(), ClientHeight()};
  Brush b(CreateSolidBrush(ColorToRGB(color_)));
  ::FillRect(dc, &r, b.get());
}

bool WinControl::PaintFaceOn(HDC dc) {
  // A system control draws itself, so there is nothing here to put on a foreign DC.
  if (prevProc_) return false;
  FillWithColor(dc);
  PaintGraphicChildren(dc);
  return true;
}

bool WinControl::TreePaintable() const {
  // One system control or one missing window rules out the whole tree, because its picture could
  // not be drawn from here.
  if (prevProc_ || !hwnd_) return false;
  for (const auto& child : children_) {
    const auto* w = dynamic_cast<const WinControl*>(child.get());
    if (!w || !w->Visible()) continue;
    // A frame would move the client area away from the window's corner.
    const LONG_PTR style = GetWindowLongPtrW(w->hwnd_, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(w->hwnd_, GWL_EXSTYLE);
    if ((style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) ||
        (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE)))
      return false;
    if (!w->TreePaintable()) return false;
  }
  return true;
}

void WinControl::PaintTreeUnchecked(HDC dc) {
  PaintFaceOn(dc);
  // Children paint in the order they were made, as later siblings lie above earlier ones.
  for (auto& child : children_) {
    auto* w = dynamic_cast<WinControl*>(child.get());
    if (!w || !w->Visible() || w->width_ <= 0 || w->height_ <= 0) continue;
    const int saved = SaveDC(dc);
    // Clip first, then shift: the clip rectangle is in this control's coordinates. For a child at
    // (10, 20) of 30 x 40 it runs to (40, 60), after which the child's (0, 0) lands on (10, 20).
    // Shifts of nested children add up until RestoreDC undoes them.
    IntersectClipRect(dc, w->left_, w->top_, w->left_ + w->width_, w->top_ + w->height_);
    OffsetViewportOrgEx(dc, w->left_, w->top_, nullptr);
    w->PaintTreeUnchecked(dc);
    RestoreDC(dc, saved);
  }
}

bool WinControl::PaintTreeOn(HDC dc) {
  // The whole tree is checked before the first pixel is drawn, so on false the DC is untouched and
  // the caller can use another way.
  if (!TreePaintable()) return false;
  PaintTreeUnchecked(dc);
  return true;
}

// ---- CustomControl

CustomControl::CustomControl(WinControl* parent) : CustomControl(parent, CreateParams{}) {}

CustomControl::CustomControl(WinControl* parent, const CreateParams& params) : WinControl(parent) {
  // Virtual calls made while the window is created stop at this class, since a derived part is not
  // constructed yet.
  CreateHandle(params);
}

LRESULT CustomControl::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // Paint covers the whole client area
    case WM_PAINT: {
      PaintDC dc(hwnd_);
      PaintFaceOn(dc.get());
      return 0;
    }
  }
  return WinControl::WndProc(msg, wp, lp);
}

bool CustomControl::PaintFaceOn(HDC dc) {
  canvas_.SetHandle(dc);
  // Guarded keeps an exception from Paint from skipping the next line, which would leave the
  // canvas attached to a DC that is about to end.
  Guarded([&] { Paint(); });
  canvas_.SetHandle(nullptr);
  PaintGraphicChildren(dc);
  return true;
}

// ---- GraphicControl

GraphicControl::GraphicControl(WinControl* parent) : Control(parent) {}

void GraphicControl::Invalidate() {
  if (!parent_ || !parent_->Handle()) return;
  if (!IsWindowVisible(parent_->Handle())) {  // painted whole when it shows
    // The place is noted even when nothing is marked, so the next call on a visible window does
    // not repaint a spot left long ago.
    lastBounds_ = BoundsRect();
    return;
  }
  const RECT r{left_, top_, left_ + width_, top_ + height_};
  InvalidateRect(parent_->Handle(), &r, FALSE);
  // After a move the old place is marked too, with erasing on, so that the parent's background
  // covers what the control left behind.
  if (!(lastBounds_ == BoundsRect())) {
    const RECT old{lastBounds_.Left, lastBounds_.Top, lastBounds_.Right, lastBounds_.Bottom};
    InvalidateRect(parent_->Handle(), &old, TRUE);
    lastBounds_ = BoundsRect();
  }
}

Point GraphicControl::OriginInWindow() const {
  return {left_, top_};
}

void GraphicControl::PaintOn(HDC dc) {
  if (width_ <= 0 || height_ <= 0) return;
  // Paint draws as if the control's corner were (0, 0) and cannot reach outside its bounds;
  // restoring the DC gives the next sibling the parent's origin and clip again.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, left_, top_, left_ + width_, top_ + height_);
  OffsetViewportOrgEx(dc, left_, top_, nullptr);
  canvas_.SetHandle(dc);
  Guarded([&] { Paint(); });
  canvas_.SetHandle(nullptr);
  RestoreDC(dc, saved);
}

}  // namespace gui
