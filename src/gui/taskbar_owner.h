// Keeps a window's hidden owner hidden, so that no task-bar button comes back.
#pragma once

#include <windows.h>

namespace gui {

void HideTaskbarOwner(HWND wnd);

}  // namespace gui
