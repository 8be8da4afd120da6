#include "gui/own_window.h"

#include <utility>

#include "gui/application.h"
#include "gui/messages.h"
#include "gui/window_class.h"

namespace gui {

OwnWindow::OwnWindow(const OwnWindowParams& params, Handler handler)
    : handler_(std::move(handler)) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &OwnWindow::Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = params.background;
  wc.lpszClassName = params.className;
  RegisterWindowClass(wc);
  // The procedure links the window to this object at WM_NCCREATE and sets hwnd_ there.
  RequireWindow(CreateWindowExW(params.exStyle, params.className, params.caption, params.style, 0,
                                0, 0, 0, params.owner, nullptr, wc.hInstance, this),
                params.className);
}

OwnWindow::~OwnWindow() {
  if (!hwnd_) return;
  // The handler's owner is going: nothing of the destruction reaches it.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(std::exchange(hwnd_, nullptr));
}

bool OwnWindow::PostDue() {
  if (!duePosted_) duePosted_ = PostMessageW(hwnd_, kDueMessage, 0, 0) != FALSE;
  return duePosted_;
}

LRESULT CALLBACK OwnWindow::Procedure(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<OwnWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  if (!self && msg == WM_NCCREATE) {
    self = static_cast<OwnWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lp)->lpCreateParams);
    if (self) {
      self->hwnd_ = wnd;
      SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  }
  if (!self) return DefWindowProcW(wnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcW(wnd, msg, wp, lp);
  }
  if (msg == kDueMessage) self->duePosted_ = false;
  std::optional<LRESULT> answer;
  if (self->handler_) Guarded([&] { answer = self->handler_(msg, wp, lp); });
  return answer ? *answer : DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace gui
