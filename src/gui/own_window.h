// A window that is no control: the layers, pages and hidden windows whose object is not a
// WinControl. The window hands every message from WM_NCCREATE on to its handler, inside Guarded,
// so no exception crosses the window procedure; its user data is the OwnWindow's alone. It lives
// as long as the object, and its destruction reaches the handler not at all, as the handler's
// owner is going then. A window destroyed from outside (with its owner window) unlinks itself
// at WM_NCDESTROY, and Handle() is null from then on.
//
// Its class procedure is not WinControl::StaticWndProc, so WinControl::FromHandle never takes
// the window for a control.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace gui {

struct OwnWindowParams {
  const wchar_t* className = nullptr;  // registered on first use, with the arrow cursor
  const wchar_t* caption = L"";
  DWORD style = WS_POPUP;
  DWORD exStyle = 0;
  HWND owner = nullptr;
  HBRUSH background = nullptr;  // the class's brush, not owned; the first window's counts
};

class OwnWindow {
 public:
  // The answer to a message, or nullopt for DefWindowProc's. A handler that throws gets
  // DefWindowProc's answer, and the exception goes to Application::HandleException.
  using Handler = std::function<std::optional<LRESULT>(UINT msg, WPARAM wp, LPARAM lp)>;

  // Made hidden, at 0, 0 with no size. Raises WindowError when the platform makes none.
  OwnWindow(const OwnWindowParams& params, Handler handler);
  ~OwnWindow();
  OwnWindow(const OwnWindow&) = delete;
  OwnWindow& operator=(const OwnWindow&) = delete;

  HWND Handle() const { return hwnd_; }

  // Posts kDueMessage to the window unless one is on its way already; the flag drops as the
  // window takes it, before the handler runs. False when the queue took none (it is full): the
  // caller does the work at once rather than lose it.
  bool PostDue();
  bool DuePosted() const { return duePosted_; }

 private:
  static LRESULT CALLBACK Procedure(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

  Handler handler_;
  HWND hwnd_ = nullptr;
  bool duePosted_ = false;
};

}  // namespace gui
