// The laser pointer's layer: a window whose pixels carry their own opacity, showing a dot at the
// pointer and the comet trail a drag leaves, above everything and never part of the drawing. It
// never takes a click or the focus.
//
// Its image has the paint area's size, but the window only ever covers what is visible: handing
// pixels to a layered window costs as much as the window's whole size on some systems, whatever
// the dirty box. So each update moves and sizes the window to the box of the dot and the trail
// and hands over just that box; nothing visible hides it. A pointer event draws at once (only
// the old and the new box) and asks for one update when the window next handles its messages,
// as the marker layer does; a timer at the screen's pace redraws the fade while a trail is left.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "core/laser_trail.h"
#include "gui/bitmap.h"
#include "gui/own_window.h"
#include "gui/types.h"

class TLaser_Form {
 public:
  TLaser_Form();
  TLaser_Form(const TLaser_Form&) = delete;
  TLaser_Form& operator=(const TLaser_Form&) = delete;

  HWND Handle() const { return window_.Handle(); }

  // The paint area's screen bounds: points given later are relative to its top-left. The image
  // takes its size at the next pointer event; the dot and the trail are dropped.
  void Place(gui::Rect areaScreenBounds);
  gui::Rect Area() const { return area_; }

  // Colour 0x00BBGGRR; the dot is half as wide again as the pen, at least 10 pixels.
  void SetPen(std::uint32_t color, int penWidth);

  // The pointer at a paint-area point; while pressed the trail grows. Nothing before Place.
  void PointerAt(gui::Point areaPoint, bool pressed);
  // The dot goes; a trail fades on.
  void HideDot();
  // The dot and the trail go at once.
  void Clear();

  // Runs when the window shows, on top of the top-most windows: its owner puts the order back.
  std::function<void()> onShown;

  // Whether the fade's timer runs: while a trail is left.
  bool Fading() const { return timerOn_; }

 private:
  // The image made to show the state at nowMs: the box drawn before and the new one, no more.
  void Redraw(std::int64_t nowMs);
  // One update is asked for; it comes when the window handles its messages.
  void Present();
  // The window moved and sized to what is drawn, and that handed over; hidden when nothing.
  void PresentDue();
  void Tick();
  void StartFading();
  void StopFading();

  gui::Rect area_;
  std::unique_ptr<gui::Bitmap> image_;
  TLaserTrail trail_;
  gui::Point dot_;
  bool dotVisible_ = false;
  bool pressed_ = false;
  gui::Color color_ = gui::clRed;
  int penWidth_ = 3;
  gui::Rect drawn_;  // image box holding every pixel drawn
  bool shown_ = false;
  bool timerOn_ = false;
  // Last: made once the state its messages use exists, and gone (its timer with it) first.
  gui::OwnWindow window_;
};
