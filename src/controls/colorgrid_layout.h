// Where the colour grid's boxes lie: rows and columns inside a border, boxes as wide as the
// control allows and BoxHeight high (or as high as the control allows when it is 0).
#pragma once

#include <vector>

#include "gui/types.h"

namespace controls {

struct ColorGridGeometry {
  int width, height;
  int rows, cols;
  int boxHeight;
  int spacingWidth, spacingHeight;
  int border;
};

// Number of boxes shown for a list of `count` colours.
int VisibleBoxes(const ColorGridGeometry& g, int count);
// Box `index` (row by row); an empty rectangle when the grid has no room for boxes.
gui::Rect BoxRect(const ColorGridGeometry& g, int index);
// The box under p, or -1.
int BoxAt(const ColorGridGeometry& g, gui::Point p, int count);
// The first entry of colour c, or -1.
int IndexOfColor(const std::vector<gui::Color>& list, gui::Color c);

}  // namespace controls
