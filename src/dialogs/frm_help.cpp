/*
 * Shows a read-only memo whose lines FormShow builds from the four hot-key flags, so changed flags
 * appear the next time the window is shown.
 */
#include "dialogs/frm_help.h"

#include "core/help_text.h"
#include "core/hotkey_flags.h"

THelp_Form* Help_Form = nullptr;

THelp_Form::THelp_Form()
    : gui::Form(gui::FormParams{.className = L"THelp_Form",
                                .caption = "Help",
                                .border = gui::BorderStyle::ToolWindow,
                                .scaled = true}) {
  position = gui::FormPosition::ScreenCenter;
  // Lets the form receive Escape even while the memo has the focus.
  keyPreview = true;
  SetClientSize(320, 166);
  Help_Memo = &Make<gui::Memo>(gui::MemoStyle{.readOnly = true});
  Help_Memo->SetAlign(gui::Align::Client);
  onShow = [this](gui::Control& sender) { FormShow(sender); };
  onKeyPress = [this](gui::Control& sender, wchar_t& key) { FormKeyPress(sender, key); };
  DoCreate();
}

void THelp_Form::FormShow(gui::Control&) {
  Help_Memo->SetLines(
      HelpLines({.ctrl = kpCtrl, .alt = kpAlt, .shift = kpShift, .scroll = kpScroll}));
}

void THelp_Form::FormKeyPress(gui::Control&, wchar_t& key) {
  if (key != 27) return;
  // Marks Escape as used before closing, so the memo does not get it too.
  key = 0;
  Close();
}
