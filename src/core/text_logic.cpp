/*
 * Sizes and places text and its shadow, and looks up font names, computing in 64 bits before
 * narrowing to coordinates.
 */
#include "core/text_logic.h"

#include <algorithm>
#include <limits>

namespace {

// Only A to Z are folded, whatever the locale; other bytes must match exactly.
char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::int32_t TextFontHeight(std::int32_t points, int pixelsPerInch) {
  const std::int64_t p = std::clamp(points, kMinTextPoints, kMaxTextPoints);
  // A resolution of 0 or below counts as 96. Adding 36, half of 72, rounds: 11 points at 96 give
  // 1092 / 72, so -15.
  const std::int64_t ppi = pixelsPerInch > 0 ? pixelsPerInch : 96;
  // Rounded to the nearest pixel, as the platform's MulDiv does.
  return gui::ClampTo32(-((p * ppi + 36) / 72));
}

gui::Rect TextBoxRect(gui::Point at, gui::Point extent, bool shadow, std::int32_t shadowDist) {
  const std::int64_t grow = shadow ? shadowDist : 0;
  return {at.x, at.y, gui::ClampTo32(std::int64_t{at.x} + extent.x + grow),
          gui::ClampTo32(std::int64_t{at.y} + extent.y + grow)};
}

gui::Point ShadowOrigin(gui::Point at, std::int32_t shadowDist) {
  return {gui::ClampTo32(std::int64_t{at.x} + shadowDist),
          gui::ClampTo32(std::int64_t{at.y} + shadowDist)};
}

int FontNameIndex(std::span<const std::string_view> items, std::string_view name) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (SameName(items[i], name)) return static_cast<int>(i);
  // An empty list also gives 0, so the caller must not take the index as proof of an entry.
  return 0;
}
