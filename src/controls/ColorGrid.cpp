/*
 * Paints a list of colours as a grid of boxes and keeps one selected index, -1 for none. Painting
 * and hit testing take the same geometry, so a click finds the box drawn there. Clicks and
 * SetSelection both go through Select, which repaints but leaves OnChange to its callers.
 */
#include "controls/ColorGrid.h"

#include "gui/color.h"

namespace controls {

TColorGrid::TColorGrid(gui::WinControl* parent) : gui::CustomControl(parent) {
  SetBounds(left_, top_, 150, 42);
  FLook.OnChange = [this](TPropGroup&) { Invalidate(); };
}

void TColorGrid::SetColorList(std::vector<Color> colors) {
  FColorList = std::move(colors);
  // The index is kept, not the colour: cutting 16 colours to 8 turns index 9 into -1, while index
  // 3 stays and may now name another colour. OnChange is not raised.
  if (FSelected >= static_cast<int>(FColorList.size())) FSelected = -1;
  Invalidate();
}

Color TColorGrid::Selection() const {
  return FSelected >= 0 ? FColorList[FSelected] : gui::clNone;
}

void TColorGrid::SetSelection(Color c) {
  const Color before = Selection();
  Select(IndexOfColor(FColorList, c));
  // Compares colours, so moving between two boxes of equal colour raises nothing.
  if (Selection() != before && OnChange) OnChange(*this);
}

void TColorGrid::Select(int index) {
  if (index == FSelected) return;
  FSelected = index;
  Invalidate();
}

ColorGridGeometry TColorGrid::Geometry() const {
  return {ClientWidth(), ClientHeight(),  BoxRows,          BoxCols,
          BoxHeight,     BoxSpacingWidth, BoxSpacingHeight, BorderWidth};
}

void TColorGrid::MouseDown(gui::MouseButton b, gui::ShiftState s, int x, int y) {
  gui::CustomControl::MouseDown(b, s, x, y);
  if (b != gui::MouseButton::Left) return;
  const int index = BoxAt(Geometry(), {x, y}, static_cast<int>(FColorList.size()));
  if (index < 0) return;
  Select(index);
  // Raised even when the clicked box was already selected.
  if (OnChange) OnChange(*this);
}

void TColorGrid::Paint() {
  canvas_.Brush().SetColor(Background);
  canvas_.FillRect(ClientRect());
  const ColorGridGeometry g = Geometry();
  const int shown = VisibleBoxes(g, static_cast<int>(FColorList.size()));
  for (int i = 0; i < shown; ++i) {
    const Rect box = BoxRect(g, i);
    canvas_.Brush().SetColor(FColorList[i]);
    canvas_.FillRect(box);
    // The selected box gets a second frame one pixel further in, which makes its outline two
    // pixels thick.
    canvas_.Brush().SetColor(i == FSelected ? SelectionFrameColor : BoxFrameColor);
    canvas_.FrameRect(box);
    if (i == FSelected)
      canvas_.FrameRect({box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1});
  }
}

}  // namespace controls
