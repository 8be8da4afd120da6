// The paint-area frame's arithmetic: what a drag on an edge strip does to the bounds, what the
// arrow keys do, where the info panel sits and how far a restored frame may reach. Pure.
#pragma once

#include <cstdint>

#include "core/frame_bounds.h"
#include "gui/monitors.h"
#include "gui/types.h"

// What a drag on a sizing panel changes. Stored as an unsigned byte: keep the order.
enum TSizeMode : std::uint8_t {
  smMoveSelf,     // the panel moves inside its parent
  smMoveParent,   // the parent window moves
  smBottomRight,  // the parent's right and bottom edges follow
  smLeft,
  smTop,
  smRight,
  smBottom,
};

// The bounds after a pointer delta: the panel's own for smMoveSelf, the parent's otherwise.
// Sizes that would go below 0 stay at 0 while the moved edge goes on.
FrameBounds DraggedBounds(std::uint8_t mode, const FrameBounds& b, std::int32_t dx,
                          std::int32_t dy);

// Up, Down, Left and Right by one pixel: with Ctrl the size, without it the place. Other keys
// change nothing. Sizes stay at 0 or above.
FrameBounds KeyedBounds(const FrameBounds& b, unsigned virtualKey, bool ctrl);

// Top-left of a panel centred on the outer size, each half truncated toward zero.
gui::Point CenteredPanelPos(std::int32_t outerWidth, std::int32_t outerHeight,
                            std::int32_t panelWidth, std::int32_t panelHeight);

// A restored frame no larger than the desktop and, where that moves it, pulled back inside it:
// a damaged record must not make a window of two billion pixels.
FrameBounds FitFrameToDesktop(const FrameBounds& b, const gui::ScreenDesc& screen);
