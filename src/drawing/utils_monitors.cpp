/*
 * Counts monitors, looks one up by number, measures the desktop and copies a monitor's picture to
 * the clipboard. Each query runs EnumDisplayMonitors afresh, with a callback that fills a local
 * variable through its LPARAM, so nothing is cached. Monitor numbers start at 1 and follow the
 * enumeration order. For the clipboard, a number is chosen first; CaptureMonitor then checks it,
 * sizes the bitmap and copies the screen pixels.
 */
#include "drawing/utils_monitors.h"

#include <vector>

#include "drawing/drawing_state.h"
#include "gui/bitmap.h"
#include "gui/clipboard.h"
#include "gui/gdi.h"

namespace {

struct MonitorLookup {
  int wanted = 0;
  int counter = 0;
  MONITORINFO info{};
};

BOOL CALLBACK CountMonitor(HMONITOR, HDC, LPRECT, LPARAM lp) {
  ++*reinterpret_cast<int*>(lp);
  return TRUE;
}

BOOL CALLBACK FindMonitor(HMONITOR mon, HDC, LPRECT, LPARAM lp) {
  auto* look = reinterpret_cast<MonitorLookup*>(lp);
  // Counting before comparing makes the first monitor number 1: with wanted at 2, the second
  // callback fills info.
  if (++look->counter == look->wanted) GetMonitorInfoW(mon, &look->info);
  return TRUE;
}

BOOL CALLBACK CollectRect(HMONITOR mon, HDC, LPRECT, LPARAM lp) {
  MONITORINFO info{};
  info.cbSize = sizeof(MONITORINFO);
  GetMonitorInfoW(mon, &info);
  reinterpret_cast<std::vector<gui::Rect>*>(lp)->push_back(
      {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom});
  return TRUE;
}

}  // namespace

int GetMonitorCount() {
  int count = 0;
  EnumDisplayMonitors(nullptr, nullptr, CountMonitor, reinterpret_cast<LPARAM>(&count));
  return count;
}

MONITORINFO GetMonitorInfoByIndex(int n) {
  MonitorLookup look;
  look.wanted = n;
  // GetMonitorInfoW fails unless cbSize is set beforehand. If n matches no monitor, the rectangles
  // stay all zero.
  look.info.cbSize = sizeof(MONITORINFO);
  if (n >= 1) EnumDisplayMonitors(nullptr, nullptr, FindMonitor, reinterpret_cast<LPARAM>(&look));
  return look.info;
}

TDesktopBounds GetDesktopBounds() {
  std::vector<gui::Rect> rects;
  EnumDisplayMonitors(nullptr, nullptr, CollectRect, reinterpret_cast<LPARAM>(&rects));
  return DesktopBounds(rects);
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
  b.SetSize(r.right - r.left, r.bottom - r.top);
  gui::WindowDC screen(nullptr);
  // Screen coordinates can be negative: a monitor spanning -1920 to 0 gives a width of 1920 and is
  // read from x = -1920.
  BitBlt(b.DC(), 0, 0, b.Width(), b.Height(), screen.get(), r.left, r.top, SRCCOPY);
}

void CaptureSelectionToClipboard(int cpMonitor, const TMonitorList& monitors,
                                 gui::Point overlayTopLeft, HWND clipboardOwner) {
  int monitor = 0;
  if (cpMonitor < msAllMonitors) {
    monitor = cpMonitor;
  } else if (cpMonitor == msArea) {
    // Adding 1 turns the list index into the 1-based number that CaptureMonitor takes.
    monitor = MonitorIndexAt(monitors, overlayTopLeft) + 1;
  } else {
    return;
  }
  gui::Bitmap b;
  CaptureMonitor(monitor, b);
  gui::CopyBitmapToClipboard(b, clipboardOwner);
}
