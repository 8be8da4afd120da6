// The whiteboard and the blackboard with real input: a page below the overlay with a drawing and
// a history of its own, the desktop's drawing kept whole underneath.
#include <gtest/gtest.h>

#include <vector>

#include "core/drawing_state.h"
#include "painting_area.h"

namespace {

class Boards : public PaintingOnArea {
 protected:
  void Stroke(int y) {
    DragAcross(y, [&] { return Pen(480, y) == gui::clRed; });
  }
  gui::Color Pen(int x, int y) {
    GdiFlush();
    return toolbar.Session().PaintBitmap().Pixel(x, y);
  }
  std::vector<std::uint32_t> Pixels() { return PixelsOf(&toolbar.Session().PaintBitmap()); }
  std::vector<std::uint32_t> Ink() { return PixelsOf(overlay.Marker().ImageOrNull()); }
  // What the screen shows at a point of the paint area, once it shows `want`.
  bool Shows(int x, int y, gui::Color want) {
    return PumpUntil([&] { return ScreenPixel(kLeft + x, kTop + y) == want; });
  }
};

}  // namespace

TEST_F(Boards, ABoardHasItsOwnDrawingAndHistoryAndTheDesktopsComesBackToThePixel) {
  Stroke(100);
  toolbar.Session().SetHighlighter(true);
  DragAcross(150, [&] { return InkAt(480, 150) != 0; });
  toolbar.Session().SetHighlighter(false);
  const std::vector<std::uint32_t> desk = Pixels();
  const std::vector<std::uint32_t> deskInk = Ink();

  toolbar.Session().ChooseBoard(TBoard::White);
  EXPECT_EQ(toolbar.Session().Board(), TBoard::White);
  ASSERT_TRUE(overlay.Page().Shown());
  EXPECT_TRUE(Ink().empty()) << "the desktop's marker ink stayed on the board";
  EXPECT_TRUE(Shows(300, 100, gui::clWhite)) << "the desktop's stroke shows through the page";
  EXPECT_TRUE(Above(overlay.Handle(), overlay.Page().Handle()));
  EXPECT_TRUE(Above(toolbar.Handle(), overlay.Handle()));
  EXPECT_NE(Pen(300, 100), gui::clRed) << "the board starts empty";
  EXPECT_FALSE(toolbar.Session().Engine().CanUndo());

  Stroke(200);
  EXPECT_TRUE(Shows(300, 200, gui::clRed));
  // Undo and redo stay on the board: its one step, and nothing of the desktop's.
  toolbar.Undo_TBClick();
  EXPECT_NE(Pen(300, 200), gui::clRed);
  EXPECT_FALSE(toolbar.Session().Engine().CanUndo());
  toolbar.Undo_TBClick();
  toolbar.Redo_TBClick();
  EXPECT_EQ(Pen(300, 200), gui::clRed);

  toolbar.Session().ChooseBoard(TBoard::White);
  EXPECT_EQ(toolbar.Session().Board(), TBoard::Off);
  EXPECT_FALSE(overlay.Page().Shown());
  EXPECT_EQ(Pixels(), desk);
  EXPECT_EQ(Ink(), deskInk);
  EXPECT_TRUE(Shows(300, 100, gui::clRed));
  // The desktop's history is its own again.
  ASSERT_TRUE(toolbar.Session().Engine().CanUndo());
  toolbar.Undo_TBClick();
  EXPECT_EQ(InkAt(480, 150), 0u);
  toolbar.Undo_TBClick();
  EXPECT_NE(Pen(300, 100), gui::clRed);
}

TEST_F(Boards, WhiteToBlackChangesOnlyThePageAndTheBoardKeepsItsDrawing) {
  toolbar.Session().ChooseBoard(TBoard::White);
  Stroke(200);
  const std::vector<std::uint32_t> board = Pixels();
  toolbar.Session().ChooseBoard(TBoard::Black);
  EXPECT_EQ(toolbar.Session().Board(), TBoard::Black);
  EXPECT_EQ(Pixels(), board);
  EXPECT_TRUE(Shows(300, 300, gui::clBlack));
  EXPECT_TRUE(Shows(300, 200, gui::clRed));
  EXPECT_TRUE(toolbar.Session().Engine().CanUndo())
      << "the change of page was taken as a new drawing";
  // Off and on again: the board's drawing waited.
  toolbar.Session().ChooseBoard(TBoard::Black);
  EXPECT_NE(Pen(300, 200), gui::clRed);
  toolbar.Session().ChooseBoard(TBoard::White);
  EXPECT_EQ(Pixels(), board);
}

// What the eraser and a see-through shape cut shows the page, never the desktop or the key colour.
TEST_F(Boards, CutInkShowsThePage) {
  toolbar.Session().ChooseBoard(TBoard::White);
  toolbar.Session().ChooseWidth(20);
  Stroke(200);
  ASSERT_TRUE(Shows(300, 200, gui::clRed));
  toolbar.Session().ChooseTool(dptEraser);
  DragAcross(200, [&] { return Pen(300, 200) == ColorKey; });
  EXPECT_TRUE(Shows(300, 200, gui::clWhite));
}

TEST_F(Boards, ABoardNeedsPaintingOnStaysWithPaintingOffAndEndsWithANewPaintArea) {
  toolbar.Session().SetPainting(false);
  toolbar.Session().ChooseBoard(TBoard::White);
  EXPECT_EQ(toolbar.Session().Board(), TBoard::Off);
  EXPECT_FALSE(overlay.Page().Shown());

  toolbar.Session().SetPainting(true);
  toolbar.Session().ChooseBoard(TBoard::White);
  Stroke(200);
  toolbar.Session().SetPainting(false);
  EXPECT_EQ(toolbar.Session().Board(), TBoard::White);
  EXPECT_TRUE(Shows(300, 300, gui::clWhite)) << "the board went with painting";

  // A new paint area ends the board; its drawing does not come back with the next one.
  toolbar.Session().SelectMonitor(msAllMonitors);
  EXPECT_EQ(toolbar.Session().Board(), TBoard::Off);
  EXPECT_FALSE(overlay.Page().Shown());
  toolbar.Session().SetPainting(true);
  toolbar.Session().ChooseBoard(TBoard::White);
  EXPECT_NE(Pen(300, 200), gui::clRed);
}

TEST_F(Boards, ClearAllClearsTheBoardShownAndLeavesTheDesktopsDrawing) {
  Stroke(100);
  const std::vector<std::uint32_t> desk = Pixels();
  toolbar.Session().ChooseBoard(TBoard::Black);
  Stroke(200);
  toolbar.Clear_TBClick();
  EXPECT_NE(Pen(300, 200), gui::clRed);
  toolbar.Undo_TBClick();
  EXPECT_EQ(Pen(300, 200), gui::clRed) << "undo did not bring back what the clear took";
  toolbar.Session().ChooseBoard(TBoard::Black);
  EXPECT_EQ(Pixels(), desk);
}
