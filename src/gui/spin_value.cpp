/*
 * Turns typed text into a number by trimming blanks, taking one optional sign and accepting digits
 * only, then puts it within the limits and the 32-bit range.
 */
#include "gui/spin_value.h"

#include "gui/types.h"

#include <algorithm>
#include <limits>

namespace gui {

std::int32_t ClampSpinValue(std::int64_t value, std::int32_t minValue, std::int32_t maxValue) {
  // Equal limits, such as 0 and 0, therefore mean no limits.
  if (maxValue > minValue) value = std::clamp<std::int64_t>(value, minValue, maxValue);
  return ClampTo32(value);
}

std::int32_t SpinValueFromText(std::string_view text, std::int32_t previous, std::int32_t minValue,
                               std::int32_t maxValue) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Blank text or a lone sign is no number.
  if (text.empty()) return previous;
  // Digits beyond 64 bits would overflow; anything past 32 bits saturates anyway.
  constexpr std::int64_t kCap = std::int64_t{1} << 40;
  std::int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return previous;
    // Capping at every digit keeps the next multiplication by ten well inside 64 bits, while the
    // cap still lies above any 32-bit value.
    magnitude = std::min(magnitude * 10 + (c - '0'), kCap);
  }
  return ClampSpinValue(negative ? -magnitude : magnitude, minValue, maxValue);
}

}  // namespace gui
