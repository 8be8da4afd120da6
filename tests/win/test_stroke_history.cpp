// The undo history on its own: steps of any size come back to the pixel, a clear of a large
// screen costs little, and the bounds drop the oldest steps, never the newest.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/drawing_state.h"
#include "drawing/stroke_history.h"
#include "gui/bitmap.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

Pixels PixelsOf(const gui::Bitmap& image) {
  GdiFlush();
  const std::uint32_t* bits = image.Bits();
  return Pixels(bits, bits + static_cast<std::size_t>(image.Width()) * image.Height());
}

// Compared whole, without printing millions of pixels when they differ.
bool Holds(const gui::Bitmap& image, const Pixels& pixels) {
  GdiFlush();
  return std::memcmp(image.Bits(), pixels.data(), pixels.size() * sizeof(std::uint32_t)) == 0;
}

gui::Rect Whole(const gui::Bitmap& image) {
  return {0, 0, image.Width(), image.Height()};
}

void Fill(gui::Bitmap& image, gui::Rect box, gui::Color c) {
  gui::Canvas& canvas = image.GetCanvas();
  canvas.Brush().SetColor(c);
  canvas.FillRect(box);
  canvas.Brush().SetStyle(gui::BrushStyle::Clear);
}

// Pixels runs cannot shrink, written straight into the image.
void Noise(gui::Bitmap& image, gui::Rect box, std::uint32_t seed) {
  GdiFlush();
  for (int y = box.Top; y < box.Bottom; ++y) {
    std::uint32_t* row = image.Bits() + static_cast<std::size_t>(y) * image.Width();
    for (int x = box.Left; x < box.Right; ++x) {
      seed = seed * 1664525u + 1013904223u;
      row[x] = seed >> 8;
    }
  }
}

// One step that paints the 10 x 10 box at (x, y) in colour c.
void PaintStep(TStrokeHistory& history, gui::Bitmap& image, int x, int y, gui::Color c) {
  const gui::Rect box{x, y, x + 10, y + 10};
  history.WillChange(image, box);
  Fill(image, box, c);
  history.EndStep();
}

// A clear as the engine makes it: both images announced whole, then emptied in place.
void ClearStep(TStrokeHistory& history, gui::Bitmap& image, gui::Bitmap* ink) {
  history.WillChange(image, Whole(image));
  Fill(image, Whole(image), ColorKey);
  if (ink) {
    history.WillChangeInk(*ink, Whole(*ink));
    GdiFlush();
    std::memset(ink->Bits(), 0, static_cast<std::size_t>(ink->Width()) * ink->Height() * 4);
  }
  history.EndStep();
}

// A free-hand stroke as the engine records it: a zigzag of pen segments, each announced before
// it is drawn, on the image and on the ink alike, from the left of `area` to its right.
void ZigzagStep(TStrokeHistory& history, gui::Bitmap& image, gui::Bitmap& ink, gui::Rect area,
                int segments) {
  gui::Canvas& pen = image.GetCanvas();
  pen.Pen().SetColor(gui::clBlue);
  pen.Pen().SetWidth(3);
  gui::Point at{area.Left + 2, area.Top + 2};
  pen.MoveTo(at.x, at.y);
  for (int i = 1; i <= segments; ++i) {
    const gui::Point to{area.Left + 2 + (area.Width() - 4) * i / segments,
                        i % 2 ? area.Bottom - 3 : area.Top + 2};
    // Short pieces, as pointer events come.
    for (int k = 1; k <= 8; ++k) {
      const gui::Point p{at.x + (to.x - at.x) * k / 8, at.y + (to.y - at.y) * k / 8};
      const gui::Rect box{std::min(at.x, p.x) - 3, std::min(at.y, p.y) - 3, std::max(at.x, p.x) + 4,
                          std::max(at.y, p.y) + 4};
      history.WillChange(image, box);
      history.WillChangeInk(ink, box);
      pen.LineTo(p.x, p.y);
      GdiFlush();
      for (int y = std::max(box.Top, 0); y < std::min(box.Bottom, ink.Height()); ++y)
        ink.Bits()[static_cast<std::size_t>(y) * ink.Width() +
                   std::clamp(p.x, 0, ink.Width() - 1)] = 0x80800000;
      at = p;
    }
  }
  history.EndStep();
}

}  // namespace

TEST(StrokeHistory, TheByteLimitDropsTheOldestSteps) {
  TStrokeHistory probe;
  gui::Bitmap scratch(100, 100);
  PaintStep(probe, scratch, 0, 0, gui::clRed);
  const std::size_t stepBytes = probe.LastStepBytes();
  ASSERT_GT(stepBytes, 0u);

  TStrokeHistory history(100, 3 * stepBytes);
  gui::Bitmap image(100, 100);
  for (int i = 0; i < 4; ++i) PaintStep(history, image, 20 * i, 0, gui::clRed);
  EXPECT_EQ(history.StepCount(), 3u);
  EXPECT_EQ(history.KeptBytes(), 3 * stepBytes);
  while (history.Undo(image)) {
  }
  EXPECT_EQ(image.Pixel(5, 5), gui::clRed);  // the oldest step stays
  EXPECT_EQ(image.Pixel(25, 5), gui::clBlack);
}

TEST(StrokeHistory, TheNewestStepIsAlwaysKept) {
  struct Case {
    const char* name;
    int width;  // of the large step's noisy box, 20 rows high
    bool piecewise;
  };
  for (const Case& c :
       {Case{"fits", 20, true}, Case{"one column more", 21, true},
        Case{"whole rows in pieces", 100, true}, Case{"whole rows at once", 100, false}}) {
    SCOPED_TRACE(c.name);
    // Room for a noisy box of 20 x 20 and the small step before it.
    constexpr std::size_t kLimit = 20 * 20 * 4 + 64;
    TStrokeHistory history(100, kLimit);
    gui::Bitmap image(100, 100);
    Noise(image, {0, 40, 100, 80}, 3);
    PaintStep(history, image, 0, 0, gui::clRed);
    const Pixels before = PixelsOf(image);
    // Announced in small pieces, as a stroke does, so the open step grows past the limit.
    if (c.piecewise) {
      for (int x = 0; x + 10 <= c.width; x += 10) history.WillChange(image, {x, 50, x + 10, 70});
      if (c.width % 10) history.WillChange(image, {c.width - 1, 50, c.width, 70});
    } else {
      history.WillChange(image, {0, 50, c.width, 70});
    }
    Fill(image, {0, 50, c.width, 70}, gui::clGreen);
    const Pixels after = PixelsOf(image);
    history.EndStep();

    const bool fits = c.width <= 20;
    EXPECT_EQ(history.StepCount(), fits ? 2u : 1u);
    EXPECT_EQ(history.LastStepBytes() > kLimit, !fits);
    ASSERT_TRUE(history.Undo(image));
    EXPECT_TRUE(Holds(image, before));
    EXPECT_EQ(history.CanUndo(), fits);
    ASSERT_TRUE(history.Redo(image));
    EXPECT_TRUE(Holds(image, after));
  }
}

TEST(StrokeHistory, AClearComesBackToThePixelAtEverySizeAndCostsLittle) {
  enum class Drawing { Empty, FewStrokes, NoisyBox };
  struct Size {
    int width, height;
  };
  struct Case {
    const char* name;
    Drawing drawing;
  };
  for (const Size size : {Size{1920, 1080}, Size{3840, 2160}, Size{7680, 2160}}) {
    for (const Case& c : {Case{"empty", Drawing::Empty}, Case{"few strokes", Drawing::FewStrokes},
                          Case{"noisy box", Drawing::NoisyBox}}) {
      SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " " << c.name);
      TStrokeHistory history;
      gui::Bitmap image(size.width, size.height), ink(size.width, size.height);
      Fill(image, Whole(image), ColorKey);
      const Pixels empty = PixelsOf(image);
      // Steps before the clear, which must outlive it.
      PaintStep(history, image, 0, 0, gui::clRed);
      const gui::Rect noisy{size.width - 700, 100, size.width - 100, 600};
      switch (c.drawing) {
        case Drawing::Empty:
          break;
        case Drawing::FewStrokes:
          ZigzagStep(history, image, ink, {100, 100, 1500, 900}, 4);
          ZigzagStep(history, image, ink, {size.width - 900, 300, size.width - 100, 800}, 3);
          break;
        case Drawing::NoisyBox:
          history.WillChange(image, noisy);
          history.WillChangeInk(ink, noisy);
          Noise(image, noisy, 1);
          Noise(ink, noisy, 2);
          history.EndStep();
          break;
      }
      const std::size_t steps = history.StepCount();
      const Pixels drawn = PixelsOf(image), drawnInk = PixelsOf(ink);

      ClearStep(history, image, &ink);
      EXPECT_EQ(history.StepCount(), steps + 1);
      EXPECT_TRUE(Holds(image, empty));
      const std::size_t bytes = history.LastStepBytes();
      switch (c.drawing) {
        case Drawing::Empty:
          EXPECT_LE(bytes, 256u);
          break;
        case Drawing::FewStrokes:
          // A run of the line and one of the key after it, for each row a line crosses.
          EXPECT_LE(bytes, 256u * 1024);
          break;
        case Drawing::NoisyBox:
          // Noise stays noise: about its raw bytes in each image, and the rest next to nothing.
          EXPECT_LE(bytes, 2 * 600u * 500 * 4 + 64 * 1024);
          break;
      }

      gui::Rect inkBox;
      ASSERT_EQ(history.Undo(image, &ink, inkBox), Whole(image));
      EXPECT_EQ(inkBox, Whole(ink));
      EXPECT_TRUE(Holds(image, drawn));
      EXPECT_TRUE(Holds(ink, drawnInk));
      ASSERT_EQ(history.Redo(image, &ink, inkBox), Whole(image));
      EXPECT_TRUE(Holds(image, empty));
      EXPECT_TRUE(Holds(ink, Pixels(drawnInk.size(), 0)));
      // Every step before the clear still goes.
      for (std::size_t i = 0; i <= steps; ++i) EXPECT_TRUE(history.Undo(image, &ink, inkBox));
      EXPECT_FALSE(history.CanUndo());
      EXPECT_TRUE(Holds(image, empty));
      EXPECT_TRUE(Holds(ink, Pixels(drawnInk.size(), 0)));
    }
  }
}

TEST(StrokeHistory, AStrokeAcrossAWideScreenIsUndoneAndLeavesWhatLiesOutsideIt) {
  struct Case {
    const char* name;
    gui::Rect area;
  };
  for (const Case& c :
       {Case{"the whole image", {0, 0, 7680, 2160}}, Case{"most of it", {0, 0, 5760, 2000}}}) {
    SCOPED_TRACE(c.name);
    TStrokeHistory history;
    gui::Bitmap image(7680, 2160), ink(7680, 2160);
    Fill(image, Whole(image), ColorKey);
    PaintStep(history, image, 7000, 2100, gui::clRed);
    const Pixels before = PixelsOf(image), inkBefore = PixelsOf(ink);
    ZigzagStep(history, image, ink, c.area, 40);
    EXPECT_EQ(history.StepCount(), 2u);
    EXPECT_LE(history.LastStepBytes(), 64u * 1024);  // the screen below it was empty
    // Drawn outside the stroke after it, not as a step (as the paint area's frame is): undo
    // leaves it, though the stroke's earlier pixels were read with room around them.
    const gui::Point outside{5770, 100};  // just right of the stroke
    const bool roomOutside = !c.area.Contains(outside);
    if (roomOutside) image.SetPixel(outside.x, outside.y, gui::clGreen);
    const Pixels after = PixelsOf(image), inkAfter = PixelsOf(ink);

    gui::Rect inkBox;
    ASSERT_TRUE(history.Undo(image, &ink, inkBox));
    if (roomOutside) {
      EXPECT_EQ(image.Pixel(outside.x, outside.y), gui::clGreen);
      image.SetPixel(outside.x, outside.y, ColorKey);
    }
    EXPECT_TRUE(Holds(image, before));
    EXPECT_TRUE(Holds(ink, inkBefore));
    if (roomOutside) image.SetPixel(outside.x, outside.y, gui::clGreen);
    ASSERT_TRUE(history.Redo(image, &ink, inkBox));
    EXPECT_TRUE(Holds(image, after));
    EXPECT_TRUE(Holds(ink, inkAfter));
    EXPECT_TRUE(history.Undo(image, &ink, inkBox));
    EXPECT_TRUE(history.Undo(image, &ink, inkBox));  // the step before it
    EXPECT_EQ(image.Pixel(7005, 2105), ColorKey);
  }
}

TEST(StrokeHistory, StepsThatGrowWhenUndoneMakeTheOldestGo) {
  // Each step draws noise over an empty box: kept, it is next to nothing; undone, its runs hold
  // the noise. The limit has room for one such.
  constexpr std::size_t kLimit = 30 * 30 * 4 + 256;
  TStrokeHistory history(100, kLimit);
  gui::Bitmap image(100, 100);
  for (int i = 0; i < 3; ++i) {
    const gui::Rect box{30 * i, 0, 30 * i + 30, 30};
    history.WillChange(image, box);
    Noise(image, box, i + 1);
    history.EndStep();
  }
  EXPECT_EQ(history.StepCount(), 3u);
  const Pixels drawn = PixelsOf(image);
  EXPECT_TRUE(history.Undo(image));
  EXPECT_EQ(history.StepCount(), 3u);
  EXPECT_TRUE(history.Undo(image));
  EXPECT_EQ(history.StepCount(), 2u);
  EXPECT_FALSE(history.CanUndo());  // the first step went, the undone ones stay
  EXPECT_TRUE(history.Redo(image));
  EXPECT_TRUE(history.Redo(image));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_TRUE(Holds(image, drawn));
  EXPECT_LE(history.KeptBytes(), kLimit);
}

TEST(StrokeHistory, TenThousandStrokesKeepAHundredSteps) {
  TStrokeHistory history;
  gui::Bitmap image(400, 400);
  for (int i = 0; i < 10000; ++i) {
    if (i % 1000 == 999) {
      ClearStep(history, image, nullptr);  // a whole image each
      continue;
    }
    PaintStep(history, image, (i * 7) % 390, (i * 13) % 390, gui::clBlue);
  }
  EXPECT_EQ(history.StepCount(), TStrokeHistory::kMaxSteps);
  EXPECT_LE(history.KeptBytes(), TStrokeHistory::kMaxBytes);
}
