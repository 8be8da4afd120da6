// Fading ink: once the chosen delay has passed since the last stroke or text ended, what is
// drawn (pen and marker ink, as it shows) goes onto the fade layer as one picture, the drawing
// is cleared as one undoable step (Ctrl+Z brings it back, as after Clear), and the layer fades
// out over 0.4 s at the screen's pace. A stroke held, a dialog or a menu open puts the fade off
// until it is over. Nothing here runs in the mouse hook.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/fade_rules.h"
#include "gui/timer.h"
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

class TInkFader {
 public:
  explicit TInkFader(TInkFaderHost host);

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
  void Arm(std::int64_t afterMs);
  void Begin(std::int64_t now);
  void Step(std::int64_t now);

  TInkFaderHost host_;
  TFadeClock clock_;
  gui::Timer timer_;
  std::int64_t fadeStart_ = -1;
};
