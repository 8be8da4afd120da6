// Decisions of the stroke engine that need no window: containment, the swallow rule, the
// coordinate caption and the boxes a stroke touches. Pure, and free of allocation for the hook
// path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gui/types.h"

// A left press or release is withheld from the program below only inside the paint area and
// away from the toolbar.
constexpr bool SwallowsButton(bool overToolbar, bool paintLedLit) {
  return !overToolbar && paintLedLit;
}

// The return value that withholds an event from later hooks and the window below.
inline constexpr long kSwallowEvent = 255;

// "X: <x>  Y: <y>" into buf (always terminated); returns the length.
std::size_t FormatCoordCaption(char* buf, std::size_t size, std::int32_t x, std::int32_t y);
// The caption while painting is off: one string, so showing it makes none.
inline const std::string kEmptyCaption;

// The box of a point of the given pen width around s: twice the width each way.
gui::Rect PointBox(gui::Point s, std::int32_t penWidth);

// Corners in any order as a rectangle.
gui::Rect Corners(gui::Point a, gui::Point b);
// r grown by `by` on every side, saturating instead of overflowing.
gui::Rect GrowBox(gui::Rect r, std::int32_t by);
// Whether the box holds no pixel.
bool IsEmptyBox(const gui::Rect& r);
// The smallest box holding both; an empty box counts as nothing.
gui::Rect UniteBoxes(gui::Rect a, gui::Rect b);
// The box clipped to an image of the given size; empty when nothing of it lies inside.
gui::Rect ClipToImage(gui::Rect box, std::int32_t width, std::int32_t height);
// Everything a pen of this width can touch drawing from a to b: a line's ends and a dotted pen
// reach past the corners.
gui::Rect PenBox(gui::Point a, gui::Point b, std::int32_t penWidth);

// A pen width the platform can draw quickly: settings may hold anything.
inline constexpr std::int32_t kMaxDrawablePenWidth = 100;
std::int32_t DrawablePenWidth(std::int32_t penWidth);
