// Fading ink with real input: after the chosen delay everything drawn, pen and marker ink, fades
// out as one and is gone from the screen and the images; one undo brings it back to the pixel.
// The fader runs by a test clock that the test moves on, so a delay of seconds takes none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "controls/CanvasPanelEx.h"
#include "core/drawing_state.h"
#include "core/fade_rules.h"
#include "fader_test_time.h"
#include "painting_area.h"

namespace {

// Long past any delay offered.
constexpr std::int64_t kLongAfterMs = 60000;

// First, so that the fixture's toolbar is made after the time and fades by it.
struct WithFaderTestTime {
  FaderTestTime time;
};

class FadingInk : protected WithFaderTestTime, public PaintingOnArea {
 protected:
  // A real drag across the paint area at row y (area coordinates), drawn once its end shows.
  void Stroke(int y) {
    DragAcross(y, [&] { return Drawn(480, y); });
  }
  bool Drawn(int x, int y) {
    GdiFlush();
    return toolbar.Session().PaintBitmap().Pixel(x, y) != ColorKey || InkAt(x, y) != 0;
  }
  bool NothingShows() {
    GdiFlush();
    const gui::Bitmap& pen = toolbar.Session().PaintBitmap();
    for (int y = 0; y < pen.Height(); ++y)
      for (int x = 0; x < pen.Width(); ++x)
        if (pen.Pixel(x, y) != ColorKey || InkAt(x, y) != 0) return false;
    return true;
  }
};

}  // namespace

TEST_F(FadingInk, AfterTheDelayPenAndMarkerInkFadeAsOneStepThatUndoBringsBack) {
  toolbar.Session().SetFadeDelay(2);
  Stroke(100);
  toolbar.Session().SetHighlighter(true);
  Stroke(200);
  const std::vector<std::uint32_t> pen = PixelsOf(&toolbar.Session().PaintBitmap());
  const std::vector<std::uint32_t> ink = PixelsOf(overlay.Marker().ImageOrNull());
  ASSERT_FALSE(ink.empty());

  TFade_Form& fade = overlay.Fade();
  time.Advance(1999);
  EXPECT_FALSE(fade.Shown()) << "the fade came before the delay";
  EXPECT_TRUE(Drawn(480, 100));
  // The fade's picture shows what was drawn, above the marker layer, fully opaque at first.
  time.Advance(1);
  ASSERT_TRUE(fade.Shown()) << "nothing began to fade";
  EXPECT_TRUE(Above(fade.Handle(), overlay.Marker().Handle()));
  EXPECT_TRUE(Above(toolbar.Handle(), fade.Handle()));
  EXPECT_TRUE(NothingShows()) << "the drawing stayed under the fading picture";

  // Over 0.4 s at the screen's pace, ever fainter on the screen, then gone. The virtual desktop
  // shows a pixel of the layer as if over black: the red pen reads as the fade's opacity.
  const gui::Point pen100{kLeft + 480, kTop + 100};
  auto redShown = [&] { return GetRValue(ScreenPixel(pen100.x, pen100.y)); };
  ASSERT_TRUE(PumpUntil([&] { return redShown() == 255; })) << "the fading picture does not show";
  const std::int64_t began = time.Now();
  int steps = 0;
  int last = 255;
  while (fade.Shown() && time.Now() - began <= kFadeDurationMs) {
    time.Advance(kFadeStepMs);
    if (!fade.Shown()) break;
    const int want = FadeOpacity(time.Now() - began);
    EXPECT_TRUE(PumpUntil([&] { return std::abs(redShown() - want) <= 2; }))
        << "at step " << steps << " the screen reads " << redShown() << " for " << want;
    EXPECT_LT(want, last);
    last = want;
    ++steps;
  }
  EXPECT_FALSE(fade.Shown()) << "the fade never ended";
  EXPECT_GE(steps, kFadeDurationMs / kFadeStepMs - 1);
  EXPECT_TRUE(NothingShows());

  toolbar.Undo_TBClick();
  EXPECT_EQ(PixelsOf(&toolbar.Session().PaintBitmap()), pen);
  EXPECT_EQ(PixelsOf(overlay.Marker().ImageOrNull()), ink);
  // Brought back, it stays until the next stroke ends.
  time.Advance(kLongAfterMs);
  EXPECT_FALSE(fade.Shown());
  EXPECT_TRUE(Drawn(480, 100));
}

// A stroke drawn while the first waits restarts the wait for both: they go together.
TEST_F(FadingInk, AStrokeDuringTheWaitRestartsItAndBothFadeTogether) {
  toolbar.Session().SetFadeDelay(4);
  Stroke(100);
  time.Advance(3000);
  Stroke(300);
  TFade_Form& fade = overlay.Fade();
  time.Advance(3999);
  EXPECT_FALSE(fade.Shown()) << "the fade came before the second's delay";
  EXPECT_TRUE(Drawn(480, 100)) << "the first stroke faded on its own";
  EXPECT_TRUE(Drawn(480, 300));
  time.Advance(1);
  ASSERT_TRUE(fade.Shown());
  EXPECT_FALSE(Drawn(480, 100));
  EXPECT_FALSE(Drawn(480, 300));
  // One step: one undo brings both back.
  time.Advance(kFadeDurationMs + kFadeStepMs);
  ASSERT_FALSE(fade.Shown());
  toolbar.Undo_TBClick();
  EXPECT_TRUE(Drawn(480, 100));
  EXPECT_TRUE(Drawn(480, 300));
}

TEST_F(FadingInk, OffLeavesTheDrawingAlone) {
  toolbar.Session().SetFadeDelay(2);
  toolbar.Session().SetFadeDelay(0);
  Stroke(100);
  time.Advance(kLongAfterMs);
  EXPECT_FALSE(overlay.Fade().Shown());
  EXPECT_TRUE(Drawn(480, 100));
}

// A fade due while a menu of the program is open waits for it to close, then comes at the next
// look, 100 ms on at the most.
TEST_F(FadingInk, AMenuOpenWhenTheDelayPassesPutsTheFadeOffUntilItCloses) {
  toolbar.Session().SetFadeDelay(2);
  Stroke(100);
  toolbar.Session().MenuShown(true);  // as the toolbar reports a menu of its own
  time.Advance(10000);
  EXPECT_FALSE(overlay.Fade().Shown()) << "faded under an open menu";
  EXPECT_TRUE(Drawn(480, 100));
  toolbar.Session().MenuShown(false);
  time.Advance(100);
  EXPECT_TRUE(overlay.Fade().Shown()) << "the fade put off for good";
  EXPECT_FALSE(Drawn(480, 100));
}
