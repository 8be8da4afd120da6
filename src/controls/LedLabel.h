// A small windowless signal lamp: rectangle, rounded rectangle or ellipse in one of seven
// colour schemes, lit or dark, flat or with a gradient or ring fill, with optional bevels,
// outline and inner rings. It can switch itself off shortly after being switched on.
#pragma once

#include <chrono>

#include "controls/ctrl_props.h"
#include "controls/label_props.h"
#include "controls/led_colors.h"
#include "gui/control.h"
#include "gui/timer.h"

namespace controls {
namespace ledlabel {

using TBevelProp = TStyledBevelProp;
using TBorderProp = controls::TBorderProp;
using TShapeProperty = TEdgeShapeProperty;

class TCustomColor : public TPropGroup {
 public:
  Prop<Color> ccColor1Off{*this, 0x00003E};
  Prop<Color> ccColor2Off{*this, gui::clMaroon};
  Prop<Color> ccColor1On{*this, 0x5C5C5C};
  Prop<Color> ccColor2On{*this, gui::clRed};
};

// No colours of its own: they come from the colour scheme.
class TFillProperty : public TPropGroup {
 public:
  Prop<TGradStyle> fpStyle{*this, gsVertical};
  Prop<TFillKind> fpKind{*this, fkNone};
};

class TLedColor : public TPropGroup {
 public:
  static std::int32_t LimitBorder(std::int32_t v) { return v > 5 ? 5 : v; }
  Prop<TColorLed> llColor{*this, lcdRed};
  TCustomColor llCustomColor;
  Prop<std::int32_t> llBorder{*this, 0, &LimitBorder};  // inner rings, at most 5
};

}  // namespace ledlabel

class TLedLabel : public gui::GraphicControl {
 public:
  using TBevelProp = ledlabel::TBevelProp;
  using TBorderProp = ledlabel::TBorderProp;
  using TCustomColor = ledlabel::TCustomColor;
  using TShapeProperty = ledlabel::TShapeProperty;
  using TFillProperty = ledlabel::TFillProperty;
  using TLedColor = ledlabel::TLedColor;

  explicit TLedLabel(gui::WinControl* parent);
  ~TLedLabel() override;

  TBevelProp LedBevelInner{bsRaised};
  TBevelProp LedBevelOuter{bsLowered};
  TBorderProp LedBorder;
  TFillProperty LedFill;
  TLedColor LedColor;
  TShapeProperty LedShape;

  bool LedOn() const { return FLedOn; }
  void SetLedOn(bool on);
  // 0: no auto-off; otherwise 50..10000, and a lit lamp goes dark after 500 ms.
  std::int32_t LedAutoOff() const { return FLedAutoOff; }
  void SetLedAutoOff(std::int32_t v);
  // The lamp's own visibility: it decides only whether painting draws.
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) override;

  Color FaceColor() const { return FFaceColor; }
  // Recomputes the colours and paints at once.
  void UpdateLedColors();

 protected:
  void Paint() override;

 private:
  void StoreOn(bool on);
  void AutoOffTick();

  bool FLedOn = false;
  std::int32_t FLedAutoOff = 0;
  bool FVisible = true;
  Color FFaceColor = 0, FFillColor1 = 0, FFillColor2 = 0;
  gui::Timer AutoOffTimer;
  std::chrono::steady_clock::time_point LastOffTime{};
};

}  // namespace controls
