#include "app/instance_guard.h"

#include "gui/presence.h"
#include "core/instance_names.h"

std::int32_t InstanceNumber = 0;

std::string InstanceName(std::string_view prefix) {
  return NumberedName(prefix, InstanceNumber);
}

namespace {
// Held from the probe to the end of the process; the toolbar's own marker joins it later.
gui::PresenceMarker InstanceClaim;
}  // namespace

std::int32_t ProbeInstance() {
  try {
    switch (InstanceClaim.Claim(kInstanceName)) {
      case gui::PresenceProbe::NotRunning:
        return kInstanceFree;
      case gui::PresenceProbe::Running:
        return kInstanceRunning;
      default:
        return kInstanceProbeFailed;
    }
  } catch (...) {
    return kInstanceProbeFailed;
  }
}
