#include "gui/trayicon.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "gui/application.h"
#include "gui/late_bound.h"
#include "gui/messages.h"
#include "gui/strings.h"

namespace gui {
namespace {
UINT g_nextTrayId = 1;

// The icons alive, for the shell's news that it started anew.
std::vector<TrayIcon*>& LiveIcons() {
  static std::vector<TrayIcon*> icons;
  return icons;
}

// Broadcast to every top-level window when the task bar is made, as after the shell restarted:
// the icons it showed are gone and must be added again. 0 when the name could not be registered.
UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

BOOL NotifyShell(DWORD message, NOTIFYICONDATAW& nid) {
  static const auto notify =
      LateBound<decltype(Shell_NotifyIconW)>(L"shell32.dll", "Shell_NotifyIconW");
  return notify ? notify(message, &nid) : FALSE;
}
}  // namespace

TrayIcon::TrayIcon() : id_(g_nextTrayId++), callback_(kTrayMessageFirst + id_) {
  App().utilityHandlers[callback_] = [this](WPARAM, LPARAM lp) { return OnCallback(lp); };
  LiveIcons().push_back(this);
  if (const UINT restarted = TaskbarCreatedMessage())
    App().utilityHandlers[restarted] = [](WPARAM, LPARAM) {
      for (TrayIcon* icon : LiveIcons()) icon->AddAgain();
      return LRESULT{0};
    };
}

TrayIcon::~TrayIcon() {
  Hide();
  App().utilityHandlers.erase(callback_);
  auto& icons = LiveIcons();
  icons.erase(std::remove(icons.begin(), icons.end(), this), icons.end());
  if (icons.empty()) App().utilityHandlers.erase(TaskbarCreatedMessage());
}

bool TrayIcon::Show() {
  wanted_ = true;
  const BOOL ok = Notify(visible_ ? NIM_MODIFY : NIM_ADD);
  if (ok) visible_ = true;
  return ok != FALSE;
}

void TrayIcon::AddAgain() {
  // A new shell knows no icon, also one it did not take before it was there.
  if (wanted_ && Notify(NIM_ADD)) visible_ = true;
}

BOOL TrayIcon::Notify(DWORD message) {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof(nid);
  nid.hWnd = App().UtilityWindow();
  nid.uID = id_;
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = callback_;
  nid.hIcon = icon;
  const std::wstring tip = Widen(hint);
  wcsncpy(nid.szTip, tip.c_str(), sizeof(nid.szTip) / sizeof(wchar_t) - 1);
  return NotifyShell(message, nid);
}

void TrayIcon::Hide() {
  wanted_ = false;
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
