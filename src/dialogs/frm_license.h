// The licence window: the program's own licence, opened from the about window.
#pragma once

#include <string>

#include "gui/form.h"
#include "gui/stdctrls.h"

// "License\" beside the program, where the build puts the licence texts.
std::string DefaultLicenseFolder();

class TLicense_Form : public gui::Form {
 public:
  TLicense_Form();

  // Where the licence text is looked up; tests point it elsewhere.
  std::string licenseFolder = DefaultLicenseFolder();

  gui::Panel* Bottom_Panel;
  gui::Button* OK_BitBtn;
  gui::Memo* Memo1;

 private:
  void FormCreate(gui::Control& sender);
  void FormShow(gui::Control& sender);
  void Bottom_PanelResize(gui::Control& sender);
};

extern TLicense_Form* License_Form;
