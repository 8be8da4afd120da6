#include "gui/presence.h"

#include <utility>

#include "gui/strings.h"

namespace gui {

// A named mutex in the session's namespace: the kernel drops it when its last holder ends.
PresenceProbe ProbePresence(const std::string& name) {
  const std::wstring wide = Widen(name);
  if (const KernelHandle held{OpenMutexW(SYNCHRONIZE, FALSE, wide.c_str())})
    return PresenceProbe::Running;
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
      return PresenceProbe::NotRunning;
    case ERROR_ACCESS_DENIED:  // it exists, held by someone we may not touch
      return PresenceProbe::Running;
    default:
      return PresenceProbe::Failed;
  }
}

bool PresenceMarker::Start(const std::string& name) {
  Stop();
  handle_.Reset(CreateMutexW(nullptr, FALSE, Widen(name).c_str()));
  return Active();
}

PresenceProbe PresenceMarker::Claim(const std::string& name) {
  Stop();
  KernelHandle made(CreateMutexW(nullptr, FALSE, Widen(name).c_str()));
  const DWORD error = GetLastError();
  if (made && error == ERROR_ALREADY_EXISTS) return PresenceProbe::Running;
  if (!made) return error == ERROR_ACCESS_DENIED ? PresenceProbe::Running : PresenceProbe::Failed;
  handle_ = std::move(made);
  return PresenceProbe::NotRunning;
}

void PresenceMarker::Stop() {
  handle_.Reset();
}

}  // namespace gui
