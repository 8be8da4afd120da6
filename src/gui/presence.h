// A named marker that says "an instance runs" to other processes of the same desktop
// session, and vanishes with the process that holds it, however that process ends.
#pragma once

#include <windows.h>

#include <string>

#include "gui/handle.h"

namespace gui {

enum class PresenceProbe { NotRunning, Running, Failed };

// Whether a marker of that name is held by some process.
PresenceProbe ProbePresence(const std::string& name);

class PresenceMarker {
 public:
  PresenceMarker() = default;
  PresenceMarker(const PresenceMarker&) = delete;
  PresenceMarker& operator=(const PresenceMarker&) = delete;

  // True when the marker now exists under that name.
  bool Start(const std::string& name);
  // Checks and takes the name in one step, so two starts at the same moment cannot both
  // see it free: NotRunning means this marker now holds it.
  PresenceProbe Claim(const std::string& name);
  void Stop();
  bool Active() const { return static_cast<bool>(handle_); }

 private:
  KernelHandle handle_;
};

}  // namespace gui
