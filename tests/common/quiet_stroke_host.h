// A stroke engine's host with no toolbar: no pointer ever over it, no text tool, no caption
// shown, and a paint LED that only remembers. For driving the engine alone.
#pragma once

#include <string>

#include "drawing/stroke_engine.h"

class QuietStrokeHost : public TStrokeHost {
 public:
  gui::Rect ToolbarBounds() const override { return {}; }
  bool PaintLedLit() const override { return led; }
  void SetPaintLed(bool on) override { led = on; }
  void ShowCoordCaption(const std::string&) override {}
  bool TextToolOn() const override { return false; }
  bool led = false;
};
