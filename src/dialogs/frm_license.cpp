/*
 * Shows the licence text in a read-only memo above a panel with the OK button. FormCreate sets the
 * caption and a fallback message once, while FormShow tries to load the file at each showing and
 * replaces the text only on success. The button's horizontal place is worked out from the panel's
 * width whenever that changes.
 */
#include "dialogs/frm_license.h"

#include "gui/application.h"
#include "gui/textfile.h"
#include "app/instance_guard.h"
#include "app/settings_store.h"

TLicense_Form* License_Form = nullptr;

std::string DefaultLicenseFolder() {
  // Ends in a backslash because callers append the file name directly.
  return gui::App().ExeFolder() + "License\\";
}

TLicense_Form::TLicense_Form()
    : gui::Form(gui::FormParams{.className = L"TLicense_Form",
                                .caption = "License",
                                .border = gui::BorderStyle::Dialog,
                                .scaled = true}) {
  position = gui::FormPosition::ScreenCenter;
  // A dialog frame with a minimise box beside the close box.
  SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) | WS_MINIMIZEBOX);
  // Windows caches frame data, so a changed style needs SWP_FRAMECHANGED to take effect; the other
  // flags leave position, size, stacking order and activation alone.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  SetClientSize(604, 371);
  gui::FontSpec font = GetFont();
  font.name = "MS Sans Serif";
  font.height = -11;
  SetFont(font);

  Bottom_Panel = &Make<gui::Panel>();
  Bottom_Panel->SetHeight(41);
  Bottom_Panel->SetAlign(gui::Align::Bottom);
  OK_BitBtn = &Bottom_Panel->Make<gui::Button>();
  gui::FontSpec verdana = font;
  verdana.name = "Verdana";
  OK_BitBtn->SetFont(verdana);
  OK_BitBtn->SetCaption("OK");
  // The left of 0 is provisional; Bottom_PanelResize sets the real one.
  OK_BitBtn->SetBounds(0, 6, 115, 32);
  OK_BitBtn->modalResult = gui::mrOk;
  defaultControl = OK_BitBtn;

  Memo1 = &Make<gui::Memo>(
      gui::MemoStyle{.readOnly = true, .wordWrap = false, .scrollBars = gui::ScrollBars::Both});
  Memo1->SetColor(15793407);
  verdana.color = gui::clNavy;
  Memo1->SetFont(verdana);
  Memo1->SetAlign(gui::Align::Client);

  Bottom_Panel->onResize = [this](gui::Control& sender) { Bottom_PanelResize(sender); };
  onCreate = [this](gui::Control& sender) { FormCreate(sender); };
  onShow = [this](gui::Control& sender) { FormShow(sender); };
  AlignControls();
  // Places the button explicitly, so its position does not depend on the alignment above having
  // raised a resize event.
  Bottom_PanelResize(*Bottom_Panel);
  DoCreate();
}

void TLicense_Form::FormCreate(gui::Control&) {
  std::string caption = InstanceName("[");
  // Closes the bracket opened in the prefix: if InstanceName gave "[x", the caption would become
  // "[x] License".
  caption.append("] ").append(Caption());
  SetCaption(caption);
  Memo1->SetText("error - not found");
}

void TLicense_Form::FormShow(gui::Control&) {
  // A file that cannot be read keeps the text shown before.
  std::string text;
  if (gui::LoadTextFile(licenseFolder + "license-readme.txt", text)) Memo1->SetText(text);
}

void TLicense_Form::Bottom_PanelResize(gui::Control&) {
  // Keeps 8 pixels free at the right: a panel 604 wide and a button 115 wide give a left of 481.
  OK_BitBtn->SetLeft(Bottom_Panel->Width() - OK_BitBtn->Width() - 8);
}
