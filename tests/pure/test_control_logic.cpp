// The window-free decisions of the control library: property groups, caption placement,
// character splitting, LED colours and the colour grid's boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/caption_layout.h"
#include "controls/colorgrid_layout.h"
#include "controls/ctrl_props.h"
#include "controls/led_colors.h"

using namespace controls;

namespace {
// Each property is handed the group itself, which is how a change to one of them reaches the
// group's OnChange. The three differ in one respect each: no adjusting, adjusting through Clamp,
// and no notification.
class Group : public TPropGroup {
 public:
  // Keeps a value within 0 to 9, so 30 becomes 9 and -4 becomes 0. It is static because the
  // property takes its address as a plain function.
  static int Clamp(int v) { return v < 0 ? 0 : v > 9 ? 9 : v; }
  Prop<int> plain{*this, 1};
  Prop<int> clamped{*this, 5, &Clamp};
  Prop<int> silent{*this, 0, nullptr, false};
};
}  // namespace

TEST(PropGroup, NotifiesOnlyRealChangesAfterAdjusting) {
  Group g;
  // The count runs on through the whole test, so each expected number includes the changes before
  // it.
  int changes = 0;
  g.OnChange = [&](TPropGroup& sender) {
    EXPECT_EQ(&sender, &g);
    ++changes;
  };
  g.plain = 1;
  EXPECT_EQ(changes, 0);
  g.plain = 2;
  EXPECT_EQ(changes, 1);
  g.clamped = 30;  // becomes 9
  EXPECT_EQ(g.clamped, 9);
  // The comparison has to use the adjusted value: 12 differs from the stored 9, but its clamped
  // form does not. Comparing before clamping would make the count 3.
  g.clamped = 12;  // 9 again: nothing changes
  EXPECT_EQ(changes, 2);
  g.silent = 7;
  EXPECT_EQ(g.silent, 7);
  EXPECT_EQ(changes, 2);
}

TEST(CaptionLayout, OneLinePlacementPerAlignment) {
  // The expected values keep their terms apart: edge, text size, offset, inset. Right-aligned, x
  // is 110 - 30 + 3 - 2 = 81. Centred, y is 20 + 20 - 6 - 1 = 33, since half of 13 is cut to 6 and
  // the inset plays no part. The custom placement adds only the offset to the edge.
  const Rect r{10, 20, 110, 60};  // 100 x 40
  struct Case {
    TCaptionAlignment a;
    TCaptionVertAlign v;
    int x, y;
  } cases[] = {
      // text 30 x 13, inset 2, offsets 3 and -1
      {caLeft, cvTop, 10 + 3 + 2, 20 - 1 + 2},
      {caRight, cvBottom, 110 - 30 + 3 - 2, 60 - 13 - 1 - 2},
      {caCenter, cvMiddle, 10 + 50 - 15 + 3, 20 + 20 - 6 - 1},
      {caCustom, cvCustom, 10 + 3, 20 - 1},
  };
  for (const Case& c : cases) {
    const CaptionBox box{r, 2, c.a, c.v, 3, -1};
    EXPECT_EQ(CaptionX(box, 30), c.x) << c.a;
    EXPECT_EQ(CaptionY(box, 13), c.y) << c.v;
  }
}

TEST(CaptionLayout, StackIsCentredAndNeverStartsAboveZero) {
  // A stack 39 high in a box of 80 starts at 40 - 19 = 21, although the vertical alignment is
  // cvTop. One of 200 would start at -60 and is held at 0.
  CaptionBox box{{0, 0, 20, 80}, 0, caCenter, cvTop, 0, 0};
  EXPECT_EQ(StackTop(box, 39), 40 - 19);
  EXPECT_EQ(StackTop(box, 200), 0);
  box.ypos = 4;
  box.align = caCustom;  // custom: one pixel below the top
  EXPECT_EQ(StackTop(box, 39), 1 + 4);
}

// A byte that does not form a complete UTF-8 sequence becomes a part of its own, so no input byte
// is lost. Some literals are written in two pieces because a hex escape takes in every hex digit
// after it, and the letters A and B are hex digits.
TEST(CaptionLayout, SplitsWholeCharactersNotBytes) {
  struct Case {
    std::string text;
    std::vector<std::string> parts;
  } cases[] = {
      {"", {}},
      {"ABC", {"A", "B", "C"}},
      {"A\xC3\x84"
       "B",
       {"A", "\xC3\x84", "B"}},                                                // Ä
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", {"\xE2\x82\xAC", "\xF0\x9F\x98\x80"}},  // € and an emoji
      {"\xC3"
       "A",
       {"\xC3", "A"}},                             // broken sequence
      {"\x84\xE2\x82", {"\x84", "\xE2", "\x82"}},  // stray and cut-off bytes
  };
  for (const Case& c : cases) {
    const auto parts = SplitCharacters(c.text);
    // This stops the test on a wrong count, because the loop below indexes both lists by the same
    // i.
    ASSERT_EQ(parts.size(), c.parts.size()) << c.text;
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(std::string(parts[i]), c.parts[i]);
  }
}

TEST(LedColors, SchemesLitDarkFlatAndFilled) {
  // Four different values, so a mix-up between custom colours shows: lit and filled takes the
  // third for the face and first fill and the fourth for the second fill, dark and flat takes the
  // first.
  const LedCustomColors custom{0x000001, 0x000002, 0x000003, 0x000004};
  struct Case {
    TColorLed scheme;
    bool on, filled;
    gui::Color face, fill1, fill2;
  } cases[] = {
      {lcdGreen, true, false, 0x00FF00, 0, 0},
      {lcdGreen, false, false, 0x008000, 0, 0},
      {lcdGreen, true, true, 0x00C100, 0x5BB700, 0x80FF80},
      {lcdGreen, false, true, 0x006600, 0x002B00, 0x008000},
      {lcdOrange, false, true, 0x003871, 0x000040, 0x0060BF},
      {lcdBlue, true, true, 0xC08000, 0xFF8000, 0xFFFF00},
      {lcdCustom, true, true, 0x000003, 0x000003, 0x000004},
      {lcdCustom, false, false, 0x000001, 0, 0},
  };
  for (const Case& c : cases) {
    const LedFace f = LedColorsFor(c.scheme, c.on, c.filled, custom);
    EXPECT_EQ(f.face, c.face) << c.scheme << c.on << c.filled;
    // The zeros in the flat rows are only placeholders; a flat lamp is checked by its face alone.
    if (c.filled) {
      EXPECT_EQ(f.fill1, c.fill1);
      EXPECT_EQ(f.fill2, c.fill2);
    }
  }
}

TEST(LedColors, EveryFixedSchemeRowLitAndDark) {
  // The face comes last here, while the table in the test above has it first.
  struct Filled {
    gui::Color fill1, fill2, face;
  };
  // Columns as the lamp's colour table reads: lit flat, lit filled, dark flat, dark filled.
  struct Row {
    TColorLed scheme;
    gui::Color onFace;
    Filled onFilled;
    gui::Color offFace;
    Filled offFilled;
  } rows[] = {
      {lcdRed, 0x0000FF, {0x0000FF, 0x9BCDFF, 0x0000E8}, 0x000080, {0x000000, 0x000080, 0x000080}},
      {lcdGreen,
       0x00FF00,
       {0x5BB700, 0x80FF80, 0x00C100},
       0x008000,
       {0x002B00, 0x008000, 0x006600}},
      {lcdYellow,
       0x00FFFF,
       {0x00D7D7, 0xCAFFFF, 0x00FFFF},
       0x008080,
       {0x002D2D, 0x008080, 0x002D2D}},
      {lcdGray, 0xC0C0C0, {0xC0C0C0, 0xF2F2F2, 0xC0C0C0}, 0x808080, {0x333333, 0x808080, 0x808080}},
      {lcdOrange,
       0x0080FF,
       {0x4080FF, 0xA4D1FF, 0x0080FF},
       0x004E9B,
       {0x000040, 0x0060BF, 0x003871}},
      {lcdBlue, 0xFFFF00, {0xFF8000, 0xFFFF00, 0xC08000}, 0x800000, {0x400000, 0xFF0000, 0x800000}},
  };
  const LedCustomColors custom{0x000001, 0x000002, 0x000003, 0x000004};
  for (const Row& r : rows) {
    // Each row is asked for four ways. Green, for instance, has the lit face 0x00FF00 when flat
    // but 0x00C100 when filled, so the flat face is looked up separately below.
    for (bool on : {true, false}) {
      const Filled want = on ? r.onFilled : r.offFilled;
      const LedFace filled = LedColorsFor(r.scheme, on, true, custom);
      EXPECT_EQ(filled.fill1, want.fill1) << r.scheme << " lit " << on;
      EXPECT_EQ(filled.fill2, want.fill2) << r.scheme << " lit " << on;
      EXPECT_EQ(filled.face, want.face) << r.scheme << " lit " << on;
      EXPECT_EQ(LedColorsFor(r.scheme, on, false, custom).face, on ? r.onFace : r.offFace)
          << r.scheme << " lit " << on;
    }
  }
}

TEST(ColorGridLayout, BoxesFillTheWidthInsideTheBorder) {
  // The toolbar's grid: 2 x 3 boxes 15 high, spacing 5 and 9, border 4.
  const ColorGridGeometry g{66, 47, 2, 3, 15, 5, 9, 4};
  EXPECT_EQ(BoxRect(g, 0), (Rect{4, 4, 20, 19}));  // (66 - 8 - 10) / 3 = 16 wide
  // Index 5 is the second row's third box, as boxes count along a row first. A column step is 16 +
  // 5 = 21 and a row step 15 + 9 = 24, giving 46, 28, 62, 43; the right edge 62 leaves exactly the
  // border of 4.
  EXPECT_EQ(BoxRect(g, 5), (Rect{4 + 2 * 21, 4 + 24, 4 + 2 * 21 + 16, 4 + 24 + 15}));
  EXPECT_EQ(BoxAt(g, {5, 5}, 6), 0);
  EXPECT_EQ(BoxAt(g, {4 + 21 + 3, 4 + 24 + 3}, 6), 4);
  // Box 0 ends before x = 20 and the next one starts at 25, so 21 belongs to neither.
  EXPECT_EQ(BoxAt(g, {21, 5}, 6), -1);                   // in the gap
  EXPECT_EQ(BoxAt(g, {4 + 21 + 3, 4 + 24 + 3}, 4), -1);  // only four colours
  // Ten colours, but the grid has only 2 * 3 places.
  EXPECT_EQ(VisibleBoxes(g, 10), 6);
}

TEST(ColorGridLayout, NoRoomOrNoColumnsMeansNoBoxes) {
  // In turn: no size at all, no columns to divide the width by, no rows with no box height, and a
  // border of 400 that leaves a negative width. The point (5, 5) would hit box 0 in a usable grid.
  const ColorGridGeometry none[] = {{0, 0, 2, 3, 15, 5, 9, 4},
                                    {64, 47, 2, 0, 15, 5, 9, 4},
                                    {64, 47, 0, 3, 0, 5, 9, 4},
                                    {64, 47, 2, 3, 15, 5, 9, 400}};
  for (const auto& g : none) {
    EXPECT_EQ(VisibleBoxes(g, 6), 0);
    EXPECT_EQ(BoxAt(g, {5, 5}, 6), -1);
  }
}

TEST(ColorGridLayout, IndexOfColorFindsTheFirstEntry) {
  const std::vector<gui::Color> list{gui::clBlack, gui::clRed, gui::clRed};
  EXPECT_EQ(IndexOfColor(list, gui::clRed), 1);
  EXPECT_EQ(IndexOfColor(list, gui::clWhite), -1);
}
