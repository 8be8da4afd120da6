// What the start-up probe found, as InstanceNumber holds it, and the message that refuses a
// start. The program shows exactly two refusal texts.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::int32_t kInstanceFree = 0;  // this instance starts
inline constexpr std::int32_t kInstanceProbeFailed = -1;
inline constexpr std::int32_t kInstanceRunning = -2;

// Empty when the start may go on.
std::string RefusalMessage(std::int32_t instanceNumber);
