// Pop-up menus: items with captions, tags, check marks and click handlers.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gui {

class PopupMenu;

struct MenuItem {
  std::string caption;  // "-" makes a separator
  std::intptr_t tag = 0;
  bool checked = false;
  bool enabled = true;
  std::function<void(MenuItem& sender)> onClick;
  // With items of its own the item opens a submenu and is not chosen itself.
  std::vector<std::unique_ptr<MenuItem>> items;
  MenuItem& Add(const std::string& caption, std::intptr_t tag = 0);
};

class PopupMenu {
 public:
  PopupMenu() = default;
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  MenuItem& Add(const std::string& caption, std::intptr_t tag = 0);
  std::vector<std::unique_ptr<MenuItem>>& Items() { return items_; }
  void Clear() { items_.clear(); }

  // Items react to the left button only; otherwise to either button.
  bool leftButtonOnly = false;

  // Before the menu shows (check marks can be set here) and after it closed, chosen or not.
  std::function<void(PopupMenu&)> onPopup, onClose;
  // True just before the menu takes the pointer and the keys, false once it let them go.
  std::function<void(bool shown)> onShownChange;

  // Shows the menu at a screen point and returns when it closed; the chosen item's handler
  // runs after the menu is gone. Returns the chosen item or nullptr.
  MenuItem* Popup(int x, int y);
  bool Showing() const { return showing_; }

 private:
  // Shows the menu and returns the item chosen; not showing once it returns or throws.
  MenuItem* Track(int x, int y);

  std::vector<std::unique_ptr<MenuItem>> items_;
  bool showing_ = false;
};

}  // namespace gui
