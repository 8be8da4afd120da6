// A system-wide low-level mouse hook that is removed when its owner goes.
#pragma once

#include <windows.h>

namespace gui {

class LowLevelMouseHook {
 public:
  LowLevelMouseHook() = default;
  LowLevelMouseHook(const LowLevelMouseHook&) = delete;
  LowLevelMouseHook& operator=(const LowLevelMouseHook&) = delete;
  ~LowLevelMouseHook() { Remove(); }

  // Installs proc for every mouse event of the desktop (a present hook is removed first).
  // The platform calls proc on this thread while it waits for messages.
  bool Install(HOOKPROC proc);
  // Harmless when nothing is installed.
  void Remove();
  HHOOK Handle() const { return hook_; }
  bool Installed() const { return hook_ != nullptr; }

 private:
  HHOOK hook_ = nullptr;
};

}  // namespace gui
