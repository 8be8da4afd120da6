// An icon in the notification area with click, double-click and a right-button menu.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "gui/menu.h"

namespace gui {

class TrayIcon {
 public:
  TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  ~TrayIcon();

  HICON icon = nullptr;  // not owned
  std::string hint;
  PopupMenu* popupMenu = nullptr;  // opened with the right button
  std::function<void(TrayIcon&)> onClick, onDblClick;

  // Adds the icon, or brings a shown one up to date; true when the shell took it. Until Hide,
  // it is added again whenever the shell says its task bar was made: after the shell started
  // anew, which forgets every icon, or at last, when it was not there to take the first.
  bool Show();
  void Hide();
  bool Visible() const { return visible_; }

  // The private message the shell sends to the utility window for this icon (gui/messages.h).
  UINT CallbackMessage() const { return callback_; }

 private:
  BOOL Notify(DWORD message);
  void AddAgain();
  LRESULT OnCallback(LPARAM lp);

  UINT id_;
  UINT callback_;
  bool wanted_ = false;   // shown and not hidden since
  bool visible_ = false;  // held by the shell
};

}  // namespace gui
