// The start-up probe for a running instance and the two refusal messages.
#pragma once

#include <cstdint>
#include <string>

// -1: the probe failed; -2: another instance runs; 0: this one may start, and from now on
// the name is taken, so a start at the same moment is refused.
std::int32_t ProbeInstance();

// The message that refuses a start for an instance number, or empty when the start may go on.
std::string RefusalMessage(std::int32_t instanceNumber);
