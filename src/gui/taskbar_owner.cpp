/*
 * Hides the window that owns wnd, if there is one.
 */
#include "gui/taskbar_owner.h"

namespace gui {

void HideTaskbarOwner(HWND wnd) {
  if (HWND owner = GetWindow(wnd, GW_OWNER)) ShowWindow(owner, SW_HIDE);
}

}  // namespace gui
