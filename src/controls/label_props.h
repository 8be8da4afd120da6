// Property groups that the canvas panel, the LED label and the bevel label declare alike.
#pragma once

#include "controls/ctrl_props.h"

namespace controls {

// A bevel that knows whether it is raised or lowered.
class TStyledBevelProp : public TPropGroup {
 public:
  explicit TStyledBevelProp(TBevelStyle style) : bpStyle(*this, style) {}
  Prop<Color> bpColor1{*this, gui::clGray};
  Prop<Color> bpColor2{*this, gui::clWhite};
  Prop<std::int32_t> bpWidth{*this, 0};
  Prop<TBevelStyle> bpStyle;
};

class TBorderProp : public TPropGroup {
 public:
  Prop<Color> fpColor{*this, gui::clBlack};
  Prop<std::int32_t> fpWidth{*this, 0};
};

// One corner size for both axes.
class TEdgeShapeProperty : public TPropGroup {
 public:
  Prop<TPanelShape> shShape{*this, psRect};
  Prop<std::int32_t> shEdge{*this, 5};
};

class TColorFillProperty : public TPropGroup {
 public:
  Prop<TGradStyle> fpStyle{*this, gsVertical};
  Prop<TFillKind> fpKind{*this, fkNone};
  Prop<Color> fpColor1{*this, gui::clBlack};
  Prop<Color> fpColor2{*this, gui::clWhite};
};

class TShadowProperty : public TPropGroup {
 public:
  Prop<Color> spColor{*this, gui::clBlack};
  Prop<std::int32_t> spDy{*this, 1};
  Prop<std::int32_t> spDx{*this, 1};
  Prop<bool> spShadow{*this, false};
};

}  // namespace controls
