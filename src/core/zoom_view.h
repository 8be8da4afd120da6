// The zoom's view of a still picture of one monitor: the level, its steps and bounds, the eased
// change from one level to another, and which part of the picture shows.
//
// The pointer's place on the monitor picks the place in the picture, and the picture's point
// under the pointer is the monitor's own point there (to within half a pixel of the picture), at
// every level: the view zooms around the pointer, and the pointer in a corner of the monitor
// shows that corner of the picture, up to its edges.
// Times in milliseconds, sizes in the monitor's pixels, so the rules are tested without windows.
#pragma once

#include <cstdint>

#include "core/monitor_table.h"
#include "gui/types.h"

inline constexpr double kZoomMinLevel = 1.0;
inline constexpr double kZoomMaxLevel = 16.0;
// A wheel notch, or Up and Down.
inline constexpr double kZoomStep = 1.25;
inline constexpr double kZoomDefaultStartLevel = 2.0;
// How long a change of level takes.
inline constexpr std::int32_t kZoomAnimationMs = 300;

// The monitor (1-based) the zoom magnifies: the one a picture of the paint area is taken of, and
// for the whole desktop the one under the pointer.
int ZoomMonitorFor(std::int32_t cpMonitor, const TMonitorList& monitors, gui::Point overlayTopLeft,
                   gui::Point pointer);

// A level made usable: within [kZoomMinLevel, kZoomMaxLevel]; anything not a number is 1x.
double ClampZoomLevel(double level);
// The level after `notches` steps of kZoomStep up (positive) or down, each clamped, so that from
// a bound the first step back is a whole one.
double StepZoomLevel(double level, std::int32_t notches);
// A stored start level made usable: below 1.25x or not a number gives the default.
double ValidZoomStartLevel(double stored);

// The part of the picture that shows, in the picture's pixels (fractions kept).
struct TZoomSource {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const TZoomSource&, const TZoomSource&) = default;
};

// The view of a picture of `size` at `level` with the pointer at `pointer` (the monitor's
// pixels, from its top-left; a pointer outside counts as at the nearest edge). The view never
// leaves the picture.
TZoomSource ZoomSourceFor(gui::Point size, double level, gui::Point pointer);

// Where a point of the screen (the monitor's pixels) lies in the picture, for that view.
struct TZoomPoint {
  double x = 0;
  double y = 0;
};
TZoomPoint PictureAt(const TZoomSource& view, gui::Point size, gui::Point onScreen);

// Ease in and out over [0, 1]: 0 at 0, 1 at 1, never falling between, slow at both ends.
double ZoomEase(double t);

// A change of level over kZoomAnimationMs, eased, the level moving evenly in its logarithm so
// that every step of 1.25x takes as long to the eye.
class TZoomAnimation {
 public:
  // Starts from the level shown at `now` (the running change's, if any) towards `to`.
  void Start(double to, std::int64_t now);
  // Sets the level at once, with no change running.
  void Jump(double level);
  double LevelAt(std::int64_t now) const;
  // The level the running change ends on (the level shown when none runs).
  double Target() const { return to_; }
  bool Running(std::int64_t now) const;

 private:
  double from_ = kZoomMinLevel;
  double to_ = kZoomMinLevel;
  std::int64_t start_ = 0;
  bool running_ = false;
};

// What the zoom shows: the level as it changes and the view it gives at the pointer. While the
// zoom holds ink the view stays where it is: no pan, no change of level, so that ink never
// slides off what it marks.
class TZoomView {
 public:
  explicit TZoomView(gui::Point size) : size_(size) {}

  gui::Point Size() const { return size_; }
  // From 1x to `level`, animated, around the pointer.
  void Open(double level, gui::Point pointer, std::int64_t now);
  // `notches` steps of kZoomStep from the level the running change ends on; returns whether
  // anything changed (nothing at a bound or while held).
  bool Step(std::int32_t notches, std::int64_t now);
  // Back to 1x, animated; false while held.
  bool Close(std::int64_t now);
  // The pointer moved; false while held or where it already was.
  bool PointerAt(gui::Point pointer);
  // Ink came (the view stops where it shows at `now`, a running change with it) or went.
  void Hold(bool held, std::int64_t now);
  bool Held() const { return held_; }

  double LevelAt(std::int64_t now) const { return animation_.LevelAt(now); }
  double TargetLevel() const { return animation_.Target(); }
  bool Animating(std::int64_t now) const { return animation_.Running(now); }
  TZoomSource SourceAt(std::int64_t now) const;
  gui::Point Pointer() const { return pointer_; }

 private:
  gui::Point size_;
  gui::Point pointer_;
  TZoomAnimation animation_;
  bool held_ = false;
};
