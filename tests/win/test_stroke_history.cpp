// The undo history on its own: the limits that keep its memory bounded.
#include <gtest/gtest.h>

#include <memory>

#include "drawing/stroke_history.h"
#include "gui/bitmap.h"

namespace {

constexpr std::size_t kBoxBytes = 10 * 10 * 4;

// One step that paints the 10 x 10 box at (x, y) in colour c.
void PaintStep(TStrokeHistory& history, gui::Bitmap& image, int x, int y, gui::Color c) {
  const gui::Rect box{x, y, x + 10, y + 10};
  history.WillChange(image, box);
  image.GetCanvas().Brush().SetColor(c);
  image.GetCanvas().FillRect(box);
  history.EndStep();
}

}  // namespace

TEST(StrokeHistory, TheByteLimitDropsTheOldestSteps) {
  TStrokeHistory history(100, 3 * kBoxBytes);
  gui::Bitmap image(100, 100);
  for (int i = 0; i < 4; ++i) PaintStep(history, image, 20 * i, 0, gui::clRed);
  EXPECT_EQ(history.StepCount(), 3u);
  EXPECT_EQ(history.KeptBytes(), 3 * kBoxBytes);
  auto owned = std::make_unique<gui::Bitmap>();
  owned->Assign(image);
  while (history.Undo(owned)) {
  }
  EXPECT_EQ(owned->Pixel(5, 5), gui::clRed);  // the oldest step stays
  EXPECT_EQ(owned->Pixel(25, 5), gui::clBlack);
}

TEST(StrokeHistory, AStepLargerThanTheByteLimitEmptiesTheHistory) {
  struct Case {
    const char* name;
    int width;  // of the large step's box; the limit is 20 x 20 pixels
  };
  for (const Case& c : {Case{"fits", 20}, Case{"one column more", 21}, Case{"whole image", 100}}) {
    SCOPED_TRACE(c.name);
    TStrokeHistory history(100, 20 * 20 * 4);
    gui::Bitmap image(100, 100);
    PaintStep(history, image, 0, 0, gui::clRed);
    // Announced in small pieces, as a stroke does, so the open step grows past the limit.
    for (int x = 0; x + 10 <= c.width; x += 10) history.WillChange(image, {x, 50, x + 10, 70});
    if (c.width % 10) history.WillChange(image, {c.width - 1, 50, c.width, 70});
    history.EndStep();
    const bool fits = c.width * 20 * 4 <= 20 * 20 * 4;
    EXPECT_EQ(history.StepCount(), fits ? 1u : 0u);  // with the first one, it would not fit
    EXPECT_LE(history.KeptBytes(), 20u * 20 * 4);
    EXPECT_EQ(history.CanUndo(), fits);
  }
}

TEST(StrokeHistory, AWholeImageLargerThanTheLimitEmptiesTheHistory) {
  TStrokeHistory history(100, 50 * 50 * 4);
  gui::Bitmap image(100, 100);
  PaintStep(history, image, 0, 0, gui::clRed);
  history.RecordReplaced(std::make_unique<gui::Bitmap>(100, 100));
  EXPECT_EQ(history.StepCount(), 0u);
  EXPECT_EQ(history.KeptBytes(), 0u);
}

TEST(StrokeHistory, TenThousandStrokesKeepAHundredSteps) {
  TStrokeHistory history;
  gui::Bitmap image(400, 400);
  for (int i = 0; i < 10000; ++i) {
    if (i % 1000 == 999) {
      // A clear now and then: a whole image each.
      history.RecordReplaced(std::make_unique<gui::Bitmap>(400, 400));
      continue;
    }
    PaintStep(history, image, (i * 7) % 390, (i * 13) % 390, gui::clBlue);
  }
  EXPECT_EQ(history.StepCount(), TStrokeHistory::kMaxSteps);
  EXPECT_LE(history.KeptBytes(), TStrokeHistory::kMaxBytes);
  EXPECT_EQ(history.KeptBytes(), 99 * kBoxBytes + 400 * 400 * 4);
}
