#include "gui/menu.h"

#include "gui/application.h"
#include "gui/strings.h"

namespace gui {

MenuItem& PopupMenu::Add(const std::string& caption, std::intptr_t tag) {
  items_.push_back(std::make_unique<MenuItem>());
  items_.back()->caption = caption;
  items_.back()->tag = tag;
  return *items_.back();
}

MenuItem* PopupMenu::Popup(int x, int y) {
  if (showing_) return nullptr;
  showing_ = true;
  if (onPopup) onPopup(*this);
  HMENU menu = CreatePopupMenu();
  for (size_t i = 0; i < items_.size(); ++i) {
    const MenuItem& item = *items_[i];
    if (item.caption == "-") {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING | (item.checked ? MF_CHECKED : 0) | (item.enabled ? 0 : MF_GRAYED);
    AppendMenuW(menu, flags, i + 1, Widen(item.caption).c_str());
  }
  // The owner must be in front, or the menu does not close when the user clicks elsewhere.
  HWND owner = App().UtilityWindow();
  SetForegroundWindow(owner);
  if (onShownChange) onShownChange(true);
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_NONOTIFY | (leftButtonOnly ? TPM_LEFTBUTTON : TPM_RIGHTBUTTON), x,
      y, owner, nullptr));
  if (onShownChange) onShownChange(false);
  PostMessageW(owner, WM_NULL, 0, 0);
  DestroyMenu(menu);
  showing_ = false;
  MenuItem* item = chosen >= 1 && chosen <= items_.size() ? items_[chosen - 1].get() : nullptr;
  if (onClose) onClose(*this);
  if (item && item->onClick) item->onClick(*item);
  return item;
}

}  // namespace gui
