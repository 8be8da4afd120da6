// When fading ink fades, and how its opacity falls.
#include <gtest/gtest.h>

#include "core/fade_rules.h"

#include <vector>

#include "core/marker_ink.h"
#include "core/stroke_logic.h"

namespace {

TEST(FadeClock, AStrokeEndingRestartsTheWaitForEverythingDrawn) {
  TFadeClock clock;
  clock.SetDelay(4);
  clock.StrokeBegan();
  clock.StrokeEnded(1000);
  EXPECT_TRUE(clock.Waiting());
  EXPECT_FALSE(clock.DueBy(4999));
  // A second stroke 3 s later: the first waits with it.
  clock.StrokeBegan();
  clock.StrokeEnded(4000);
  EXPECT_FALSE(clock.DueBy(5000));
  EXPECT_FALSE(clock.DueBy(7999));
  EXPECT_TRUE(clock.DueBy(8000));
}

TEST(FadeClock, NothingIsDueWhileAStrokeIsHeld) {
  TFadeClock clock;
  clock.SetDelay(2);
  clock.StrokeEnded(0);
  clock.StrokeBegan();  // held long past the delay
  EXPECT_FALSE(clock.DueBy(60000));
  clock.StrokeEnded(60000);
  EXPECT_FALSE(clock.DueBy(61999));
  EXPECT_TRUE(clock.DueBy(62000));
}

TEST(FadeClock, OffForgetsAWaitAndAForgottenWaitIsNotDue) {
  TFadeClock clock;
  clock.SetDelay(2);
  clock.StrokeEnded(0);
  clock.SetDelay(0);
  EXPECT_FALSE(clock.DueBy(10000));
  clock.StrokeEnded(10000);  // off: no wait starts
  EXPECT_FALSE(clock.Waiting());

  clock.SetDelay(8);
  clock.StrokeEnded(0);
  clock.Forget();  // cleared, or the fade began
  EXPECT_FALSE(clock.DueBy(9000));
}

TEST(FadeClock, OnlyTheOfferedDelaysAreTaken) {
  struct Case {
    std::int32_t stored, taken;
  };
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{4, 4}, Case{8, 8}, Case{15, 15}, Case{3, 0},
                       Case{-2, 0}, Case{16, 0}, Case{2147483647, 0}}) {
    EXPECT_EQ(ValidFadeDelay(c.stored), c.taken) << c.stored;
    TFadeClock clock;
    clock.SetDelay(c.stored);
    EXPECT_EQ(clock.Delay(), c.taken) << c.stored;
  }
}

TEST(FadeOpacity, FallsFromFullToNothingInAtLeastTwentySteps) {
  EXPECT_EQ(FadeOpacity(-5), 255);
  EXPECT_EQ(FadeOpacity(0), 255);
  EXPECT_EQ(FadeOpacity(kFadeDurationMs), 0);
  EXPECT_EQ(FadeOpacity(kFadeDurationMs + 1000), 0);
  int steps = 0;
  std::uint8_t last = 255;
  for (std::int64_t t = kFadeStepMs; t <= kFadeDurationMs + kFadeStepMs; t += kFadeStepMs) {
    const std::uint8_t now = FadeOpacity(t);
    EXPECT_LE(now, last) << "at " << t << " ms";
    if (now != last) ++steps;
    last = now;
  }
  EXPECT_EQ(last, 0);
  EXPECT_GE(steps, 20);
  EXPECT_NEAR(FadeOpacity(kFadeDurationMs / 2), 128, 1);
}

// Pen ink opaque, the see-through key left out, marker ink over the pen; the box is what shows.
TEST(FadePicture, PenOpaqueKeyLeftOutMarkerOverThePen) {
  constexpr std::uint32_t kKey = 0xFE0000;  // the overlay's key, as its image holds it
  constexpr int w = 8, h = 6;
  std::vector<std::uint32_t> pen(w * h, kKey), ink(w * h, 0), out(w * h, 0xDEADBEEF);
  pen[2 * w + 3] = 0x0000FF;  // blue pen
  pen[3 * w + 4] = 0x000000;  // black pen is ink, not see-through
  const std::uint32_t marker = PremultipliedInk(0x00FFFF, 128);  // yellow (0x00BBGGRR) at half
  ink[2 * w + 3] = marker;
  ink[4 * w + 6] = marker;
  const gui::Rect box =
      ComposeFadePicture({pen.data(), w, h}, kKey, {ink.data(), w, h}, {out.data(), w, h});
  EXPECT_EQ(box, (gui::Rect{3, 2, 7, 5}));
  EXPECT_EQ(out[2 * w + 3], SourceOver(marker, 0xFF0000FF));
  EXPECT_EQ(out[3 * w + 4], 0xFF000000u);
  EXPECT_EQ(out[4 * w + 6], marker);
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(out[5 * w + 7], 0u);

  std::vector<std::uint32_t> empty(w * h, kKey);
  EXPECT_TRUE(IsEmptyBox(
      ComposeFadePicture({empty.data(), w, h}, kKey, {nullptr, 0, 0}, {out.data(), w, h})));
}

}  // namespace
