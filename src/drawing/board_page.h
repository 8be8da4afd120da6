// A board's page: an opaque window of one colour on the overlay's bounds, below the overlay, so
// that every see-through pixel of the drawing (never drawn, erased, cut by a shape) shows the page
// and never a hole to the desktop. It is not top-most: it stands at the top of the ordinary
// windows, below every top-most one (the overlay, its layers, the toolbar), so the order needs no
// keeping and the page never passes over them. It is never activated; with painting off a click
// on it does nothing (what lies below is hidden).
#pragma once

#include <windows.h>

#include "gui/gdi.h"
#include "gui/types.h"

class TBoardPage {
 public:
  TBoardPage();
  ~TBoardPage();
  TBoardPage(const TBoardPage&) = delete;
  TBoardPage& operator=(const TBoardPage&) = delete;

  HWND Handle() const { return hwnd_; }

  // The overlay's screen bounds.
  void Place(gui::Rect bounds);
  // Shows the page in this colour (0x00BBGGRR) above the other programs' windows.
  void Show(gui::Color color);
  void Hide();
  bool Shown() const { return shown_; }
  gui::Color PageColor() const { return color_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  void Fill(HDC dc) const;

  HWND hwnd_ = nullptr;
  gui::Rect bounds_;
  gui::Color color_ = 0xFFFFFF;
  gui::Brush brush_;
  bool shown_ = false;
};
