// Decisions of the stroke engine that need no window: containment, the swallow rule, the
// coordinate caption and the point's box. Pure, and free of allocation for the hook path.
#pragma once

#include <cstddef>
#include <cstdint>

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

// The box of a point of the given pen width around s: twice the width each way.
gui::Rect PointBox(gui::Point s, std::int32_t penWidth);

// A pen width the platform can draw quickly: settings may hold anything.
inline constexpr std::int32_t kMaxDrawablePenWidth = 100;
std::int32_t DrawablePenWidth(std::int32_t penWidth);
