// The value of an integer spin field, without a window: what its text reads as and where its
// limits put it.
#pragma once

#include <cstdint>
#include <string_view>

namespace gui {

// Limits hold only when the upper one lies above the lower one; otherwise any value goes.
std::int32_t ClampSpinValue(std::int64_t value, std::int32_t minValue, std::int32_t maxValue);

// The field's text as a whole number (spaces around it allowed, beyond 32 bits saturated),
// clamped; text that is no number gives the previous value.
std::int32_t SpinValueFromText(std::string_view text, std::int32_t previous, std::int32_t minValue,
                               std::int32_t maxValue);

}  // namespace gui
