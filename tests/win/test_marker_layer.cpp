// Marker ink through the stroke engine: the layer's own pixels (exact premultiplied values)
// after strokes, cuts, clears, undo and redo, the box each event asks for and what reaches the
// screen when the layer handles its messages, the window's order and that clicks pass through
// it, also with the program's toolbar and text frame and real input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/marker_ink.h"
#include "core/shape_geometry.h"
#include "core/stroke_logic.h"
#include "controls/CanvasPanelEx.h"
#include "drawing/fr_edit.h"
#include "drawing/frm_marker.h"
#include "drawing/frm_paint.h"
#include "drawing/stroke_engine.h"
#include "gui/application.h"
#include "gui/stdctrls.h"
#include "scratch_settings.h"
#include "screen_reader.h"
#include "press_target.h"
#include "sendinput.h"
#include "shell/frm_main.h"
#include "support_screen.h"
#include "absolute_input.h"
#include "win_support.h"
#include "engine_rig.h"

namespace {

constexpr int kLeft = 100, kTop = 100, kWidth = 600, kHeight = 400;
constexpr int kPen = 3;  // marker width 12

class MarkerLayer : public ::testing::Test, protected EngineRig {
 protected:
  void SetUp() override {
    overlay.SetBounds(kLeft, kTop, kWidth, kHeight);
    overlay.Show();
    props.cpDeskPaintType = dptFree;
    props.cpPenWidth = kPen;
    props.cpPenColor = gui::clRed;
    props.cpMonitor = msAllMonitors;
    engine.ClearPaint();
    engine.SetHighlighter(true);
  }

  void Feed(WPARAM msg, int x, int y) { EngineRig::Feed(msg, {kLeft + x, kTop + y}); }
  // A stroke of the current tool through overlay points; the box of the layer's pixels each move
  // changed is kept (empty before the layer has an image).
  void Stroke(std::initializer_list<gui::Point> points) {
    const gui::Point first = *points.begin();
    Feed(WM_MOUSEMOVE, first.x, first.y);
    Feed(WM_LBUTTONDOWN, first.x, first.y);
    changed.clear();
    for (gui::Point p : points) {
      const std::vector<std::uint32_t> before =
          Layer().HasImage() ? InkImage() : std::vector<std::uint32_t>{};
      Feed(WM_MOUSEMOVE, p.x, p.y);
      changed.push_back(ChangedBox(before));
    }
    const gui::Point last = *(points.end() - 1);
    Feed(WM_LBUTTONUP, last.x, last.y);
  }

  TMarker_Form& Layer() { return overlay.Marker(); }
  // The layer handles its messages: whatever is due reaches the screen.
  void ShowDue() { ASSERT_TRUE(WaitUntil(QueueHandled, "the layer's update")); }
  // The box of the layer's pixels that differ from `before` (an image of the same size, or
  // none: then every pixel with ink).
  gui::Rect ChangedBox(const std::vector<std::uint32_t>& before) {
    if (!Layer().HasImage()) return {};
    const std::vector<std::uint32_t> now = InkImage();
    const int w = Layer().ImageOrNull()->Width();
    gui::Rect box;
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] == (before.empty() ? 0u : before[i])) continue;
      const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
      box = UniteBoxes(box, {x, y, x + 1, y + 1});
    }
    return box;
  }
  // A box of the paint area on the screen.
  static RECT OnScreen(gui::Rect box) {
    return {kLeft + box.Left, kTop + box.Top, kLeft + box.Right, kTop + box.Bottom};
  }
  std::uint32_t Ink(int x, int y) {
    GdiFlush();
    const gui::Bitmap& b = *Layer().ImageOrNull();
    return b.Bits()[static_cast<std::size_t>(y) * b.Width() + x];
  }
  std::vector<std::uint32_t> InkImage() {
    GdiFlush();
    const gui::Bitmap& b = *Layer().ImageOrNull();
    return {b.Bits(), b.Bits() + static_cast<std::size_t>(b.Width()) * b.Height()};
  }
  gui::Color Backing(int x, int y) { return engine.PaintBitmap().Pixel(x, y); }

  std::vector<gui::Rect> changed;
  const std::uint32_t red = PremultipliedInk(gui::clRed, kMarkerOpacity);
};

TEST_F(MarkerLayer, NothingIsMadeBeforeTheFirstMarkerStroke) {
  engine.SetHighlighter(false);
  Stroke({{50, 50}, {150, 50}});
  props.cpDeskPaintType = dptRectangle;
  engine.SetHighlighter(true);  // shapes ignore it
  Stroke({{50, 100}, {150, 200}});
  ShowDue();
  EXPECT_FALSE(Layer().HasImage());
  EXPECT_FALSE(IsWindowVisible(Layer().Handle()));
  EXPECT_EQ(Backing(100, 100), gui::clRed);
}

TEST_F(MarkerLayer, AFreeHandStrokeIsMarkerInkOnTheLayerOnly) {
  Stroke({{50, 50}, {150, 50}, {150, 120}});
  ASSERT_TRUE(Layer().HasImage());
  EXPECT_EQ(Layer().ImageOrNull()->Width(), engine.PaintBitmap().Width());
  EXPECT_EQ(Ink(100, 50), red);
  EXPECT_EQ(Ink(150, 50), red);  // the join: one layer of ink
  EXPECT_EQ(Ink(100, 50 + MarkerWidth(kPen) / 2 + 1), 0u);
  EXPECT_EQ(Backing(100, 50), ColorKey);
  EXPECT_EQ(overlay.GetCanvas().GetPixel(100, 50), ColorKey);
  // Each event inks its own segment only.
  ASSERT_EQ(changed.size(), 3u);
  const gui::Rect first = SegmentInkBox({50, 50}, {150, 50}, MarkerWidth(kPen));
  const gui::Rect second = SegmentInkBox({150, 50}, {150, 120}, MarkerWidth(kPen));
  EXPECT_FALSE(IsEmptyBox(changed[1]));
  EXPECT_EQ(UniteBoxes(changed[1], first), first);
  EXPECT_FALSE(IsEmptyBox(changed[2]));
  EXPECT_EQ(UniteBoxes(changed[2], second), second);
  // The window: on the overlay's bounds, shown, and never in the way of a click or the focus.
  ShowDue();
  RECT r{};
  GetWindowRect(Layer().Handle(), &r);
  EXPECT_EQ(r.left, kLeft);
  EXPECT_EQ(r.top, kTop);
  EXPECT_EQ(r.right - r.left, kWidth);
  EXPECT_TRUE(IsWindowVisible(Layer().Handle()));
  const LONG_PTR ex = GetWindowLongPtrW(Layer().Handle(), GWL_EXSTYLE);
  for (DWORD flag : std::initializer_list<DWORD>{WS_EX_LAYERED, WS_EX_TRANSPARENT, WS_EX_NOACTIVATE,
                                                 WS_EX_TOOLWINDOW})
    EXPECT_TRUE(ex & flag) << std::hex << flag;
}

TEST_F(MarkerLayer, ALinePreviewHandsOnTheOldAndTheNewBox) {
  props.cpDeskPaintType = dptLine;
  Stroke({{50, 50}, {200, 60}, {80, 200}});
  const int w = MarkerWidth(kPen);
  ASSERT_EQ(changed.size(), 3u);
  const gui::Rect first =
      UniteBoxes(SegmentInkBox({50, 50}, {50, 50}, w), SegmentInkBox({50, 50}, {200, 60}, w));
  const gui::Rect second =
      UniteBoxes(SegmentInkBox({50, 50}, {200, 60}, w), SegmentInkBox({50, 50}, {80, 200}, w));
  EXPECT_EQ(UniteBoxes(changed[1], first), first);
  EXPECT_EQ(UniteBoxes(changed[2], second), second);
  EXPECT_EQ(Ink(180, 59), 0u);  // the first preview is gone
  EXPECT_EQ(Ink(65, 125), red);
  EXPECT_EQ(Backing(65, 125), ColorKey);
}

TEST_F(MarkerLayer, TransparentFillStaysACutAndCutsTheInk) {
  Stroke({{50, 100}, {300, 100}});
  props.cpFill = fmTransparentFill;
  props.cpDeskPaintType = dptLine;
  const std::vector<std::uint32_t> before = InkImage();
  Stroke({{50, 300}, {300, 300}});  // a see-through line: no ink
  EXPECT_EQ(InkImage(), before);
  props.cpDeskPaintType = dptRectangle;
  Stroke({{100, 80}, {150, 120}});
  EXPECT_EQ(Ink(125, 100), 0u);
  EXPECT_EQ(Ink(200, 100), red);
  EXPECT_EQ(Ink(90, 100), red);
}

TEST_F(MarkerLayer, TheEraserCutsInkAlongThePenFootprint) {
  // Pen ink and marker ink over the same band, then the eraser across both.
  engine.SetHighlighter(false);
  props.cpPenWidth = 40;
  Stroke({{20, 100}, {400, 100}});
  engine.SetHighlighter(true);
  props.cpPenWidth = 24;  // marker width 96
  Stroke({{20, 100}, {400, 100}});
  props.cpDeskPaintType = dptEraser;
  props.cpPenWidth = 9;
  Stroke({{100, 20}, {130, 180}, {300, 60}});
  int cut = 0;
  for (int y = 85; y < 115; ++y) {
    for (int x = 30; x < 390; ++x) {
      const bool erased = Backing(x, y) == ColorKey;
      cut += erased;
      ASSERT_EQ(Ink(x, y) == 0, erased) << x << "," << y;
      if (!erased) {
        ASSERT_EQ(Ink(x, y), red) << x << "," << y;
      }
    }
  }
  EXPECT_GT(cut, 300);
}

TEST_F(MarkerLayer, UndoAndRedoAreExactBothWaysAndClearEmptiesTheLayer) {
  ShowDue();
  const RECT area = OnScreen({0, 0, kWidth, kHeight});
  const std::vector<COLORREF> bare = ReadScreen(area);
  Stroke({{50, 50}, {300, 200}});
  const std::vector<std::uint32_t> first = InkImage();
  const std::size_t steps = engine.History().StepCount();
  props.cpPenColor = gui::clBlue;
  Stroke({{40, 200}, {300, 40}, {310, 300}, {30, 30}});  // crosses the first and itself
  EXPECT_EQ(engine.History().StepCount(), steps + 1);
  const std::vector<std::uint32_t> second = InkImage();
  ASSERT_NE(second, first);
  ShowDue();
  ASSERT_TRUE(PumpUntil([&] { return ReadScreen(area) != bare; })) << "the ink never showed";

  engine.ClearPaint();
  EXPECT_EQ(InkImage(), std::vector<std::uint32_t>(second.size(), 0u));
  ShowDue();
  // The whole window's part reaches the screen: nothing of the ink is left there.
  EXPECT_TRUE(PumpUntil([&] { return ReadScreen(area) == bare; })) << "ink left on the screen";
  ASSERT_TRUE(engine.Undo());
  EXPECT_EQ(InkImage(), second);
  ASSERT_TRUE(engine.Undo());
  EXPECT_EQ(InkImage(), first);
  ASSERT_TRUE(engine.Redo());
  EXPECT_EQ(InkImage(), second);
  ASSERT_TRUE(engine.Redo());
  EXPECT_EQ(InkImage(), std::vector<std::uint32_t>(second.size(), 0u));
  ASSERT_TRUE(engine.Undo());
  // Drawing after an undo goes over what is shown, not over what the stroke buffer last saw.
  props.cpPenColor = gui::clLime;
  Stroke({{150, 20}, {150, 380}});
  const std::uint32_t lime = PremultipliedInk(gui::clLime, kMarkerOpacity);
  EXPECT_EQ(Ink(150, 300), lime);
  EXPECT_EQ(Ink(150, 150), SourceOver(lime, second[150 * Layer().ImageOrNull()->Width() + 150]));
}

TEST_F(MarkerLayer, EventsBeforeTheLayerHandlesItsMessagesReachTheScreenInOneUpdate) {
  Stroke({{50, 50}, {60, 50}});
  ShowDue();  // shown: from now on an update hands over only its box
  // A quick hand: four events while the layer is busy elsewhere.
  const gui::Point path[] = {{100, 200}, {220, 200}, {220, 320}, {400, 320}};
  Feed(WM_MOUSEMOVE, path[0].x, path[0].y);
  Feed(WM_LBUTTONDOWN, path[0].x, path[0].y);
  gui::Rect asked = SegmentInkBox(path[0], path[0], MarkerWidth(kPen));
  for (std::size_t i = 0; i < std::size(path); ++i) {
    Feed(WM_MOUSEMOVE, path[i].x, path[i].y);
    if (i > 0) asked = UniteBoxes(asked, SegmentInkBox(path[i - 1], path[i], MarkerWidth(kPen)));
  }
  Feed(WM_LBUTTONUP, path[3].x, path[3].y);
  // The events handed nothing to the screen (below): one update brings it all.
  const RECT onScreen = OnScreen(asked);
  const std::vector<COLORREF> before = ReadScreen(onScreen);
  // The virtual desktop shows a pixel with alpha as if over black, one without as what is below.
  std::vector<COLORREF> expected(before.size());
  const std::vector<std::uint32_t> image = InkImage();
  const std::size_t imageWidth = static_cast<std::size_t>(Layer().ImageOrNull()->Width());
  std::size_t inked = 0, inkShownEarly = 0;
  for (int y = asked.Top; y < asked.Bottom; ++y) {
    for (int x = asked.Left; x < asked.Right; ++x) {
      const std::size_t i =
          static_cast<std::size_t>(y - asked.Top) * asked.Width() + (x - asked.Left);
      const std::uint32_t ink = image[y * imageWidth + x];
      expected[i] = ink ? RGB((ink >> 16) & 0xFF, (ink >> 8) & 0xFF, ink & 0xFF) : before[i];
      inked += ink != 0;
      inkShownEarly += ink != 0 && before[i] == expected[i];
    }
  }
  ASSERT_GT(inked, 4000u);
  EXPECT_EQ(inkShownEarly, 0u);

  ShowDue();
  EXPECT_TRUE(PumpUntil([&] { return ReadScreen(onScreen) == expected; }))
      << "the screen does not show the layer's pixels of the four events";
}

TEST_F(MarkerLayer, ANewPaintAreaEmptiesTheLayerAndStartsAfresh) {
  Stroke({{50, 50}, {300, 200}});
  engine.UseEmptyImage(300, 200);
  ASSERT_TRUE(Layer().HasImage());
  EXPECT_EQ(Layer().ImageOrNull()->Width(), 300);
  EXPECT_EQ(InkImage(), std::vector<std::uint32_t>(300 * 200, 0u));
  EXPECT_FALSE(engine.CanUndo());
  overlay.SetBounds(kLeft + 10, kTop + 20, 250, 150);
  ShowDue();
  RECT r{};
  GetWindowRect(Layer().Handle(), &r);
  EXPECT_EQ(r.left, kLeft + 10);
  EXPECT_EQ(r.top, kTop + 20);
  EXPECT_EQ(r.right - r.left, 250);
}

TEST_F(MarkerLayer, TheToolbarStaysAboveTheLayerAboveTheOverlay) {
  gui::Form toolbar(
      gui::FormParams{.caption = "toolbar", .stayOnTop = true, .width = 200, .height = 60});
  toolbar.Show();
  Stroke({{50, 50}, {300, 200}});
  ShowDue();
  overlay.KeepBelow(toolbar.Handle());
  EXPECT_TRUE(Above(Layer().Handle(), overlay.Handle()));
  EXPECT_TRUE(Above(toolbar.Handle(), Layer().Handle()));
  // The overlay activated (a click on the text frame does this) rises, then both come back.
  SetForegroundWindow(overlay.Handle());
  SetWindowPos(overlay.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(PumpUntil([&] {
    return Above(Layer().Handle(), overlay.Handle()) && Above(toolbar.Handle(), Layer().Handle());
  }));
  overlay.KeepBelow(nullptr);
}

TEST_F(MarkerLayer, PressesOnMarkerInkReachTheWindowBelow) {
  // The overlay out of the way: only the layer over the target.
  Stroke({{50, 50}, {400, 50}});
  overlay.SetBounds(kLeft, kTop, kWidth, kHeight);
  ShowDue();
  ShowWindow(overlay.Handle(), SW_HIDE);
  PressTarget target(gui::Bounds(kLeft, kTop, kWidth, kHeight));
  SetWindowPos(Layer().Handle(), HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_TRUE(Above(Layer().Handle(), target.wnd));
  ASSERT_EQ(Ink(200, 50), red);
  testinput::ClickAt(kLeft + 200, kTop + 50);
  EXPECT_TRUE(PumpUntil([] { return PressTarget::presses == 1; }));

  // Without WS_EX_TRANSPARENT the virtual desktop gives the layer the press: the style is
  // what lets it through.
  const HWND layer = Layer().Handle();
  SetWindowLongPtrW(layer, GWL_EXSTYLE,
                    GetWindowLongPtrW(layer, GWL_EXSTYLE) & ~LONG_PTR{WS_EX_TRANSPARENT});
  PressTarget::presses = 0;
  // Returns once the release was taken here: by the layer, or by the target after its press.
  testinput::ClickAt(kLeft + 300, kTop + 50);
  EXPECT_EQ(PressTarget::presses, 0);
  ShowWindow(overlay.Handle(), SW_SHOWNA);
}

// The program's toolbar and text frame over marker ink, with real input: the presses reach
// them through the layer, and a click that activates the overlay leaves the layer above it and
// the toolbar above the layer.
class MarkerInkUnderRealInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ShowBesideArea(overlay, toolbar, {kLeft, kTop, kLeft + kWidth, kTop + kHeight});
    toolbar.Session().ChooseWidth(9);  // marker width 36
    toolbar.Session().SetPenColor(gui::clRed);
    toolbar.Paint_TBClick();
    toolbar.Free_TBClick();
    toolbar.Session().SetHighlighter(true);
    ASSERT_TRUE(HookHandle.Installed());
  }
  void TearDown() override { toolbar.Session().SetPainting(false); }

  TMarker_Form& Layer() { return overlay.Marker(); }
  // The layer's pixel at an overlay point; 0 without an image.
  std::uint32_t Ink(gui::Point p) {
    GdiFlush();
    const gui::Bitmap* b = Layer().ImageOrNull();
    return b ? b->Bits()[static_cast<std::size_t>(p.y) * b->Width() + p.x] : 0u;
  }
  // A marker stroke dragged from a to b (overlay points), each step once it can be taken.
  void DragInk(gui::Point a, gui::Point b) {
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, kLeft + a.x, kTop + a.y);
    ASSERT_TRUE(PumpUntil([&] { return toolbar.Session().Engine().MouseDown(); }));
    SendMouseAt(0, kLeft + b.x, kTop + b.y);
    ASSERT_TRUE(PumpUntil([&] { return Ink(b) != 0; }));
    SendMouseAt(MOUSEEVENTF_LEFTUP, kLeft + b.x, kTop + b.y);
    ASSERT_TRUE(PumpUntil([&] { return !toolbar.Session().Engine().MouseDown(); }));
    ASSERT_TRUE(WaitUntil(QueueHandled, "the layer's update"));
  }
  bool InOrder() {
    return Above(Layer().Handle(), overlay.Handle()) && Above(toolbar.Handle(), Layer().Handle());
  }

  ScratchSettings settings_;  // first: every window below starts under it
  gui::Form below{testing_support::PlainFormAt(kLeft, kTop, kWidth, kHeight)};
  TPaint_Form overlay;
  TMain_Form toolbar;
};

TEST_F(MarkerInkUnderRealInput, AClickOnInkOverTheTextFrameReachesItAndTheLayerStaysInOrder) {
  const int fieldTop = 150 + overlay.EditFrame->Drag_Panel->Height();
  DragInk({60, fieldTop + 10}, {500, fieldTop + 10});
  toolbar.Text_TBClick();
  TEdit_Frame& frame = *overlay.EditFrame;
  ASSERT_TRUE(IsWindowVisible(frame.Handle()));
  frame.SetBounds(100, 150, frame.Width(), frame.Height());  // dragged over the ink
  // Another window has the keyboard, so the click has to bring it to the field.
  below.Show();
  SetForegroundWindow(below.Handle());
  ASSERT_TRUE(PumpUntil(
      [&] { return GetForegroundWindow() == below.Handle() && !frame.Text_Edit->Focused(); }));
  const gui::Point field = frame.Text_Edit->ClientToScreen({200, 8});
  const gui::Point onOverlay{field.x - kLeft, field.y - kTop};
  ASSERT_NE(Ink(onOverlay), 0u);
  ASSERT_TRUE(IsWindowVisible(Layer().Handle()));
  ASSERT_TRUE(InOrder());

  testinput::ClickAt(field.x, field.y);
  EXPECT_TRUE(PumpUntil([&] {
    return frame.Text_Edit->Focused() && GetForegroundWindow() == overlay.Handle() && InOrder();
  }));
  EXPECT_TRUE(frame.Text_Edit->Focused());
  EXPECT_EQ(GetForegroundWindow(), overlay.Handle());
  EXPECT_TRUE(Above(Layer().Handle(), overlay.Handle()));
  EXPECT_TRUE(Above(toolbar.Handle(), Layer().Handle()));
  EXPECT_NE(Ink(onOverlay), 0u);  // the press drew nothing and wiped nothing
}

TEST_F(MarkerInkUnderRealInput, AClickOnInkUnderAToolbarButtonReachesTheButton) {
  DragInk({40, 300}, {560, 300});
  // The toolbar moved over the ink, the highlighter's button on it.
  const gui::Point button =
      ToolbarButton(toolbar, "Highlighter")
          ->ClientToScreen({ToolbarButton(toolbar, "Highlighter")->Width() / 2,
                            ToolbarButton(toolbar, "Highlighter")->Height() / 2});
  const gui::Point target{kLeft + 300, kTop + 300};
  toolbar.SetBounds(toolbar.Left() + target.x - button.x, toolbar.Top() + target.y - button.y,
                    toolbar.Width(), toolbar.Height());
  ASSERT_TRUE(PumpUntil([&] { return InOrder(); }));
  ASSERT_NE(Ink({300, 300}), 0u);
  ASSERT_TRUE(toolbar.Session().Engine().Highlighter());

  testinput::Click(*ToolbarButton(toolbar, "Highlighter"));
  EXPECT_TRUE(PumpUntil([&] { return !toolbar.Session().Engine().Highlighter(); }));
  EXPECT_FALSE(toolbar.Session().Engine().MouseDown());
}

}  // namespace
