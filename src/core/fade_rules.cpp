/*
 * Decides when waiting ink starts to fade, how opaque it is during the fade, and what picture is
 * faded. TFadeClock restarts its wait at each stroke's end, but only with a delay set. FadeOpacity
 * and ComposeFadePicture keep no state.
 */
#include "core/fade_rules.h"

#include <algorithm>

#include "core/marker_ink.h"

std::int32_t ValidFadeDelay(std::int32_t seconds) {
  for (const std::int32_t offered : kFadeDelays)
    if (seconds == offered) return seconds;
  return 0;
}

std::uint8_t FadeOpacity(std::int64_t elapsedMs) {
  if (elapsedMs <= 0) return 255;
  if (elapsedMs >= kFadeDurationMs) return 0;
  const std::int64_t left = kFadeDurationMs - elapsedMs;
  // Adding half the duration rounds to nearest: at 200 ms, (200 * 255 + 200) / 400 = 128.
  return static_cast<std::uint8_t>((left * 255 + kFadeDurationMs / 2) / kFadeDurationMs);
}

void TFadeClock::SetDelay(std::int32_t seconds) {
  delay_ = ValidFadeDelay(seconds);
  // A nonzero delay leaves a running wait and its due time alone.
  if (delay_ == 0) waiting_ = false;
}

void TFadeClock::StrokeEnded(std::int64_t now) {
  held_ = false;
  if (delay_ == 0) return;
  waiting_ = true;
  due_ = now + std::int64_t{delay_} * 1000;
}

gui::Rect ComposeFadePicture(TConstPixelView pen, std::uint32_t keyPixel, TConstPixelView ink,
                             TPixelView out) {
  if (out.width != pen.width || out.height != pen.height) return {};
  const bool withInk = ink.bits && ink.width == pen.width && ink.height == pen.height;
  std::int32_t left = pen.width, top = pen.height, right = 0, bottom = 0;
  for (std::int32_t y = 0; y < pen.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * pen.width;
    for (std::int32_t x = 0; x < pen.width; ++x) {
      // The top byte is masked off, so keyPixel must have a zero top byte to match.
      const std::uint32_t p = pen.bits[row + x] & 0x00FFFFFFu;
      std::uint32_t shown = p == keyPixel ? 0u : (0xFF000000u | p);
      if (withInk && ink.bits[row + x]) shown = SourceOver(ink.bits[row + x], shown);
      out.bits[row + x] = shown;
      if (!shown) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  // The box starts inverted, so right stays 0 when no pixel shows.
  if (right <= left) return {};
  return {left, top, right, bottom};
}
