// The text entry frame that the overlay carries. Hidden until the text tool is active; its
// content and placement come with the text tool.
#pragma once

#include "gui/control.h"

class TEdit_Frame : public gui::CustomControl {
 public:
  explicit TEdit_Frame(gui::WinControl* parent);
};
