// The toolbar's private posted message and its codes.
#pragma once

#include <windows.h>

#include "gui/messages.h"

// The toolbar's private posted message; the first parameter is a command code. In the
// program's part of the private range, where no number of gui's lies.
inline constexpr UINT WM_PAINTCMD = 0xAB34;
static_assert(WM_PAINTCMD >= gui::kProgramMessageFirst && WM_PAINTCMD <= gui::kProgramMessageLast);
// Put the area button back to normal after the monitor menu.
inline constexpr WPARAM kPaintCmdAreaMenuClosed = 2;
// Finish a clear: redraw the area frame once the desktop has repainted.
inline constexpr WPARAM kPaintCmdFinishClear = 3;
// Put the button in the second parameter back to normal after its dialog.
inline constexpr WPARAM kPaintCmdButtonNormal = 4;
// Finish the start once the toolbar has painted: the tray icon, the empty backing image (a fill
// of the whole screen) and the hints (which load the common-controls library). Posted at
// creation, so that none of it costs the toolbar's first showing.
inline constexpr WPARAM kPaintCmdFinishStart = 5;
// The monitors changed (one plugged or unplugged, a new mode or scaling, a new work area):
// posted once for a burst of such messages.
inline constexpr WPARAM kPaintCmdDisplayChanged = 6;
// The mouse hook's thread queued pointer events: draw them (posted by the hook's thread).
inline constexpr WPARAM kPaintCmdHookEvents = 7;
