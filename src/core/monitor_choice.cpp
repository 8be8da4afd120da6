/*
 * Turns a monitor choice number into a menu entry, an overlay rectangle and a caption. Numbers
 * below msAllMonitors are one-based positions in the screen's monitor list, msAllMonitors takes
 * its rectangle from DesktopBounds, and msArea sets only the kind. The kind found by ChooseMonitor
 * is what ChoiceCaption switches on; no state is kept between calls.
 */
#include "core/monitor_choice.h"

#include <algorithm>
#include <limits>

#include "core/drawing_state.h"
#include "core/monitor_bounds.h"

namespace {

// Left and top as given, the size from 64-bit differences so that no extent wraps.
gui::Rect Extent(std::int32_t left, std::int32_t top, std::int64_t width, std::int64_t height) {
  return {left, top, gui::ClampTo32(left + width), gui::ClampTo32(top + height)};
}

std::string SizeInBrackets(std::int32_t width, std::int32_t height) {
  std::string text = "[";
  text += std::to_string(width);
  text += 'x';
  text += std::to_string(height);
  text += ']';
  return text;
}

}  // namespace

std::vector<MonitorMenuEntry> MonitorMenuEntries(int monitorCount) {
  std::vector<MonitorMenuEntry> entries;
  // Tags start at 1 to match ChooseMonitor. With a count of 0 the loop adds nothing and only
  // "Area" remains.
  for (int i = 1; i <= monitorCount; ++i) entries.push_back({"Monitor " + std::to_string(i), i});
  if (monitorCount > 1) entries.push_back({"all Monitors", msAllMonitors});
  entries.push_back({"Area", msArea});
  return entries;
}

std::int32_t LimitMonitorChoice(std::int32_t stored, int monitorCount) {
  // With two monitors a stored 3 becomes 2. With none, a stored 1 becomes 0, which ChooseMonitor
  // reports as Missing.
  return stored > monitorCount ? monitorCount : stored;
}

MonitorChoice ChooseMonitor(const gui::ScreenDesc& screen, std::int32_t choice) {
  MonitorChoice c;
  if (choice < msAllMonitors) {
    const auto count = static_cast<std::int64_t>(screen.monitors.size());
    // This test must come before the lookup, which subtracts 1 to get the zero-based index.
    if (choice < 1 || choice > count) {
      c.kind = MonitorChoiceKind::Missing;
      return c;
    }
    const gui::Rect& m = screen.monitors[static_cast<std::size_t>(choice - 1)].bounds;
    c.kind = MonitorChoiceKind::Monitor;
    c.monitorRect = m;
    c.overlay =
        Extent(m.Left, m.Top, std::int64_t{m.Right} - m.Left, std::int64_t{m.Bottom} - m.Top);
    return c;
  }
  if (choice == msAllMonitors) {
    // Edges start from 0, so width |left| + |right| is the distance between them.
    const TDesktopBounds d = DesktopBounds(screen);
    c.kind = MonitorChoiceKind::AllMonitors;
    // Without monitors the bounds stay at 0, so the overlay is an empty rectangle at the origin.
    c.overlay = Extent(d.rect.Left, d.rect.Top, d.width, d.height);
    return c;
  }
  c.kind = choice == msArea ? MonitorChoiceKind::Area : MonitorChoiceKind::Ignored;
  return c;
}

std::string ChoiceCaption(MonitorChoiceKind kind, std::int32_t choice, std::int32_t width,
                          std::int32_t height) {
  switch (kind) {
    case MonitorChoiceKind::Monitor:
      return "Mon-" + std::to_string(choice) + " " + SizeInBrackets(width, height);
    case MonitorChoiceKind::AllMonitors:
      return "All " + SizeInBrackets(width, height);
    case MonitorChoiceKind::Area:
      return "Area " + SizeInBrackets(width, height);
    default:
      return {};
  }
}

std::string MissingMonitorText(std::int32_t choice) {
  return "monitor IDX:" + std::to_string(choice) + " could not be found";
}
