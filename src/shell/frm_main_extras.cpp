// The toolbar's "Extras" menu: its items show the session's extras and ask for their commands.
#include "controls/CanvasPanelEx.h"
#include "core/commands.h"
#include "core/extras_menu.h"
#include "core/hotkey_flags.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"

void TMain_Form::Extras_TBClick() {
  if (!IsSelected(*Extras_TB)) SelectButton(*Extras_TB);
  POINT pt{};
  GetCursorPos(&pt);
  Extras_Menu.Popup(pt.x, pt.y);
}

void TMain_Form::BuildExtrasMenu() {
  Extras_Menu.leftButtonOnly = true;
  Extras_Menu.onPopup = [this](gui::PopupMenu& menu) {
    const TExtraSettings now = FSession.CurrentExtraSettings();
    const auto entries = ExtrasMenuEntries({FSession.PaintingOn(), now.laser, now.spotlight,
                                            now.fadeDelay, FSession.Board(), now.smoothInk},
                                           kpCtrl, kpAlt, kpShift);
    menu.Clear();
    for (const TExtrasMenuEntry& entry : entries) {
      gui::MenuItem& item = menu.Add(entry.caption, static_cast<std::intptr_t>(entry.item));
      item.checked = entry.checked;
      item.enabled = entry.enabled;
      // A submenu's item only opens it; a separator is no item.
      if (entry.items.empty() && entry.caption != "-")
        item.onClick = [this](gui::MenuItem& sender) {
          FSession.Run(ExtrasMenuCommand(static_cast<TExtraItem>(sender.tag), 0));
        };
      for (const TExtrasMenuEntry& choice : entry.items) {
        gui::MenuItem& sub = item.Add(choice.caption, choice.value);
        sub.checked = choice.checked;
        sub.enabled = choice.enabled;
        sub.onClick = [this](gui::MenuItem& sender) {
          FSession.Run(
              ExtrasMenuCommand(TExtraItem::FadingInk, static_cast<std::int32_t>(sender.tag)));
        };
      }
    }
  };
  // Posted: the button's look changes once the menu is gone and any choice has run.
  Extras_Menu.onClose = [this](gui::PopupMenu&) {
    PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdButtonNormal, reinterpret_cast<LPARAM>(Extras_TB));
  };
}

void TMain_Form::PauseHookForMenus() {
  for (gui::PopupMenu* menu : {&PopupMenu1, &PopupMenu2, &Extras_Menu})
    menu->onShownChange = [this](bool shown) { FSession.MenuShown(shown); };
}
