// The LED label and the bevel label on real windows: lamp colours, auto-off, bevels and
// shapes, caption placement, the 3-D frame and repaint rules.
#include <gtest/gtest.h>

#include <set>

#include "controls/BevelLabel.h"
#include "controls/LedLabel.h"
#include "gui/application.h"
#include "gui/bitmap.h"
#include "gui/gdi.h"
#include "support_screen.h"

using namespace controls;
using namespace testing_support;

namespace {

constexpr int kFormX = 400, kFormY = 300;
constexpr gui::Color kFormColor = 0x203040;
constexpr gui::Color kMarker = 0x0A0B0C;

class LabelTest : public PlainFormTest {
 protected:
  LabelTest() : PlainFormTest(kFormX, kFormY, 300, 200, kFormColor) { UpdateWindow(form.Handle()); }
  // Pumps until the screen shows `want` at (x, y) of a control: painting through a window DC
  // shows only at a later message pump.
  ::testing::AssertionResult WaitForPixel(const gui::Control& c, int x, int y, gui::Color want) {
    if (PumpUntil([&] { return At(c, x, y) == want; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen never showed " << std::hex << want << " at "
                                         << std::dec << x << ", " << y << " of a label";
  }
  // Paints a marker straight onto the form, where a repaint would have to cover it.
  void Mark(int x, int y) {
    gui::WindowDC dc(form.Handle());
    SetPixelV(dc.get(), x, y, kMarker);
  }
};

class CountingLabel : public TBevelLabel {
 public:
  using TBevelLabel::TBevelLabel;
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    TBevelLabel::Paint();
  }
};

gui::FontSpec CrispFont() {
  gui::FontSpec f;
  f.name = "Arial";
  f.height = -12;
  f.color = gui::clBlack;
  f.quality = gui::FontQuality::NonAntialiased;
  return f;
}

// Where the caption's ink lands when drawn at (x, y) on white, relative to that area.
gui::Rect ReferenceInk(int width, int height, int x, int y, const char* text) {
  gui::Bitmap b(width, height);
  gui::Canvas& c = b.GetCanvas();
  c.Brush().SetColor(gui::clWhite);
  c.FillRect({0, 0, width, height});
  c.Font().Assign(CrispFont());
  c.Brush().SetStyle(gui::BrushStyle::Clear);
  c.TextOut(x, y, text);
  GdiFlush();
  gui::Rect box{width, height, 0, 0};
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px)
      if (b.Pixel(px, py) == gui::clBlack) {
        box.Left = std::min(box.Left, px);
        box.Top = std::min(box.Top, py);
        box.Right = std::max(box.Right, px + 1);
        box.Bottom = std::max(box.Bottom, py + 1);
      }
  return box;
}

gui::Point TextSize(const char* text) {
  gui::Bitmap b(4, 4);
  b.GetCanvas().Font().Assign(CrispFont());
  return b.GetCanvas().TextExtent(text);
}

}  // namespace

TEST_F(LabelTest, GreenLampIsLitAndDarkOverItsWholeShape) {
  TLedLabel& led = form.Make<TLedLabel>();
  led.SetBounds(10, 10, 10, 10);
  led.LedColor.llColor = lcdGreen;
  led.SetLedOn(true);
  ASSERT_TRUE(WaitForPixel(led, 5, 5, 0x00FF00u));
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(At(led, i, i), 0x00FF00u);
    EXPECT_EQ(At(led, 9 - i, i), 0x00FF00u);
  }
  led.SetLedOn(false);
  ASSERT_TRUE(WaitForPixel(led, 5, 5, 0x008000u));
  EXPECT_EQ(At(led, 0, 0), 0x008000u);
  EXPECT_EQ(At(led, 5, 5), 0x008000u);
  EXPECT_EQ(At(led, 10, 5), kFormColor);
}

TEST_F(LabelTest, RingFilledLampUsesFiveRingColours) {
  TLedLabel& led = form.Make<TLedLabel>();
  led.SetBounds(30, 10, 10, 10);
  led.LedColor.llColor = lcdGreen;
  led.LedFill.fpStyle = gs3D;
  led.LedFill.fpKind = fkSym;
  // Five rings from the outer colour inwards: channel steps of (c2 - c1) div 5.
  auto ring = [](gui::Color c1, gui::Color c2, int i) {
    if (i == 4) return c2;
    auto ch = [&](int shift) {
      const int a = (c1 >> shift) & 0xFF, b = (c2 >> shift) & 0xFF;
      return static_cast<gui::Color>(a + i * ((b - a) / 5)) << shift;
    };
    return ch(0) | ch(8) | ch(16);
  };
  for (bool on : {true, false}) {
    led.SetLedOn(on);
    const gui::Color c1 = on ? 0x5BB700 : 0x002B00, c2 = on ? 0x80FF80 : 0x008000;
    ASSERT_TRUE(WaitForPixel(led, 5, 5, c2)) << on;
    std::set<gui::Color> expected, seen;
    for (int i = 0; i < 5; ++i) expected.insert(ring(c1, c2, i));
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) seen.insert(At(led, x, y));
    EXPECT_EQ(At(led, 5, 5), c2) << on;
    EXPECT_GE(seen.size(), 3u) << on;  // the wider inner rings cover most of the outer one
    for (gui::Color c : seen) EXPECT_TRUE(expected.count(c)) << std::hex << c << " lit " << on;
  }
}

TEST_F(LabelTest, LampValuesAreClamped) {
  TLedLabel& led = form.Make<TLedLabel>();
  const std::pair<int, int> autoOff[] = {{20, 50}, {-5, 50}, {0, 0}, {10001, 10000}, {700, 700}};
  for (auto [set, read] : autoOff) {
    led.SetLedAutoOff(set);
    EXPECT_EQ(led.LedAutoOff(), read) << set;
  }
  led.LedColor.llBorder = 9;
  EXPECT_EQ(led.LedColor.llBorder, 5);
}

TEST_F(LabelTest, AutoOffDarkensTheLampAndBlocksAnImmediateRelight) {
  TLedLabel& led = form.Make<TLedLabel>();
  led.SetLedAutoOff(100);
  led.SetLedOn(true);
  EXPECT_TRUE(led.LedOn());
  ASSERT_TRUE(PumpUntil([&] { return !led.LedOn(); }));
  led.SetLedOn(true);  // within 100 ms of going dark
  EXPECT_FALSE(led.LedOn());
  // A refused relight changes nothing, so it is tried until the guard has passed.
  EXPECT_TRUE(WaitUntil(
      [&] {
        led.SetLedOn(true);
        return led.LedOn();
      },
      "the lamp to light again after its guard"));
}

TEST_F(LabelTest, BevelsOnlyForRectangularLamps) {
  TLedLabel& led = form.Make<TLedLabel>();
  led.SetBounds(50, 10, 20, 20);
  led.LedColor.llColor = lcdRed;
  led.LedBevelOuter.bpWidth = 2;  // lowered: white top-left
  led.LedBevelInner.bpWidth = 1;  // raised: grey top-left, inside the outer one
  ASSERT_TRUE(WaitForPixel(led, 2, 10, gui::clGray));
  EXPECT_EQ(At(led, 0, 10), gui::clWhite);
  EXPECT_EQ(At(led, 1, 10), gui::clWhite);
  EXPECT_EQ(At(led, 2, 10), gui::clGray);
  EXPECT_EQ(At(led, 19, 10), gui::clGray);
  EXPECT_EQ(At(led, 10, 10), 0x000080u);
  led.LedShape.shShape = psRoundRect;
  ASSERT_TRUE(WaitForPixel(led, 2, 10, 0x000080u));
  EXPECT_EQ(At(led, 1, 10), 0x000080u);
  EXPECT_EQ(At(led, 2, 10), 0x000080u);
}

TEST_F(LabelTest, EllipseLampLeavesTheCornersToTheParent) {
  TLedLabel& led = form.Make<TLedLabel>();
  led.SetBounds(80, 10, 20, 20);
  led.LedShape.shShape = psEllipse;
  ASSERT_TRUE(WaitForPixel(led, 10, 10, 0x000080u));
  ASSERT_TRUE(WaitUntil(QueueHandled, "the form's paints done"));  // they would cover the marks
  for (gui::Point p :
       {gui::Point{80, 10}, gui::Point{99, 10}, gui::Point{80, 29}, gui::Point{99, 29}})
    Mark(p.x, p.y);
  ASSERT_TRUE(WaitForPixel(led, 19, 19, kMarker));
  // Repainted in another colour, so that the wait below sees the repaint itself.
  led.LedColor.llColor = lcdGreen;
  led.UpdateLedColors();
  ASSERT_TRUE(WaitForPixel(led, 10, 10, 0x008000u));
  EXPECT_EQ(At(led, 0, 0), kMarker);
  EXPECT_EQ(At(led, 19, 0), kMarker);
  EXPECT_EQ(At(led, 0, 19), kMarker);
  EXPECT_EQ(At(led, 19, 19), kMarker);
}

TEST_F(LabelTest, HiddenLampDrawsNothingButKeepsItsState) {
  TLedLabel& led = form.Make<TLedLabel>();
  led.SetBounds(110, 10, 10, 10);
  led.SetVisible(false);
  ASSERT_TRUE(WaitUntil(QueueHandled, "the form's paints done"));  // they would cover the mark
  Mark(115, 15);
  ASSERT_TRUE(WaitForPixel(led, 5, 5, kMarker));
  led.SetLedOn(true);
  EXPECT_TRUE(led.LedOn());
  // Nothing to wait for: a hidden lamp must not draw, so the screen is watched for a while.
  EXPECT_TRUE(
      StaysTrue([&] { return At(led, 5, 5) == kMarker; }, 200, "the mark under the hidden lamp"));
}

TEST_F(LabelTest, DefaultBevelLabelIsAFlatBlackRectangle) {
  TBevelLabel& l = form.Make<TBevelLabel>();
  l.SetLeft(10);
  l.SetTop(40);
  EXPECT_EQ(l.Width(), 70);
  EXPECT_EQ(l.Height(), 15);
  ASSERT_TRUE(WaitForPixel(l, 69, 14, gui::clBlack));
  EXPECT_EQ(At(l, 0, 0), gui::clBlack);
  EXPECT_EQ(At(l, 69, 14), gui::clBlack);
  EXPECT_EQ(At(l, 70, 7), kFormColor);
}

TEST_F(LabelTest, CaptionPlacementMatchesTheTextDrawnAtTheComputedPoint) {
  TBevelLabel& l = form.Make<TBevelLabel>();
  l.SetBounds(10, 60, 70, 15);
  l.SetFont(CrispFont());
  l.LabelFill.fpColor1 = gui::clWhite;
  const char* text = "Hi 42";
  const gui::Point ext = TextSize(text);
  struct Case {
    TCaptionAlignment align;
    int border, xpos, ypos;
    int x, y;  // where the text's top-left corner belongs, in the label
  } cases[] = {
      {caCenter, 0, 0, 0, 35 - ext.x / 2, 7 - ext.y / 2},
      {caCenter, 0, 3, -2, 35 - ext.x / 2 + 3, 7 - ext.y / 2 - 2},
      // outline 1: shrunk by it, then kept one more pixel away by the inset
      {caLeft, 1, 0, 0, 2, 1 + 13 / 2 - ext.y / 2},
      {caLeft, 1, 4, 0, 2 + 4, 1 + 13 / 2 - ext.y / 2},
  };
  for (const Case& c : cases) {
    l.LabelBorder.fpWidth = c.border;
    l.LabelBorder.fpColor = gui::clWhite;
    l.CaptionProp.cpAlignment = c.align;
    l.CaptionProp.cpXpos = c.xpos;
    l.CaptionProp.cpYpos = c.ypos;
    l.SetCaption("");
    l.SetCaption(text);
    const gui::Rect want = ReferenceInk(70, 15, c.x, c.y, text);
    // The caption drawn at its place: a case's paint replaces the one before.
    gui::Rect ink;
    PumpUntil([&] {
      ink = InkBox(OnScreen(l), [](gui::Color v) { return v == gui::clBlack; });
      return ink.Left - OnScreen(l).Left == want.Left && ink.Top - OnScreen(l).Top == want.Top;
    });
    EXPECT_EQ(ink.Left - OnScreen(l).Left, want.Left) << c.align << " " << c.xpos;
    EXPECT_EQ(ink.Top - OnScreen(l).Top, want.Top) << c.align << " " << c.ypos;
  }
}

TEST_F(LabelTest, SymmetricFrameGoesOutAndBackAndHidesTheBevels) {
  TBevelLabel& l = form.Make<TBevelLabel>();
  l.SetBounds(10, 100, 70, 30);
  l.LabelFill.fpColor1 = gui::clWhite;
  l.Label3DFrame.frKind = fkSym;
  l.Label3DFrame.frColor1 = gui::clRed;
  l.Label3DFrame.frColor2 = gui::clBlue;
  l.LabelBevelOuter.bpWidth = 3;
  l.LabelBevelInner.bpWidth = 3;
  ASSERT_TRUE(WaitForPixel(l, 8, 15, gui::clWhite));
  std::vector<gui::Color> row;
  for (int x = 0; x < 8; ++x) row.push_back(At(l, x, 15));
  // Blue in the middle of the frame, red again on its inside, then the fill.
  const auto firstBlue = std::find(row.begin(), row.end(), gui::clBlue);
  ASSERT_NE(firstBlue, row.end());
  EXPECT_NE(std::find(firstBlue, row.end(), gui::clRed), row.end());
  EXPECT_EQ(At(l, 8, 15), gui::clWhite);
  for (gui::Color c : row) {
    EXPECT_NE(c, gui::clGray);  // no bevel
  }
}

TEST_F(LabelTest, FrameWidthIsAtLeastOne) {
  TBevelLabel& l = form.Make<TBevelLabel>();
  l.Label3DFrame.frWidth = 0;
  EXPECT_EQ(l.Label3DFrame.frWidth, 1);
  l.Label3DFrame.frWidth = -7;
  EXPECT_EQ(l.Label3DFrame.frWidth, 1);
}

TEST_F(LabelTest, SameCaptionPaintsOnceAndAtOnce) {
  CountingLabel& l = form.Make<CountingLabel>();
  l.SetBounds(100, 60, 70, 15);
  l.SetCaption("12, 34");
  EXPECT_EQ(l.paints, 1);
  l.SetCaption("12, 34");
  EXPECT_EQ(l.paints, 1);
  l.SetCaption("12, 35");
  EXPECT_EQ(l.paints, 2);
}

TEST_F(LabelTest, CaptionsSetForLaterPaintOnceWithTheParent) {
  CountingLabel& l = form.Make<CountingLabel>();
  l.SetBounds(100, 60, 70, 15);
  l.SetFont(CrispFont());
  for (const char* text : {"12, 34", "12, 35", "12, 36"}) l.SetCaptionLater(text);
  EXPECT_EQ(l.paints, 0);
  EXPECT_EQ(l.Caption(), "12, 36");
  UpdateWindow(form.Handle());
  EXPECT_EQ(l.paints, 1);
  // Once painted, the next change asks again.
  l.SetCaptionLater("12, 37");
  UpdateWindow(form.Handle());
  EXPECT_EQ(l.paints, 2);
  l.SetCaptionLater("12, 36");
  UpdateWindow(form.Handle());

  // What the later paint shows is what an immediate caption shows.
  CountingLabel& now = form.Make<CountingLabel>();
  now.SetBounds(100, 90, 70, 15);
  now.SetFont(CrispFont());
  UpdateWindow(form.Handle());
  now.SetCaption("12, 36");
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 70; ++x) ASSERT_EQ(At(l, x, y), At(now, x, y)) << x << "," << y;
}

TEST_F(LabelTest, BadInputDrawsNothingOutsideTheLabels) {
  TBevelLabel& zero = form.Make<TBevelLabel>();
  zero.SetBounds(200, 150, 0, 0);
  zero.SetCaption("x");
  TLedLabel& dot = form.Make<TLedLabel>();
  dot.SetBounds(200, 150, 0, 0);
  dot.SetLedOn(true);

  TBevelLabel& l = form.Make<TBevelLabel>();
  l.SetBounds(200, 100, 30, 20);
  l.LabelBorder.fpWidth = 1000000;
  l.Label3DFrame.frKind = fkGrad;
  l.Label3DFrame.frWidth = 1000000;
  l.CaptionProp.cpStyle = cdHorizontal;
  l.SetCaption("\xE2\x82\xAC\xC3");
  TLedLabel& led = form.Make<TLedLabel>();
  led.SetBounds(240, 100, 10, 10);
  led.LedBorder.fpWidth = 1000000;
  led.LedBevelOuter.bpWidth = 1000000;
  led.LedColor.llBorder = 5;
  led.LedShape.shShape = psEllipse;
  led.SetLedOn(true);
  // The lit lamp's middle: both labels have painted.
  ASSERT_TRUE(PumpUntil([&] { return At(led, 5, 5) != kFormColor && At(l, 15, 10) != kFormColor; }))
      << "the labels never painted";
  for (int x = 195; x < 255; ++x) {
    EXPECT_EQ(ScreenPixel(kFormX + x, kFormY + 99), kFormColor) << x;
    EXPECT_EQ(ScreenPixel(kFormX + x, kFormY + 120), kFormColor) << x;
  }
  EXPECT_EQ(ScreenPixel(kFormX + 199, kFormY + 110), kFormColor);
  EXPECT_EQ(ScreenPixel(kFormX + 230, kFormY + 110), kFormColor);
  EXPECT_EQ(ScreenPixel(kFormX + 250, kFormY + 105), kFormColor);
}

TEST_F(LabelTest, FrameWiderThanTheLabelKeepsTheColourStepOfAllItsRings) {
  TBevelLabel& l = form.Make<TBevelLabel>();
  l.SetBounds(10, 150, 20, 10);
  l.Label3DFrame.frKind = fkGrad;
  l.Label3DFrame.frColor1 = gui::clBlack;
  l.Label3DFrame.frColor2 = gui::clWhite;
  l.Label3DFrame.frWidth = 40;  // twice the label's width
  // The last ring ends in white where the rectangle collapsed.
  ASSERT_TRUE(PumpUntil([&] { return At(l, 9, 4) == gui::clWhite; }));
  // 40 rings from black to white step by 255 div 40 = 6 grey levels. On the right edge the
  // one-pixel outer ring shows, then ring k lies k pixels in; on the left the two-pixel rings
  // reach one pixel further out.
  auto grey = [](int v) { return static_cast<gui::Color>(v) * 0x010101u; };
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(At(l, 19 - k, 5), grey(6 * k)) << k;
    EXPECT_EQ(At(l, k, 5), grey(6 * (k + 1))) << k;
  }
}
