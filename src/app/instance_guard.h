// The start-up probe for a running instance and the two refusal messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The name under which a running instance announces itself.
inline constexpr const char* kInstanceName = "varnholt_Glasswriter_0";

// Set by the start-up probe before any window exists; 0 in every running program.
extern std::int32_t InstanceNumber;

// prefix + this instance's number.
std::string InstanceName(std::string_view prefix);

// -1: the probe failed; -2: another instance runs; 0: this one may start, and from now on
// the name is taken, so a start at the same moment is refused.
std::int32_t ProbeInstance();

// The message that refuses a start for an instance number, or empty when the start may go on.
std::string RefusalMessage(std::int32_t instanceNumber);
