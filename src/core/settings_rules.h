// The store's decisions that need no registry: the window-position key path, the stored fill
// mode that is taken over, and where remembered window positions are moved back on screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/frame_bounds.h"
#include "gui/monitors.h"
#include "gui/types.h"

// root + "\v" + major version + "\Inst" + instance number; empty without a major version.
std::string WindowPosKeyPathFor(std::string_view root, std::string_view majorVersion,
                                std::int32_t instance);

// Only colour fill survives a restart: a stored transparent fill (or anything else) starts as
// no fill.
constexpr std::int32_t LoadedFill(std::int32_t stored) {
  return stored == 1 ? 1 : 0;
}

// A toolbar position off the desktop goes back to 0 on that axis.
gui::Point ClampWindowPos(gui::Point pos, const gui::Rect& desktop);

// What of the toolbar one work area must show for a person to reach it: a button or its grip.
inline constexpr std::int32_t kReachableWidth = 24;
inline constexpr std::int32_t kReachableHeight = 16;

// Where a toolbar of `size` at `pos` comes up: where it is while some monitor's work area shows
// at least the reachable part of it, else fully on the nearest work area (a monitor that held it
// was unplugged, or a place between monitors of different sizes). No monitors: where it is.
gui::Point ReachableToolbarPos(gui::Point pos, gui::Point size, const gui::ScreenDesc& screen);

// A remembered frame rectangle kept on the desktop and inside the monitor nearest its corner.
FrameBounds ClampWindowRect(FrameBounds r, const gui::ScreenDesc& screen);
