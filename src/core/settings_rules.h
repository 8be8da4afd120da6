// The store's decisions that need no registry: the window-position key path, the stored fill
// mode that is taken over, and where remembered window positions are moved back on screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// The desktop's edges as the position clamps see them: each starts from 0, so left and top are
// never above 0 and right and bottom never below it.
gui::Rect DesktopBounds(const gui::ScreenDesc& screen);

// A toolbar position off the desktop goes back to 0 on that axis.
gui::Point ClampWindowPos(gui::Point pos, const gui::Rect& desktop);

struct WindowRect {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// A remembered frame rectangle kept on the desktop and inside the monitor nearest its corner.
WindowRect ClampWindowRect(WindowRect r, const gui::ScreenDesc& screen);
