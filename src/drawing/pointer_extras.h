// What points without drawing: the laser pointer and the spotlight. Both follow the pointer
// events the hook takes and never touch the drawing, its history or its files. The overlay owns
// them, so they follow the paint area.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/hook_rules.h"
#include "drawing/frm_laser.h"
#include "drawing/frm_spotlight.h"
#include "gui/types.h"

class TPointerExtras {
 public:
  TPointerExtras() = default;
  TPointerExtras(const TPointerExtras&) = delete;
  TPointerExtras& operator=(const TPointerExtras&) = delete;

  bool Laser() const { return laserOn_; }
  // The laser takes the pointer: it is on and painting is on.
  bool LaserActive() const { return laserOn_ && painting_; }
  void SetLaser(bool on);
  // Shows the dot where the pointer is now, in the given pen, while the laser takes the pointer.
  void LaserToPointer(std::uint32_t penColor, std::int32_t penWidth);
  bool Spotlight() const { return spotOn_; }
  void SetSpotlight(bool on);
  // Puts the circle where the pointer is now (a move the hook did not see yet).
  void SpotlightToPointer();
  // The radius as stored: 0 until the wheel sets one, which stands for the default share of the
  // monitor's width. The radius in use is clamped to the monitor.
  std::int32_t StoredSpotlightRadius() const { return storedRadius_; }
  void SetStoredSpotlightRadius(std::int32_t radius);
  std::int32_t SpotlightRadius() const;

  // The paint area's screen bounds: the laser's surface, and the monitor the spotlight dims.
  void Place(gui::Rect area);
  // Painting went on or off: the laser's dot shows only while it is on; a trail fades on.
  void SetPainting(bool on);
  // Every event the hook took: the spotlight follows the pointer, Ctrl+wheel sizes it.
  void FollowPointer(const THookEvent& event);
  // An event while the laser takes the pointer, with the pen it shows in; a press counts only
  // in the paint area, away from the toolbar.
  void LaserEvent(const THookEvent& event, bool inPaintArea, std::uint32_t penColor,
                  std::int32_t penWidth);

  // The layer windows bottom to top, kept above the marker layer and below the toolbar; `shown`
  // runs when one of them showed on top of everything, so the order can be put back.
  std::vector<HWND> Layers() const;
  void OnLayerShown(const std::function<void()>& shown) { laser_.onShown = spot_.onShown = shown; }
  TLaser_Form& LaserLayer() { return laser_; }
  TSpotlight_Form& SpotlightLayer() { return spot_; }

 private:
  void ApplyRadius();

  TLaser_Form laser_;
  TSpotlight_Form spot_;
  bool laserOn_ = false;
  bool spotOn_ = false;
  bool painting_ = false;
  bool pressed_ = false;
  std::int32_t storedRadius_ = 0;
  std::int32_t wheelRest_ = 0;  // a fine wheel's part of a notch, kept for the next turn
  gui::Rect area_;
  gui::Rect spotBounds_;
  gui::Point monitorSize_;  // width and height of the monitor that sets the radius
};
