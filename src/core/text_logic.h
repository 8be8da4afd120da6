// Arithmetic of the text tool that needs no window: the font height a point size gives, the
// box behind placed text, the shadow's place and the font list's choice.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "gui/types.h"

// Sizes the text is shown and drawn with. A stored size outside keeps its value but is shown
// at the nearer limit, so that a size of 0, below 0 or in the thousands cannot stall the
// font engine or make a frame taller than any screen.
inline constexpr std::int32_t kMinTextPoints = 1;
inline constexpr std::int32_t kMaxTextPoints = 500;

// The platform's font height (negative: character height in pixels) for a point size.
std::int32_t TextFontHeight(std::int32_t points, int pixelsPerInch);

// The box behind text of the given extent at `at`; with a shadow it grows by the shadow's
// distance to the right and down. Saturates instead of overflowing.
gui::Rect TextBoxRect(gui::Point at, gui::Point extent, bool shadow, std::int32_t shadowDist);

// Where the shadow copy starts: `at` moved right and down by the distance, saturating.
gui::Point ShadowOrigin(gui::Point at, std::int32_t shadowDist);

// The list entry equal to name (letter case aside), or the first entry when none is.
int FontNameIndex(std::span<const std::string_view> items, std::string_view name);
