// The canvas panel on real windows: its pixels on the virtual desktop, its repaint rules and
// its child layout.
#include <gtest/gtest.h>

#include "controls/CanvasPanelEx.h"
#include "controls/gengraf_gdi.h"
#include "gui/application.h"
#include "gui/color.h"
#include "support_screen.h"

using namespace controls;
using namespace testing_support;

namespace {

// Panels are placed in form coordinates: a panel at (10, 20) shows at (310, 220) on the screen.
constexpr int kFormX = 300, kFormY = 200;
constexpr gui::Color kFormColor = 0x123456;
constexpr gui::Color kMagenta = 0xFF00FF;

// Each test gets a newly shown form and puts its panels on it. Expected colours are compared
// exactly, so the form's colour also tells where a panel has drawn nothing.
class PanelTest : public PlainFormTest {
 protected:
  PanelTest() : PlainFormTest(kFormX, kFormY, 400, 300, kFormColor) {}
  TCanvasPanelEx& MakePanel(int left, int top, int width, int height) {
    TCanvasPanelEx& p = form.Make<TCanvasPanelEx>();
    p.SetBounds(left, top, width, height);
    return p;
  }
  // Paints and returns the pixel at (x, y) of the panel.
  gui::Color At(TCanvasPanelEx& p, int x, int y) {
    // UpdateWindow paints an invalid window directly, without the message loop, so the pixel read
    // next reflects the latest property changes.
    UpdateWindow(p.Handle());
    // The qualified name is needed: this overload hides the fixture's and would otherwise call
    // itself.
    return PlainFormTest::At(p, x, y);
  }
};

// 16 x 16, red in the middle, magenta (the bottom-left pixel) around it.
void MakeGlyph(gui::Bitmap& glyph) {
  // The red square covers columns and rows 4 to 11, which leaves a magenta margin of four pixels
  // on each side.
  glyph.SetSize(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      glyph.SetPixel(x, y, x >= 4 && x < 12 && y >= 4 && y < 12 ? gui::clRed : kMagenta);
}

// With the glyph at (5, 3), its 16 x 16 pixels cover columns 5 to 20 and rows 3 to 18 of the
// button, and the red square columns 9 to 16 and rows 7 to 14.
void MakeToolbarButton(TCanvasPanelEx& b, const gui::Bitmap& glyph) {
  b.Fill.fpStyle = gsCornerTopLeft;
  b.Fill.fpKind = fkGrad;
  b.Fill.fpColor1 = 0x7C7C7C;
  b.Fill.fpColor2 = 0xCACACA;
  b.BevelProp.bpWidth = 0;
  b.ImageProp.ipImage = true;
  b.ImageProp.ipLeft = 5;
  b.ImageProp.ipTop = 3;
  b.ImageProp.ipGrayScale = true;
  b.SetPicture(glyph);
}

// Without antialiasing the letters consist of pixels in exactly the text colour, which the tests
// search for by equality.
gui::FontSpec CrispFont() {
  gui::FontSpec f;
  f.name = "Arial";
  f.height = -13;
  f.color = gui::clBlack;
  f.quality = gui::FontQuality::NonAntialiased;
  return f;
}

}  // namespace

TEST_F(PanelTest, DefaultPanelShowsBorderBevelAndActiveBorderFill) {
  TCanvasPanelEx& p = MakePanel(10, 10, 0, 0);
  p.SetBounds(10, 10, 185, 40);
  // This panel is never given bounds, so its size and colour are the ones it is created with.
  const TCanvasPanelEx& fresh = form.Make<TCanvasPanelEx>();
  EXPECT_EQ(fresh.Width(), 185);
  EXPECT_EQ(fresh.Height(), 40);
  EXPECT_EQ(fresh.PanelMain.bmBkgndColor, gui::clActiveBorder);

  EXPECT_EQ(At(p, 0, 0), 0x000001u);  // black border drawn as 0x000001
  EXPECT_EQ(At(p, 184, 39), 0x000001u);
  EXPECT_EQ(At(p, 1, 20), gui::clGray);  // bevel: left and top grey
  EXPECT_EQ(At(p, 90, 1), gui::clGray);
  EXPECT_EQ(At(p, 183, 20), gui::clWhite);  // right and bottom white
  EXPECT_EQ(At(p, 90, 38), gui::clWhite);
  EXPECT_EQ(At(p, 90, 20), gui::ColorToRGB(gui::clActiveBorder));
}

TEST_F(PanelTest, ToolbarButtonShowsGradientAndGreyGlyphUntilAskedForColour) {
  gui::Bitmap glyph;
  MakeGlyph(glyph);
  TCanvasPanelEx& b = MakePanel(20, 20, 27, 23);
  MakeToolbarButton(b, glyph);

  // The expected pixels come from the gradient routine itself, drawn at the button's size, so the
  // test checks that the panel uses it with the right colours and style rather than fixed numbers.
  gui::Bitmap reference(27, 23);
  gengraf::DrawGradient(reference.GetCanvas(), {0, 0, 27, 23}, 0x7C7C7C, 0xCACACA, gsCornerTopLeft,
                        false);
  // GDI may still hold the drawing in its batch; it has to be finished before the reference's
  // pixels are read.
  GdiFlush();
  EXPECT_EQ(At(b, 0, 0), 0x000001u);
  // The first four points lie outside the glyph. The last, (6, 4), is glyph pixel (1, 1), which is
  // magenta: the gradient there proves that the bottom-left pixel's colour is left out.
  for (gui::Point pt : {gui::Point{2, 2}, gui::Point{24, 2}, gui::Point{2, 20}, gui::Point{25, 21},
                        gui::Point{6, 4}})
    EXPECT_EQ(At(b, pt.x, pt.y), reference.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
  // Glyph pixel (8, 8) is the middle of the red square and lands at (13, 11). 0x4C is 76, about 30
  // per cent of red's 255.
  EXPECT_EQ(At(b, 5 + 8, 3 + 8), 0x4C4C4Cu);  // red in grey

  b.ImageProp.ipGrayScale = false;
  EXPECT_EQ(At(b, 5 + 8, 3 + 8), gui::clRed);

  // The button has already been painted, so these assignments must invalidate it themselves for
  // the pixels below to change.
  b.Fill.fpColor1 = 0xCCBABA;
  b.Fill.fpColor2 = 0xFFFFFF;
  gengraf::DrawGradient(reference.GetCanvas(), {0, 0, 27, 23}, 0xCCBABA, 0xFFFFFF, gsCornerTopLeft,
                        false);
  GdiFlush();
  EXPECT_EQ(At(b, 2, 2), reference.Pixel(2, 2));
  EXPECT_EQ(At(b, 25, 21), reference.Pixel(25, 21));
  // Makes sure the new reference does not end in the old colour, which would let the comparison
  // above pass on a button that was never repainted.
  EXPECT_NE(reference.Pixel(25, 21), 0xCACACAu);
}

TEST_F(PanelTest, RoundRectCornersShowTheParentsColour) {
  TCanvasPanelEx& p = MakePanel(20, 60, 60, 30);
  p.Shape.shShape = psRoundRect;
  p.Shape.shEdgeX = 12;
  p.Shape.shEdgeY = 12;
  p.PanelMain.bmBkgndColor = 0x00C000;
  for (gui::Point corner :
       {gui::Point{0, 0}, gui::Point{59, 0}, gui::Point{0, 29}, gui::Point{59, 29}})
    EXPECT_EQ(At(p, corner.x, corner.y), kFormColor) << corner.x << "," << corner.y;
  // Column 30 is the middle of the top edge, well clear of the rounded corners.
  EXPECT_EQ(At(p, 30, 0), 0x000001u);  // the outline runs over the full client rectangle
  EXPECT_EQ(At(p, 30, 15), 0x00C000u);
}

TEST_F(PanelTest, DisabledCaptionIsGreyWithAWhiteCopyAndNoShadow) {
  TCanvasPanelEx& p = MakePanel(10, 100, 80, 30);
  p.PanelMain.bmBkgndColor = 0x00C000;
  p.BevelProp.bpWidth = 0;  // its grey ring would hide the caption's
  p.SetFont(CrispFont());
  p.CaptionProp.cpShadow.spShadow = true;
  p.CaptionProp.cpShadow.spColor = gui::clBlue;
  p.SetCaption("Wx");
  UpdateWindow(p.Handle());
  // Makes a test for one exact colour from that colour, for use with InkBox.
  auto is = [](gui::Color c) { return [c](gui::Color v) { return v == c; }; };
  // InkBox returns an empty rectangle when nothing matches, so a width of 0 means the colour is
  // absent.
  EXPECT_NE(InkBox(OnScreen(p), is(gui::clBlue)).Width(), 0);  // enabled: the shadow shows

  p.SetEnabled(false);
  UpdateWindow(p.Handle());
  // The background is green and the bevel is gone, so grey and white can come only from the two
  // copies of the caption.
  const gui::Rect grey = InkBox(OnScreen(p), is(gui::clGray));
  const gui::Rect white = InkBox(OnScreen(p), is(gui::clWhite));
  ASSERT_NE(grey.Width(), 0);
  ASSERT_NE(white.Width(), 0);
  EXPECT_EQ(white.Right, grey.Right + 1);  // the relief copy lies one pixel right and down
  EXPECT_EQ(white.Bottom, grey.Bottom + 1);
  EXPECT_EQ(InkBox(OnScreen(p), is(gui::clBlue)).Width(), 0);
}

TEST_F(PanelTest, HorizontalStyleStacksWholeCharactersCentred) {
  TCanvasPanelEx& p = MakePanel(200, 10, 40, 120);
  p.PanelMain.bmBkgndColor = gui::clWhite;
  p.BevelProp.bpWidth = 0;
  p.SetFont(CrispFont());
  p.CaptionProp.cpStyle = cdHorizontal;
  gui::Bitmap probe(8, 8);
  probe.GetCanvas().Font().Assign(CrispFont());
  // The line height is measured on a separate bitmap with the same font, so the limits below
  // follow the font the machine really provides.
  const int th = probe.GetCanvas().TextExtent("A").y;
  auto black = [](gui::Color c) { return c == gui::clBlack; };

  struct Case {
    const char* caption;
    // Counts characters, not UTF-8 bytes; a stack built from bytes would have four rows for the
    // second caption.
    int characters;
  } cases[] = {{"ABC", 3}, {"\xC3\x84\xC3\x96", 2}};  // "ÄÖ": two characters, four bytes
  for (const Case& c : cases) {
    p.SetCaption(c.caption);
    UpdateWindow(p.Handle());
    const gui::Rect ink = InkBox(OnScreen(p), black);
    // The panel is 120 high, 118 inside the border, so the middle is at 1 + 59 = 60. With a line
    // height of 16, three characters take 48 pixels and the stack runs from 36 to 84.
    const int top = 1 + 118 / 2 - c.characters * th / 2;  // inside the 1-pixel border
    EXPECT_GE(ink.Top - (kFormY + 10), top) << c.caption;
    EXPECT_LE(ink.Bottom - (kFormY + 10), top + c.characters * th) << c.caption;
    // Ink taller than one line less than the full stack shows that the characters really stand
    // below each other, not side by side.
    EXPECT_GT(ink.Height(), (c.characters - 1) * th) << c.caption;
    // Each character centred on its own width: the ink stays near the middle column.
    EXPECT_NEAR((ink.Left + ink.Right) / 2.0 - (kFormX + 200), 20, 2) << c.caption;
  }
}

TEST_F(PanelTest, PanelMainChangeSetsTheColourAndPaintsAtOnce) {
  TCanvasPanelEx& p = MakePanel(10, 150, 50, 30);
  // Clears the paint still pending from creation, so that the empty update region checked below
  // says something about the colour change alone.
  UpdateWindow(p.Handle());
  p.PanelMain.bmBkgndColor = 0x3366CC;
  EXPECT_EQ(p.GetColor(), 0x3366CCu);
  // No message pumped, nothing left to paint: the change painted straight away.
  EXPECT_FALSE(GetUpdateRect(p.Handle(), nullptr, FALSE));
  // Reads the screen directly, because the fixture's At would call UpdateWindow and hide a missing
  // paint.
  EXPECT_EQ(ScreenPixel(kFormX + 10 + 25, kFormY + 150 + 15), 0x3366CCu);
}

TEST_F(PanelTest, EqualValuesCauseNoRepaintAndNewOnesDo) {
  TCanvasPanelEx& p = MakePanel(100, 150, 50, 30);
  // Called with false, each entry assigns the value a new panel already has; with true, a
  // different one. The loop relies on this, so a changed default has to be changed here too.
  const std::function<void(bool)> assigns[] = {
      [&](bool change) { p.Fill.fpColor1 = change ? 0x010203 : gui::clBlack; },
      [&](bool change) { p.Fill.fpKind = change ? fkSym : fkNone; },
      [&](bool change) { p.ImageProp.ipGrayScale = change; },
      [&](bool change) { p.BevelProp.bpWidth = change ? 2 : 1; },
      [&](bool change) { p.Shape.shEdgeY = change ? 9 : 5; },
      [&](bool change) { p.CaptionProp.cpXpos = change ? 4 : 0; },
      [&](bool change) { p.CaptionProp.cpShadow.spDx = change ? 3 : 1; },
      [&](bool change) { p.SetCaption(change ? "x" : ""); },
  };
  int i = 0;
  for (const auto& assign : assigns) {
    // Validates the window first, so an update region found afterwards comes from the assignment
    // under test. It also paints what the previous case's reset left pending.
    UpdateWindow(p.Handle());
    assign(false);
    EXPECT_FALSE(GetUpdateRect(p.Handle(), nullptr, FALSE)) << "case " << i;
    assign(true);
    EXPECT_TRUE(GetUpdateRect(p.Handle(), nullptr, FALSE)) << "case " << i;
    // Puts the starting value back, so the next case differs from a new panel in its own property
    // only.
    assign(false);
    ++i;
  }
}

TEST_F(PanelTest, LightEffectKeepsItsValuesInRangeAndStaysOff) {
  TCanvasPanelEx& p = MakePanel(0, 0, 10, 10);
  // The assignment is accepted but has no effect: the switch reads false straight afterwards.
  p.LightEffect.leOn = true;
  EXPECT_FALSE(p.LightEffect.leOn);
  // Values outside the range are moved to its nearer end: 300 becomes 240 and -5 becomes 0.
  p.LightEffect.leLuminance = 300;
  EXPECT_EQ(p.LightEffect.leLuminance, 240);
  p.LightEffect.leLuminance = -5;
  EXPECT_EQ(p.LightEffect.leLuminance, 0);
}

TEST_F(PanelTest, AlignedChildrenStayInsideTheBorderLine) {
  TCanvasPanelEx& p = MakePanel(10, 10, 100, 60);
  p.PanelMain.bmBorderLineWidth = 3;
  TCanvasPanelEx& child = p.Make<TCanvasPanelEx>();
  child.SetAlign(gui::Align::Client);
  // The border of 3 is taken off each side: 100 - 3 = 97 and 60 - 3 = 57, right and bottom being
  // exclusive. The bevel takes no room from the child.
  EXPECT_EQ(child.BoundsRect(), (gui::Rect{3, 3, 97, 57}));
}

TEST_F(PanelTest, BadGeometryDrawsNothingOutsideThePanel) {
  gui::Bitmap empty;
  // A panel without any area must get through a paint with a caption and an empty picture.
  TCanvasPanelEx& zero = MakePanel(300, 250, 0, 0);
  zero.ImageProp.ipImage = true;
  zero.SetPicture(empty);
  zero.SetCaption("zero");
  UpdateWindow(zero.Handle());

  TCanvasPanelEx& p = MakePanel(300, 200, 30, 20);
  // Widths far larger than the 30 x 20 panel would turn its inner rectangle inside out if they
  // were simply subtracted.
  p.PanelMain.bmBorderLineWidth = 1000000;
  p.BevelProp.bpWidth = 1000000;
  p.Shape.shShape = psEllipse;
  p.Fill.fpKind = fkGrad;
  p.Fill.fpStyle = gs3D;
  p.CaptionProp.cpStyle = cdHorizontal;
  p.CaptionProp.cpYpos = -100000;
  // The first character takes four bytes in UTF-8 and two units in UTF-16, so stacking has to keep
  // such a pair together.
  p.SetCaption("\xF0\x9F\x98\x80 caption");
  p.ImageProp.ipImage = true;
  p.SetPicture(empty);
  UpdateWindow(p.Handle());
  // The panel covers columns 300 to 329 and rows 200 to 219. The rows just above and below are
  // read five pixels beyond each side, then one point beside the left and right edges.
  for (int x = 295; x < 335; ++x) {
    EXPECT_EQ(ScreenPixel(kFormX + x, kFormY + 199), kFormColor) << x;
    EXPECT_EQ(ScreenPixel(kFormX + x, kFormY + 220), kFormColor) << x;
  }
  EXPECT_EQ(ScreenPixel(kFormX + 299, kFormY + 210), kFormColor);
  EXPECT_EQ(ScreenPixel(kFormX + 330, kFormY + 210), kFormColor);
}

namespace {

// One look a panel can take: what the toolbar's buttons switch between, and more.
struct Look {
  // Used only in failure messages, to tell which look went wrong.
  const char* name;
  gui::Color color1, color2;
  bool grayScale;
  bool enabled;
  const char* caption;
  TPanelShape shape;
};

// Sets every property a look describes, so nothing of the look shown before remains, whatever the
// order.
void Apply(TCanvasPanelEx& p, const Look& look) {
  p.Fill.fpColor1 = look.color1;
  p.Fill.fpColor2 = look.color2;
  p.ImageProp.ipGrayScale = look.grayScale;
  p.SetEnabled(look.enabled);
  p.SetCaption(look.caption);
  p.Shape.shShape = look.shape;
}

// The panel's pixels as the screen shows them, after its pending paint.
std::vector<gui::Color> Pixels(const gui::Rect& r, const TCanvasPanelEx& p) {
  UpdateWindow(p.Handle());
  gui::Bitmap copy(r.Width(), r.Height());
  gui::WindowDC screen(nullptr);
  // One copy of the whole rectangle takes the pixels together instead of reading the screen once
  // for each.
  BitBlt(copy.DC(), 0, 0, r.Width(), r.Height(), screen.get(), r.Left, r.Top, SRCCOPY);
  GdiFlush();
  std::vector<gui::Color> out;
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) out.push_back(copy.Pixel(x, y));
  return out;
}

}  // namespace

TEST_F(PanelTest, EveryLookShownAgainHasThePixelsOfAFreshlyComposedOne) {
  const Look looks[] = {
      {"normal", 0x7C7C7C, 0xCACACA, true, true, "", psRect},
      {"hover", 0xCCBABA, gui::clWhite, false, true, "", psRect},
      {"pressed", 0xAA6666, 0xFFE8E8, false, true, "", psRect},
      {"selected", 0xBADDBA, gui::clWhite, false, true, "", psRect},
      {"disabled with caption", 0x7C7C7C, 0xCACACA, true, false, "Ab", psRect},
      {"enabled with caption", 0x7C7C7C, 0xCACACA, true, true, "Ab", psRect},
      {"round with caption", 0xCCBABA, gui::clWhite, false, true, "Ab", psRoundRect},
  };
  gui::Bitmap glyph;
  MakeGlyph(glyph);
  // The return type is written out because a lambda would otherwise deduce a plain value and try
  // to copy the panel.
  auto button = [&](int left) -> TCanvasPanelEx& {
    TCanvasPanelEx& b = MakePanel(left, 20, 27, 23);
    MakeToolbarButton(b, glyph);
    b.SetFont(CrispFont());
    return b;
  };
  // Each look composed once on a panel of its own, and shown on one panel in turn, so that
  // from the second look on that panel shows what it kept.
  TCanvasPanelEx& kept = button(20);
  std::vector<std::vector<gui::Color>> composed;
  for (const Look& look : looks) {
    // The fresh panels stand at 60, 90 and so on up to 240; at 27 pixels wide they leave gaps of
    // three and never cover each other or the kept panel at 20.
    TCanvasPanelEx& fresh = button(60 + 30 * static_cast<int>(composed.size()));
    Apply(fresh, look);
    composed.push_back(Pixels(OnScreen(fresh), fresh));
    Apply(kept, look);
    // Called for the paint it forces; the pixels are not needed here. Without it the next look
    // would replace this one before it was ever composed.
    Pixels(OnScreen(kept), kept);
  }
  // The second round comes back to each look after all the others have been shown, so a kept face
  // that was mixed up or spoilt on the way would show.
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < std::size(looks); ++i) {
      Apply(kept, looks[i]);
      EXPECT_EQ(Pixels(OnScreen(kept), kept), composed[i]) << looks[i].name << ", round " << round;
    }
  }
  // Keeping faces must stay bounded however many looks the panel has gone through.
  EXPECT_LE(kept.KeptFaces(), FaceCache<canvaspanel::TPanelFace>::kMaxFaces);
}

TEST_F(PanelTest, ANewGlyphShowsInALookComposedBefore) {
  gui::Bitmap glyph;
  MakeGlyph(glyph);
  TCanvasPanelEx& b = MakePanel(20, 20, 27, 23);
  MakeToolbarButton(b, glyph);
  b.ImageProp.ipGrayScale = false;
  // Painting the red glyph first matters: it makes sure this look has been composed before the
  // picture changes.
  ASSERT_EQ(At(b, 5 + 8, 3 + 8), gui::clRed);

  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) glyph.SetPixel(x, y, gui::clBlue);
  // Apart from the picture all properties stay the same, so a face kept under those properties
  // alone would still show red.
  b.SetPicture(glyph);
  EXPECT_EQ(At(b, 5 + 8, 3 + 8), gui::clBlue);
}
