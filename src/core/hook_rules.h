// What the mouse hook decides for each pointer event, from a copy of the program's state: plain
// data, so that the hook's own thread reads it without waiting on the thread that draws.
#pragma once

#include <cstdint>

#include "core/monitor_table.h"
#include "gui/types.h"

// Monitors beyond this many keep their points unmapped.
inline constexpr int kMaxHookMonitors = 16;

struct THookState {
  bool painting = false;     // presses in the paint area draw; else the hook is there only
                             // for the spotlight, and only its events are taken
  bool spotlight = false;    // the spotlight follows the pointer; Ctrl+wheel sizes it
  bool paused = false;       // a window above the overlay (a dialog) takes the pointer
  bool textTool = false;     // the pointer only moves the text frame
  bool outlineTool = false;  // a drag shapes a line, rectangle or ellipse: modifiers count
  bool zoom = false;         // the zoom shows on `zoomArea`: moves pan it, and its wheel and
                             // right button are its own
  bool hasOverlay = false;
  gui::Rect overlay;   // screen bounds of the paint area
  gui::Rect toolbar;   // presses there belong to its buttons
  gui::Rect zoomArea;  // screen bounds of the zoom's monitor, while it shows
  std::int32_t monitorCount = 0;
  TMonitorMapping monitors[kMaxHookMonitors];
};

// The state's monitor part from the monitor table.
void SetHookMonitors(THookState& state, const TMonitorList& list);

// One pointer event as the drawing thread takes it, in event order.
struct THookEvent {
  std::uint32_t message = 0;  // WM_MOUSEMOVE, WM_LBUTTONDOWN, ...
  gui::Point point;           // mapped, screen coordinates
  bool shift = false;         // modifiers as they were at the event, for a shape's drag
  bool ctrl = false;
  std::int32_t wheelDelta = 0;  // a Ctrl+wheel that sizes the spotlight: 120 a notch, up > 0
};

struct THookVerdict {
  gui::Point point;      // the event's point, mapped: later hooks and the window below see it
  bool queued = false;   // the drawing thread takes the event
  bool swallow = false;  // withheld from later hooks and the window below
};

// A left press or release is withheld only inside the paint area and away from the toolbar;
// while paused, every event passes untouched and nothing is drawn. With painting off only
// moves are taken (for the spotlight and the zoom). A wheel turned with Ctrl held (`ctrl`, read
// by the caller for wheel events only) sizes the spotlight while it is on and is withheld; any
// other wheel and the right button on the zoom, away from the toolbar, are the zoom's and are
// withheld.
THookVerdict JudgeHookEvent(const THookState& state, std::uint32_t message, gui::Point raw,
                            bool ctrl = false);
