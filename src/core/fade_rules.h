// Fading ink: when everything drawn fades out by itself, and how far along a fade is. The wait
// starts again whenever a stroke or a placed text ends, so a written phrase fades as a whole;
// nothing fades while a stroke is held. Plain data and times in milliseconds, so the rule is
// tested without timers.
#pragma once

#include <cstdint>

#include "core/pixel_view.h"
#include "gui/types.h"

// The delays offered, in seconds; 0 is off.
inline constexpr std::int32_t kFadeDelays[] = {0, 2, 4, 8, 15};
// How long the drawing takes to fade out once the delay has passed.
inline constexpr std::int32_t kFadeDurationMs = 400;
// The fade's pace: at least 20 steps over its 0.4 s.
inline constexpr std::int32_t kFadeStepMs = 16;

// The stored delay as offered: anything else is off.
std::int32_t ValidFadeDelay(std::int32_t seconds);

// The fade's opacity `elapsedMs` after it began: 255 at its start, 0 from its end on.
std::uint8_t FadeOpacity(std::int64_t elapsedMs);

// When the drawing is due to fade. A fade, once begun, is the drawing's own business: the clock
// only says when to begin the next.
class TFadeClock {
 public:
  // 0 switches fading off and forgets a wait; another delay applies from the next stroke's end.
  void SetDelay(std::int32_t seconds);
  std::int32_t Delay() const { return delay_; }

  // A stroke or a text began: nothing is due while it is held.
  void StrokeBegan() { held_ = true; }
  // A stroke or a text ended at `now`: the wait starts again for everything drawn.
  void StrokeEnded(std::int64_t now);
  // Nothing drawn waits any more (cleared, undone, or the fade began).
  void Forget() { waiting_ = false; }

  // Something drawn waits to fade.
  bool Waiting() const { return waiting_ && !held_ && delay_ > 0; }
  // When it fades, while waiting.
  std::int64_t DueAt() const { return due_; }
  bool DueBy(std::int64_t now) const { return Waiting() && now >= due_; }

 private:
  std::int32_t delay_ = 0;
  bool held_ = false;
  bool waiting_ = false;
  std::int64_t due_ = 0;
};

// What shows of the drawing as one picture, premultiplied BGRA: the pen image's pixels (every
// one but `keyPixel`, the see-through colour, as 0x00RRGGBB) opaque, the marker ink's over
// them. `ink` may be empty; otherwise all three have the pen image's size. Returns the box of
// what shows, empty when nothing does.
gui::Rect ComposeFadePicture(TConstPixelView pen, std::uint32_t keyPixel, TConstPixelView ink,
                             TPixelView out);
