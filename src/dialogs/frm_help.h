// The help window: the hot keys as they are configured, rebuilt at every show.
#pragma once

#include "gui/form.h"
#include "gui/stdctrls.h"

class THelp_Form : public gui::Form {
 public:
  THelp_Form();

  gui::Memo* Help_Memo;

 private:
  void FormShow(gui::Control& sender);
  void FormKeyPress(gui::Control& sender, wchar_t& key);
};

extern THelp_Form* Help_Form;
