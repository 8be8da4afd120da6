// Monitor queries in the platform's enumeration order (1-based) and the capture of one
// monitor's screen content.
#pragma once

#include <windows.h>

#include "core/monitor_bounds.h"
#include "core/monitor_table.h"

namespace gui {
class Bitmap;
}

int GetMonitorCount();
// The platform's record for monitor n; all zero but the size field when there is no monitor n.
MONITORINFO GetMonitorInfoByIndex(int n);
// Smallest left and top, largest right and bottom over all monitors, each starting from 0.
TDesktopBounds GetDesktopBounds();
int GetDesktopWidth();
int GetDesktopHeight();

// Sizes b to monitor n and copies what the screen shows there. Throws
// EMonitorCaptureException for a monitor number that names no monitor.
void CaptureMonitor(int n, gui::Bitmap& b);

// The toolbar's screenshot: a single monitor by number, for the paint area the whole monitor
// holding the overlay's top-left corner, nothing for the whole desktop. Leaves the
// clipboard alone when nothing was captured or the capture failed.
void CaptureSelectionToClipboard(int cpMonitor, const TMonitorList& monitors,
                                 gui::Point overlayTopLeft, HWND clipboardOwner);
