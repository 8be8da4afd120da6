// Where a control's caption goes: one line aligned on both axes, or one character per line
// stacked downwards.
#pragma once

#include <string_view>
#include <vector>

#include "controls/ctrl_props.h"

namespace controls {

struct CaptionBox {
  Rect r;     // the area inside the outline
  int inset;  // kept from the edges by caLeft, caRight, cvTop and cvBottom
  TCaptionAlignment align;
  TCaptionVertAlign valign;
  int xpos, ypos;
};

int CaptionX(const CaptionBox& box, int textWidth);
int CaptionY(const CaptionBox& box, int textHeight);
// Top of a stack of characters whose heights add up to totalHeight.
int StackTop(const CaptionBox& box, int totalHeight);

// Splits UTF-8 text into whole characters; a byte that starts no valid sequence stands alone.
std::vector<std::string_view> SplitCharacters(std::string_view utf8);

}  // namespace controls
