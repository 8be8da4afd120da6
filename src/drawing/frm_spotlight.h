// The spotlight for presenters: while on, the paint area's monitor is dimmed to half black but
// for a soft-edged circle round the pointer, which follows the pointer and never takes a click or
// the focus.
//
// Two windows. Below, a black window of constant half opacity over the monitor with the circle
// cut out of its window region; above it, a small per-pixel-alpha window of the circle's box that
// holds the soft rim (clear inside, ramping up to the dim at the radius, clear outside the
// circle, where the window below dims). Handing pixels to a layered window costs as much as the
// whole window on some systems, whatever the box, far too much to follow the pointer over a
// monitor-sized layer; a new region and a moved small window do not (bench/bench_spotlight.cpp).
// So a pointer move cuts a new hole and moves the rim; the rim's pixels are made anew only when
// the radius changes, and handed over again only when the monitor's edge clips the rim.
//
// A move only notes the place and posts one message: the windows follow once per turn of the
// message loop, however many moves came meanwhile.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gui/bitmap.h"
#include "gui/own_window.h"
#include "gui/types.h"

class TSpotlight_Form {
 public:
  TSpotlight_Form();
  TSpotlight_Form(const TSpotlight_Form&) = delete;
  TSpotlight_Form& operator=(const TSpotlight_Form&) = delete;

  // The dimmed monitor's screen bounds; the radius is clamped to it (its default until one is
  // set).
  void Place(gui::Rect monitorScreenBounds);
  gui::Rect Bounds() const { return bounds_; }
  // Clamped to the monitor once there is one; 0 or less asks for the default.
  void SetRadius(int r);
  int Radius() const { return radius_; }
  // The circle follows at the next turn of the message loop. A point outside the monitor leaves
  // the whole monitor dimmed.
  void PointerAt(gui::Point screenPoint);
  // Shows or hides both windows; showing brings the windows to the pointer at once.
  void Show(bool on);
  bool Shown() const { return shown_; }
  // Runs when the windows show, on top of the top-most windows: the owner puts the order back.
  std::function<void()> onShown;
  // Bottom to top: the dim, then the rim.
  std::vector<HWND> Windows() const;

 private:
  std::optional<LRESULT> OnMessage(const gui::OwnWindow& window, UINT msg);
  void PostUpdate();
  // Brings the hole and the rim to the pointer and the radius.
  void Apply();
  void PaintDim(const RECT& box);
  void CutHole(gui::Point local);
  void MoveRim();
  void HideRim();

  gui::Rect bounds_;
  int radius_ = 0;
  gui::Point pointer_;
  bool hasPointer_ = false;
  bool shown_ = false;
  // The rim's pixels, made for this radius.
  std::unique_ptr<gui::Bitmap> rimImage_;
  int rimImageRadius_ = 0;
  bool rimImageShown_ = false;  // handed to the rim window since it was made
  gui::Rect rimBox_;            // the rim window's screen box as last applied
  POINT rimFrom_{};             // and the image's point shown at its top-left
  bool rimVisible_ = false;
  // The hole as last applied: radius 0 for none, -1 when the region must be made anew.
  gui::Point holeCentre_;
  int holeRadius_ = -1;
  gui::Point dimSize_;  // the size the dim was painted black for
  // Last: made once the state their messages use exists, and gone before that state.
  gui::OwnWindow dim_, rim_;
};
