// The toolbar's glyphs and tray icon as the program loads them from its resources.
#include <gtest/gtest.h>

#include <windows.h>

#include "controls/gengraf_gdi.h"
#include "gui/bitmap.h"
#include "gui/gdi.h"

namespace {

// Each glyph with the place the toolbar shows it at and the control that hosts it.
struct GlyphPlace {
  const wchar_t* name;
  int left, top;     // image place in the control
  int hostW, hostH;  // the control's size
};

constexpr int kButtonW = 27, kButtonH = 23;
// The border line of a button, the bevel of the grip: glyphs stay inside it.
constexpr int kEdge = 1;

const GlyphPlace kGlyphs[] = {
    {L"PAINT_TB", 5, 3, kButtonW, kButtonH},
    {L"CLEAR_TB", 5, 3, kButtonW, kButtonH},
    {L"FILL_TB", 5, 3, kButtonW, kButtonH},
    {L"FREE_TB", 5, 3, kButtonW, kButtonH},
    {L"RECT_TB", 5, 4, kButtonW, kButtonH},
    {L"CIRCLE_TB", 5, 3, kButtonW, kButtonH},
    {L"LINE_TB", 5, 3, kButtonW, kButtonH},
    {L"POINT_TB", 5, 3, kButtonW, kButtonH},
    {L"PAINTAREA_TB", 5, 3, kButtonW, kButtonH},
    {L"ERASE_TB", 5, 3, kButtonW, kButtonH},
    {L"TRANSP_TB", 5, 3, kButtonW, kButtonH},
    {L"FINE_TB", 5, 4, kButtonW, kButtonH},
    {L"THIN_TB", 5, 4, kButtonW, kButtonH},
    {L"BOLD_TB", 5, 3, kButtonW, kButtonH},
    {L"EXTBOLD_TB", 5, 3, kButtonW, kButtonH},
    {L"TEXT_TB", 5, 3, kButtonW, kButtonH},
    {L"SCREENSHOT_TB", 5, 3, kButtonW, kButtonH},
    {L"MIN_TB", 5, 10, kButtonW, kButtonH},
    {L"EXIT_TB", 5, 3, kButtonW, kButtonH},
    {L"CONFIG_TB", 5, 3, kButtonW, kButtonH},
    {L"HELP_TB", 5, 3, kButtonW, kButtonH},
    {L"INFO_TB", 5, 3, kButtonW, kButtonH},
    // Undo and redo: lower buttons in the bottom row.
    {L"UNDO_TB", 6, 2, kButtonW, 16},
    {L"REDO_TB", 6, 2, kButtonW, 16},
    {L"MARKER_TB", 6, 2, kButtonW, 16},
    // The grip panel: 25 wide, 64 high inside the toolbar's border, with a bevel.
    {L"DRAG_PANEL", 1, 12, 25, 64},
};

constexpr gui::Color kSeeThrough = gui::clFuchsia;

class Glyph : public testing::TestWithParam<GlyphPlace> {};

TEST_P(Glyph, LoadsFitsItsControlAndKeepsEveryPixelWhenGrey) {
  const GlyphPlace& g = GetParam();
  gui::Bitmap colour;
  ASSERT_TRUE(colour.LoadFromResource(g.name));
  EXPECT_GT(colour.Width(), 0);
  EXPECT_LE(g.left + colour.Width(), g.hostW - kEdge);
  EXPECT_LE(g.top + colour.Height(), g.hostH - kEdge);
  // The controls take the see-through colour from the bottom-left pixel.
  EXPECT_EQ(colour.TransparentColor(), kSeeThrough);

  // The normal look shows the grey copy, whose see-through colour is the grey of that
  // pixel: a glyph colour turning into the same grey would vanish.
  gui::Bitmap greyed;
  greyed.Assign(colour);
  gengraf::GrayScaleBitmap(greyed);
  const gui::Color greyKey = greyed.TransparentColor();
  int visible = 0;
  for (int y = 0; y < colour.Height(); ++y) {
    for (int x = 0; x < colour.Width(); ++x) {
      const bool shown = colour.Pixel(x, y) != kSeeThrough;
      visible += shown;
      EXPECT_EQ(shown, greyed.Pixel(x, y) != greyKey) << "pixel " << x << ", " << y;
    }
  }
  EXPECT_GT(visible, 0);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, Glyph, testing::ValuesIn(kGlyphs),
                         [](const testing::TestParamInfo<GlyphPlace>& info) {
                           std::string name;
                           for (const wchar_t* c = info.param.name; *c; ++c) {
                             if (*c != L'_') name += static_cast<char>(*c);
                           }
                           return name;
                         });

TEST(TrayIcon, Is48By48WithSeeThroughCornersAndASolidMiddle) {
  HICON icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), L"TRAYICON1", IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  gui::BitmapHandle colour(info.hbmColor), mask(info.hbmMask);
  ASSERT_TRUE(colour);
  BITMAP bm{};
  GetObjectW(colour.get(), sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 48);
  EXPECT_EQ(bm.bmHeight, 48);

  // Mask bit set: the screen shows through.
  gui::MemoryDC dc;
  gui::SelectGuard sel(dc.get(), mask.get());
  EXPECT_EQ(GetPixel(dc.get(), 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc.get(), 47, 47), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc.get(), 24, 24), RGB(0, 0, 0));
  DestroyIcon(icon);
}

}  // namespace
