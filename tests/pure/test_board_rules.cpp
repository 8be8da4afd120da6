// Which page shows and when the drawing shown changes between the desktop's and a board's.
#include "core/board_rules.h"

#include <gtest/gtest.h>

TEST(BoardRules, AChoiceTogglesItsBoardAndTheOtherOneChangesOnlyThePage) {
  struct Case {
    TBoard now, asked, next;
    bool swapsDrawing;
  };
  const Case cases[] = {
      {TBoard::Off, TBoard::White, TBoard::White, true},
      {TBoard::Off, TBoard::Black, TBoard::Black, true},
      {TBoard::White, TBoard::White, TBoard::Off, true},
      {TBoard::Black, TBoard::Black, TBoard::Off, true},
      // White to black and back: the board's drawing stays, only the page changes.
      {TBoard::White, TBoard::Black, TBoard::Black, false},
      {TBoard::Black, TBoard::White, TBoard::White, false},
      // Ending a board (a new paint area) from any state.
      {TBoard::Off, TBoard::Off, TBoard::Off, false},
      {TBoard::White, TBoard::Off, TBoard::Off, true},
      {TBoard::Black, TBoard::Off, TBoard::Off, true},
  };
  for (const Case& c : cases) {
    const TBoardChange change = ChangeBoard(c.now, c.asked);
    EXPECT_EQ(change.next, c.next) << static_cast<int>(c.now) << " " << static_cast<int>(c.asked);
    EXPECT_EQ(change.swapsDrawing, c.swapsDrawing)
        << static_cast<int>(c.now) << " " << static_cast<int>(c.asked);
  }
}

TEST(BoardRules, ThePageIsWhiteOrBlackAndNoneWithoutABoard) {
  EXPECT_EQ(PageColor(TBoard::White), gui::Color{0xFFFFFF});
  EXPECT_EQ(PageColor(TBoard::Black), gui::Color{0x000000});
  EXPECT_FALSE(PageColor(TBoard::Off).has_value());
}
