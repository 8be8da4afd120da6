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
        return 0;
      case gui::PresenceProbe::Running:
        return -2;
      default:
        return -1;
    }
  } catch (...) {
    return -1;
  }
}

std::string RefusalMessage(std::int32_t instanceNumber) {
  switch (instanceNumber) {
    case 0:
      return {};
    case -2:
      return "Glasswriter could not be started - instance already running! ";
    default:
      return "Glasswriter could not be started - too many instances!\r\n"
             "Note: max. 10000 instances allowed";
  }
}
