/*
 * Each icon takes its own id and message number and registers a handler for that message with the
 * application. The shell reports mouse events through it, and OnCallback turns them into the click
 * handlers or the menu. The handler captures this, so the destructor removes it after hiding the
 * icon.
 */
#include "gui/trayicon.h"

#include <shellapi.h>

#include "gui/application.h"
#include "gui/late_bound.h"
#include "gui/strings.h"

namespace gui {
namespace {
UINT g_nextTrayId = 1;
constexpr UINT kFirstTrayMessage = WM_APP + 0x100;

BOOL NotifyShell(DWORD message, NOTIFYICONDATAW& nid) {
  static const auto notify =
      LateBound<decltype(Shell_NotifyIconW)>(L"shell32.dll", "Shell_NotifyIconW");
  return notify ? notify(message, &nid) : FALSE;
}
}  // namespace

TrayIcon::TrayIcon() : id_(g_nextTrayId++), callback_(kFirstTrayMessage + id_) {
  App().utilityHandlers[callback_] = [this](WPARAM, LPARAM lp) { return OnCallback(lp); };
}

TrayIcon::~TrayIcon() {
  Hide();
  App().utilityHandlers.erase(callback_);
}

bool TrayIcon::Show() {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof(nid);
  nid.hWnd = App().UtilityWindow();
  nid.uID = id_;
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = callback_;
  nid.hIcon = icon;
  const std::wstring tip = Widen(hint);
  // nid starts zeroed and the last character is never written, so a long hint is cut but stays
  // terminated.
  wcsncpy(nid.szTip, tip.c_str(), sizeof(nid.szTip) / sizeof(wchar_t) - 1);
  // Showing a visible icon again updates it, so call Show after changing icon or hint.
  const BOOL ok = NotifyShell(visible_ ? NIM_MODIFY : NIM_ADD, nid);
  if (ok) visible_ = true;
  return ok != FALSE;
}

void TrayIcon::Hide() {
  if (!visible_) return;
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof(nid);
  nid.hWnd = App().UtilityWindow();
  nid.uID = id_;
  NotifyShell(NIM_DELETE, nid);
  visible_ = false;
}

LRESULT TrayIcon::OnCallback(LPARAM lp) {
  switch (LOWORD(lp)) {
    case WM_LBUTTONUP:
      if (onClick) onClick(*this);
      break;
    case WM_LBUTTONDBLCLK:
      if (onDblClick) onDblClick(*this);
      break;
    case WM_RBUTTONUP:
      if (popupMenu) {
        POINT pt;
        GetCursorPos(&pt);
        popupMenu->Popup(pt.x, pt.y);
      }
      break;
  }
  return 0;
}

}  // namespace gui
