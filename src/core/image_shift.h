// Moving a drawing's pixels within its image, for a paint area whose origin moved on the
// screen: what was drawn stays where it stood. Pure.
#pragma once

#include <cstdint>

#include "gui/types.h"

// The DIB's 0x00RRGGBB of a 0x00BBGGRR colour.
constexpr std::uint32_t DibPixelOf(gui::Color c) {
  return (std::uint32_t{gui::RedOf(c)} << 16) | (std::uint32_t{gui::GreenOf(c)} << 8) |
         gui::BlueOf(c);
}

// Moves the width x height pixels (rows top down, no gap) by `by`; pixels moved past an edge
// are dropped and the place they leave takes `fill`.
void ShiftPixels(std::uint32_t* bits, std::int32_t width, std::int32_t height, gui::Point by,
                 std::uint32_t fill);
