// Fading ink: once the chosen delay has passed since the last stroke or text ended, what is
// drawn (pen and marker ink, as it shows) goes onto the fade layer as one picture, the drawing
// is cleared as one undoable step (Ctrl+Z brings it back, as after Clear), and the layer fades
// out over 0.4 s at the screen's pace. A stroke held, a dialog or a menu open puts the fade off
// until it is over. Nothing here runs in the mouse hook.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/fade_rules.h"
#include "gui/types.h"

class TFade_Form;
namespace gui {
class Bitmap;
}

struct TFadePicture {
  std::vector<std::uint32_t> pixels;  // premultiplied BGRA, `width` a row
  std::int32_t width = 0;
  gui::Rect box;       // what shows, within the picture
  gui::Point topLeft;  // the picture's top-left on the screen
};

// What the fader needs of the drawing.
struct TInkFaderHost {
  std::function<bool()> canFade;                   // no stroke held, no dialog or menu open
  std::function<bool(TFadePicture&)> takePicture;  // false when nothing is drawn
  std::function<void()> clearDrawing;              // one undoable step, shown at once
  std::function<TFade_Form*()> layer;              // null before the overlay is made
};

// The picture of what shows: the pen image (the overlay's, `topLeft` on the screen) and the
// marker ink over it. False when nothing is drawn.
bool TakeFadePicture(const gui::Bitmap& pen, const gui::Bitmap* ink, gui::Point topLeft,
                     TFadePicture& picture);

// The time fading ink waits by, and the one call it waits for: `onDue` runs once, on the thread
// that armed it, when the time armed for has come.
class TInkFaderClock {
 public:
  virtual ~TInkFaderClock() = default;
  virtual std::int64_t NowMs() const = 0;
  // Replaces the call armed before; less than 1 ms counts as 1.
  virtual void Arm(std::int64_t afterMs) = 0;
  virtual void Disarm() = 0;
  std::function<void()> onDue;
};

// Makes the clocks of the faders made from now on (the toolbar's fader is made at its creation).
class TInkFaderClockSource {
 public:
  virtual ~TInkFaderClockSource() = default;
  virtual std::unique_ptr<TInkFaderClock> NewClock() = 0;
};

// A clock from the source installed, else the tick count with a window timer.
std::unique_ptr<TInkFaderClock> NewInkFaderClock();
// nullptr puts the tick count back.
void SetInkFaderClockSource(TInkFaderClockSource* source);

class TInkFader {
 public:
  TInkFader(TInkFaderHost host, std::unique_ptr<TInkFaderClock> clock);

  void SetDelay(std::int32_t seconds);
  std::int32_t Delay() const { return clock_.Delay(); }

  // From the drawing: a stroke began or ended, a text was placed, or the drawing went otherwise
  // (cleared, undone, redone, moved): then nothing waits to fade.
  void StrokeBegan();
  void StrokeEnded();
  void Forget();

  bool Waiting() const { return clock_.Waiting(); }
  bool FadingNow() const { return fadeStart_ >= 0; }

 private:
  void Tick();
  void Begin(std::int64_t now);
  void Step(std::int64_t now);

  TInkFaderHost host_;
  TFadeClock clock_;
  std::unique_ptr<TInkFaderClock> time_;
  std::int64_t fadeStart_ = -1;
};
