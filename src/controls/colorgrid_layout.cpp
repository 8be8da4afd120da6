/*
 * Computes the grid's layout from its geometry alone, keeping no state. The box size decides
 * whether any box is shown and where each lies, and BoxAt tests the rectangles from BoxRect, so
 * hits follow the same layout.
 */
#include "controls/colorgrid_layout.h"

#include <algorithm>

namespace controls {

namespace {
int BoxWidth(const ColorGridGeometry& g) {
  if (g.cols <= 0) return 0;
  // The division's remainder stays unused at the right: width 100, border 2, 4 columns and spacing
  // 2 give 90 / 4 = 22, with 2 left over.
  return std::max(0, (g.width - 2 * g.border - (g.cols - 1) * g.spacingWidth) / g.cols);
}
int BoxHeight(const ColorGridGeometry& g) {
  if (g.boxHeight > 0) return g.boxHeight;
  if (g.rows <= 0) return 0;
  return std::max(0, (g.height - 2 * g.border - (g.rows - 1) * g.spacingHeight) / g.rows);
}
}  // namespace

int VisibleBoxes(const ColorGridGeometry& g, int count) {
  if (g.rows <= 0 || g.cols <= 0 || BoxWidth(g) <= 0 || BoxHeight(g) <= 0) return 0;
  return std::clamp(count, 0, g.rows * g.cols);
}

gui::Rect BoxRect(const ColorGridGeometry& g, int index) {
  const int w = BoxWidth(g), h = BoxHeight(g);
  if (index < 0 || g.cols <= 0 || w <= 0 || h <= 0) return {};
  const int row = index / g.cols, col = index % g.cols;
  return gui::Bounds(g.border + col * (w + g.spacingWidth), g.border + row * (h + g.spacingHeight),
                     w, h);
}

int BoxAt(const ColorGridGeometry& g, gui::Point p, int count) {
  const int shown = VisibleBoxes(g, count);
  // A point on the border or in a gap lies in no box and ends as -1.
  for (int i = 0; i < shown; ++i)
    if (BoxRect(g, i).Contains(p)) return i;
  return -1;
}

int IndexOfColor(const std::vector<gui::Color>& list, gui::Color c) {
  const auto it = std::find(list.begin(), list.end(), c);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace controls
