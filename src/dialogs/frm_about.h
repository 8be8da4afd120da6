// The about window: name, icon and version of the program, rights notice, mail and web
// links, the component notices, and the way to the licence window.
#pragma once

#include <string>

#include "gui/application.h"
#include "gui/form.h"
#include "gui/stdctrls.h"

class TAbout_Form : public gui::Form {
 public:
  TAbout_Form();

  // Where the notices and the version come from; tests point them elsewhere.
  std::string licenseFolder;
  std::string versionFile = gui::App().ExeName();

  gui::Image* LogoImage;
  gui::Label* Label1;
  gui::Label* Label2;
  gui::Label* VersionLabel;
  gui::Button* License_Btn;
  gui::Memo* Mpl_Memo;
  gui::Label* MailLabel;
  gui::Label* URLLabel;
  gui::Button* BitBtn1;
  gui::Label* CopyRight_Label;

 private:
  void FormShow(gui::Control& sender);
  void FormKeyPress(gui::Control& sender, wchar_t& key);
  void License_BtnClick(gui::Control& sender);
  void MailLabelClick(gui::Control& sender);
  void URLLabelClick(gui::Control& sender);
  void LinkMouseEnter(gui::Control& sender);
  void LinkMouseLeave(gui::Control& sender);
};

extern TAbout_Form* About_Form;
