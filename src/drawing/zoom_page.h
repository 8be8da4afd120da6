// The zoom's page: an opaque window on the zoom's monitor that shows the magnified still picture.
// Like a board's page it stands at the top of the ordinary windows and below every top-most one
// (the overlay, its layers, the toolbar), so the drawing shows over it and the toolbar stays
// above; it is never activated, and with painting off a click on it does nothing (what lies
// below is covered by the picture). It owns the picture, the frame and the scaler: each frame
// scales the part of the picture that shows into the frame and puts it on the window, with
// nothing allocated.
#pragma once

#include <windows.h>

#include <optional>

#include "core/zoom_scaler.h"
#include "core/zoom_view.h"
#include "gui/bitmap.h"
#include "gui/own_window.h"
#include "gui/types.h"

class TZoomPage {
 public:
  TZoomPage();
  TZoomPage(const TZoomPage&) = delete;
  TZoomPage& operator=(const TZoomPage&) = delete;

  HWND Handle() const { return window_.Handle(); }

  // The picture to magnify: the monitor's pixels at `bounds` on the screen, as they show now.
  // The page's frame takes the monitor's size.
  gui::Bitmap& Picture() { return picture_; }
  void Place(gui::Rect bounds);
  // Scales the part of the picture that shows into the frame and shows it, the page shown first
  // when it is not.
  void ShowFrame(const TZoomSource& view);
  void Hide();
  bool Shown() const { return shown_; }
  gui::Rect Bounds() const { return bounds_; }
  // What shows, the monitor's size: what a save or a screenshot of the zoom takes.
  const gui::Bitmap& Frame() const { return frame_; }

 private:
  std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp) const;
  void Put(HDC dc) const;

  gui::Rect bounds_;
  gui::Bitmap picture_;
  gui::Bitmap frame_;
  TZoomScaler scaler_{{0, 0}};
  bool shown_ = false;
  // Last: made once what it paints exists, and gone before it.
  gui::OwnWindow window_;
};
