// A system-wide low-level mouse hook that is removed when its owner goes.
#pragma once

#include <windows.h>

#include "gui/handle.h"

namespace gui {

class LowLevelMouseHook {
 public:
  LowLevelMouseHook() = default;
  LowLevelMouseHook(const LowLevelMouseHook&) = delete;
  LowLevelMouseHook& operator=(const LowLevelMouseHook&) = delete;

  // Installs proc for every mouse event of the desktop (a present hook is removed first).
  // The platform calls proc on this thread while it waits for messages.
  bool Install(HOOKPROC proc);
  // Harmless when nothing is installed.
  void Remove();
  HHOOK Handle() const { return hook_.get(); }
  bool Installed() const { return static_cast<bool>(hook_); }

 private:
  struct Unhook {
    void operator()(HHOOK h) const { UnhookWindowsHookEx(h); }
  };
  Owned<HHOOK, Unhook> hook_;
};

}  // namespace gui
