// The stroke engine on real GDI: hook events fed to MouseHookProc as the hook's thread does,
// then drawn when the toolbar takes the message the hook posts; checked on the backing image,
// the overlay, the swallow results, the flags, the LEDs and the coordinate label.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>
#include <string>

#include "controls/BevelLabel.h"
#include "core/stroke_logic.h"
#include "controls/CanvasPanelEx.h"
#include "controls/LedLabel.h"
#include "drawing/fr_edit.h"
#include "drawing/frm_paint.h"
#include "dialogs/frm_wndarea.h"
#include "app/settings_store.h"
#include "gui/gdi.h"
#include "gui/timer.h"
#include "gui/screen.h"
#include "shell/frm_main.h"
#include "scratch_settings.h"
#include "win_support.h"

namespace {

// Feeds made-up mouse events to the hook procedure, lets the toolbar draw them, and compares
// pixels of the backing image with those of the overlay window. The fixture shows the overlay,
// waits until the toolbar has its backing image, switches painting on and then takes the real hook
// away. Each event passed to Feed goes three steps: the toolbar's state is published, the hook
// judges the event, and the posted wake-up is dispatched, so the drawing is done when Feed
// returns. Tests choose tool, fill and pen in the toolbar's FCanvasProps between strokes. The
// lifetime tests build their own windows instead of using the fixture.
constexpr int kOverlayLeft = 100, kOverlayTop = 100, kOverlayWidth = 600, kOverlayHeight = 400;
constexpr gui::Color kBackground = gui::clLime;  // earlier drawing under the new stroke

class StrokeEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    overlay.SetBounds(kOverlayLeft, kOverlayTop, kOverlayWidth, kOverlayHeight);
    overlay.Show();
    ShowToolbarAt(toolbar, 1200, 100, 40, 320);  // away from the overlay
    // The loop makes the backing image once the toolbar has shown.
    ASSERT_TRUE(PumpUntil([&] { return toolbar.Session().Engine().HasPaintBitmap(); }));
    toolbar.Session().ChooseWidth(3);
    toolbar.Session().SetPenColor(gui::clRed);
    // The events below are fed as the hook hands them over while painting is on; the real hook
    // goes, so that no event of the desktop's pointer comes between them.
    toolbar.Session().SetPainting(true);
    HookHandle.Remove();
  }
  void TearDown() override { toolbar.Session().SetPainting(false); }

  // Screen position of an overlay client point.
  static gui::Point Screen(int x, int y) { return {kOverlayLeft + x, kOverlayTop + y}; }

  LRESULT Feed(WPARAM msg, gui::Point screen) { return FeedToolbarHook(toolbar, msg, screen); }
  LRESULT Move(int x, int y) { return Feed(WM_MOUSEMOVE, Screen(x, y)); }
  LRESULT Down(int x, int y) { return Feed(WM_LBUTTONDOWN, Screen(x, y)); }
  LRESULT Up(int x, int y) { return Feed(WM_LBUTTONUP, Screen(x, y)); }

  // A drag from (x0, y0) through (x1, y1) to (x2, y2), in overlay client coordinates.
  void Drag(int x0, int y0, int x1, int y1, int x2, int y2) {
    // The move comes first so that the engine already has the pointer in the paint area when the
    // button goes down. Press and release must be swallowed, while moves pass so that the pointer
    // itself keeps moving.
    Move(x0, y0);
    EXPECT_EQ(Down(x0, y0), 255);
    EXPECT_EQ(Move(x1, y1), 0);
    EXPECT_EQ(Move(x2, y2), 0);
    EXPECT_EQ(Up(x2, y2), 255);
  }

  void PaintBackground() {
    gui::Canvas& c = toolbar.Session().PaintBitmap().GetCanvas();
    c.Brush().SetColor(kBackground);
    c.FillRect({0, 0, 400, 300});
    toolbar.Session().RefreshPaint();
  }

  // The paint area chosen as a frame where the overlay stands: the frame stored there, closed
  // as soon as it shows, as a person would close it.
  void ChooseAreaAtOverlay() {
    WriteWindowRect(WndAreaRecordName(), kOverlayTop, kOverlayLeft, kOverlayWidth, kOverlayHeight);
    gui::Timer closer;
    closer.SetInterval(50);
    closer.onTimer = [](gui::Timer& t) {
      if (!WndArea_Form || !IsWindowVisible(WndArea_Form->Handle())) return;
      t.SetEnabled(false);
      WndArea_Form->Close();
    };
    closer.SetEnabled(true);
    toolbar.Session().SelectMonitor(msArea);
    ASSERT_EQ(overlay.BoundsRect(),
              gui::Bounds(kOverlayLeft, kOverlayTop, kOverlayWidth, kOverlayHeight));
  }

  gui::Color Backing(int x, int y) { return toolbar.Session().PaintBitmap().Pixel(x, y); }
  gui::Color Overlay(int x, int y) { return overlay.GetCanvas().GetPixel(x, y); }

  ScratchSettings settings_;  // first: every window below starts under it
  // Declared before the toolbar, so it is destroyed after it.
  TPaint_Form overlay;
  TMain_Form toolbar;
};

struct ShapeCase {
  const char* what;
  int tool, fill;
  gui::Point onOutline;  // client pixel on the finished outline or stroke
  gui::Point inside;     // client pixel inside a closed shape, or {-1, -1}
  // interior is not looked at when inside is {-1, -1}.
  gui::Color outline, interior;
};

}  // namespace

TEST_F(StrokeEngine, FinishedStrokesByToolAndFillMode) {
  constexpr gui::Color red = gui::clRed;
  // The drag runs (50, 50) -> (100, 80) -> (150, 120).
  const ShapeCase cases[] = {
      {"rectangle, no fill", dptRectangle, fmNone, {51, 85}, {100, 85}, red, kBackground},
      {"rectangle, colour fill", dptRectangle, fmColorFill, {51, 85}, {100, 85}, red, red},
      {"rectangle, hole", dptRectangle, fmTransparentFill, {51, 85}, {100, 85}, ColorKey, ColorKey},
      {"ellipse, no fill", dptEllipse, fmNone, {51, 85}, {100, 85}, red, kBackground},
      {"ellipse, colour fill", dptEllipse, fmColorFill, {51, 85}, {100, 85}, red, red},
      {"ellipse, hole", dptEllipse, fmTransparentFill, {51, 85}, {100, 85}, ColorKey, ColorKey},
      {"line, no fill", dptLine, fmNone, {100, 85}, {-1, -1}, red, 0},
      {"line, colour fill draws like no fill", dptLine, fmColorFill, {100, 85}, {-1, -1}, red, 0},
      {"line, hole", dptLine, fmTransparentFill, {100, 85}, {-1, -1}, ColorKey, 0},
      {"point is filled without fill", dptPoint, fmNone, {50, 50}, {-1, -1}, red, 0},
      {"point, colour fill", dptPoint, fmColorFill, {50, 50}, {-1, -1}, red, 0},
      {"point, hole", dptPoint, fmTransparentFill, {50, 50}, {-1, -1}, ColorKey, 0},
      {"free-hand", dptFree, fmNone, {75, 65}, {-1, -1}, red, 0},
      {"free-hand ignores colour fill", dptFree, fmColorFill, {75, 65}, {-1, -1}, red, 0},
      {"eraser", dptEraser, fmNone, {75, 65}, {-1, -1}, ColorKey, 0},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    toolbar.Session().ClearPaint();
    PaintBackground();
    toolbar.Session().ChooseTool(c.tool);
    toolbar.Session().SetFill(c.fill);
    Drag(50, 50, 100, 80, 150, 120);
    EXPECT_FALSE(toolbar.Session().Engine().MouseDown());
    EXPECT_EQ(Backing(c.onOutline.x, c.onOutline.y), c.outline);
    EXPECT_EQ(Overlay(c.onOutline.x, c.onOutline.y), c.outline);
    if (c.inside.x >= 0) {
      EXPECT_EQ(Backing(c.inside.x, c.inside.y), c.interior);
      EXPECT_EQ(Overlay(c.inside.x, c.inside.y), c.interior);
    }
    EXPECT_EQ(Backing(300, 250), kBackground);  // away from the stroke nothing changed
    EXPECT_EQ(Backing(500, 350), ColorKey);
  }
}

TEST_F(StrokeEngine, ShapePreviewsLiveOnTheOverlayOnlyAndAreWipedByTheNextStep) {
  PaintBackground();
  toolbar.Session().ChooseTool(dptRectangle);
  Move(50, 50);
  Down(50, 50);
  Move(100, 80);
  EXPECT_EQ(Overlay(99, 65), gui::clRed);  // right edge of the first preview
  EXPECT_EQ(Backing(99, 65), kBackground);
  Move(150, 120);
  EXPECT_EQ(Overlay(99, 65), kBackground);  // wiped by the refresh
  EXPECT_EQ(Overlay(149, 100), gui::clRed);
  EXPECT_EQ(toolbar.Session().CanvasProps().cpLastPoint, (gui::Point{150, 120}));
  Up(150, 120);
  EXPECT_EQ(Backing(149, 100), gui::clRed);
}

TEST_F(StrokeEngine, AShrinkingPreviewOfAWidePenLeavesNothingBehind) {
  struct Case {
    int tool;
    gui::Point bigEdge;  // a pixel the big preview covers and the small one does not
  };
  const Case cases[] = {
      {dptRectangle, {249, 150}}, {dptEllipse, {150, 249}}, {dptLine, {200, 200}}};
  for (const Case& c : cases) {
    PaintBackground();
    toolbar.Session().ChooseTool(c.tool);
    toolbar.Session().ChooseWidth(9);
    Move(50, 50);
    Down(50, 50);
    Move(250, 250);
    EXPECT_EQ(Overlay(c.bigEdge.x, c.bigEdge.y), gui::clRed) << c.tool;
    Move(80, 80);
    Move(90, 90);
    for (int y = 0; y < 300; y += 3)
      for (int x = 95; x < 300; x += 3)
        ASSERT_EQ(Overlay(x, y), kBackground) << "tool " << c.tool << " at " << x << "," << y;
    Up(90, 90);
  }
}

TEST_F(StrokeEngine, TransparentPreviewIsADottedBlackOutlineAroundAHole) {
  PaintBackground();
  toolbar.Session().ChooseTool(dptRectangle);
  toolbar.Session().SetFill(fmTransparentFill);
  Move(50, 50);
  Down(50, 50);
  Move(250, 150);
  int black = 0, other = 0;
  for (int x = 60; x < 240; ++x) (Overlay(x, 50) == gui::clBlack ? black : other)++;
  EXPECT_GT(black, 20);
  EXPECT_GT(other, 20);  // dotted, not solid
  EXPECT_EQ(Overlay(150, 100), ColorKey);
  EXPECT_EQ(Backing(150, 100), kBackground);  // only a preview so far
  Up(250, 150);
  EXPECT_EQ(Backing(150, 100), ColorKey);
  EXPECT_EQ(Backing(50, 100), ColorKey);  // the border is see-through too
}

TEST_F(StrokeEngine, PressAndReleaseWithoutMovementFinishesAtThePressPoint) {
  toolbar.Session().ChooseTool(dptRectangle);
  toolbar.Session().SetFill(fmColorFill);
  Drag(3, 3, 5, 5, 7, 7);  // the last stroke ended elsewhere
  Move(200, 200);
  EXPECT_EQ(Down(200, 200), 255);
  EXPECT_TRUE(toolbar.Session().Engine().MouseDown());
  EXPECT_EQ(Up(200, 200), 255);
  EXPECT_FALSE(toolbar.Session().Engine().MouseDown());
  EXPECT_EQ(toolbar.Session().CanvasProps().cpStartPoint, (gui::Point{200, 200}));
  EXPECT_EQ(toolbar.Session().CanvasProps().cpLastPoint, (gui::Point{200, 200}));
}

TEST_F(StrokeEngine, AThickFreeHandStrokeHasNoNotchesWhereItTurns) {
  toolbar.Session().ChooseWidth(9);
  Move(50, 50);
  Down(50, 50);
  Move(100, 50);
  Move(100, 100);
  Up(100, 100);
  // The outer corner of the turn: covered by the segments' round ends.
  EXPECT_EQ(Backing(102, 48), gui::clRed);
  EXPECT_EQ(Overlay(102, 48), gui::clRed);
}

TEST_F(StrokeEngine, APointOfWidthNineFillsItsBox) {
  toolbar.Session().ChooseTool(dptPoint);
  toolbar.Session().ChooseWidth(9);
  Move(200, 200);
  Down(200, 200);
  Up(200, 200);
  const gui::Point inside[] = {{200, 200}, {183, 200}, {216, 200}, {200, 183}, {200, 216}};
  for (const gui::Point p : inside) EXPECT_EQ(Backing(p.x, p.y), gui::clRed) << p.x << "," << p.y;
  const gui::Point outside[] = {{181, 200}, {219, 200}, {200, 219}, {184, 184}};
  for (const gui::Point p : outside) EXPECT_EQ(Backing(p.x, p.y), ColorKey) << p.x << "," << p.y;
  EXPECT_EQ(Overlay(200, 200), gui::clRed);
}

TEST_F(StrokeEngine, APressOnTheToolbarOverThePaintAreaPassesOn) {
  toolbar.SetBounds(kOverlayLeft + 300, kOverlayTop + 50, 40, 320);
  toolbar.Session().ChooseTool(dptRectangle);
  const gui::Point onToolbar{kOverlayLeft + 310, kOverlayTop + 60};
  Move(100, 100);
  EXPECT_TRUE(ToolbarLed(toolbar, 1)->LedOn());
  Feed(WM_MOUSEMOVE, onToolbar);
  EXPECT_TRUE(toolbar.Session().Engine().OverToolbar());
  EXPECT_FALSE(toolbar.Session().Engine().InPaintArea());
  EXPECT_FALSE(ToolbarLed(toolbar, 1)->LedOn());
  EXPECT_EQ(Feed(WM_LBUTTONDOWN, onToolbar), 0);
  EXPECT_FALSE(toolbar.Session().Engine().MouseDown());
  EXPECT_EQ(Feed(WM_LBUTTONUP, onToolbar), 0);
}

TEST_F(StrokeEngine, AReleaseOutsideTheOverlayEndsTheLineAtTheLastPointInside) {
  toolbar.Session().ChooseTool(dptLine);
  Move(50, 50);
  Down(50, 50);
  Move(100, 80);
  const gui::Point outside{kOverlayLeft + kOverlayWidth + 50, kOverlayTop + 200};
  EXPECT_EQ(Feed(WM_MOUSEMOVE, outside), 0);
  EXPECT_FALSE(ToolbarLed(toolbar, 1)->LedOn());
  EXPECT_EQ(Feed(WM_LBUTTONUP, outside), 0);  // reaches the program under the pointer
  EXPECT_FALSE(toolbar.Session().Engine().MouseDown());
  EXPECT_EQ(toolbar.Session().CanvasProps().cpLastPoint, (gui::Point{100, 80}));
  EXPECT_EQ(Backing(75, 65), gui::clRed);
  EXPECT_EQ(Backing(120, 92), ColorKey);  // nothing beyond the last point inside
}

TEST_F(StrokeEngine, TextModePassesEveryEventOnAndRestoresTheOverlay) {
  toolbar.Text_TBClick();
  overlay.GetCanvas().Brush().SetColor(gui::clYellow);
  overlay.GetCanvas().FillRect({0, 0, 50, 50});  // something the backing image does not hold
  for (WPARAM msg : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP})
    EXPECT_EQ(Feed(msg, Screen(20, 20)), 0);
  EXPECT_FALSE(toolbar.Session().Engine().MouseDown());
  EXPECT_EQ(Overlay(10, 10), ColorKey);
  EXPECT_EQ(Backing(20, 20), ColorKey);
}

TEST_F(StrokeEngine, CoordinateLabelFollowsThePreviousEvent) {
  const gui::Point outside{50, 50};
  Feed(WM_MOUSEMOVE, outside);
  Feed(WM_MOUSEMOVE, {100 + 0, 200});  // inside, but the previous event was not
  EXPECT_EQ(ToolbarLabel(toolbar, 1)->Caption(), "");
  Feed(WM_MOUSEMOVE, {100, 200});
  EXPECT_EQ(ToolbarLabel(toolbar, 1)->Caption(), "X: 100  Y: 200");
  Feed(WM_MOUSEMOVE, outside);
  EXPECT_EQ(ToolbarLabel(toolbar, 1)->Caption(), "X: 50  Y: 50");
  Feed(WM_MOUSEMOVE, outside);
  EXPECT_EQ(ToolbarLabel(toolbar, 1)->Caption(), "");
}

TEST_F(StrokeEngine, TheCoordinateLabelPaintsAfterTheHookNotInIt) {
  toolbar.SetBounds(1200, 100, 385, 66);  // the label in sight
  const HWND labelParent = ToolbarLabel(toolbar, 1)->Parent()->Handle();
  UpdateWindow(labelParent);
  Feed(WM_MOUSEMOVE, Screen(100, 200));
  Feed(WM_MOUSEMOVE, Screen(110, 210));
  ASSERT_FALSE(ToolbarLabel(toolbar, 1)->Caption().empty());
  // Left for the parent's next paint, which covers the label.
  RECT pending{};
  ASSERT_TRUE(GetUpdateRect(labelParent, &pending, FALSE));
  const gui::Rect label = ToolbarLabel(toolbar, 1)->BoundsRect();
  EXPECT_LE(pending.left, label.Left);
  EXPECT_GE(pending.right, label.Right);
  UpdateWindow(labelParent);
  EXPECT_FALSE(GetUpdateRect(labelParent, &pending, FALSE));
}

TEST_F(StrokeEngine, TheHookPointIsMappedAndWrittenBackForLaterHooks) {
  // A secondary monitor at (1920, 0) whose mode is twice its bounds.
  gui::ScreenDesc desk;
  gui::MonitorDesc primary, secondary;
  primary.bounds = {0, 0, 1920, 1080};
  primary.primary = primary.modeKnown = true;
  primary.pelsWidth = 1920, primary.pelsHeight = 1080;
  secondary.bounds = {1920, 0, 3840, 1080};
  secondary.modeKnown = true;
  secondary.pelsWidth = 3840, secondary.pelsHeight = 2160;
  desk.monitors = {primary, secondary};
  gui::FixedMonitors table(desk);
  gui::ScopedMonitorSource seam(table);
  toolbar.Session().SelectMonitor(2);
  toolbar.Session().TakeHookEvents();
  MSLLHOOKSTRUCT ev{};
  ev.pt = {3000, 500};
  gui::MouseHookProc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&ev));
  EXPECT_EQ(ev.pt.x, 2460);
  EXPECT_EQ(ev.pt.y, 250);
  // The whole desktop maps each point by the monitor it lies on; the primary's stay.
  toolbar.Session().SelectMonitor(msAllMonitors);
  toolbar.Session().TakeHookEvents();
  ev.pt = {3000, 500};
  gui::MouseHookProc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&ev));
  EXPECT_EQ(ev.pt.x, 2460);
  ev.pt = {1000, 500};
  gui::MouseHookProc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&ev));
  EXPECT_EQ(ev.pt.x, 1000);
}

TEST_F(StrokeEngine, PreviewsBeyondThePrimaryWidthAreWipedAndKept) {
  // An overlay wider than the primary screen, as on a larger monitor: its image has its size.
  overlay.SetBounds(-1000, 0, 2920, 600);
  toolbar.Session().UseEmptyImage(2920, 600);
  toolbar.Session().ChooseTool(dptRectangle);
  const auto at = [](int x, int y) { return gui::Point{x - 1000, y}; };
  Feed(WM_MOUSEMOVE, at(1950, 100));
  Feed(WM_LBUTTONDOWN, at(1950, 100));
  Feed(WM_MOUSEMOVE, at(2050, 200));
  EXPECT_EQ(Overlay(2049, 150), gui::clRed);
  Feed(WM_MOUSEMOVE, at(2100, 250));
  EXPECT_EQ(Overlay(2049, 150), ColorKey);  // the first preview wiped
  EXPECT_EQ(Overlay(2099, 150), gui::clRed);
  Feed(WM_LBUTTONUP, at(2100, 250));
  EXPECT_EQ(Backing(2099, 150), gui::clRed);
  EXPECT_EQ(Backing(2049, 150), ColorKey);
}

TEST_F(StrokeEngine, PaintingOnAndOffSetsTheIndicatorsAndTheAreaFrame) {
  ChooseAreaAtOverlay();
  toolbar.Session().SetPainting(true);
  EXPECT_TRUE(HookHandle.Installed());
  EXPECT_TRUE(ToolbarLed(toolbar, 0)->LedOn());
  EXPECT_FALSE(ToolbarDragStrip(toolbar)->Enabled());
  EXPECT_FALSE(ToolbarButton(toolbar, "Setup Paint Area")->Enabled());
  EXPECT_EQ(ToolbarLabel(toolbar, 1)->LabelFill.fpKind.get(), controls::fkSym);
  const auto grayIn = [&](auto pixel, bool column, int at) {
    int gray = 0;
    const int n = column ? kOverlayHeight : kOverlayWidth;
    for (int i = 2; i < n - 2; ++i) gray += pixel(column ? at : i, column ? i : at) == gui::clGray;
    return gray;
  };
  const auto backing = [&](int x, int y) { return Backing(x, y); };
  const auto shown = [&](int x, int y) { return Overlay(x, y); };
  for (int edge : {1, kOverlayWidth - 1}) {
    EXPECT_GT(grayIn(shown, true, edge), 50) << edge;
    EXPECT_LT(grayIn(shown, true, edge), kOverlayHeight - 50) << edge;  // dotted
    EXPECT_GT(grayIn(backing, true, edge), 50) << edge;
  }
  for (int edge : {1, kOverlayHeight - 1}) EXPECT_GT(grayIn(backing, false, edge), 50) << edge;
  EXPECT_EQ(grayIn(backing, true, 0), 0);
  EXPECT_EQ(grayIn(backing, false, 0), 0);

  Move(10, 10);
  Move(10, 10);
  EXPECT_FALSE(ToolbarLabel(toolbar, 1)->Caption().empty());
  toolbar.Session().SetPainting(false);
  EXPECT_FALSE(HookHandle.Installed());
  EXPECT_FALSE(ToolbarLed(toolbar, 0)->LedOn());
  EXPECT_FALSE(ToolbarLed(toolbar, 1)->LedOn());
  EXPECT_FALSE(toolbar.Session().Engine().InPaintArea());
  EXPECT_TRUE(ToolbarDragStrip(toolbar)->Enabled());
  EXPECT_TRUE(ToolbarButton(toolbar, "Setup Paint Area")->Enabled());
  EXPECT_EQ(ToolbarLabel(toolbar, 1)->LabelFill.fpKind.get(), controls::fkNone);
  EXPECT_EQ(ToolbarLabel(toolbar, 1)->Caption(), "");
  EXPECT_GT(grayIn(backing, true, 1), 50);  // the frame stays
}

TEST_F(StrokeEngine, PaintingOffEndsAHeldStrokeAsAReleaseWould) {
  struct HeldCase {
    const char* what;
    int tool;
    gui::Point drawn;  // on the stroke as it stood when painting went off
  };
  const HeldCase cases[] = {{"free-hand", dptFree, {75, 65}},
                            {"rectangle", dptRectangle, {51, 85}}};
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(c.what);
    toolbar.Session().ClearPaint();
    toolbar.Session().ChooseTool(c.tool);
    toolbar.Session().SetPainting(true);
    Move(50, 50);
    Down(50, 50);
    Move(100, 80);
    Move(150, 120);
    toolbar.Session().SetPainting(false);  // the release then goes to the window below
    EXPECT_FALSE(toolbar.Session().Engine().MouseDown());
    EXPECT_EQ(Backing(c.drawn.x, c.drawn.y), gui::clRed);
    EXPECT_EQ(Overlay(c.drawn.x, c.drawn.y), gui::clRed);
    ASSERT_TRUE(ToolbarButton(toolbar, "Undo (Ctrl+Z)")->Enabled()) << "the stroke is no step";

    // Painting on again with the button up: nothing follows the pointer.
    toolbar.Session().SetPainting(true);
    Move(300, 250);
    Move(350, 300);
    toolbar.Session().SetPainting(false);
    EXPECT_EQ(Backing(325, 275), ColorKey);
    EXPECT_EQ(Backing(200, 185), ColorKey);

    toolbar.Undo_TBClick();  // one step takes the whole stroke back
    EXPECT_EQ(Backing(c.drawn.x, c.drawn.y), ColorKey);
    EXPECT_EQ(Overlay(c.drawn.x, c.drawn.y), ColorKey);
  }
}

TEST_F(StrokeEngine, NoFrameOutsideTheAreaSelection) {
  toolbar.Session().SetPainting(true);
  EXPECT_EQ(Backing(1, 100), ColorKey);
  toolbar.Session().SetPainting(false);
}

TEST_F(StrokeEngine, ClearEmptiesTheDrawingAndRedrawsTheFrameWhilePainting) {
  ChooseAreaAtOverlay();
  toolbar.Session().ChooseTool(dptFree);
  Drag(50, 50, 100, 80, 150, 120);
  ASSERT_EQ(Backing(75, 65), gui::clRed);
  toolbar.Clear_TBClick();
  EXPECT_EQ(Backing(75, 65), ColorKey);
  EXPECT_EQ(Backing(1, 100), ColorKey);  // the frame comes back only after the wait
  EXPECT_TRUE(PumpUntil([&] {
    for (int y = 2; y < 100; ++y)
      if (Backing(1, y) == gui::clGray) return true;
    return false;
  }));
  EXPECT_EQ(Overlay(75, 65), ColorKey);
}

TEST_F(StrokeEngine, AStrokeHeldThroughAClearGoesOnFromThePointer) {
  toolbar.Session().ChooseTool(dptFree);
  Move(200, 150);
  Down(200, 150);
  Move(220, 160);
  toolbar.Clear_TBClick();
  Move(240, 170);
  Up(240, 170);
  toolbar.Session().RefreshPaint();
  EXPECT_EQ(Backing(230, 165), gui::clRed) << "the stroke did not go on after the clear";
  EXPECT_EQ(Backing(210, 155), ColorKey) << "the part before the clear survived it";
  // On the way from the new image's corner to the pointer: nothing.
  for (const gui::Point p : {gui::Point{24, 17}, gui::Point{120, 85}, gui::Point{216, 153}}) {
    EXPECT_EQ(Backing(p.x, p.y), ColorKey) << p.x << "," << p.y;
    EXPECT_EQ(Overlay(p.x, p.y), ColorKey) << p.x << "," << p.y;
  }
}

TEST_F(StrokeEngine, BadInputDrawsNothingAndNeverFaults) {
  PaintBackground();
  const gui::Bitmap& image = toolbar.Session().PaintBitmap();
  const std::vector<gui::Color> before(
      image.Bits(), image.Bits() + static_cast<std::size_t>(image.Width()) * image.Height());
  // (The text tool lets every event pass: TextModePassesEveryEventOnAndRestoresTheOverlay.)
  for (int tool : {7, -1, INT_MAX}) {
    toolbar.Session().ChooseTool(tool);
    Drag(50, 50, 100, 80, 150, 120);
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), toolbar.Session().PaintBitmap().Bits()));

  const gui::Point extremes[] = {
      {32767, 32767}, {-32768, -32768}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}};
  for (int width : {0, -5, 100000, INT_MAX, INT_MIN}) {
    for (int tool = dptFree; tool <= dptEraser; ++tool) {
      if (tool == dptText) continue;  // takes no strokes
      toolbar.Session().ChooseTool(tool);
      toolbar.Session().ChooseWidth(width);
      if (tool == dptFree) toolbar.Session().ClearPaint();
      Drag(50, 50, 300, 200, 500, 350);
      if (tool == dptFree) {
        // What the pen draws at any stored width: the widest pen at most, one pixel at least.
        SCOPED_TRACE(width);
        EXPECT_EQ(Backing(300, 200), gui::clRed);
        EXPECT_EQ(Backing(196, 91) == gui::clRed, width > kMaxDrawablePenWidth)
            << "40 pixels beside the stroke";
        EXPECT_NE(Backing(144, 176), gui::clRed) << "60 pixels beside it, past the widest pen";
      }
      for (const gui::Point p : extremes) {
        Feed(WM_LBUTTONDOWN, p);
        Feed(WM_MOUSEMOVE, p);
        Feed(WM_LBUTTONUP, p);
      }
    }
  }
  toolbar.Session().ChooseWidth(0);
  toolbar.Session().ChooseTool(dptRectangle);
  toolbar.Session().SetFill(fmColorFill);
  Drag(10, 10, 20, 20, 30, 30);
  EXPECT_EQ(Backing(20, 20), gui::clRed);  // width 0 still draws
}

TEST_F(StrokeEngine, TenThousandStrokesLeaveTheGdiCountWhereItStarted) {
  overlay.SetBounds(kOverlayLeft, kOverlayTop, 120, 120);
  // One stroke per tool and fill first: the canvases keep their current pen and brush.
  for (int tool = dptFree; tool <= dptEraser; ++tool) {
    if (tool == dptText) continue;  // takes no strokes
    for (int fill = fmNone; fill <= fmTransparentFill; ++fill) {
      toolbar.Session().ChooseTool(tool);
      toolbar.Session().SetFill(fill);
      Drag(10, 10, 20, 20, 30, 30);
    }
  }
  // The text frame once (its buttons are made at its first opening), and both pens: an open
  // frame's font follows the colour.
  toolbar.Session().ChooseTool(dptText);
  toolbar.Session().SetPenColor(gui::clRed);
  toolbar.Session().SetPenColor(gui::clBlue);
  toolbar.Session().ChooseTool(dptFree);
  toolbar.Session().ClearPaint();
  const long start = gui::LiveGdiObjects();
  for (int i = 0; i < 10000; ++i) {
    toolbar.Session().ChooseTool(i % 7);
    toolbar.Session().SetFill((i / 7) % 3);
    toolbar.Session().ChooseWidth(1 + i % 10);
    toolbar.Session().SetPenColor((i % 2) ? gui::clRed : gui::clBlue);
    Move(10, 10);
    Down(10, 10);
    Move(40 + i % 50, 30);
    Up(60, 70);
  }
  toolbar.Session().ClearPaint();
  EXPECT_EQ(gui::LiveGdiObjects(), start);
}

TEST(StrokeEngineLifetime, DestroyingTheToolbarRemovesTheHook) {
  TPaint_Form overlay;
  {
    TMain_Form toolbar;
    toolbar.Session().SetPainting(true);
    ASSERT_TRUE(HookHandle.Installed());
  }
  EXPECT_FALSE(HookHandle.Installed());
  EXPECT_EQ(Main_Form, nullptr);
}

TEST(StrokeEngineLifetime, TheOverlayIsAnEmptySeeThroughWindowUntilPlaced) {
  TPaint_Form overlay;
  const HWND wnd = overlay.Handle();
  RECT r;
  GetWindowRect(wnd, &r);
  // The window exists but has no area until SetBounds gives it one.
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_EQ(r.bottom - r.top, 0);
  const LONG_PTR ex = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_FALSE(GetWindowLongPtrW(wnd, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(wnd, &key, &alpha, &flags));
  EXPECT_EQ(key, ColorKey);
  // The colour key alone, without an alpha value: every pixel of another colour is fully opaque.
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));
  // The edit frame is made together with the overlay, as its child window, but stays hidden.
  ASSERT_NE(overlay.EditFrame, nullptr);
  EXPECT_EQ(GetParent(overlay.EditFrame->Handle()), wnd);
  EXPECT_FALSE(IsWindowVisible(overlay.EditFrame->Handle()));
  wchar_t cls[32];
  GetClassNameW(wnd, cls, 32);
  EXPECT_EQ(std::wstring(cls), L"TPaint_Form");
}

namespace {

// A white window below, the overlay above it.
struct OverlayOverWhite {
  static gui::FormParams Below() {
    gui::FormParams p{.className = L"GuiTestBelow"};
    p.border = gui::BorderStyle::None;
    p.left = 300, p.top = 300, p.width = 200, p.height = 200;
    return p;
  }
  // The white form is shown first and the overlay after it with the same bounds, so white is what
  // the overlay's see-through pixels let through.
  OverlayOverWhite() {
    under.SetColor(gui::clWhite);
    under.Show();
    overlay.SetBounds(300, 300, 200, 200);
    overlay.Show();
  }
  // With the overlay at (300, 300) the block covers the screen from there up to (350, 350): (310,
  // 310) lies in it and (400, 400) does not.
  void DrawRedBlock() {
    overlay.GetCanvas().Brush().SetColor(gui::clRed);
    overlay.GetCanvas().FillRect({0, 0, 50, 50});
  }

  gui::Form under{Below()};
  TPaint_Form overlay;
};

}  // namespace

TEST(StrokeEngineLifetime, RedIsOpaqueAndTheColourKeyShowsTheDesktop) {
  OverlayOverWhite w;
  TPaint_Form& overlay = w.overlay;
  ASSERT_TRUE(WaitUntil([] { return ScreenPixel(400, 400) == gui::clWhite; },
                        "the white window through the shown overlay"));
  w.DrawRedBlock();
  EXPECT_TRUE(
      WaitUntil([] { return ScreenPixel(310, 310) == gui::clRed; }, "the red block on the screen"));
  EXPECT_EQ(ScreenPixel(400, 400), gui::clWhite);
  // Repainted, the overlay shows nothing, as after a clear.
  RedrawWindow(overlay.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_TRUE(WaitUntil([] { return ScreenPixel(310, 310) == gui::clWhite; },
                        "the repainted overlay showing the white window"));
}

TEST(StrokeEngineLifetime, TheOverlayStillDrawsAfterItWasHiddenAndShownAgain) {
  OverlayOverWhite w;
  TPaint_Form& overlay = w.overlay;
  auto whiteShows = [] { return ScreenPixel(400, 400) == gui::clWhite; };
  // Makes sure that the pair of windows is on screen before the overlay is hidden; otherwise the
  // test could hide it before it was ever shown.
  ASSERT_TRUE(PumpUntil(whiteShows));
  overlay.Hide();
  ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(overlay.Handle()); }));
  overlay.Show();
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(overlay.Handle()) != FALSE; }));
  // The canvas kept the window's own DC, which is still the one the window draws with.
  const HDC now = GetDC(overlay.Handle());
  EXPECT_EQ(now, overlay.GetCanvas().Handle());
  ReleaseDC(overlay.Handle(), now);
  w.DrawRedBlock();
  EXPECT_TRUE(PumpUntil([] { return ScreenPixel(310, 310) == gui::clRed; }));
  EXPECT_TRUE(PumpUntil(whiteShows)) << "the rest of the overlay stays see-through";
}

namespace {

// A modifier held down for real, so that the hook's reading of the keyboard sees it.
class HeldKey {
 public:
  // Presses the key at once, and the destructor lets it go, so a failed assertion cannot leave a
  // modifier held on the desktop.
  explicit HeldKey(WORD vk) : vk_(vk) { Send(0); }
  // A copy would send a second release for the same key.
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;
  ~HeldKey() { Release(); }
  // Injected input takes effect some time after SendInput returns, so this waits. A negative value
  // means the top bit is set, that is, the key is down now.
  bool ReadsHeld() const {
    return PumpUntil([&] { return GetAsyncKeyState(vk_) < 0; });
  }
  // Does nothing when the key is already up, so tests may release early and leave the destructor
  // to run later. It waits until the system reads the key as up, so that the next step does not
  // still see it.
  void Release() {
    if (!down_) return;
    Send(KEYEVENTF_KEYUP);
    PumpUntil([&] { return GetAsyncKeyState(vk_) >= 0; });
  }

 private:
  void Send(DWORD flags) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk_;
    in.ki.dwFlags = flags;
    SendInput(1, &in, sizeof(in));
    // Tells what was last sent, not what the system reports.
    down_ = !(flags & KEYEVENTF_KEYUP);
  }
  WORD vk_;
  bool down_ = false;
};

}  // namespace

TEST_F(StrokeEngine, ModifiersShapeLinesRectanglesAndArrowsEachOneUndoStep) {
  struct KeyedCase {
    const char* what;
    int tool;
    WORD key;
    gui::Point press, release;
    std::vector<gui::Point> drawn, notDrawn;
  };
  // A drag at 40 degrees snaps to 45: the end moves from (253, 71) to (241, 59). A 200 x 100
  // rectangle becomes a 200 x 200 square (its frame inside the box, 3 wide). A line from (100, 300)
  // to (300, 300) with Ctrl ends in a head 3 x 3 + 8 long whose sides leave the tip at 25 degrees.
  const KeyedCase cases[] = {
      {"Shift snaps a line",
       dptLine,
       VK_SHIFT,
       {100, 200},
       {253, 71},
       {{241, 59}, {170, 130}},
       {{253, 71}, {177, 136}}},
      {"Shift makes a square",
       dptRectangle,
       VK_SHIFT,
       {50, 50},
       {250, 150},
       {{150, 248}, {51, 200}, {248, 200}},
       {{150, 148}}},
      {"Shift makes a circle",
       dptEllipse,
       VK_SHIFT,
       {50, 50},
       {250, 150},
       {{150, 248}, {150, 51}},
       {{150, 148}}},
      {"Ctrl makes an arrow",
       dptLine,
       VK_CONTROL,
       {100, 300},
       {300, 300},
       {{292, 303}, {292, 297}, {299, 300}},
       {{292, 306}}},
  };
  for (const KeyedCase& c : cases) {
    SCOPED_TRACE(c.what);
    toolbar.Session().ClearPaint();
    toolbar.Session().RefreshPaint();
    toolbar.Session().ChooseTool(c.tool);
    toolbar.Session().SetFill(fmNone);
    const gui::Bitmap& image = toolbar.Session().PaintBitmap();
    const std::vector<gui::Color> before(image.Bits(),
                                         image.Bits() + image.Width() * image.Height());
    HeldKey key(c.key);
    ASSERT_TRUE(key.ReadsHeld());
    Move(c.press.x, c.press.y);
    Down(c.press.x, c.press.y);
    Move((c.press.x + c.release.x) / 2, (c.press.y + c.release.y) / 2);
    Move(c.release.x, c.release.y);
    Up(c.release.x, c.release.y);
    key.Release();
    for (const gui::Point p : c.drawn) {
      EXPECT_EQ(Backing(p.x, p.y), gui::clRed) << p.x << ", " << p.y;
      EXPECT_EQ(Overlay(p.x, p.y), gui::clRed) << p.x << ", " << p.y;
    }
    for (const gui::Point p : c.notDrawn)
      EXPECT_EQ(Backing(p.x, p.y), ColorKey) << p.x << ", " << p.y;

    toolbar.Undo_TBClick();
    const gui::Bitmap& after = toolbar.Session().PaintBitmap();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.Bits())) << "one undo left pixels";
    toolbar.Redo_TBClick();  // and one redo brings all of it back
    for (const gui::Point p : c.drawn)
      EXPECT_EQ(Backing(p.x, p.y), gui::clRed) << p.x << ", " << p.y;
  }
}

TEST_F(StrokeEngine, ShiftPressedHalfWayChangesThePreviewAtTheNextMove) {
  toolbar.Session().ChooseTool(dptRectangle);
  Move(50, 50);
  Down(50, 50);
  Move(250, 150);
  EXPECT_EQ(Overlay(150, 148), gui::clRed);  // the rectangle's bottom edge
  EXPECT_EQ(Overlay(150, 248), ColorKey);
  HeldKey shift(VK_SHIFT);
  ASSERT_TRUE(shift.ReadsHeld());
  Move(251, 150);
  EXPECT_EQ(Overlay(150, 249), gui::clRed) << "no square previewed";
  EXPECT_NE(Overlay(150, 148), gui::clRed) << "the rectangle's preview stayed";
  shift.Release();
  Up(251, 150);
  EXPECT_EQ(Backing(150, 148), gui::clRed) << "released without Shift: a rectangle again";
}

TEST_F(StrokeEngine, AHotKeyEndingALineKeepsTheModifiersOfItsLastPointerEvent) {
  toolbar.Session().ChooseTool(dptLine);
  toolbar.Session().SetPainting(true);
  Move(100, 300);
  Down(100, 300);
  Move(300, 300);
  // Ctrl+F9 ends painting: Ctrl is held then, but the line's last pointer event had none.
  HeldKey ctrl(VK_CONTROL);
  ASSERT_TRUE(ctrl.ReadsHeld());
  toolbar.Session().SetPainting(false);
  ctrl.Release();
  EXPECT_EQ(Backing(250, 300), gui::clRed);
  EXPECT_EQ(Backing(292, 304), ColorKey) << "an arrow's head where a line ends";
}

TEST_F(StrokeEngine, APressOnTheToolbarWhereThePlatformMovedItIsTheToolbars) {
  // Moved by the platform, not through SetBounds (a drag does this), onto the paint area.
  SetWindowPos(toolbar.Handle(), nullptr, kOverlayLeft + 200, kOverlayTop + 100, 40, 320,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(toolbar.Left(), kOverlayLeft + 200);
  EXPECT_EQ(toolbar.Session().Engine().CurrentHookState().toolbar, toolbar.BoundsRect());
  Move(210, 110);
  EXPECT_EQ(Down(210, 110), 0) << "the press goes to the toolbar's button";
  EXPECT_FALSE(toolbar.Session().Engine().MouseDown());
  EXPECT_FALSE(ToolbarLed(toolbar, 1)->LedOn());
  Up(210, 110);
}

TEST(StrokeEngineLifetime, AnOverlayMadeAfterTheToolbarIsDrawnOnAndMayGoFirst) {
  ScratchSettings settings;
  TMain_Form toolbar;
  {
    // As start-up makes them: the toolbar first, the overlay after it.
    TPaint_Form overlay;
    EXPECT_FALSE(toolbar.Session().Engine().CurrentHookState().hasOverlay);
    ShowBesideAreaWithRedPen(overlay, toolbar, {100, 100, 700, 500});
    ASSERT_TRUE(PumpUntil([&] { return toolbar.Session().Engine().HasPaintBitmap(); }));
    EXPECT_TRUE(toolbar.Session().Engine().CurrentHookState().hasOverlay);
    toolbar.Session().SetPainting(true);
    HookHandle.Remove();
    FeedToolbarHook(toolbar, WM_MOUSEMOVE, {150, 150});
    FeedToolbarHook(toolbar, WM_LBUTTONDOWN, {150, 150});
    FeedToolbarHook(toolbar, WM_MOUSEMOVE, {200, 150});
    FeedToolbarHook(toolbar, WM_LBUTTONUP, {200, 150});
    EXPECT_EQ(toolbar.Session().PaintBitmap().Pixel(75, 50), gui::clRed);
    EXPECT_EQ(overlay.GetCanvas().GetPixel(75, 50), gui::clRed);
  }
  // The overlay went while the toolbar stays: the toolbar moving and the hook's next events
  // must not reach for it.
  EXPECT_FALSE(toolbar.Session().Engine().CurrentHookState().hasOverlay);
  toolbar.SetBounds(toolbar.Left() + 10, toolbar.Top(), toolbar.Width(), toolbar.Height());
  FeedToolbarHook(toolbar, WM_MOUSEMOVE, {150, 150});
  FeedToolbarHook(toolbar, WM_LBUTTONDOWN, {150, 150});
  EXPECT_FALSE(toolbar.Session().Engine().MouseDown());
  toolbar.Session().SetPainting(false);
}
