#include "gui/mouse_hook.h"

namespace gui {

bool LowLevelMouseHook::Install(HOOKPROC proc) {
  Remove();
  hook_ = SetWindowsHookExA(WH_MOUSE_LL, proc, GetModuleHandleA(nullptr), 0);
  return hook_ != nullptr;
}

void LowLevelMouseHook::Remove() {
  if (hook_) UnhookWindowsHookEx(hook_);
  hook_ = nullptr;
}

}  // namespace gui
