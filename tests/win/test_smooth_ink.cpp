// Smooth ink with real input: the pen's strokes and shapes land on the layer with partly
// see-through edges and opaque insides, the backing image untouched; cuts, undo and redo, text
// and turning the option off work on them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "controls/CanvasPanelEx.h"
#include "core/drawing_image.h"
#include "core/drawing_state.h"
#include "drawing/fr_edit.h"
#include "painting_area.h"

namespace {

constexpr std::uint32_t kOpaqueRed = 0xFFFF0000u;  // premultiplied BGRA: red, opaque

class SmoothInk : public PaintingOnArea {
 protected:
  void SetUp() override {
    PaintingOnArea::SetUp();
    toolbar.Session().SetSmoothInk(true);
  }
  // A real drag at row y from x 100 to 500 (area coordinates), once its end shows on the layer.
  void Stroke(int y) {
    DragAcross(y, [&] { return InkAt(480, y) == kOpaqueRed; });
  }
  bool BackingUntouched() {
    GdiFlush();
    const gui::Bitmap& b = toolbar.Session().PaintBitmap();
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (b.Pixel(x, y) != ColorKey) return false;
    return true;
  }
  // Pixels of the ink's image by alpha: fully opaque in the pen colour, and partly see-through.
  struct Counts {
    int opaque = 0, partial = 0, other = 0;
  };
  Counts Count() {
    Counts c;
    for (const std::uint32_t p : PixelsOf(overlay.Marker().ImageOrNull())) {
      const std::uint32_t a = p >> 24;
      if (a == 255 && p == kOpaqueRed)
        ++c.opaque;
      else if (a > 0 && a < 255)
        ++c.partial;
      else if (a == 255)
        ++c.other;
    }
    return c;
  }
};

}  // namespace

TEST_F(SmoothInk, EveryToolDrawsOnTheLayerWithSmoothEdgesAndAnOpaqueInside) {
  struct Case {
    const char* what;
    std::int32_t tool;
    std::int32_t fill;
    bool ctrl;  // an arrow
    gui::Point from, to;
    bool softEdges = true;  // a rectangle's edges run along pixel edges: sharp
  };
  const Case cases[] = {
      {"free-hand", dptFree, fmNone, false, {100, 100}, {500, 130}},
      {"line", dptLine, fmNone, false, {100, 100}, {500, 160}},
      {"arrow", dptLine, fmNone, true, {100, 100}, {500, 160}},
      {"rectangle", dptRectangle, fmNone, false, {100, 100}, {400, 300}, false},
      {"filled rectangle", dptRectangle, fmColorFill, false, {100, 100}, {400, 300}, false},
      {"ellipse", dptEllipse, fmNone, false, {100, 100}, {400, 300}},
      {"filled ellipse", dptEllipse, fmColorFill, false, {100, 100}, {400, 300}},
      {"point", dptPoint, fmNone, false, {200, 200}, {200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toolbar.Session().ClearPaint();
    toolbar.Session().ChooseTool(c.tool);
    toolbar.Session().SetFill(c.fill);
    if (c.ctrl) testinput::SendKey(VK_CONTROL, true);
    testinput::SendDrag({kLeft + c.from.x, kTop + c.from.y}, {kLeft + c.to.x, kTop + c.to.y}, 10);
    if (c.ctrl) testinput::SendKey(VK_CONTROL, false);
    ASSERT_TRUE(
        PumpUntil([&] { return !toolbar.Session().Engine().MouseDown() && Count().opaque > 0; }));
    const Counts counts = Count();
    EXPECT_TRUE(BackingUntouched()) << "pen ink went onto the backing image";
    EXPECT_GT(counts.opaque, 20);
    if (c.softEdges)
      EXPECT_GT(counts.partial, 8) << "no smooth edge";
    else
      EXPECT_EQ(counts.partial, 0) << "a blurred edge";
    EXPECT_EQ(counts.other, 0) << "an opaque pixel in another colour";
  }
}

TEST_F(SmoothInk, TheEraserCutsItAndUndoAndRedoBringItBackToThePixel) {
  toolbar.Session().ChooseWidth(20);
  Stroke(200);
  const std::vector<std::uint32_t> drawn = PixelsOf(overlay.Marker().ImageOrNull());
  toolbar.Session().ChooseTool(dptEraser);
  testinput::SendDrag({kLeft + 300, kTop + 100}, {kLeft + 300, kTop + 300}, 10);
  ASSERT_TRUE(PumpUntil([&] {
    return !toolbar.Session().Engine().MouseDown() && InkAt(300, 200) == 0;
  })) << "the eraser left the ink";
  EXPECT_EQ(InkAt(250, 200), kOpaqueRed) << "the cut reached past the eraser";
  toolbar.Undo_TBClick();
  EXPECT_EQ(PixelsOf(overlay.Marker().ImageOrNull()), drawn);
  toolbar.Redo_TBClick();
  EXPECT_EQ(InkAt(300, 200), 0u);
}

TEST_F(SmoothInk, TurningItOffChangesOnlyWhatIsDrawnNext) {
  Stroke(100);
  const std::vector<std::uint32_t> smooth = PixelsOf(overlay.Marker().ImageOrNull());
  toolbar.Session().SetSmoothInk(false);
  DragAcross(200, [&] {
    GdiFlush();
    return toolbar.Session().PaintBitmap().Pixel(480, 200) == gui::clRed;
  });
  EXPECT_EQ(PixelsOf(overlay.Marker().ImageOrNull()), smooth);
  EXPECT_EQ(InkAt(300, 200), 0u) << "a pen stroke went onto the layer";
}

// Text placed over smooth ink shows above it, as it would over pen ink.
TEST_F(SmoothInk, TextPlacedLaterShowsAboveIt) {
  toolbar.Session().ChooseWidth(60);
  Stroke(200);
  toolbar.Session().SetPenColor(gui::clBlue);
  toolbar.Text_TBClick();
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(overlay.EditFrame->Handle()); },
                        "the text frame shown"));
  // Typed and dragged over the ink.
  TEditPrperties ep = toolbar.Session().EditProps();
  ep.epText = "WWWW";
  ep.epLeft = 200;
  ep.epTop = 170;
  overlay.EditFrame->LoadProps(ep);
  overlay.EditFrame->Set_TBClick();
  GdiFlush();
  int blueOnTop = 0;
  for (int y = 170; y < 240; ++y)
    for (int x = 200; x < 400; ++x)
      if (InkAt(x, y) == 0xFF0000FFu) ++blueOnTop;
  EXPECT_GT(blueOnTop, 20) << "the text stayed below the smooth ink";
}

// The drawing-only file keeps a smooth edge's own see-through: laid over nothing, an edge pixel
// of a slanted line is red at part opacity.
TEST_F(SmoothInk, TheDrawingOnlyPictureKeepsTheEdgesAlpha) {
  toolbar.Session().ChooseTool(dptLine);
  testinput::SendDrag({kLeft + 100, kTop + 100}, {kLeft + 500, kTop + 220}, 10);
  ASSERT_TRUE(
      PumpUntil([&] { return !toolbar.Session().Engine().MouseDown() && InkAt(300, 160) != 0; }));
  GdiFlush();
  const gui::Bitmap& backing = toolbar.Session().PaintBitmap();
  const gui::Bitmap& ink = *overlay.Marker().ImageOrNull();
  const TBgraImage picture =
      DrawingToBgra({backing.Bits(), backing.Width(), backing.Height()}, {0, 0, kWidth, kHeight},
                    ColorKey, {ink.Bits(), ink.Width(), ink.Height()});
  int edges = 0;
  for (int y = 140; y < 180; ++y) {
    const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * picture.width + 300];
    const std::uint32_t alpha = p >> 24;
    if (alpha > 0 && alpha < 255) {
      ++edges;
      EXPECT_EQ(p & 0x00FFFFFFu, 0x00FF0000u) << "an edge pixel not in the pen colour at " << y;
    }
  }
  EXPECT_GE(edges, 2);
}
