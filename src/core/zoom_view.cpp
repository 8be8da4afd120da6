#include "core/zoom_view.h"

#include "core/drawing_state.h"

#include <algorithm>
#include <cmath>

int ZoomMonitorFor(std::int32_t cpMonitor, const TMonitorList& monitors, gui::Point overlayTopLeft,
                   gui::Point pointer) {
  if (cpMonitor == msAllMonitors) return MonitorIndexAt(monitors, pointer) + 1;
  return PictureMonitorFor(cpMonitor, monitors, overlayTopLeft);
}

double ClampZoomLevel(double level) {
  if (!(level >= kZoomMinLevel)) return kZoomMinLevel;  // NaN too
  return std::min(level, kZoomMaxLevel);
}

double StepZoomLevel(double level, std::int32_t notches) {
  double next = ClampZoomLevel(level);
  // One notch at a time, each clamped: from a bound the first notch back is a whole step.
  for (std::int32_t n = notches; n > 0 && next < kZoomMaxLevel; --n)
    next = ClampZoomLevel(next * kZoomStep);
  for (std::int32_t n = notches; n < 0 && next > kZoomMinLevel; ++n)
    next = ClampZoomLevel(next / kZoomStep);
  return next;
}

double ValidZoomStartLevel(double stored) {
  if (!(stored >= kZoomStep)) return kZoomDefaultStartLevel;
  return ClampZoomLevel(stored);
}

namespace {

// The view's start along one side: the pointer's place between the monitor's first and last
// pixel is the view's place between the picture's two edges, so the edges show exactly with the
// pointer on them, and the picture's point under the pointer is the monitor's own point there
// to within half a pixel of the picture.
double ViewStart(std::int32_t pointer, std::int32_t size, double level) {
  if (size <= 1) return 0;
  const double along = static_cast<double>(std::clamp(pointer, 0, size - 1)) / (size - 1);
  return along * (size - size / level);
}

}  // namespace

TZoomSource ZoomSourceFor(gui::Point size, double level, gui::Point pointer) {
  const double l = ClampZoomLevel(level);
  return {ViewStart(pointer.x, size.x, l), ViewStart(pointer.y, size.y, l), size.x / l, size.y / l};
}

TZoomPoint PictureAt(const TZoomSource& view, gui::Point size, gui::Point onScreen) {
  const double sx = size.x > 0 ? view.width / size.x : 1.0;
  const double sy = size.y > 0 ? view.height / size.y : 1.0;
  return {view.left + (onScreen.x + 0.5) * sx, view.top + (onScreen.y + 0.5) * sy};
}

double ZoomEase(double t) {
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  // Smootherstep: flat at both ends, rising throughout.
  return t * t * t * (t * (t * 6 - 15) + 10);
}

void TZoomAnimation::Start(double to, std::int64_t now) {
  from_ = LevelAt(now);
  to_ = ClampZoomLevel(to);
  start_ = now;
  running_ = from_ != to_;
}

void TZoomAnimation::Jump(double level) {
  from_ = to_ = ClampZoomLevel(level);
  running_ = false;
}

double TZoomAnimation::LevelAt(std::int64_t now) const {
  if (!Running(now)) return to_;
  const double t = ZoomEase(static_cast<double>(now - start_) / kZoomAnimationMs);
  return ClampZoomLevel(std::exp(std::log(from_) + (std::log(to_) - std::log(from_)) * t));
}

bool TZoomAnimation::Running(std::int64_t now) const {
  return running_ && now - start_ < kZoomAnimationMs;
}

void TZoomView::Open(double level, gui::Point pointer, std::int64_t now) {
  held_ = false;
  pointer_ = pointer;
  animation_.Jump(kZoomMinLevel);
  animation_.Start(level, now);
}

bool TZoomView::Step(std::int32_t notches, std::int64_t now) {
  if (held_) return false;
  const double to = StepZoomLevel(animation_.Target(), notches);
  if (to == animation_.Target()) return false;
  animation_.Start(to, now);
  return true;
}

bool TZoomView::Close(std::int64_t now) {
  if (held_) return false;
  animation_.Start(kZoomMinLevel, now);
  return true;
}

bool TZoomView::PointerAt(gui::Point pointer) {
  if (held_ || pointer == pointer_) return false;
  pointer_ = pointer;
  return true;
}

void TZoomView::Hold(bool held, std::int64_t now) {
  if (held && !held_) animation_.Jump(animation_.LevelAt(now));
  held_ = held;
}

TZoomSource TZoomView::SourceAt(std::int64_t now) const {
  return ZoomSourceFor(size_, animation_.LevelAt(now), pointer_);
}
