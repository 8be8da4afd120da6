// The stroke engine alone: a bitmap, the overlay and a quiet observer stand in for the toolbar, so
// no tray icon, settings, hot keys or hook are involved.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_rig.h"
#include "win_support.h"

namespace {

constexpr int kLeft = 100, kTop = 100, kWidth = 600, kHeight = 400;

class StrokeEngineUnit : public ::testing::Test, protected EngineRig {
 protected:
  void SetUp() override {
    engine.SetToolbarBounds({1200, 100, 1240, 420});
    overlay.SetBounds(kLeft, kTop, kWidth, kHeight);
    overlay.Show();
    props.cpDeskPaintType = dptFree;
    props.cpPenWidth = 3;
    props.cpPenColor = gui::clRed;
    props.cpMonitor = msAllMonitors;  // screen points as they come
    engine.ClearPaint();
  }

  // Screen position of an overlay client point.
  static gui::Point Screen(int x, int y) { return {kLeft + x, kTop + y}; }

  bool Move(int x, int y) { return Feed(WM_MOUSEMOVE, Screen(x, y)); }
  bool Down(int x, int y) { return Feed(WM_LBUTTONDOWN, Screen(x, y)); }
  bool Up(int x, int y) { return Feed(WM_LBUTTONUP, Screen(x, y)); }

  gui::Color Backing(int x, int y) { return engine.PaintBitmap().Pixel(x, y); }
  gui::Color Overlay(int x, int y) { return overlay.GetCanvas().GetPixel(x, y); }

  // A free-hand or eraser stroke through the given overlay points.
  void Stroke(std::initializer_list<gui::Point> points) {
    const gui::Point first = *points.begin();
    Move(first.x, first.y);
    Down(first.x, first.y);
    for (gui::Point p : points) Move(p.x, p.y);
    const gui::Point last = *(points.end() - 1);
    Up(last.x, last.y);
  }
  // A shape tool from a to b.
  void Drag(std::int32_t tool, gui::Point a, gui::Point b) {
    props.cpDeskPaintType = tool;
    Stroke({a, {(a.x + b.x) / 2, (a.y + b.y) / 2}, b});
  }

  // The whole backing image.
  std::vector<std::uint32_t> Image() {
    GdiFlush();
    const gui::Bitmap& b = engine.PaintBitmap();
    return {b.Bits(), b.Bits() + static_cast<std::size_t>(b.Width()) * b.Height()};
  }
  // Pixels where the overlay differs from the backing image below it.
  int OverlayMisfits() {
    gui::Bitmap shown(kWidth, kHeight);
    shown.GetCanvas().CopyRect({0, 0, kWidth, kHeight}, overlay.GetCanvas().Handle(),
                               {0, 0, kWidth, kHeight});
    int misfits = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) misfits += shown.Pixel(x, y) != Backing(x, y);
    return misfits;
  }
};

}  // namespace

TEST_F(StrokeEngineUnit, EachKindOfStepUndoesAndRedoesPixelForPixel) {
  TEditPrperties text;
  text.epText = "Undo me";
  text.epFontName = "Tahoma";
  text.epFontSize = 20;
  text.epBold = true;
  text.epBkgnd = true;
  text.epBkgndColor = gui::clNavy;
  text.epShadow = true;
  text.epShadowColor = gui::clBlack;
  text.epShadowDist = 3;
  struct Case {
    const char* name;
    std::function<void()> step;
  };
  const Case cases[] = {
      // Leaves the first kept box several times, in every direction.
      {"free-hand",
       [&] {
         Stroke({{20, 30}, {300, 40}, {580, 380}, {40, 370}, {300, 20}});
       }},
      {"eraser",
       [&] {
         props.cpDeskPaintType = dptEraser;
         props.cpPenWidth = 15;
         Stroke({{100, 100}, {500, 300}});
       }},
      {"rectangle",
       [&] {
         Drag(dptRectangle, {120, 80}, {400, 300});
       }},
      {"filled ellipse",
       [&] {
         props.cpFill = fmColorFill;
         Drag(dptEllipse, {400, 300}, {150, 90});
       }},
      {"hole",
       [&] {
         props.cpFill = fmTransparentFill;
         Drag(dptRectangle, {150, 150}, {350, 250});
       }},
      {"line",
       [&] {
         Drag(dptLine, {590, 10}, {10, 390});
       }},
      {"point",
       [&] {
         props.cpPenWidth = 9;
         Drag(dptPoint, {200, 200}, {200, 200});
       }},
      {"text",
       [&] {
         engine.DrawPlacedText({180, 160}, text);
       }},
      {"clear", [&] { engine.ClearPaint(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.ClearPaint();
    engine.StartNewHistory();
    props = {};
    props.cpPenWidth = 5;
    props.cpPenColor = gui::clLime;
    props.cpMonitor = msAllMonitors;
    props.cpDeskPaintType = dptFree;
    Stroke({{50, 200}, {550, 200}});
    Drag(dptRectangle, {60, 60}, {540, 340});
    engine.RefreshPaint();
    props.cpPenColor = gui::clRed;
    props.cpDeskPaintType = dptFree;
    props.cpPenWidth = 3;
    const std::vector<std::uint32_t> before = Image();

    c.step();
    const std::vector<std::uint32_t> after = Image();
    ASSERT_NE(after, before);
    ASSERT_TRUE(engine.CanUndo());

    EXPECT_TRUE(engine.Undo());
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(OverlayMisfits(), 0);
    EXPECT_TRUE(engine.CanRedo());
    EXPECT_TRUE(engine.Redo());
    EXPECT_EQ(Image(), after);
    EXPECT_EQ(OverlayMisfits(), 0);
    EXPECT_FALSE(engine.CanRedo());
  }
}

// Steps: S a stroke, C a clear, u undo, r redo. The expected image follows from a plain list
// of every image the drawing went through.
TEST_F(StrokeEngineUnit, SequencesOfStepsUndoAndRedoLikeAList) {
  const char* sequences[] = {"SSSuur", "SCu", "SSuSr", "SCuSr", "SSSuuuuS", "CSCuuurrr", "SuuuSrr"};
  for (const char* sequence : sequences) {
    SCOPED_TRACE(sequence);
    engine.ClearPaint();
    engine.StartNewHistory();
    std::vector<std::vector<std::uint32_t>> images{Image()};
    std::size_t current = 0;
    int strokes = 0;
    for (const char* op = sequence; *op; ++op) {
      switch (*op) {
        case 'S': {
          const int y = 20 + 30 * strokes++;
          Stroke({{20, y}, {300, y + 10}, {560, y}});
          break;
        }
        case 'C':
          engine.ClearPaint();
          break;
        case 'u':
          EXPECT_EQ(engine.Undo(), current > 0);
          if (current > 0) --current;
          continue;
        case 'r':
          EXPECT_EQ(engine.Redo(), current + 1 < images.size());
          if (current + 1 < images.size()) ++current;
          continue;
      }
      images.resize(++current);  // a new step drops what could have been redone
      images.push_back(Image());
    }
    EXPECT_EQ(Image(), images[current]);
    EXPECT_EQ(engine.CanUndo(), current > 0);
    EXPECT_EQ(engine.CanRedo(), current + 1 < images.size());
  }
}

TEST_F(StrokeEngineUnit, UndoWhileTheButtonIsHeldIsIgnored) {
  Stroke({{20, 20}, {200, 20}});
  Move(50, 100);
  Down(50, 100);
  Move(150, 100);
  const std::vector<std::uint32_t> held = Image();
  EXPECT_FALSE(engine.Undo());
  EXPECT_FALSE(engine.Redo());
  EXPECT_EQ(Image(), held);
  Up(150, 100);
  EXPECT_TRUE(engine.Undo());
  EXPECT_EQ(Backing(100, 100), ColorKey);
  EXPECT_EQ(Backing(100, 20), gui::clRed);
}

TEST_F(StrokeEngineUnit, AClearDuringAHeldStrokeSplitsItAroundTheClear) {
  Move(50, 50);
  Down(50, 50);
  Move(100, 50);
  engine.ClearPaint();
  Move(150, 50);
  Up(150, 50);
  EXPECT_TRUE(engine.Undo());  // the half after the clear
  EXPECT_EQ(Backing(125, 50), ColorKey);
  EXPECT_EQ(Backing(75, 50), ColorKey);
  EXPECT_TRUE(engine.Undo());  // the clear
  EXPECT_EQ(Backing(75, 50), gui::clRed);
  EXPECT_TRUE(engine.Undo());  // the half before it
  EXPECT_EQ(Backing(75, 50), ColorKey);
  EXPECT_FALSE(engine.CanUndo());
}

TEST_F(StrokeEngineUnit, AHundredAndOneStrokesKeepTheLastHundred) {
  engine.StartNewHistory();
  for (int i = 0; i < 101; ++i) Stroke({{10 + 5 * i, 10}, {10 + 5 * i, 300}});
  EXPECT_EQ(engine.History().StepCount(), 100u);
  int undone = 0;
  while (engine.Undo()) ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(Backing(10, 100), gui::clRed);  // the first stroke can no longer go
  EXPECT_EQ(Backing(15, 100), ColorKey);
}

// A paint area larger than the screen and left of it, as a 2560 x 1440 monitor left of a
// 1920 x 1080 primary: what is drawn in its far corner is kept, undone and redone.
TEST_F(StrokeEngineUnit, EverythingDrawnOnAnAreaLargerThanTheScreenIsKept) {
  constexpr int kBigLeft = -2560, kBigW = 2560, kBigH = 1440;
  overlay.SetBounds(kBigLeft, 0, kBigW, kBigH);
  engine.FitImageToArea();
  ASSERT_EQ(engine.PaintBitmap().Width(), kBigW);
  ASSERT_EQ(engine.PaintBitmap().Height(), kBigH);
  auto at = [&](int x, int y) { return gui::Point{kBigLeft + x, y}; };
  auto strokeAt = [&](std::initializer_list<gui::Point> client) {
    bool first = true;
    gui::Point last{};
    for (gui::Point c : client) {
      Feed(WM_MOUSEMOVE, at(c.x, c.y));
      if (first) Feed(WM_LBUTTONDOWN, at(c.x, c.y));
      first = false;
      last = c;
    }
    Feed(WM_LBUTTONUP, at(last.x, last.y));
  };
  strokeAt({{100, 100}, {200, 100}});
  strokeAt({{2400, 1400}, {2540, 1400}});  // beyond the primary's width and height
  EXPECT_EQ(Backing(2500, 1400), gui::clRed);
  props.cpDeskPaintType = dptRectangle;
  strokeAt({{2200, 1200}, {2300, 1300}, {2500, 1420}});
  EXPECT_EQ(Backing(2499, 1300), gui::clRed) << "the rectangle's right edge";

  ASSERT_TRUE(engine.Undo());
  EXPECT_EQ(Backing(2499, 1300), ColorKey) << "the rectangle undone";
  EXPECT_EQ(Backing(2500, 1400), gui::clRed) << "the far stroke stays";
  ASSERT_TRUE(engine.Undo());
  EXPECT_EQ(Backing(2500, 1400), ColorKey) << "the far stroke undone, not the one before";
  EXPECT_EQ(Backing(150, 100), gui::clRed);
  ASSERT_TRUE(engine.Redo());
  ASSERT_TRUE(engine.Redo());
  EXPECT_EQ(Backing(2500, 1400), gui::clRed);
  EXPECT_EQ(Backing(2499, 1300), gui::clRed);
}

TEST_F(StrokeEngineUnit, TheImageTakesTheAreasSizeAndOnlyGrowsWhileItHasSteps) {
  // Nothing drawn: exactly the new area's size, smaller or larger.
  for (gui::Point size : {gui::Point{300, 200}, gui::Point{2560, 1440}, gui::Point{640, 480}}) {
    overlay.SetBounds(kLeft, kTop, size.x, size.y);
    engine.FitImageToArea();
    EXPECT_EQ(engine.PaintBitmap().Width(), size.x);
    EXPECT_EQ(engine.PaintBitmap().Height(), size.y);
  }
  // With a step: the drawing and its history stay whole on a smaller or a wider area.
  Stroke({{500, 400}, {600, 400}});
  const std::vector<std::uint32_t> drawn = Image();
  overlay.SetBounds(kLeft, kTop, 320, 240);
  engine.FitImageToArea();
  EXPECT_EQ(Image(), drawn) << "a smaller area keeps the drawing";
  overlay.SetBounds(kLeft, kTop, 800, 300);
  engine.FitImageToArea();
  EXPECT_EQ(engine.PaintBitmap().Width(), 800);
  EXPECT_EQ(engine.PaintBitmap().Height(), 480);
  EXPECT_EQ(Backing(550, 400), gui::clRed) << "kept where it was";
  EXPECT_EQ(Backing(700, 100), ColorKey) << "the new part is empty";
  ASSERT_TRUE(engine.Undo());
  EXPECT_EQ(Backing(550, 400), ColorKey) << "the stroke from before the growth undone";
  ASSERT_TRUE(engine.Redo());
  EXPECT_EQ(Backing(550, 400), gui::clRed);
}
