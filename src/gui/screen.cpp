#include "gui/screen.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "gui/gdi.h"

namespace gui {
namespace {

// The monitors' handles in the platform's order. The callback runs inside the platform's
// enumeration, where an exception must not pass: it only stores into room made before (no
// allocation) and stops the enumeration when the room is full; the caller then makes more room
// and asks again.
struct MonitorHandles {
  std::vector<HMONITOR> handles;
  bool full = false;
};

BOOL CALLBACK CollectMonitor(HMONITOR mon, HDC, LPRECT, LPARAM lp) noexcept {
  auto* found = reinterpret_cast<MonitorHandles*>(lp);
  if (found->handles.size() == found->handles.capacity()) {
    found->full = true;
    return FALSE;
  }
  found->handles.push_back(mon);  // within the capacity: never allocates
  return TRUE;
}

std::vector<HMONITOR> MonitorHandlesNow() {
  MonitorHandles found;
  // The monitors the system counts now, and room for a few plugged in meanwhile.
  std::size_t room = static_cast<std::size_t>(std::max(GetSystemMetrics(SM_CMONITORS), 1)) + 4;
  for (;;) {
    found.handles.clear();
    found.handles.reserve(room);
    found.full = false;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&found));
    if (!found.full) return std::move(found.handles);
    room = found.handles.capacity() * 2;
  }
}

MonitorDesc DescribeMonitor(HMONITOR mon, int number) {
  MonitorDesc m;
  m.handle = reinterpret_cast<std::intptr_t>(mon);
  m.number = number;
  // ANSI on purpose, as the program specifies: the extended record of 72 bytes is the ANSI
  // one, and its device name (plain ASCII, "\\.\DISPLAY1") is what EnumDisplaySettingsA takes.
  MONITORINFOEXA info{};
  info.cbSize = sizeof(MONITORINFOEXA);  // 72: the extended record with the device name
  if (GetMonitorInfoA(mon, &info)) {
    m.bounds = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
                info.rcMonitor.bottom};
    m.workArea = {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    m.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    m.deviceName = info.szDevice;
  }
  // ANSI on purpose too: EnumDisplaySettingsA with the older 148-byte DEVMODEA, which every
  // version takes (the MinGW headers' record is 156 bytes; ARCHITECTURE.md, Wine facts).
  DEVMODEA mode{};
  mode.dmSize = 148;
  if (!m.deviceName.empty() &&
      EnumDisplaySettingsA(m.deviceName.c_str(), ENUM_CURRENT_SETTINGS, &mode)) {
    m.modeKnown = true;
    m.pelsWidth = static_cast<int>(mode.dmPelsWidth);
    m.pelsHeight = static_cast<int>(mode.dmPelsHeight);
  }
  return m;
}

class PlatformMonitors : public MonitorSource {
 public:
  ScreenDesc Read() override {
    ScreenDesc desc;
    const std::vector<HMONITOR> handles = MonitorHandlesNow();
    desc.monitors.reserve(handles.size());
    for (std::size_t i = 0; i < handles.size(); ++i)
      desc.monitors.push_back(DescribeMonitor(handles[i], static_cast<int>(i)));
    WindowDC screen(nullptr);
    desc.ppiX = GetDeviceCaps(screen.get(), LOGPIXELSX);
    desc.ppiY = GetDeviceCaps(screen.get(), LOGPIXELSY);
    return desc;
  }
};

PlatformMonitors g_platform;
MonitorSource* g_source = &g_platform;

}  // namespace

ScreenDesc ReadScreen() {
  return g_source->Read();
}

void SetMonitorSource(MonitorSource* source) {
  // Only the pointer is kept: the source must outlive its use here.
  g_source = source ? source : &g_platform;
}

}  // namespace gui
