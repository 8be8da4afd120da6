#include "drawing/ink_fader.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "core/drawing_state.h"
#include "core/image_shift.h"
#include "core/stroke_logic.h"
#include "drawing/frm_fade.h"
#include "gui/bitmap.h"
#include "gui/timer.h"

namespace {

// A fade put off (a stroke held, a dialog open) is looked at again this often.
constexpr std::int64_t kPutOffMs = 100;

// The program's clock: the tick count and a window timer. A call armed again from within its own
// call for the same interval leaves the timer running, so the fade's steps come at the timer's
// own pace; a call not armed again stops it.
class TTickFaderClock final : public TInkFaderClock {
 public:
  TTickFaderClock() {
    timer_.onTimer = [this](gui::Timer&) {
      firing_ = true;
      armedAgain_ = false;
      if (onDue) onDue();
      firing_ = false;
      if (!armedAgain_) timer_.SetEnabled(false);
    };
  }
  std::int64_t NowMs() const override { return static_cast<std::int64_t>(GetTickCount64()); }
  void Arm(std::int64_t afterMs) override {
    const auto interval = static_cast<unsigned>(std::clamp<std::int64_t>(afterMs, 1, 60000));
    armedAgain_ = true;
    if (firing_ && timer_.Enabled() && timer_.Interval() == interval) return;
    timer_.SetEnabled(false);
    timer_.SetInterval(interval);
    timer_.SetEnabled(true);
  }
  void Disarm() override {
    armedAgain_ = false;
    timer_.SetEnabled(false);
  }

 private:
  gui::Timer timer_;
  bool firing_ = false;
  bool armedAgain_ = false;
};

TInkFaderClockSource* clockSource = nullptr;

}  // namespace

std::unique_ptr<TInkFaderClock> NewInkFaderClock() {
  if (clockSource) return clockSource->NewClock();
  return std::make_unique<TTickFaderClock>();
}

void SetInkFaderClockSource(TInkFaderClockSource* source) {
  clockSource = source;
}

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

TInkFader::TInkFader(TInkFaderHost host, std::unique_ptr<TInkFaderClock> clock)
    : host_(std::move(host)), time_(std::move(clock)) {
  time_->onDue = [this] { Tick(); };
}

void TInkFader::SetDelay(std::int32_t seconds) {
  clock_.SetDelay(seconds);
  if (!clock_.Waiting() && !FadingNow()) time_->Disarm();
}

void TInkFader::StrokeBegan() {
  clock_.StrokeBegan();
}

void TInkFader::StrokeEnded() {
  const std::int64_t now = time_->NowMs();
  clock_.StrokeEnded(now);
  if (clock_.Waiting() && !FadingNow()) time_->Arm(clock_.DueAt() - now);
}

void TInkFader::Forget() {
  clock_.Forget();
}

void TInkFader::Tick() {
  const std::int64_t now = time_->NowMs();
  if (FadingNow()) {
    Step(now);
    return;
  }
  if (!clock_.Waiting()) return;
  if (!clock_.DueBy(now)) {
    time_->Arm(clock_.DueAt() - now);
    return;
  }
  if (host_.canFade && !host_.canFade()) {
    time_->Arm(kPutOffMs);
    return;
  }
  Begin(now);
}

void TInkFader::Begin(std::int64_t now) {
  clock_.Forget();
  TFadePicture picture;
  TFade_Form* const layer = host_.layer ? host_.layer() : nullptr;
  if (!layer || !host_.takePicture || !host_.takePicture(picture)) return;
  // The picture covers the drawing before the drawing goes, so nothing blinks.
  const bool shown =
      layer->Show(picture.pixels.data(), picture.width, picture.box,
                  {picture.topLeft.x + picture.box.Left, picture.topLeft.y + picture.box.Top});
  if (host_.clearDrawing) host_.clearDrawing();
  if (!shown) return;
  fadeStart_ = now;
  time_->Arm(kFadeStepMs);
}

void TInkFader::Step(std::int64_t now) {
  const std::uint8_t opacity = FadeOpacity(now - fadeStart_);
  TFade_Form* const layer = host_.layer ? host_.layer() : nullptr;
  if (opacity == 0 || !layer) {
    if (layer) layer->Hide();
    fadeStart_ = -1;
    // A stroke ended during the fade waits for its own delay.
    if (clock_.Waiting()) time_->Arm(clock_.DueAt() - now);
    return;
  }
  layer->SetOpacity(opacity);
  time_->Arm(kFadeStepMs);
}
