/*
 * Routes pointer events and settings to two layer windows, the laser's dot and the spotlight's
 * circle. Both depend on Place: it records the area's origin, which turns screen points into the
 * laser's own coordinates, and the monitor size, without which no radius is set. The spotlight
 * takes screen points as they are and needs only its own switch, while the laser also needs
 * painting to be on.
 */
#include "drawing/pointer_extras.h"

#include "core/spotlight_rules.h"

namespace {

// The monitor the paint area lies on, or the whole area when it spans several (all monitors);
// the radius follows the monitor that holds the area's centre.
void SpotlightPlace(gui::Rect area, gui::Rect& dimmed, gui::Point& monitorSize) {
  dimmed = area;
  monitorSize = {area.Width(), area.Height()};
  const RECT r{area.Left, area.Top, area.Right, area.Bottom};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) return;
  const RECT& m = info.rcMonitor;
  monitorSize = {m.right - m.left, m.bottom - m.top};
  // An 800x600 area on a 1920x1080 monitor dims the whole monitor; a 3840x1080 area over two of
  // them is wider than either and stays as it is.
  if (area.Width() <= monitorSize.x && area.Height() <= monitorSize.y)
    dimmed = {m.left, m.top, m.right, m.bottom};
}

}  // namespace

void TPointerExtras::SetLaser(bool on) {
  laserOn_ = on;
  pressed_ = false;
  if (!LaserActive()) laser_.HideDot();
}

void TPointerExtras::LaserToPointer(std::uint32_t penColor, std::int32_t penWidth) {
  POINT at{};
  if (!LaserActive() || !GetCursorPos(&at)) return;
  laser_.SetPen(penColor, penWidth);
  laser_.PointerAt({at.x - area_.Left, at.y - area_.Top}, false);
}

void TPointerExtras::SetSpotlight(bool on) {
  spotOn_ = on;
  if (on) {
    ApplyRadius();
    SpotlightToPointer();
  }
  spot_.Show(on);
}

void TPointerExtras::SpotlightToPointer() {
  POINT at{};
  if (spotOn_ && GetCursorPos(&at)) spot_.PointerAt({at.x, at.y});
}

void TPointerExtras::SetStoredSpotlightRadius(std::int32_t radius) {
  storedRadius_ = radius;
  ApplyRadius();
}

std::int32_t TPointerExtras::SpotlightRadius() const {
  if (monitorSize_.x <= 0 || monitorSize_.y <= 0) return 0;
  return storedRadius_ > 0 ? ClampSpotlightRadius(storedRadius_, monitorSize_.x, monitorSize_.y)
                           : DefaultSpotlightRadius(monitorSize_.x);
}

void TPointerExtras::ApplyRadius() {
  if (const std::int32_t r = SpotlightRadius(); r > 0) spot_.SetRadius(r);
}

void TPointerExtras::Place(gui::Rect area) {
  if (area == area_) return;
  area_ = area;
  laser_.Place(area);
  SpotlightPlace(area, spotBounds_, monitorSize_);
  spot_.Place(spotBounds_);
  ApplyRadius();
}

void TPointerExtras::SetPainting(bool on) {
  painting_ = on;
  pressed_ = false;
  if (!on) laser_.HideDot();
}

void TPointerExtras::FollowPointer(const THookEvent& event) {
  if (!spotOn_) return;
  if (event.message != WM_MOUSEWHEEL) {
    spot_.PointerAt(event.point);
    return;
  }
  if (monitorSize_.y <= 0) return;
  wheelRest_ += event.wheelDelta;
  // Division drops toward zero, so the rest keeps its sign: with a notch of 120, three turns of 50
  // give 0, 0 and 1 notch and leave 30.
  const std::int32_t notches = wheelRest_ / WHEEL_DELTA;
  wheelRest_ -= notches * WHEEL_DELTA;
  if (notches == 0) return;
  // Steps from the radius in use, so the first turn starts at the default and not at the stored 0.
  storedRadius_ = StepSpotlightRadius(SpotlightRadius(), notches, monitorSize_.y);
  ApplyRadius();
}

void TPointerExtras::LaserEvent(const THookEvent& event, bool inPaintArea, std::uint32_t penColor,
                                std::int32_t penWidth) {
  if (event.message == WM_LBUTTONDOWN) pressed_ = inPaintArea;
  laser_.SetPen(penColor, penWidth);
  laser_.PointerAt({event.point.x - area_.Left, event.point.y - area_.Top}, pressed_);
  // Cleared only after the dot has moved, so the release point still counts as pressed.
  if (event.message == WM_LBUTTONUP) pressed_ = false;
}

std::vector<HWND> TPointerExtras::Layers() const {
  std::vector<HWND> layers = spot_.Windows();
  layers.push_back(laser_.Handle());
  return layers;
}
