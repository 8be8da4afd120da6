// A stroke engine's observer with no toolbar window: it shows nothing and remembers what it was
// told (the paint LED, the coordinate caption). For driving the engine alone.
#pragma once

#include <string>

#include "drawing/stroke_observer.h"

class QuietStrokeObserver : public TStrokeObserver {
 public:
  void PaintLedChanged(bool on) override { led = on; }
  void CoordCaptionChanged(const std::string& text) override { caption = text; }
  bool led = false;
  std::string caption = "untouched";
};
