// A stroke engine's host with no toolbar window: it shows nothing and remembers what it was told
// (the paint LED, the coordinate caption), with a toolbar place and a text tool a test may set.
// For driving the engine alone.
#pragma once

#include <string>

#include "drawing/stroke_engine.h"

class QuietStrokeHost : public TStrokeHost {
 public:
  gui::Rect ToolbarBounds() const override { return toolbar; }
  bool PaintLedLit() const override { return led; }
  void SetPaintLed(bool on) override { led = on; }
  void ShowCoordCaption(const std::string& text) override { caption = text; }
  bool TextToolOn() const override { return textTool; }
  gui::Rect toolbar;  // none unless set
  bool led = false;
  bool textTool = false;
  std::string caption = "untouched";
};
