/*
 * Copies the monitor table into the hook's state, then judges each pointer event from that state
 * alone: the point is mapped first, and the zoom, spotlight and paint-area tests all use the
 * mapped point.
 */
#include "core/hook_rules.h"

#include <algorithm>

#include "core/stroke_logic.h"

namespace {

// The platform's numbers for the two button events that can be withheld.
constexpr std::uint32_t kLeftDown = 0x0201;
constexpr std::uint32_t kLeftUp = 0x0202;
constexpr std::uint32_t kMouseMove = 0x0200;
constexpr std::uint32_t kMouseWheel = 0x020A;
constexpr std::uint32_t kRightDown = 0x0204;
constexpr std::uint32_t kRightUp = 0x0205;

// On the zoom and not on the toolbar, whose buttons keep their own clicks above it.
bool OnZoom(const THookState& state, gui::Point p) {
  return state.zoom && state.zoomArea.Contains(p) && !state.toolbar.Contains(p);
}

}  // namespace

void SetHookMonitors(THookState& state, const TMonitorList& list) {
  // Capped before the loop so that a longer list can't write past the fixed array; slots beyond
  // the count may hold old mappings, which JudgeHookEvent never reads.
  state.monitorCount = static_cast<std::int32_t>(
      std::min<std::size_t>(list.size(), static_cast<std::size_t>(kMaxHookMonitors)));
  for (std::int32_t i = 0; i < state.monitorCount; ++i)
    state.monitors[i] = MappingOf(list[static_cast<std::size_t>(i)]);
}

THookVerdict JudgeHookEvent(const THookState& state, std::uint32_t message, gui::Point raw,
                            bool ctrl) {
  THookVerdict v;
  v.point = raw;
  if (state.paused) return v;
  for (std::int32_t i = 0; i < state.monitorCount; ++i)
    if (MapOnMonitor(state.monitors[i], raw, v.point)) break;
  // Judged before the painting test, since spotlight and zoom take the wheel with painting off
  // too.
  if (message == kMouseWheel) {
    v.queued = v.swallow = (state.spotlight && ctrl) || OnZoom(state, v.point);
    return v;
  }
  if ((message == kRightDown || message == kRightUp) && OnZoom(state, v.point)) {
    v.queued = v.swallow = true;
    return v;
  }
  if (!state.painting) {
    v.queued = (state.spotlight || state.zoom) && message == kMouseMove;
    return v;
  }
  // From here every event is queued, even over the toolbar; only a left press or release can also
  // be withheld, and never with the text tool.
  v.queued = true;
  if (state.textTool || (message != kLeftDown && message != kLeftUp)) return v;
  const bool overToolbar = state.toolbar.Contains(v.point);
  const bool inPaintArea = state.hasOverlay && state.overlay.Contains(v.point) && !overToolbar;
  v.swallow = SwallowsButton(overToolbar, inPaintArea);
  return v;
}
