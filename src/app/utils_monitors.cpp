#include "app/utils_monitors.h"

#include <vector>

#include "core/drawing_state.h"
#include "gui/bitmap.h"
#include "gui/clipboard.h"
#include "gui/gdi.h"
#include "gui/screen.h"

// Every query reads the monitors through the seam, so tests can lay out several of them.

int GetMonitorCount() {
  return static_cast<int>(gui::ReadScreen().monitors.size());
}

MONITORINFO GetMonitorInfoByIndex(int n) {
  MONITORINFO info{};
  info.cbSize = sizeof(MONITORINFO);
  const gui::ScreenDesc screen = gui::ReadScreen();
  if (n < 1 || n > static_cast<int>(screen.monitors.size())) return info;
  // Numbers start at 1 and the vector at 0, so n = 2 reads monitors[1].
  const gui::MonitorDesc& m = screen.monitors[static_cast<size_t>(n - 1)];
  info.rcMonitor = {m.bounds.Left, m.bounds.Top, m.bounds.Right, m.bounds.Bottom};
  info.rcWork = {m.workArea.Left, m.workArea.Top, m.workArea.Right, m.workArea.Bottom};
  info.dwFlags = m.primary ? MONITORINFOF_PRIMARY : 0;
  return info;
}

TDesktopBounds GetDesktopBounds() {
  return DesktopBounds(gui::ReadScreen());
}

int GetDesktopWidth() {
  return GetDesktopBounds().width;
}

int GetDesktopHeight() {
  return GetDesktopBounds().height;
}

void CaptureMonitor(int n, gui::Bitmap& b) {
  if (n < 1 || n > GetMonitorCount()) throw EMonitorCaptureException(n);
  const RECT r = GetMonitorInfoByIndex(n).rcMonitor;
  // Desktop coordinates: a monitor from 1920 to 3840 gives a bitmap 1920 wide, and its left and
  // top become the source origin of the copy.
  b.SetSize(r.right - r.left, r.bottom - r.top);
  gui::WindowDC screen(nullptr);
  // CAPTUREBLT: layered windows (the marker ink) are in the image on every Windows version.
  BitBlt(b.DC(), 0, 0, b.Width(), b.Height(), screen.get(), r.left, r.top, SRCCOPY | CAPTUREBLT);
}

void CaptureSelectionToClipboard(int cpMonitor, const TMonitorList& monitors,
                                 gui::Point overlayTopLeft, HWND clipboardOwner) {
  // The whole desktop is no one monitor: nothing is taken.
  if (cpMonitor >= msAllMonitors && cpMonitor != msArea) return;
  gui::Bitmap b;
  CaptureMonitor(PictureMonitorFor(cpMonitor, monitors, overlayTopLeft), b);
  gui::CopyBitmapToClipboard(b, clipboardOwner);
}
