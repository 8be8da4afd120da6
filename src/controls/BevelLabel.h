// A windowless text label with a decorated background: flat, gradient or ring fill in one of
// three shapes, outline, two bevels or a graded 3-D frame, and a caption aligned on both axes,
// shadowed, on one line or one character per line.
#pragma once

#include <string>

#include "controls/ctrl_props.h"
#include "controls/label_props.h"
#include "gui/control.h"

namespace controls {
namespace bevellabel {

using TBevelProp = TStyledBevelProp;
using TBorderProp = controls::TBorderProp;
using TShapeProperty = TEdgeShapeProperty;
using TFillProperty = TColorFillProperty;
using TShadowProperty = controls::TShadowProperty;

// A graded frame drawn instead of the bevels when frKind is not fkNone.
class TFrame3D : public TPropGroup {
 public:
  static std::int32_t AtLeastOne(std::int32_t v) { return v < 1 ? 1 : v; }
  Prop<Color> frColor1{*this, gui::clBlack};
  Prop<Color> frColor2{*this, gui::clWhite};
  Prop<std::int32_t> frWidth{*this, 5, &AtLeastOne};
  Prop<TFillKind> frKind{*this, fkNone};
};

class TCaptionProperty : public TPropGroup {
 public:
  TCaptionProperty();
  Prop<TCaptionAlignment> cpAlignment{*this, caCenter};
  Prop<TCaptionStyle> cpStyle{*this, cdVertical};
  Prop<TCaptionVertAlign> cpVertAlign{*this, cvMiddle};
  Prop<std::int32_t> cpXpos{*this, 0};
  Prop<std::int32_t> cpYpos{*this, 0};
  TShadowProperty cpShadow;  // its changes count as changes of the caption
};

}  // namespace bevellabel

class TBevelLabel : public gui::GraphicControl {
 public:
  using TBevelProp = bevellabel::TBevelProp;
  using TBorderProp = bevellabel::TBorderProp;
  using TShapeProperty = bevellabel::TShapeProperty;
  using TFillProperty = bevellabel::TFillProperty;
  using TShadowProperty = bevellabel::TShadowProperty;
  using TFrame3D = bevellabel::TFrame3D;
  using TCaptionProperty = bevellabel::TCaptionProperty;

  explicit TBevelLabel(gui::WinControl* parent);

  TBevelProp LabelBevelInner{bsRaised};
  TBevelProp LabelBevelOuter{bsLowered};
  TBorderProp LabelBorder;
  TFillProperty LabelFill;
  TShapeProperty LabelShape;
  TCaptionProperty CaptionProp;
  TFrame3D Label3DFrame;

  // A different caption is stored and painted at once.
  void SetCaption(const std::string& text) override;
  // A different caption is stored and painted with the parent's next paint: changes in a row
  // cost one paint, and the caller does not wait for it.
  void SetCaptionLater(const std::string& text);
  // Paints onto the parent's window at once.
  void PaintNow();

 protected:
  void Paint() override;

 private:
  bool FPaintRequested = false;  // a later paint is asked for and has not come yet
};

}  // namespace controls
