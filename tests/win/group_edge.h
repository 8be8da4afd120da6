// What the screen shows along the top edge of a shown group box, above the area its children
// go on: the frame should be a thin line there and the caption should stand on the box's own
// colour.
#pragma once

#include "gui/stdctrls.h"

struct GroupTopEdge {
  // Pixels that differ from the box's colour in a column between the caption and the right
  // edge, from the box's top down to its children's area.
  int frameRows = 0;
  // Of the pixels of the caption's columns in those rows, the share in per cent in the box's
  // colour; the letters take the rest.
  int captionBackgroundPercent = 0;
};

GroupTopEdge ReadGroupTopEdge(gui::GroupBox& box);
