// A board's page: an opaque window of one colour on the overlay's bounds, below the overlay, so
// that every see-through pixel of the drawing (never drawn, erased, cut by a shape) shows the page
// and never a hole to the desktop. It is not top-most: it stands at the top of the ordinary
// windows, below every top-most one (the overlay, its layers, the toolbar), so the order needs no
// keeping and the page never passes over them. It is never activated; with painting off a click
// on it does nothing (what lies below is hidden).
#pragma once

#include <windows.h>

#include <optional>

#include "gui/gdi.h"
#include "gui/own_window.h"
#include "gui/types.h"

class TBoardPage {
 public:
  TBoardPage();
  TBoardPage(const TBoardPage&) = delete;
  TBoardPage& operator=(const TBoardPage&) = delete;

  HWND Handle() const { return window_.Handle(); }

  // The overlay's screen bounds.
  void Place(gui::Rect bounds);
  // Shows the page in this colour (0x00BBGGRR) above the other programs' windows.
  void Show(gui::Color color);
  void Hide();
  bool Shown() const { return shown_; }
  gui::Color PageColor() const { return color_; }

 private:
  std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp) const;
  void Fill(HDC dc) const;

  gui::Rect bounds_;
  gui::Color color_ = 0xFFFFFF;
  gui::Brush brush_;
  bool shown_ = false;
  // Last: made once the brush it paints with exists, and gone before it.
  gui::OwnWindow window_;
};
