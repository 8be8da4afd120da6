// The window round trip with nothing but a fill in its paint: what a control's repaint is
// measured against.
#pragma once

#include "gui/control.h"

namespace bench {

class PlainWindow : public gui::CustomControl {
 public:
  using CustomControl::CustomControl;

 protected:
  void Paint() override {
    canvas_.Brush().SetColor(0x808080);
    canvas_.FillRect(ClientRect());
  }
};

}  // namespace bench
