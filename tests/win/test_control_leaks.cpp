// Painting every control many times leaves no GDI object behind.
#include <gtest/gtest.h>

#include <functional>

#include "controls/BevelLabel.h"
#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "controls/LedLabel.h"
#include "gui/gdi.h"
#include "support_screen.h"

using namespace controls;

namespace {

// Paints each control over and over and checks that the number of live GDI objects stays the same.
// ExpectNoLeak takes its count after one warm-up paint, so a single object lost per paint would
// show as 1000. The tests hand it a lambda that repaints, either through Redraw or through the
// control's own calls, and three of them run it again with other settings to reach other drawing.
void ExpectNoLeak(const std::function<void()>& paint) {
  paint();  // the first paint may create the objects a canvas keeps
  const long before = gui::LiveGdiObjects();
  for (int i = 0; i < 1000; ++i) paint();
  EXPECT_EQ(gui::LiveGdiObjects(), before);
}

// RDW_UPDATENOW paints before the call returns; with invalidation alone, many requests could merge
// into one later paint.
void Redraw(const gui::WinControl& c) {
  RedrawWindow(c.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

class LeakTest : public ::testing::Test {
 protected:
  LeakTest() : form(testing_support::PlainFormAt(100, 100, 300, 200)) { form.Show(); }
  gui::Form form;
};

}  // namespace

TEST_F(LeakTest, CanvasPanel) {
  gui::Bitmap glyph(16, 16);
  TCanvasPanelEx& p = form.Make<TCanvasPanelEx>();
  p.SetBounds(10, 10, 27, 23);
  p.Fill.fpKind = fkSym;
  p.Fill.fpStyle = gsCornerTopLeft;
  p.Shape.shShape = psRoundRect;
  p.ImageProp.ipImage = true;
  p.ImageProp.ipGrayScale = true;
  p.SetPicture(glyph);
  p.CaptionProp.cpShadow.spShadow = true;
  p.SetCaption("Go");
  ExpectNoLeak([&] { Redraw(p); });
  p.Fill.fpStyle = gs3D;
  p.Shape.shShape = psEllipse;
  p.CaptionProp.cpStyle = cdHorizontal;
  ExpectNoLeak([&] { Redraw(p); });
}

TEST_F(LeakTest, LedLabel) {
  TLedLabel& led = form.Make<TLedLabel>();
  led.SetBounds(50, 10, 10, 10);
  led.LedFill.fpKind = fkSym;
  led.LedFill.fpStyle = gs3D;
  led.LedShape.shShape = psRoundRect;
  led.LedColor.llBorder = 2;
  led.LedBorder.fpWidth = 1;
  // The state flips at each call, so both looks are painted and no call sets the value already
  // held.
  ExpectNoLeak([&] { led.SetLedOn(!led.LedOn()); });
  led.LedShape.shShape = psRect;
  led.LedFill.fpStyle = gsVertical;
  led.LedBevelOuter.bpWidth = 1;
  ExpectNoLeak([&] { led.UpdateLedColors(); });
}

TEST_F(LeakTest, BevelLabel) {
  TBevelLabel& l = form.Make<TBevelLabel>();
  l.SetBounds(70, 10, 70, 15);
  l.LabelFill.fpKind = fkSym;
  l.LabelBorder.fpWidth = 1;
  l.Label3DFrame.frKind = fkSym;
  l.CaptionProp.cpShadow.spShadow = true;
  int n = 0;
  // A new number each time, so the caption differs at every call.
  ExpectNoLeak([&] { l.SetCaption(std::to_string(++n)); });
  l.Label3DFrame.frKind = fkNone;
  l.LabelBevelOuter.bpWidth = 1;
  l.SetEnabled(false);
  ExpectNoLeak([&] { l.PaintNow(); });
}

TEST_F(LeakTest, ColorGrid) {
  TColorGrid& g = form.Make<TColorGrid>();
  g.SetBounds(10, 50, 150, 42);
  g.SetColorList({gui::clRed, gui::clBlue, gui::clLime});
  g.SetSelection(gui::clBlue);
  ExpectNoLeak([&] { Redraw(g); });
}
