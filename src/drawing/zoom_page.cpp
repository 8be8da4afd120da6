/*
 * Scales the part of a still picture that shows into a frame of the window's size and copies that
 * frame to the window. Place has to run before ShowFrame, since it sets the bounds and the frame
 * size that ShowFrame works with. The same copy serves the window's messages through PageMessage,
 * so a repaint needs no new scaling.
 */
#include "drawing/zoom_page.h"

#include <utility>

#include "drawing/layer_window.h"
#include "drawing/pixel_views.h"
#include "gui/gdi.h"

namespace {
constexpr wchar_t kClassName[] = L"TZoom_Page";
}  // namespace

TZoomPage::TZoomPage()
    : window_(OwnedPopup(kClassName, L"Zoom_Page", WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW),
              [this](UINT msg, WPARAM wp, LPARAM) { return OnMessage(msg, wp); }) {}

std::optional<LRESULT> TZoomPage::OnMessage(UINT msg, WPARAM wp) const {
  return PageMessage(Handle(), msg, wp, [this](HDC dc) { Put(dc); });
}

void TZoomPage::Put(HDC dc) const {
  if (frame_.Empty()) return;
  BitBlt(dc, 0, 0, frame_.Width(), frame_.Height(), frame_.DC(), 0, 0, SRCCOPY);
}

void TZoomPage::Place(gui::Rect bounds) {
  bounds_ = bounds;
  // SetSize drops the pixels, so a mere move keeps the last frame.
  if (frame_.Width() != bounds.Width() || frame_.Height() != bounds.Height())
    frame_.SetSize(bounds.Width(), bounds.Height());
  SetWindowPos(Handle(), nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TZoomPage::ShowFrame(const TZoomSource& view) {
  scaler_.Scale(ViewOf(std::as_const(picture_)), view, ViewOf(frame_));
  GdiFlush();  // the scaler wrote the DIB's memory behind GDI's back
  // Only the first frame raises the window; later ones leave the z-order alone.
  if (!shown_) {
    SetWindowPos(Handle(), HWND_TOP, bounds_.Left, bounds_.Top, bounds_.Width(), bounds_.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    shown_ = true;
  }
  // Straight onto the window: a frame of an animation should not wait for a paint message.
  const gui::WindowDC dc(Handle());
  if (dc.get()) Put(dc.get());
}

void TZoomPage::Hide() {
  if (!shown_) return;
  ShowWindow(Handle(), SW_HIDE);
  shown_ = false;
}
