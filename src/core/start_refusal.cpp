#include "core/start_refusal.h"

std::string RefusalMessage(std::int32_t instanceNumber) {
  switch (instanceNumber) {
    case kInstanceFree:
      return {};
    case kInstanceRunning:
      return "Glasswriter could not be started - instance already running! ";
    case kInstanceProbeFailed:
    default:
      // The probe failed (or gave a number it never gives). The program has no text of its own
      // for that: the one it shows names the instance limit of its older numbering, which the
      // start-up journey holds it to.
      return "Glasswriter could not be started - too many instances!\r\n"
             "Note: max. 10000 instances allowed";
  }
}
