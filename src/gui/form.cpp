#include "gui/form.h"

#include <exception>
#include <utility>
#include <vector>

#include "gui/application.h"
#include "gui/bitmap.h"
#include "gui/gdi.h"
#include "gui/messages.h"
#include "gui/strings.h"

namespace gui {
namespace {

DWORD StyleFor(BorderStyle b) {
  switch (b) {
    case BorderStyle::None:
      return WS_POPUP;
    case BorderStyle::Single:
      return WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    case BorderStyle::Dialog:
      return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    case BorderStyle::ToolWindow:
      return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case BorderStyle::SizeToolWindow:
      return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    case BorderStyle::Sizeable:
    default:
      return WS_OVERLAPPEDWINDOW;
  }
}

DWORD ExStyleFor(BorderStyle b) {
  switch (b) {
    case BorderStyle::Dialog:
      return WS_EX_DLGMODALFRAME;
    case BorderStyle::ToolWindow:
    case BorderStyle::SizeToolWindow:
      return WS_EX_TOOLWINDOW;
    default:
      return 0;
  }
}

// Checks that a form kept below another has not been restacked above it.
constexpr UINT_PTR kKeepBelowTimer = 0x4B42;

struct EnabledWindows {
  HWND except;
  std::vector<HWND> list;
  std::exception_ptr failure;
};

// Runs inside the platform's enumeration, which no exception may cross: a failure to note a
// window ends the enumeration and is raised once it has returned.
BOOL CALLBACK NoteEnabled(HWND wnd, LPARAM lp) {
  auto* found = reinterpret_cast<EnabledWindows*>(lp);
  if (wnd == found->except || !IsWindowVisible(wnd) || !IsWindowEnabled(wnd)) return TRUE;
  try {
    found->list.push_back(wnd);
  } catch (...) {
    found->failure = std::current_exception();
    return FALSE;
  }
  return TRUE;
}

// The shown and enabled windows of this thread but one, in the platform's order.
std::vector<HWND> OtherEnabledWindows(HWND except) {
  EnabledWindows found{except, {}, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), NoteEnabled, reinterpret_cast<LPARAM>(&found));
  if (found.failure) std::rethrow_exception(found.failure);
  return std::move(found.list);
}

// Whether this thread runs a menu's loop.
bool InMenu() {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
         (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) != 0;
}

}  // namespace

int ScreenPixelsPerInch() {
  const WindowDC screen(nullptr);
  const int ppi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  return ppi > 0 ? ppi : kDesignPixelsPerInch;
}

Form* FormOf(HWND wnd) {
  for (HWND w = wnd; w; w = GetParent(w)) {
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
    if (!(style & WS_CHILD)) return dynamic_cast<Form*>(WinControl::FromHandle(w));
  }
  return nullptr;
}

Form::Form(const FormParams& p) : WinControl(nullptr), border_(p.border), scaled_(p.scaled) {
  visible_ = false;
  color_ = clBtnFace;
  caption_ = p.caption;
  CreateParams cp;
  cp.ownClass = p.className;
  cp.classStyle = p.classStyle;
  cp.style = StyleFor(p.border) | WS_CLIPCHILDREN;
  cp.exStyle =
      ExStyleFor(p.border) | (p.stayOnTop ? WS_EX_TOPMOST : 0) | (p.layered ? WS_EX_LAYERED : 0);
  // Owned by the hidden utility window: no task-bar button for any form.
  cp.parentWnd = App().UtilityWindow();
  cp.x = p.left;
  cp.y = p.top;
  cp.width = p.width;
  cp.height = p.height;
  cp.text = Widen(p.caption);
  CreateHandle(cp);
}

void Form::GiveIconOnce() {
  // Each icon costs the window system a picture of its own: given when the form first shows.
  if (iconGiven_ || !hwnd_ || !App().icon) return;
  iconGiven_ = true;
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(App().icon));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(App().icon));
}

Form::~Form() {
  if (onDestroy) Guarded([&] { onDestroy(*this); });
}

void Form::DoCreate() {
  const int ppi = ScreenPixelsPerInch();
  if (scaled_ && ppi != kDesignPixelsPerInch) ChangeScale(ppi, kDesignPixelsPerInch);
  if (onCreate) onCreate(*this);
}

void Form::ChangeScale(int multiplier, int divider) {
  const int width = MulDiv(ClientWidth(), multiplier, divider);
  const int height = MulDiv(ClientHeight(), multiplier, divider);
  for (auto& child : children_) child->ChangeScale(multiplier, divider);
  SetClientSize(width, height);
  ScaleFont(multiplier, divider);
  AlignControls();
}

void Form::SetClientSize(int width, int height) {
  if (!hwnd_) return;
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
  SetBounds(left_, top_, r.right - r.left, r.bottom - r.top);
}

void Form::SetAlphaBlend(bool on, int alpha) {
  if (!hwnd_) return;
  LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
  if (on) {
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd_, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
  } else if (ex & WS_EX_LAYERED) {
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
  }
}

void Form::SetStayOnTop(bool on) {
  if (hwnd_)
    SetWindowPos(hwnd_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::KeepBelow(HWND upper) {
  keepBelow_ = upper;
  if (!hwnd_) return;
  if (!upper) {
    KillTimer(hwnd_, kKeepBelowTimer);
    return;
  }
  RaiseUpper();
  // Some window managers restack a window after a resize or an activation without asking
  // it first (Wine's virtual desktop does): a cheap look now and then puts it right again.
  SetTimer(hwnd_, kKeepBelowTimer, 50, nullptr);
}

void Form::RaiseUpper() {
  upperRaisePosted_ = false;
  if (!keepBelow_ || !IsWindow(keepBelow_)) return;
  // An open menu of this thread stays on top: raising now would cover it. The timer puts the
  // order right once it is closed.
  if (InMenu()) return;
  // The upper window is raised rather than this one held down: under Wine a changed
  // insertion point leaves the window manager's own stacking, which decides where a click
  // lands, at the requested place. The middle windows go first, so the upper ends on top.
  for (HWND middle : keepBetween_)
    if (IsWindow(middle))
      SetWindowPos(middle, HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  SetWindowPos(keepBelow_, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void Form::RaiseUpperSoon() {
  if (!keepBelow_ || upperRaisePosted_) return;
  upperRaisePosted_ = PostMessageW(hwnd_, kRaiseUpperMessage, 0, 0) != FALSE;
}

void Form::RestoreBelowUpper() {
  if (!keepBelow_ || !IsWindow(keepBelow_) || InMenu()) return;
  // Walking up from this form: the middle windows in their order, then the upper one.
  std::size_t next = 0;
  auto skipGone = [&] {
    while (next < keepBetween_.size() && !IsWindow(keepBetween_[next])) ++next;
  };
  skipGone();
  for (HWND w = GetWindow(hwnd_, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
    if (next < keepBetween_.size() && w == keepBetween_[next]) {
      ++next;
      skipGone();
    }
    if (w == keepBelow_) {
      if (next == keepBetween_.size()) return;
      break;
    }
  }
  RaiseUpper();
}

void Form::PlaceForShow() {
  if (placed_) return;
  placed_ = true;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (position == FormPosition::MainFormCenter && App().MainForm() && App().MainForm() != this &&
      App().MainForm()->Handle()) {
    GetWindowRect(App().MainForm()->Handle(), &area);
  } else if (position != FormPosition::ScreenCenter && position != FormPosition::MainFormCenter) {
    return;
  }
  const int x = area.left + ((area.right - area.left) - width_) / 2;
  const int y = area.top + ((area.bottom - area.top) - height_) / 2;
  SetBounds(x, y, width_, height_);
}

void Form::PrepareShow() {
  PlaceForShow();
  const bool was = visible_;
  visible_ = true;
  // The show event places and sizes the form: it runs first, so the form never shows at
  // its old place or size.
  if (!was && onShow) onShow(*this);
}

void Form::Show() {
  if (!hwnd_) return;
  PrepareShow();
  ShowWindow(hwnd_, SW_SHOW);
}

void Form::ShowInactive() {
  if (!hwnd_) return;
  PrepareShow();
  ShowWindow(hwnd_, SW_SHOWNA);
}

void Form::ShowPainted() {
  if (!hwnd_) return;
  PrepareShow();
  // A plain show erases every child window in turn, each with a device context of its own,
  // and activating costs as much again; shown without either, one paint draws it all.
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
  RedrawWindow(hwnd_, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  // Wine hands a window's pixels to the screen when its thread finds no message to take; a
  // look for a message that is never sent puts the frame up now, taking nothing queued.
  MSG none;
  PeekMessageW(&none, hwnd_, kNeverSentMessage, kNeverSentMessage, PM_NOREMOVE);
  GiveIconOnce();
  // Activated as a plain show would, once the frame is up: the order of activations is what
  // the desktop remembers when another window of the program takes the foreground.
  SetForegroundWindow(hwnd_);
}

void Form::Hide() {
  if (!hwnd_ || !visible_) return;
  visible_ = false;
  ShowWindow(hwnd_, SW_HIDE);
  if (onHide) onHide(*this);
}

void Form::Close() {
  if (inClose_) return;
  inClose_ = true;
  CloseAction action = App().MainForm() == this ? CloseAction::Free : CloseAction::Hide;
  if (modal_) action = CloseAction::Hide;
  if (onClose) onClose(*this, action);
  inClose_ = false;
  if (action == CloseAction::None) return;
  if (modal_) {
    if (modalResult == mrNone) modalResult = mrCancel;
    return;
  }
  if (App().MainForm() == this) {
    App().Terminate();
    return;
  }
  if (action == CloseAction::Minimize)
    ShowWindow(hwnd_, SW_MINIMIZE);
  else
    Hide();
}

int Form::ShowModal() {
  if (!hwnd_ || modal_) return mrNone;
  HWND previous = GetActiveWindow();
  const std::vector<HWND> disabled = OtherEnabledWindows(hwnd_);
  for (HWND w : disabled) EnableWindow(w, FALSE);
  modal_ = true;
  modalResult = mrNone;
  Show();
  SetForegroundWindow(hwnd_);
  while (modalResult == mrNone && !App().Terminated()) {
    if (!App().HandleMessage()) break;
  }
  const int result = modalResult;
  for (HWND w : disabled) EnableWindow(w, TRUE);
  modal_ = false;
  Hide();
  if (previous && IsWindow(previous)) SetActiveWindow(previous);
  return result;
}

bool Form::Active() const {
  return hwnd_ && GetActiveWindow() == hwnd_;
}

bool Form::PreviewKey(MSG& msg) {
  if (msg.message == WM_KEYDOWN) {
    WORD key = static_cast<WORD>(msg.wParam);
    if (keyPreview && msg.hwnd != hwnd_ && onKeyDown) {
      onKeyDown(*this, key, CurrentShiftState());
      if (key == 0) return true;
    }
    return DialogKey(key);
  } else if (msg.message == WM_CHAR && keyPreview && msg.hwnd != hwnd_ && onKeyPress) {
    wchar_t ch = static_cast<wchar_t>(msg.wParam);
    onKeyPress(*this, ch);
    if (ch == 0) return true;
    msg.wParam = ch;
  }
  return false;
}

WinControl* Form::FocusedControl() const {
  const HWND focus = GetFocus();
  if (!hwnd_ || !focus || !IsChild(hwnd_, focus)) return nullptr;
  // The parts of a system control (the field of a combo box) stand for the control.
  for (HWND w = focus; w && w != hwnd_; w = GetParent(w))
    if (WinControl* control = FromHandle(w)) return control;
  return nullptr;
}

bool Form::FocusTabStop(HWND control) {
  if (!control || !IsChild(hwnd_, control) || !(GetWindowLongPtrW(control, GWL_STYLE) & WS_TABSTOP))
    return false;
  ::SetFocus(control);
  // An edit field entered by the keyboard offers its whole text for replacing.
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    SendMessageW(control, EM_SETSEL, 0, -1);
  return true;
}

bool Form::DialogKey(WORD key) {
  WinControl* focused = FocusedControl();
  if (focused && focused->WantsKey(key)) return false;
  const HWND from = focused ? focused->Handle() : nullptr;
  const ShiftState shift = CurrentShiftState();
  switch (key) {
    case VK_RETURN: {
      // A focused push button is the default one for the while.
      const bool onButton = from && (SendMessageW(from, WM_GETDLGCODE, 0, 0) &
                                     (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
      Control* target = onButton ? focused : defaultControl;
      if (!target || !target->Enabled()) return false;
      target->Click();
      return true;
    }
    case VK_ESCAPE:
      if (!cancelControl || !cancelControl->Enabled()) return false;
      cancelControl->Click();
      return true;
    case VK_TAB: {
      if (shift.ctrl || shift.alt) return false;
      const HWND next = GetNextDlgTabItem(hwnd_, from, shift.shift);
      return next == from ? from != nullptr : FocusTabStop(next);
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      if (!from) return false;
      const HWND next = GetNextDlgGroupItem(hwnd_, from, key == VK_LEFT || key == VK_UP);
      if (!next || next == from || !IsChild(hwnd_, next)) return false;
      ::SetFocus(next);
      // Moving onto a radio button chooses it, as a click would.
      if ((GetWindowLongPtrW(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
          (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
          SendMessageW(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
        SendMessageW(next, BM_CLICK, 0, 0);
      return true;
    }
  }
  return false;
}

void Form::RestoreFocus() {
  // Back to the control that had the keyboard, or else to the first tab stop; what it shows
  // stays as it was.
  auto usable = [this](HWND w) {
    return w && IsChild(hwnd_, w) && IsWindowVisible(w) && IsWindowEnabled(w);
  };
  HWND target = lastFocus_;
  if (!usable(target)) {
    target = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (!usable(target) || !(GetWindowLongPtrW(target, GWL_STYLE) & WS_TABSTOP)) return;
  }
  ::SetFocus(target);
}

bool Form::PaintTreeAtOnce() {
  const int width = ClientWidth(), height = ClientHeight();
  if (width <= 0 || height <= 0 || !TreePaintable()) return false;
  // Everything below is drawn here: no control of the tree waits for a paint of its own.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
  if (!treeBuffer_ || treeBuffer_->Width() != width || treeBuffer_->Height() != height)
    treeBuffer_ = std::make_unique<Bitmap>(width, height);
  PaintTreeOn(treeBuffer_->DC());
  // The form's own style would clip its children out of the copy.
  WindowDC screen(hwnd_, DCX_CACHE | DCX_CLIPSIBLINGS);
  BitBlt(screen.get(), 0, 0, width, height, treeBuffer_->DC(), 0, 0, SRCCOPY);
  return true;
}

LRESULT Form::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      if (paintsTreeAtOnce && PaintTreeAtOnce()) return 0;
      break;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) {
        // The platform gives the keyboard to the form itself; a control should have it.
        const LRESULT result = WinControl::WndProc(msg, wp, lp);
        if (!HIWORD(wp)) RestoreFocus();
        if (onActivate) onActivate(*this);
        return result;
      }
      if (const HWND focus = GetFocus(); focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
      if (onDeactivate) onDeactivate(*this);
      break;
    case WM_SHOWWINDOW:
      if (wp) GiveIconOnce();
      if (!wp && lp == 0) visible_ = false;
      break;
    case WM_WINDOWPOSCHANGED:
      if (lp &&
          (reinterpret_cast<const WINDOWPOS*>(lp)->flags &
           (SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER)) != (SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER))
        RaiseUpperSoon();
      break;
    case kRaiseUpperMessage:
      RaiseUpper();
      return 0;
    case WM_TIMER:
      if (wp == kKeepBelowTimer) {
        RestoreBelowUpper();
        return 0;
      }
      break;
  }
  return WinControl::WndProc(msg, wp, lp);
}

}  // namespace gui
