// A grid of colour boxes; a click selects one. Used for the pen colour and the text colours.
#pragma once

#include <vector>

#include "controls/colorgrid_layout.h"
#include "controls/ctrl_props.h"
#include "gui/control.h"

namespace controls {

class TColorGrid : public gui::CustomControl {
 public:
  explicit TColorGrid(gui::WinControl* parent);

  const std::vector<Color>& ColorList() const { return FColorList; }
  void SetColorList(std::vector<Color> colors);

 private:
  TPropGroup FLook;  // every look property repaints

 public:
  Prop<std::int32_t> BoxRows{FLook, 2};
  Prop<std::int32_t> BoxCols{FLook, 8};
  Prop<std::int32_t> BoxHeight{FLook, 0};  // 0: as high as the grid allows
  Prop<std::int32_t> BoxSpacingWidth{FLook, 2};
  Prop<std::int32_t> BoxSpacingHeight{FLook, 2};
  Prop<std::int32_t> BorderWidth{FLook, 2};
  Prop<Color> Background{FLook, gui::clBtnFace};
  Prop<Color> BoxFrameColor{FLook, gui::clGray};
  Prop<Color> SelectionFrameColor{FLook, gui::clBlack};

  // The selected box's colour, or clNone when no box is selected.
  Color Selection() const;
  // Selects the first box of that colour, or none; OnChange when the selected colour changes.
  void SetSelection(Color c);
  int SelectedIndex() const { return FSelected; }

  // A click on a box, and a change of Selection.
  gui::NotifyEvent OnChange;

  void MouseDown(gui::MouseButton b, gui::ShiftState s, int x, int y) override;

 protected:
  void Paint() override;

 private:
  ColorGridGeometry Geometry() const;
  void Select(int index);

  std::vector<Color> FColorList;
  int FSelected = -1;
};

}  // namespace controls
