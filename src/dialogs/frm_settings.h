// The hot-key settings dialog: which modifiers the hot keys need and whether Scroll Lock
// alone replaces the fourth key.
#pragma once

#include "gui/form.h"
#include "gui/stdctrls.h"

class TSettings_Form : public gui::Form {
 public:
  TSettings_Form();

  // Loads the boxes from the hot-key flags and shows the dialog modally. On OK the flags
  // take the boxes' states and are stored; true then, and the caller registers the hot keys
  // anew. Any other ending changes nothing.
  bool Execute();

  gui::GroupBox* GroupBox1;
  gui::GroupBox* GroupBox2;
  gui::GroupBox* GroupBox3;
  gui::CheckBox* Ctrl_CB;
  gui::CheckBox* Shift_CB;
  gui::CheckBox* Alt_CB;
  gui::RadioButton* Scroll_RB;
  gui::RadioButton* F10_RB;
  gui::Panel* Bottom_Panel;
  gui::Button* OK_TB;
  gui::Button* Cancel_TB;

 private:
  void Bottom_PanelResize(gui::Control& sender);
};

extern TSettings_Form* Settings_Form;
