// The colour grid: what Selection reads and selects, and when the change event fires.
#include <gtest/gtest.h>

#include "controls/ColorGrid.h"
#include "gui/form.h"
#include "support_screen.h"

using namespace controls;
using namespace testing_support;

namespace {

class GridTest : public ::testing::Test {
 protected:
  GridTest() : form(PlainFormAt(200, 200, 200, 100)), grid(form.Make<TColorGrid>()) {
    grid.SetBounds(10, 10, 66, 47);
    grid.BoxRows = 2;
    grid.BoxCols = 3;
    grid.BoxHeight = 15;
    grid.BoxSpacingWidth = 5;
    grid.BoxSpacingHeight = 9;
    grid.BorderWidth = 4;
    grid.Background = gui::clBlack;
    grid.BoxFrameColor = gui::clMedGray;
    grid.SelectionFrameColor = gui::clFuchsia;
    grid.SetColorList({gui::clBlack, gui::clBlue, gui::clRed, gui::clWhite, gui::clLime,
                       gui::clYellow, gui::clRed});
    grid.OnChange = [this](gui::Control&) { ++changes; };
    form.Show();
  }
  gui::Form form;
  TColorGrid& grid;
  int changes = 0;
};

}  // namespace

TEST_F(GridTest, SelectionSelectsTheFirstEntryOrNoneAndFiresOnlyOnADifferentColour) {
  EXPECT_EQ(grid.Selection(), gui::clNone);
  struct Step {
    gui::Color set;
    gui::Color reads;
    int index;
    int changes;
  } steps[] = {
      {gui::clRed, gui::clRed, 2, 1},      // first of the two reds
      {gui::clRed, gui::clRed, 2, 1},      // the same colour again: no event
      {0x123456, gui::clNone, -1, 2},      // not in the list: nothing selected
      {0x123456, gui::clNone, -1, 2},      // still nothing: no event
      {gui::clBlack, gui::clBlack, 0, 3},  // from none to the first box
  };
  for (const Step& s : steps) {
    grid.SetSelection(s.set);
    EXPECT_EQ(grid.Selection(), s.reads) << std::hex << s.set;
    EXPECT_EQ(grid.SelectedIndex(), s.index) << std::hex << s.set;
    EXPECT_EQ(changes, s.changes) << std::hex << s.set;
  }
}

TEST_F(GridTest, AClickSelectsTheBoxUnderThePointerAndFires) {
  // Box 4 (second row, middle): x 4 + 21 .. , y 4 + 24 ..
  SendMessageW(grid.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 32));
  SendMessageW(grid.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(30, 32));
  EXPECT_EQ(grid.Selection(), gui::clLime);
  EXPECT_EQ(changes, 1);
  // Between boxes: nothing happens.
  SendMessageW(grid.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(22, 32));
  SendMessageW(grid.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(22, 32));
  EXPECT_EQ(grid.Selection(), gui::clLime);
  EXPECT_EQ(changes, 1);
}

TEST_F(GridTest, BoxesShowTheirColoursAndTheSelectionFrame) {
  grid.SetSelection(gui::clRed);
  UpdateWindow(grid.Handle());
  const int x0 = 200 + 10, y0 = 200 + 10;
  EXPECT_EQ(ScreenPixel(x0 + 1, y0 + 1), gui::clBlack);           // background
  EXPECT_EQ(ScreenPixel(x0 + 4, y0 + 4), gui::clMedGray);         // frame of box 0
  EXPECT_EQ(ScreenPixel(x0 + 4 + 21 + 8, y0 + 11), gui::clBlue);  // box 1 inside
  EXPECT_EQ(ScreenPixel(x0 + 4 + 42, y0 + 11), gui::clFuchsia);   // box 2 selected
  EXPECT_EQ(ScreenPixel(x0 + 4 + 42 + 8, y0 + 11), gui::clRed);
}
