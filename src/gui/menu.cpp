#include "gui/menu.h"

#include "gui/application.h"
#include "gui/handle.h"
#include "gui/strings.h"

namespace gui {

namespace {

// Puts the items into `menu`; each chosen item's number is its place in `chosen` plus one.
void AppendItems(HMENU menu, const std::vector<std::unique_ptr<MenuItem>>& items,
                 std::vector<MenuItem*>& chosen) {
  for (const std::unique_ptr<MenuItem>& owned : items) {
    MenuItem& item = *owned;
    if (item.caption == "-") {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING | (item.checked ? MF_CHECKED : 0) | (item.enabled ? 0 : MF_GRAYED);
    UINT_PTR id = 0;
    MenuHandle sub;
    if (!item.items.empty()) {
      sub.Reset(CreatePopupMenu());
      AppendItems(sub.get(), item.items, chosen);
      flags |= MF_POPUP;
      id = reinterpret_cast<UINT_PTR>(sub.get());
    } else {
      chosen.push_back(&item);
      id = chosen.size();
    }
    // A submenu the parent took is destroyed with it.
    if (AppendMenuW(menu, flags, id, Widen(item.caption).c_str())) sub.Release();
  }
}

MenuItem& AddItem(std::vector<std::unique_ptr<MenuItem>>& items, const std::string& caption,
                  std::intptr_t tag) {
  // Each item has its own allocation, so the returned reference survives growth of the vector.
  items.push_back(std::make_unique<MenuItem>());
  items.back()->caption = caption;
  items.back()->tag = tag;
  return *items.back();
}

}  // namespace

MenuItem& MenuItem::Add(const std::string& caption, std::intptr_t tag) {
  return AddItem(items, caption, tag);
}

MenuItem& PopupMenu::Add(const std::string& caption, std::intptr_t tag) {
  return AddItem(items_, caption, tag);
}

MenuItem* PopupMenu::Popup(int x, int y) {
  if (showing_) return nullptr;
  MenuItem* item = Track(x, y);
  if (onClose) onClose(*this);
  if (item && item->onClick) item->onClick(*item);
  return item;
}

MenuItem* PopupMenu::Track(int x, int y) {
  showing_ = true;
  // Whatever fails on the way, the menu opens again next time.
  const struct ShownUntilReturn {
    bool& showing;
    ~ShownUntilReturn() { showing = false; }
  } shown{showing_};
  if (onPopup) onPopup(*this);
  const MenuHandle menu(CreatePopupMenu());
  std::vector<MenuItem*> chosen;
  AppendItems(menu.get(), items_, chosen);
  // The owner must be in front, or the menu does not close when the user clicks elsewhere.
  HWND owner = App().UtilityWindow();
  SetForegroundWindow(owner);
  if (onShownChange) onShownChange(true);
  const UINT picked = static_cast<UINT>(TrackPopupMenuEx(
      menu.get(),
      TPM_RETURNCMD | TPM_NONOTIFY | (leftButtonOnly ? TPM_LEFTBUTTON : TPM_RIGHTBUTTON), x, y,
      owner, nullptr));
  if (onShownChange) onShownChange(false);
  PostMessageW(owner, WM_NULL, 0, 0);
  return picked >= 1 && picked <= chosen.size() ? chosen[picked - 1] : nullptr;
}

}  // namespace gui
