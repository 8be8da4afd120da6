// The spotlight as its dim window shows it: the window's region is the dimmed part of the
// monitor, the hole cut out of it.
#pragma once

#include <windows.h>

#include "drawing/frm_spotlight.h"
#include "gui/gdi.h"
#include "gui/types.h"

// Whether the dim dims this screen point; a dim without a region dims its whole monitor.
inline bool SpotlightDims(const TSpotlight_Form& spot, gui::Point screen) {
  const gui::Rect monitor = spot.Bounds();
  gui::Region rgn = gui::MakeRectRegion(0, 0, 0, 0);
  if (GetWindowRgn(spot.Windows().front(), rgn.get()) == ERROR) return monitor.Contains(screen);
  return PtInRegion(rgn.get(), screen.x - monitor.Left, screen.y - monitor.Top) != FALSE;
}

// Whether the hole round `c` (screen) has radius `r` as far as the dim shows, along the axes:
// undimmed up to r - 1 pixels away, dimmed at r (points off the monitor are not looked at).
inline bool SpotlightHoleIs(const TSpotlight_Form& spot, gui::Point c, int r) {
  const struct {
    gui::Point at;
    bool dimmed;
  } cases[] = {
      {c, false},
      {{c.x + r - 1, c.y}, false},
      {{c.x + r, c.y}, true},
      {{c.x, c.y - r + 1}, false},
      {{c.x, c.y - r}, true},
  };
  for (const auto& p : cases)
    if (spot.Bounds().Contains(p.at) && SpotlightDims(spot, p.at) != p.dimmed) return false;
  return true;
}
