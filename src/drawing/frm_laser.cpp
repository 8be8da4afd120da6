/*
 * Draws a pointer dot and its trail into an area-sized bitmap and shows just the box they fill on
 * a layered window. Pointer events and pen changes go through Redraw, which draws at once, and
 * Present, which posts a message; PresentDue answers it by moving, filling, showing or hiding the
 * window. A timer drives the same drawing while a trail is left. Redraw uses image_ unchecked, so
 * its callers make sure of it first, and drawn_ carries the last frame's box to PresentDue and to
 * the next Redraw.
 */
#include "drawing/frm_laser.h"

#include <algorithm>

#include "core/stroke_logic.h"
#include "drawing/layer_window.h"
#include "gui/messages.h"

namespace {

constexpr wchar_t kClassName[] = L"TLaser_Form";

constexpr UINT_PTR kFadeTimer = 1;
// About one frame of a 60 Hz screen.
constexpr UINT kFadeIntervalMs = 16;

// Counts from the system's start, not wall time, so setting the clock does not disturb the trail's
// ages.
std::int64_t NowMs() {
  return static_cast<std::int64_t>(GetTickCount64());
}

}  // namespace

TLaser_Form::TLaser_Form()
    : window_(OwnedPopup(kClassName, L"Laser_Form"),
              [this](UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
                if (msg == gui::kDueMessage)
                  PresentDue();
                else if (msg == WM_TIMER && wp == kFadeTimer)
                  Tick();
                else
                  return std::nullopt;
                return 0;
              }) {}

void TLaser_Form::Place(gui::Rect areaScreenBounds) {
  area_ = areaScreenBounds;
  const int width = std::max(area_.Width(), 0);
  const int height = std::max(area_.Height(), 0);
  // The image comes with the first dot: a program that never points keeps no area-sized image.
  if (image_ && (image_->Width() != width || image_->Height() != height)) {
    drawn_ = {};
    image_.reset();
  }
  Clear();
}

void TLaser_Form::SetPen(std::uint32_t color, int penWidth) {
  color_ = color;
  penWidth_ = penWidth;
  // Also covers having no image: drawn_ is emptied wherever image_ is dropped.
  if (IsEmptyBox(drawn_)) return;
  Redraw(NowMs());
  Present();
}

void TLaser_Form::PointerAt(gui::Point areaPoint, bool pressed) {
  if (!image_) {
    if (area_.Width() <= 0 || area_.Height() <= 0) return;
    image_ = std::make_unique<gui::Bitmap>(area_.Width(), area_.Height());
    drawn_ = {};
  }
  const std::int64_t now = NowMs();
  trail_.Expire(now);
  if (pressed) {
    // Lifts once per drag: of three pressed events in a row only the first comes here with
    // pressed_ false.
    if (!pressed_) trail_.Lift();
    trail_.Add(areaPoint, now);
  }
  pressed_ = pressed;
  dot_ = areaPoint;
  dotVisible_ = true;
  Redraw(now);
  Present();
  if (!trail_.Empty()) StartFading();
}

// pressed_ falls before the early return, so the next press starts a new drag even when the dot
// was already hidden.
void TLaser_Form::HideDot() {
  pressed_ = false;
  if (!dotVisible_) return;
  dotVisible_ = false;
  if (!image_) return;
  Redraw(NowMs());
  Present();
}

void TLaser_Form::Clear() {
  trail_.Clear();
  dotVisible_ = pressed_ = false;
  StopFading();
  if (image_) Redraw(NowMs());
  Present();
}

// Redraws the last box together with the new one, so what the dot has left is cleaned up too. With
// drawn_ at 10 to 30 across and the new box at 20 to 40, 10 to 40 is redrawn and drawn_ becomes 20
// to 40.
void TLaser_Form::Redraw(std::int64_t nowMs) {
  const gui::Rect box = ClipToImage(LaserBox(trail_, dot_, dotVisible_, penWidth_, nowMs),
                                    image_->Width(), image_->Height());
  // GDI batches its calls; they must be finished before the bitmap's bits are touched directly.
  GdiFlush();
  DrawLaser({image_->Bits(), image_->Width(), image_->Height()}, trail_, dot_, dotVisible_, color_,
            penWidth_, nowMs, UniteBoxes(drawn_, box));
  drawn_ = box;
}

void TLaser_Form::Present() {
  // A full message queue: shown at once rather than lost.
  if (!window_.PostDue()) PresentDue();
}

void TLaser_Form::PresentDue() {
  const gui::Rect box = image_ ? drawn_ : gui::Rect{};
  if (IsEmptyBox(box)) {
    if (shown_) ShowWindow(Handle(), SW_HIDE);
    shown_ = false;
    // Nothing left to show: the area-sized image goes until the next dot.
    if (!dotVisible_ && trail_.Empty()) {
      image_.reset();
      drawn_ = {};
    }
    return;
  }
  GdiFlush();
  // The box is an image position, the window needs a screen one: with the area at 1920 and a box
  // from 100 to 140, the window goes to 2020, 40 wide, and reads from image column 100.
  UpdateLayer(Handle(), image_->DC(), {area_.Left + box.Left, area_.Top + box.Top},
              {box.Width(), box.Height()}, {box.Left, box.Top});
  if (!shown_) {
    shown_ = true;
    // Above the other top-most windows (overlay, marker layer), as a pointer is.
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (onShown) onShown();
  }
}

void TLaser_Form::Tick() {
  if (!image_) {
    StopFading();
    return;
  }
  const std::int64_t now = NowMs();
  trail_.Expire(now);
  Redraw(now);
  // Stops after the redraw, so the frame without the trail still reaches the screen.
  if (trail_.Empty()) StopFading();
  // An update already asked for shows this frame too.
  if (!window_.DuePosted()) PresentDue();
}

void TLaser_Form::StartFading() {
  if (timerOn_) return;
  // When no timer could be had, timerOn_ stays false and the next pointer event with a trail left
  // tries again.
  timerOn_ = SetTimer(Handle(), kFadeTimer, kFadeIntervalMs, nullptr) != 0;
}

void TLaser_Form::StopFading() {
  if (!timerOn_) return;
  KillTimer(Handle(), kFadeTimer);
  timerOn_ = false;
}
