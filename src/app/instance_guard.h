// The start-up probe for a running instance; the two refusal messages are core's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/start_refusal.h"

// The name under which a running instance announces itself.
inline constexpr const char* kInstanceName = "varnholt_Glasswriter_0";

// Set by the start-up probe before any window exists; 0 in every running program.
extern std::int32_t InstanceNumber;

// prefix + this instance's number.
std::string InstanceName(std::string_view prefix);

// kInstanceProbeFailed (-1): the probe failed; kInstanceRunning (-2): another instance runs;
// kInstanceFree (0): this one may start, and from now on the name is taken, so a start at the
// same moment is refused. RefusalMessage (core) gives the text for each.
std::int32_t ProbeInstance();
