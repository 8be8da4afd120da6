// The whiteboard and the blackboard: which page shows over the paint area, and what a choice
// does to the drawing shown. A board has a drawing of its own; the desktop's waits whole
// underneath. Plain data, so the rule is tested without windows.
#pragma once

#include <optional>

#include "gui/types.h"

enum class TBoard { Off, White, Black };

struct TBoardChange {
  TBoard next = TBoard::Off;
  // The drawing shown changes between the desktop's and the board's; a change of page colour
  // alone keeps the board's drawing.
  bool swapsDrawing = false;
};

// Choosing `asked` (White or Black) with `now` showing: the same board again switches it off,
// the other one changes only the page.
TBoardChange ChangeBoard(TBoard now, TBoard asked);

// The page's colour, nothing while no board shows.
std::optional<gui::Color> PageColor(TBoard board);
