#include "gui/mouse_hook.h"

namespace gui {

bool LowLevelMouseHook::Install(HOOKPROC proc) {
  Remove();
  hook_.Reset(SetWindowsHookExA(WH_MOUSE_LL, proc, GetModuleHandleA(nullptr), 0));
  return Installed();
}

void LowLevelMouseHook::Remove() {
  hook_.Reset();
}

}  // namespace gui
