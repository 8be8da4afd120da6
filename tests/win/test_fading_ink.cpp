// Fading ink with real input: after the chosen delay everything drawn, pen and marker ink, fades
// out as one and is gone from the screen and the images; one undo brings it back to the pixel.
#include <gtest/gtest.h>

#include <vector>

#include "controls/CanvasPanelEx.h"
#include "core/drawing_state.h"
#include "core/fade_rules.h"
#include "painting_area.h"

namespace {

// Past the delay and the fade, with room for a busy machine: a guard, not a timing check.
constexpr DWORD kFadeBoundMs = 20000;
// What a 2 s delay must not start: watched for longer than the delay.
constexpr DWORD kPastTwoSecondsMs = 2500;

class FadingInk : public PaintingOnArea {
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

  // The fade's picture shows what was drawn, above the marker layer, fully opaque at first.
  TFade_Form& fade = overlay.Fade();
  ASSERT_TRUE(PumpUntil([&] { return fade.Shown(); }, kFadeBoundMs)) << "nothing began to fade";
  EXPECT_TRUE(Above(fade.Handle(), overlay.Marker().Handle()));
  EXPECT_TRUE(Above(toolbar.Handle(), fade.Handle()));
  EXPECT_TRUE(NothingShows()) << "the drawing stayed under the fading picture";
  ASSERT_TRUE(PumpUntil([&] { return !fade.Shown(); }, kFadeBoundMs)) << "the fade never ended";
  EXPECT_TRUE(NothingShows());

  toolbar.Undo_TBClick();
  EXPECT_EQ(PixelsOf(&toolbar.Session().PaintBitmap()), pen);
  EXPECT_EQ(PixelsOf(overlay.Marker().ImageOrNull()), ink);
  // Brought back, it stays until the next stroke ends.
  EXPECT_TRUE(StaysTrue([&] { return !fade.Shown() && Drawn(480, 100); }, kPastTwoSecondsMs,
                        "the drawing brought back, no fade"));
}

// A stroke drawn while the first waits restarts the wait for both: they go together.
TEST_F(FadingInk, AStrokeDuringTheWaitRestartsItAndBothFadeTogether) {
  toolbar.Session().SetFadeDelay(4);
  Stroke(100);
  Stroke(300);
  const ULONGLONG secondEnded = GetTickCount64();
  TFade_Form& fade = overlay.Fade();
  bool firstAlone = false;
  ASSERT_TRUE(PumpUntil(
      [&] {
        if (!Drawn(480, 100) && Drawn(480, 300)) firstAlone = true;
        return fade.Shown();
      },
      kFadeBoundMs));
  EXPECT_GE(GetTickCount64() - secondEnded, 4000u) << "the fade came before the second's delay";
  EXPECT_FALSE(firstAlone) << "the first stroke faded on its own";
  EXPECT_FALSE(Drawn(480, 100));
  EXPECT_FALSE(Drawn(480, 300));
  // One step: one undo brings both back.
  ASSERT_TRUE(PumpUntil([&] { return !fade.Shown(); }, kFadeBoundMs));
  toolbar.Undo_TBClick();
  EXPECT_TRUE(Drawn(480, 100));
  EXPECT_TRUE(Drawn(480, 300));
}

TEST_F(FadingInk, OffLeavesTheDrawingAlone) {
  toolbar.Session().SetFadeDelay(2);
  toolbar.Session().SetFadeDelay(0);
  Stroke(100);
  EXPECT_TRUE(StaysTrue([&] { return !overlay.Fade().Shown() && Drawn(480, 100); },
                        kPastTwoSecondsMs, "the drawing with fading off"));
}
