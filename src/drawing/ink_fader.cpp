/*
 * Runs one timer through two phases: waiting until the ink is due, then taking the opacity of its
 * picture down to nothing. A finished stroke arms the timer; Tick re-arms it while the time is not
 * up or the host puts the fade off, then Begin swaps the drawing for its picture and Step dims
 * that. FadingNow, which reads fadeStart_, tells the phases apart, so a stroke finished during a
 * fade is only noted in the clock and armed when the fade ends.
 */
#include "drawing/ink_fader.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "core/drawing_state.h"
#include "core/image_shift.h"
#include "core/stroke_logic.h"
#include "drawing/frm_fade.h"
#include "gui/bitmap.h"

namespace {

std::int64_t NowMs() {
  return static_cast<std::int64_t>(GetTickCount64());
}

// A fade put off (a stroke held, a dialog open) is looked at again this often.
constexpr std::int64_t kPutOffMs = 100;

}  // namespace

bool TakeFadePicture(const gui::Bitmap& pen, const gui::Bitmap* ink, gui::Point topLeft,
                     TFadePicture& picture) {
  const std::int32_t w = pen.Width(), h = pen.Height();
  if (w <= 0 || h <= 0) return false;
  GdiFlush();  // the pen image is drawn by GDI
  picture.pixels.assign(static_cast<std::size_t>(w) * h, 0);
  picture.width = w;
  picture.topLeft = topLeft;
  // Ink of another size cannot be matched pixel for pixel, so an empty view stands in for it.
  const bool sameSize = ink && ink->Width() == w && ink->Height() == h;
  picture.box =
      ComposeFadePicture({pen.Bits(), w, h}, DibPixelOf(ColorKey),
                         sameSize ? TConstPixelView{ink->Bits(), w, h} : TConstPixelView{},
                         {picture.pixels.data(), w, h});
  return !IsEmptyBox(picture.box);
}

TInkFader::TInkFader(TInkFaderHost host) : host_(std::move(host)) {
  timer_.onTimer = [this](gui::Timer&) { Tick(); };
}

void TInkFader::SetDelay(std::int32_t seconds) {
  clock_.SetDelay(seconds);
  if (!clock_.Waiting() && !FadingNow()) timer_.SetEnabled(false);
}

void TInkFader::StrokeBegan() {
  clock_.StrokeBegan();
}

void TInkFader::StrokeEnded() {
  const std::int64_t now = NowMs();
  clock_.StrokeEnded(now);
  if (clock_.Waiting() && !FadingNow()) Arm(clock_.DueAt() - now);
}

void TInkFader::Forget() {
  clock_.Forget();
}

void TInkFader::Arm(std::int64_t afterMs) {
  timer_.SetEnabled(false);
  // One wait lasts at most 60 s: a fade due in 90 s ticks first after 60, and Tick then arms the
  // remaining 30. An overdue time becomes 1 ms.
  timer_.SetInterval(static_cast<unsigned>(std::clamp<std::int64_t>(afterMs, 1, 60000)));
  timer_.SetEnabled(true);
}

void TInkFader::Tick() {
  const std::int64_t now = NowMs();
  if (FadingNow()) {
    Step(now);
    return;
  }
  if (!clock_.Waiting()) {
    timer_.SetEnabled(false);
    return;
  }
  if (!clock_.DueBy(now)) {
    Arm(clock_.DueAt() - now);
    return;
  }
  if (host_.canFade && !host_.canFade()) {
    Arm(kPutOffMs);
    return;
  }
  Begin(now);
}

void TInkFader::Begin(std::int64_t now) {
  // Forgotten before anything can fail: without a layer or a picture the wait ends here and is not
  // tried again until another stroke ends.
  clock_.Forget();
  TFadePicture picture;
  TFade_Form* const layer = host_.layer ? host_.layer() : nullptr;
  if (!layer || !host_.takePicture || !host_.takePicture(picture)) {
    timer_.SetEnabled(false);
    return;
  }
  // The picture covers the drawing before the drawing goes, so nothing blinks.
  const bool shown =
      layer->Show(picture.pixels.data(), picture.width, picture.box,
                  {picture.topLeft.x + picture.box.Left, picture.topLeft.y + picture.box.Top});
  if (host_.clearDrawing) host_.clearDrawing();
  // The drawing is already cleared here, so when the layer could not show it, it goes at once with
  // no fade.
  if (!shown) {
    timer_.SetEnabled(false);
    return;
  }
  fadeStart_ = now;
  Arm(kFadeStepMs);
}

void TInkFader::Step(std::int64_t now) {
  const std::uint8_t opacity = FadeOpacity(now - fadeStart_);
  TFade_Form* const layer = host_.layer ? host_.layer() : nullptr;
  if (opacity == 0 || !layer) {
    if (layer) layer->Hide();
    fadeStart_ = -1;
    // A stroke ended during the fade waits for its own delay.
    if (clock_.Waiting())
      Arm(clock_.DueAt() - now);
    else
      timer_.SetEnabled(false);
    return;
  }
  layer->SetOpacity(opacity);
}
