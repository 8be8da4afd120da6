#include <windows.h>

#include <vector>

#include "group_edge.h"
#include "gui/canvas.h"
#include "gui/color.h"
#include "gui/gdi.h"
#include "gui/strings.h"
#include "screen_reader.h"

namespace {

// The caption's width in the box's own font.
int CaptionWidth(const gui::GroupBox& box) {
  gui::WindowDC screen(nullptr);
  const gui::Font font = gui::CreateFontFor(box.GetFont());
  const HGDIOBJ old = SelectObject(screen.get(), font.get());
  const std::wstring text = gui::Widen(box.Caption());
  SIZE size{};
  GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(screen.get(), old);
  return size.cx;
}

}  // namespace

GroupTopEdge ReadGroupTopEdge(gui::GroupBox& box) {
  const gui::Point origin = box.ClientToScreen({0, 0});
  // The children's area begins below the caption.
  const int rows = box.Client().Top();
  const int width = box.ClientWidth();
  const COLORREF own = gui::ColorToRGB(box.GetColor());
  const std::vector<COLORREF> strip =
      ReadScreen(RECT{origin.x, origin.y, origin.x + width, origin.y + rows});
  const auto at = [&](int x, int y) { return strip[static_cast<size_t>(y * width + x)]; };

  GroupTopEdge edge;
  const int column = width - 8;  // clear of the caption, inside the right frame
  for (int y = 0; y < rows; ++y) edge.frameRows += at(column, y) != own;

  // The caption starts a few pixels in from the left frame.
  const int from = 10, to = std::min(width - 10, from + CaptionWidth(box) - 4);
  int ownColour = 0, all = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = from; x < to; ++x, ++all) ownColour += at(x, y) == own;
  edge.captionBackgroundPercent = all ? ownColour * 100 / all : 0;
  return edge;
}
