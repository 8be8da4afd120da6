// The whiteboard and the blackboard: a page below the overlay and a drawing of the board's own.
#include "controls/CanvasPanelEx.h"
#include "drawing/frm_paint.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"

void TMain_Form::ChooseBoard(TBoard asked) {
  if (!Paint_Form || FSaver.Saving()) return;
  // Switching a board on or over takes painting; ending one (a new area) does not.
  if (asked != TBoard::Off && !FEngine.PaintingOn()) return;
  const TBoardChange change = ChangeBoard(FBoard, asked);
  if (change.next == FBoard) return;
  if (change.swapsDrawing) FEngine.SwapDrawing(FHiddenDrawing);
  FBoard = change.next;
  Paint_Form->ShowPage(PageColor(FBoard));
  if (change.swapsDrawing && FEngine.PaintingOn()) DrawAreaFrame();
}

void TMain_Form::EndBoard() {
  if (FBoard == TBoard::Off) return;
  ChooseBoard(TBoard::Off);
  // The board's drawing does not come back with the next board.
  FHiddenDrawing = TDrawingSurface{};
}

void TMain_Form::MoveDrawings(gui::Point by) {
  FEngine.MoveDrawing(by);
  if (FBoard == TBoard::Off) return;
  FEngine.SwapDrawing(FHiddenDrawing);
  FEngine.MoveDrawing(by);
  FEngine.SwapDrawing(FHiddenDrawing);
}
