/*
 * Works out which board shows next and its page colour; the drawing is swapped only when exactly
 * one of the old and new states is Off, so White to Black keeps it.
 */
#include "core/board_rules.h"

TBoardChange ChangeBoard(TBoard now, TBoard asked) {
  const TBoard next = asked == TBoard::Off || asked == now ? TBoard::Off : asked;
  return {next, (now == TBoard::Off) != (next == TBoard::Off)};
}

std::optional<gui::Color> PageColor(TBoard board) {
  switch (board) {
    case TBoard::White:
      return gui::Color{0xFFFFFF};
    case TBoard::Black:
      return gui::Color{0x000000};
    case TBoard::Off:
      break;
  }
  return std::nullopt;
}
