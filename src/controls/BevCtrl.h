// The bevel-control base and the two property groups the canvas panel builds on.
#pragma once

#include "controls/OwnCtrl.h"
#include "controls/ctrl_props.h"

namespace controls {

class TBevelControl : public TOwnControl {
 public:
  using TOwnControl::TOwnControl;
};

// Background colour and border line. No defaults here: the owner sets them.
class TBevelMainCtrl : public TPropGroup {
 public:
  Prop<Color> bmBkgndColor{*this, 0};
  Prop<Color> bmBorderLineColor{*this, 0};
  Prop<std::int32_t> bmBorderLineWidth{*this, 0};  // 0: no border line
};

// Colours (top-left, bottom-right) and ring count of a 3-D bevel.
class TBevelSubCtrl : public TPropGroup {
 public:
  Prop<Color> bpColor1{*this, 0};
  Prop<Color> bpColor2{*this, 0};
  Prop<std::int32_t> bpWidth{*this, 0};  // 0: no bevel
};

}  // namespace controls
