/*
 * Builds the about window once in the constructor and fills in its changeable content each time it
 * is shown. FormShow sets the icon, captions, notices and version, reading from licenseFolder and
 * versionFile, so both can be changed between construction and showing. The two link labels share
 * one builder and one pair of hover handlers, and their click handlers open whatever address the
 * caption holds. The licence window is fetched on demand and runs modally on top of this one.
 */
#include "dialogs/frm_about.h"

#include "dialogs/frm_license.h"
#include "gui/application.h"
#include "gui/openurl.h"
#include "gui/textfile.h"
#include "app/version_info.h"

TAbout_Form* About_Form = nullptr;

namespace {

constexpr const char* kRightsNotice = "Copyright (C) 2026 The Glasswriter developers";
constexpr const char* kMailAddress = "glasswriter@varnholt.example";
constexpr const char* kWebAddress = "www.varnholt.example/glasswriter";
constexpr const char* kNotFound = "error - not found";

gui::FontSpec FontOf(const gui::Control& c, int pixels, gui::Color color, bool bold,
                     bool underline = false) {
  // Starts from the control's own font, so the face name and whatever else is not set below carry
  // over.
  gui::FontSpec f = c.GetFont();
  // Windows reads a negative font height as character height rather than cell height, so 11 pixels
  // are passed as -11.
  f.height = -pixels;
  f.color = color;
  f.style.bold = bold;
  f.style.underline = underline;
  return f;
}

}  // namespace

TAbout_Form::TAbout_Form()
    : gui::Form(gui::FormParams{.className = L"TAbout_Form",
                                .caption = "About",
                                .border = gui::BorderStyle::Dialog,
                                .scaled = true}),
      licenseFolder(DefaultLicenseFolder()) {
  position = gui::FormPosition::ScreenCenter;
  // The form sees key presses before the focused control does, so Escape works wherever the focus
  // is.
  keyPreview = true;
  SetClientSize(352, 306);

  LogoImage = &Make<gui::Image>();
  LogoImage->SetBounds(11, 9, 32, 32);

  Label1 = &Make<gui::Label>();
  Label1->SetFont(FontOf(*this, 20, gui::clCream, true));
  Label1->SetAlignment(gui::TextAlign::Center);
  Label1->SetBounds(69, 7, 0, 0);
  // Drawn over Label1, two pixels left and one up: Label1 is its light shadow.
  Label2 = &Make<gui::Label>();
  Label2->SetFont(FontOf(*this, 20, gui::clNavy, true));
  Label2->SetAlignment(gui::TextAlign::Center);
  Label2->SetBounds(67, 6, 0, 0);

  VersionLabel = &Make<gui::Label>();
  VersionLabel->SetFont(FontOf(*this, 11, gui::clWindowText, false));
  VersionLabel->SetAlignment(gui::TextAlign::Right);
  VersionLabel->SetCaption("version 1.0");
  // Changes only the position; the label's current width and height are handed back unchanged.
  VersionLabel->SetBounds(244, 41, VersionLabel->Width(), VersionLabel->Height());

  License_Btn = &Make<gui::Button>();
  License_Btn->SetCaption("Show License");
  License_Btn->SetBounds(14, 67, 322, 24);
  License_Btn->onClick = [this](gui::Control& sender) { License_BtnClick(sender); };

  Mpl_Memo = &Make<gui::Memo>(
      gui::MemoStyle{.readOnly = true, .wordWrap = false, .scrollBars = gui::ScrollBars::Both});
  Mpl_Memo->SetColor(14811134);
  Mpl_Memo->SetFont(FontOf(*this, 9, gui::clWindowText, false));
  Mpl_Memo->SetBounds(5, 101, 342, 87);

  // Makes a label that looks and hovers like a link. The click action differs between the two, so
  // the caller attaches it afterwards.
  auto link = [this](int top, int width) {
    gui::Label& l = Make<gui::Label>();
    // Keeps the given width, across which the text is centred, instead of shrinking to the
    // caption.
    l.SetAutoSize(false);
    l.SetAlignment(gui::TextAlign::Center);
    l.SetFont(FontOf(*this, 11, gui::clNavy, true, true));
    l.SetBounds(0, top, width, 13);
    l.cursor = IDC_HAND;
    l.onMouseEnter = [this](gui::Control& sender) { LinkMouseEnter(sender); };
    l.onMouseLeave = [this](gui::Control& sender) { LinkMouseLeave(sender); };
    return &l;
  };
  MailLabel = link(198, 347);
  MailLabel->onClick = [this](gui::Control& sender) { MailLabelClick(sender); };
  URLLabel = link(223, 345);
  URLLabel->onClick = [this](gui::Control& sender) { URLLabelClick(sender); };

  BitBtn1 = &Make<gui::Button>();
  BitBtn1->SetFont(FontOf(*this, 11, gui::clBtnText, true));
  BitBtn1->SetCaption("OK");
  BitBtn1->SetBounds(16, 245, 313, 32);
  BitBtn1->modalResult = gui::mrOk;
  defaultControl = BitBtn1;

  CopyRight_Label = &Make<gui::Label>();
  CopyRight_Label->SetAutoSize(false);
  CopyRight_Label->SetAlignment(gui::TextAlign::Center);
  CopyRight_Label->SetBounds(0, 288, 347, 13);

  onShow = [this](gui::Control& sender) { FormShow(sender); };
  onKeyPress = [this](gui::Control& sender, wchar_t& key) { FormKeyPress(sender, key); };
  // Comes last, when the controls and handlers it may lead to are all in place.
  DoCreate();
}

void TAbout_Form::FormShow(gui::Control&) {
  LogoImage->SetIcon(gui::App().icon);
  Label1->SetCaption("varnholt Glasswriter");
  // The shadow effect needs the same text in both labels, so the second copies the first.
  Label2->SetCaption(Label1->Caption());
  // Set before loading, so a failed read shows this message and not the text of an earlier
  // showing.
  Mpl_Memo->SetText(kNotFound);
  std::string text;
  if (gui::LoadTextFile(licenseFolder + "mpl-readme.txt", text)) Mpl_Memo->SetText(text);
  CopyRight_Label->SetCaption(kRightsNotice);
  MailLabel->SetCaption(kMailAddress);
  URLLabel->SetCaption(kWebAddress);
  TMyFileInfo info;
  GetFileInfo(versionFile, info);
  // If FileVersion is empty, the label shows just the prefix.
  VersionLabel->SetCaption("version : " + info.FileVersion);
}

void TAbout_Form::FormKeyPress(gui::Control&, wchar_t& key) {
  // 27 is the Escape character. Zeroing it below marks the key as used, so the focused control
  // does not handle it as well.
  if (key != 27) return;
  key = 0;
  Close();
}

void TAbout_Form::License_BtnClick(gui::Control&) {
  gui::App().FormOnDemand(License_Form).ShowModal();
}

void TAbout_Form::MailLabelClick(gui::Control&) {
  // The caption doubles as the address, so changing the text shown also changes where the mail
  // goes.
  gui::OpenURL("mailto:" + MailLabel->Caption());
}

void TAbout_Form::URLLabelClick(gui::Control&) {
  gui::OpenURL(URLLabel->Caption());
}

void TAbout_Form::LinkMouseEnter(gui::Control& sender) {
  // Takes the current font and changes only its colour, which keeps the bold and underline from
  // the constructor.
  gui::FontSpec f = sender.GetFont();
  f.color = gui::clBlue;
  sender.SetFont(f);
}

void TAbout_Form::LinkMouseLeave(gui::Control& sender) {
  gui::FontSpec f = sender.GetFont();
  // Must match the colour the link was built with, or the label would look different after the
  // first hover.
  f.color = gui::clNavy;
  sender.SetFont(f);
}
