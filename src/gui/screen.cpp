/*
 * Turns the platform's monitor list into a ScreenDesc and lets another source answer instead.
 * ReadScreen asks whatever g_source points to, by default PlatformMonitors, which enumerates
 * through CollectMonitor and then adds the screen's resolution. Nothing is cached here, so a
 * changed desktop shows at the next read.
 */
#include "gui/screen.h"

#include <windows.h>

#include "gui/gdi.h"

namespace gui {
namespace {

BOOL CALLBACK CollectMonitor(HMONITOR mon, HDC, LPRECT, LPARAM lp) {
  auto* desc = reinterpret_cast<ScreenDesc*>(lp);
  MonitorDesc m;
  m.handle = reinterpret_cast<std::intptr_t>(mon);
  // The count before the append, so number equals the record's index in the list.
  m.number = static_cast<int>(desc->monitors.size());
  MONITORINFOEXA info{};
  info.cbSize = sizeof(MONITORINFOEXA);  // 72: the extended record with the device name
  if (GetMonitorInfoA(mon, &info)) {
    m.bounds = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
                info.rcMonitor.bottom};
    m.workArea = {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    m.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    m.deviceName = info.szDevice;
  }
  DEVMODEA mode{};
  mode.dmSize = 148;  // the older record layout, which every version takes
  // Without a device name the mode stays unknown and its sizes stay 0.
  if (!m.deviceName.empty() &&
      EnumDisplaySettingsA(m.deviceName.c_str(), ENUM_CURRENT_SETTINGS, &mode)) {
    m.modeKnown = true;
    m.pelsWidth = static_cast<int>(mode.dmPelsWidth);
    m.pelsHeight = static_cast<int>(mode.dmPelsHeight);
  }
  desc->monitors.push_back(std::move(m));
  // TRUE continues the enumeration, even after a monitor whose details could not be read.
  return TRUE;
}

class PlatformMonitors : public MonitorSource {
 public:
  ScreenDesc Read() override {
    ScreenDesc desc;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&desc));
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
