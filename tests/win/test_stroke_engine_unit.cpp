// The stroke engine alone: a bitmap, the overlay and a fake host stand in for the toolbar, so
// no tray icon, settings, hot keys or hook are involved.
#include <gtest/gtest.h>

#include <string>

#include "drawing/frm_paint.h"
#include "drawing/stroke_engine.h"
#include "win_support.h"

namespace {

constexpr int kLeft = 100, kTop = 100, kWidth = 600, kHeight = 400;

class FakeHost : public TStrokeHost {
 public:
  gui::Rect toolbar{1200, 100, 1240, 420};
  bool led = false;
  bool textTool = false;
  std::string caption = "untouched";

  bool PointerOverToolbar(gui::Point p) const override { return toolbar.Contains(p); }
  bool PaintLedLit() const override { return led; }
  void SetPaintLed(bool on) override { led = on; }
  void ShowCoordCaption(const std::string& text) override { caption = text; }
  bool TextToolOn() const override { return textTool; }
};

class StrokeEngineUnit : public ::testing::Test {
 protected:
  void SetUp() override {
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

  bool Feed(WPARAM msg, gui::Point screen) {
    MSLLHOOKSTRUCT ev{};
    ev.pt = {screen.x, screen.y};
    return engine.HookEvent(msg, ev);
  }
  bool Move(int x, int y) { return Feed(WM_MOUSEMOVE, Screen(x, y)); }
  bool Down(int x, int y) { return Feed(WM_LBUTTONDOWN, Screen(x, y)); }
  bool Up(int x, int y) { return Feed(WM_LBUTTONUP, Screen(x, y)); }

  gui::Color Backing(int x, int y) const { return engine.FPaintBitmap->Pixel(x, y); }
  gui::Color Overlay(int x, int y) { return overlay.GetCanvas().GetPixel(x, y); }

  TPaint_Form overlay;
  TPaint_Form* overlayRef = &overlay;
  FakeHost host;
  TCanvasProperties props;
  TMonitorList monitors;
  TStrokeEngine engine{host, overlayRef, props, monitors};
};

}  // namespace

TEST_F(StrokeEngineUnit, AFreeHandStrokeLandsOnOverlayAndBackingAndIsWithheld) {
  EXPECT_FALSE(Move(50, 50));
  EXPECT_TRUE(host.led);
  EXPECT_TRUE(Down(50, 50));
  EXPECT_TRUE(engine.FMouseDown);
  EXPECT_FALSE(Move(150, 50));
  EXPECT_EQ(host.caption, "X: 250  Y: 150");  // screen coordinates
  EXPECT_TRUE(Up(150, 50));
  EXPECT_FALSE(engine.FMouseDown);
  EXPECT_EQ(Backing(100, 50), gui::clRed);
  EXPECT_EQ(Overlay(100, 50), gui::clRed);
  EXPECT_EQ(Backing(100, 60), ColorKey);
}

TEST_F(StrokeEngineUnit, ARectanglePreviewStaysOffTheBackingUntilCommitted) {
  props.cpDeskPaintType = dptRectangle;
  Move(50, 50);
  Down(50, 50);
  Move(150, 120);
  EXPECT_EQ(Overlay(149, 80), gui::clRed);  // right edge of the preview
  EXPECT_EQ(Backing(149, 80), ColorKey);
  Move(100, 90);
  EXPECT_EQ(Overlay(149, 80), ColorKey);  // the larger preview is wiped
  EXPECT_EQ(Overlay(99, 70), gui::clRed);
  Up(100, 90);
  EXPECT_EQ(props.cpLastPoint, (gui::Point{100, 90}));
  EXPECT_EQ(Backing(99, 70), gui::clRed);
  EXPECT_EQ(Backing(75, 70), ColorKey);  // no fill
  EXPECT_EQ(Backing(149, 80), ColorKey);
}

TEST_F(StrokeEngineUnit, APressOverTheToolbarPassesOn) {
  host.toolbar = {kLeft + 300, kTop + 50, kLeft + 340, kTop + 370};  // above the paint area
  props.cpDeskPaintType = dptRectangle;
  const gui::Point onToolbar{kLeft + 310, kTop + 60};
  Move(100, 100);
  EXPECT_TRUE(host.led);
  EXPECT_FALSE(Feed(WM_MOUSEMOVE, onToolbar));
  EXPECT_TRUE(engine.FOverToolbar);
  EXPECT_FALSE(engine.FInPaintArea);
  EXPECT_FALSE(host.led);
  EXPECT_FALSE(Feed(WM_LBUTTONDOWN, onToolbar));
  EXPECT_EQ(host.caption, "");  // the caption goes with the LED, one event late
  EXPECT_FALSE(engine.FMouseDown);
  EXPECT_FALSE(Feed(WM_LBUTTONUP, onToolbar));
  EXPECT_EQ(Backing(310, 60), ColorKey);
}

TEST_F(StrokeEngineUnit, AClearDuringAHeldStrokeGoesOnFromThePointer) {
  Move(50, 50);
  Down(50, 50);
  Move(100, 50);
  engine.ClearPaint();
  EXPECT_TRUE(engine.FMouseDown);
  EXPECT_EQ(Backing(75, 50), ColorKey);  // the first half went with the clear
  Move(150, 50);
  Up(150, 50);
  EXPECT_EQ(Backing(125, 50), gui::clRed);
  // A line from the new image's corner to (150, 50) would pass these.
  EXPECT_EQ(Backing(30, 10), ColorKey);
  EXPECT_EQ(Backing(75, 25), ColorKey);
}
