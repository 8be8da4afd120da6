#include "gui/presence.h"

#include "gui/strings.h"

namespace gui {

// A named mutex in the session's namespace: the kernel drops it when its last holder ends.
PresenceProbe ProbePresence(const std::string& name) {
  const std::wstring wide = Widen(name);
  HANDLE h = OpenMutexW(SYNCHRONIZE, FALSE, wide.c_str());
  if (h) {
    CloseHandle(h);
    return PresenceProbe::Running;
  }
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
  handle_ = CreateMutexW(nullptr, FALSE, Widen(name).c_str());
  return handle_ != nullptr;
}

PresenceProbe PresenceMarker::Claim(const std::string& name) {
  Stop();
  HANDLE h = CreateMutexW(nullptr, FALSE, Widen(name).c_str());
  const DWORD error = GetLastError();
  if (h && error == ERROR_ALREADY_EXISTS) {
    CloseHandle(h);
    return PresenceProbe::Running;
  }
  if (!h) return error == ERROR_ACCESS_DENIED ? PresenceProbe::Running : PresenceProbe::Failed;
  handle_ = h;
  return PresenceProbe::NotRunning;
}

void PresenceMarker::Stop() {
  if (handle_) {
    CloseHandle(handle_);
    handle_ = nullptr;
  }
}

}  // namespace gui
