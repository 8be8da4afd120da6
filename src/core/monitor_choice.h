// The monitor menu's items and the paint area of each choice: one monitor, the whole desktop
// or the user's frame. Pure: the monitors arrive as a gui::ScreenDesc.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/monitors.h"
#include "gui/types.h"

struct MonitorMenuEntry {
  std::string caption;
  std::int32_t tag = 0;  // the choice the item stands for
  friend bool operator==(const MonitorMenuEntry&, const MonitorMenuEntry&) = default;
};

// "Monitor 1" to "Monitor n", then "all Monitors" when there is more than one, then "Area".
std::vector<MonitorMenuEntry> MonitorMenuEntries(int monitorCount);

// A stored choice above the monitor count becomes the last monitor, so a stored whole desktop
// or area is never applied at start-up. Lower values stay, even those naming no monitor.
std::int32_t LimitMonitorChoice(std::int32_t stored, int monitorCount);

enum class MonitorChoiceKind {
  Monitor,      // 1 to 99 naming a monitor
  AllMonitors,  // msAllMonitors
  Area,         // msArea: the bounds come from the frame
  Missing,      // below 100 and naming no monitor
  Ignored,      // any other value of 100 or more
};

struct MonitorChoice {
  MonitorChoiceKind kind = MonitorChoiceKind::Ignored;
  gui::Rect monitorRect;  // the chosen monitor's bounds; empty for every other kind
  gui::Rect overlay;      // where the overlay goes, for a monitor and the whole desktop
};

MonitorChoice ChooseMonitor(const gui::ScreenDesc& screen, std::int32_t choice);

// "Mon-1 [1920x1080]", "All [3200x1080]", "Area [300x300]"; empty for the other kinds.
std::string ChoiceCaption(MonitorChoiceKind kind, std::int32_t choice, std::int32_t width,
                          std::int32_t height);

// The error box's text for a monitor number that names no monitor.
std::string MissingMonitorText(std::int32_t choice);
