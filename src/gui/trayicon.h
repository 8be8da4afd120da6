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

  bool Show();  // adds the icon; true when the shell took it
  void Hide();
  bool Visible() const { return visible_; }

  // The private message the shell sends to the utility window for this icon.
  UINT CallbackMessage() const { return callback_; }

 private:
  LRESULT OnCallback(LPARAM lp);

  UINT id_;
  UINT callback_;
  bool visible_ = false;
};

}  // namespace gui
