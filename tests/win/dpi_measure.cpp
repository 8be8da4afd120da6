/*
 * Builds the program's dialogs, area frame, toolbar and paint overlay in the calling process and
 * turns their sizes, font heights and screen pixels into a flat list of names and numbers.
 * MeasureWindows owns that list and puts a scratch settings root in place before any window
 * exists, then hands one Recorder to three measuring functions, which append to the list in a
 * fixed order. Sizes come from the controls themselves, while the group box edges are read from
 * the screen and so need their dialog shown and painted first.
 */
#include "dpi_measure.h"

#include <windows.h>

#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "dialogs/frm_about.h"
#include "dialogs/frm_help.h"
#include "dialogs/frm_license.h"
#include "dialogs/frm_settings.h"
#include "dialogs/frm_wndarea.h"
#include "drawing/fr_edit.h"
#include "drawing/frm_paint.h"
#include "dialogs/frm_settingstext.h"
#include "gui/application.h"
#include "gui/stdctrls.h"
#include "gui/strings.h"
#include "shell/frm_main.h"
#include "app/settings_store.h"
#include "group_edge.h"
#include "win_support.h"

namespace {

// Only appends: a name measured twice gives two entries. ScaledBounds for "settings.Alt_CB" adds
// four, from "scaled.settings.Alt_CB.left" to "scaled.settings.Alt_CB.height". The list is held by
// reference and must outlive the recorder.
class Recorder {
 public:
  explicit Recorder(Measures& out) : out_(out) {}
  void Scaled(const std::string& name, int value) { out_.emplace_back("scaled." + name, value); }
  void Pixels(const std::string& name, int value) { out_.emplace_back("pixels." + name, value); }
  void ScaledBounds(const std::string& name, const gui::Control& c) {
    Scaled(name + ".left", c.Left());
    Scaled(name + ".top", c.Top());
    Scaled(name + ".width", c.Width());
    Scaled(name + ".height", c.Height());
  }
  void ScaledClient(const std::string& name, const gui::Control& c) {
    Scaled(name + ".clientWidth", c.ClientWidth());
    Scaled(name + ".clientHeight", c.ClientHeight());
  }
  void ScaledFont(const std::string& name, const gui::Control& c) {
    Scaled(name + ".font", c.GetFont().height);
  }

 private:
  Measures& out_;
};

// The top edges of a dialog's group boxes, shown: a frame line as thin at any resolution, and
// each caption on the dialog's colour.
void ReadGroupEdges(Recorder& r, const std::string& dialogName, gui::Form& dialog,
                    std::initializer_list<std::pair<const char*, gui::GroupBox*>> boxes) {
  dialog.Show();
  for (const auto& [name, box] : boxes) {
    // Painting needs messages handled, so the screen is read again and again until the frame is
    // one or two rows thick. The result of the wait is not checked: a frame that stays thicker is
    // still recorded below with its real number of rows.
    PumpUntil([&] {
      const int rows = ReadGroupTopEdge(*box).frameRows;
      return rows > 0 && rows <= 2;
    });
    const GroupTopEdge edge = ReadGroupTopEdge(*box);
    const std::string prefix = dialogName + "." + name;
    r.Pixels(prefix + ".frameRows", edge.frameRows);
    // Recorded as 1 or 0, because the exact share varies with the letters' shapes. The share is a
    // whole number rounded down, so 995 of 2000 pixels count as 49 and give 0.
    r.Pixels(prefix + ".captionOnOwnColour", edge.captionBackgroundPercent >= 50);
  }
  dialog.Hide();
}

// The five dialogs are locals that all live until the end of the function. Only the first two are
// shown, one at a time, since ReadGroupEdges hides each before it returns; the others are measured
// as constructed.
void MeasureDialogs(Recorder& r) {
  TSettings_Form settings;
  r.ScaledClient("settings", settings);
  r.Scaled("settings.GroupBox1.height", settings.GroupBox1->Height());
  r.ScaledBounds("settings.GroupBox2", *settings.GroupBox2);
  r.ScaledBounds("settings.Alt_CB", *settings.Alt_CB);
  r.Scaled("settings.F10_RB.left", settings.F10_RB->Left());
  r.Scaled("settings.OK_TB.width", settings.OK_TB->Width());
  r.Scaled("settings.OK_TB.height", settings.OK_TB->Height());
  r.ScaledFont("settings.GroupBox1", *settings.GroupBox1);
  r.ScaledFont("settings.Ctrl_CB", *settings.Ctrl_CB);
  // Comes after the size readings, which therefore describe the dialog before it is first shown.
  ReadGroupEdges(r, "settings", settings,
                 {{"GroupBox1", settings.GroupBox1},
                  {"GroupBox2", settings.GroupBox2},
                  {"GroupBox3", settings.GroupBox3}});

  TTextSet_Form text;
  r.ScaledClient("textset", text);
  r.Scaled("textset.FontName_ComboBox.left", text.FontName_ComboBox->Left());
  r.Scaled("textset.FontName_ComboBox.width", text.FontName_ComboBox->Width());
  r.ScaledBounds("textset.Size_SpinEdit", *text.Size_SpinEdit);
  r.ScaledBounds("textset.GroupBox2", *text.GroupBox2);
  r.Scaled("textset.Bkgnd_ColorGrid.width", text.Bkgnd_ColorGrid->Width());
  r.Scaled("textset.Bkgnd_ColorGrid.height", text.Bkgnd_ColorGrid->Height());
  r.Scaled("textset.Dist_SpinEdit.width", text.Dist_SpinEdit->Width());
  r.Scaled("textset.Ok_TB.width", text.Ok_TB->Width());
  r.Scaled("textset.Ok_TB.height", text.Ok_TB->Height());
  r.ScaledFont("textset.Label1", *text.Label1);
  r.ScaledFont("textset.FontName_ComboBox", *text.FontName_ComboBox);
  r.ScaledFont("textset.Ok_TB", *text.Ok_TB);
  ReadGroupEdges(r, "textset", text,
                 {{"GroupBox1", text.GroupBox1}, {"GroupBox2", text.GroupBox2}});

  THelp_Form help;
  r.ScaledClient("help", help);
  r.ScaledFont("help.Help_Memo", *help.Help_Memo);

  TLicense_Form license;
  r.ScaledClient("license", license);
  r.Scaled("license.Bottom_Panel.height", license.Bottom_Panel->Height());
  r.Scaled("license.OK_BitBtn.width", license.OK_BitBtn->Width());
  r.Scaled("license.OK_BitBtn.height", license.OK_BitBtn->Height());
  r.ScaledFont("license.Memo1", *license.Memo1);

  TAbout_Form about;
  r.ScaledClient("about", about);
  r.ScaledBounds("about.License_Btn", *about.License_Btn);
  r.ScaledBounds("about.Mpl_Memo", *about.Mpl_Memo);
  r.ScaledBounds("about.BitBtn1", *about.BitBtn1);
  r.Scaled("about.MailLabel.top", about.MailLabel->Top());
  r.Scaled("about.MailLabel.width", about.MailLabel->Width());
  r.ScaledFont("about.Label1", *about.Label1);
  r.ScaledFont("about.Mpl_Memo", *about.Mpl_Memo);
  r.ScaledFont("about.VersionLabel", *about.VersionLabel);
}

// The order matters: the panels are read before the frame is shown, the record is written before
// Show, and it is read back only after Close.
void MeasureAreaFrame(Recorder& r) {
  TWndArea_Form frame;
  r.Scaled("wndarea.RL_Panel.width", frame.RL_Panel->Width());
  r.Scaled("wndarea.RT_Panel.height", frame.RT_Panel->Height());
  r.Scaled("wndarea.Main_Panel.width", frame.Main_Panel->Width());
  r.Scaled("wndarea.Main_Panel.height", frame.Main_Panel->Height());
  r.Scaled("wndarea.L_Label.left", frame.L_Label->Left());
  r.Scaled("wndarea.H_Label.left", frame.H_Label->Left());
  r.ScaledFont("wndarea.L_Label", *frame.L_Label);
  r.ScaledFont("wndarea.Label1", *frame.Label1);
  // The stored rectangle and the keys work in screen pixels.
  WriteWindowRect(WndAreaRecordName(), 150, 120, 400, 250);
  frame.Show();
  r.Pixels("wndarea.shown.left", frame.Left());
  r.Pixels("wndarea.shown.top", frame.Top());
  r.Pixels("wndarea.shown.width", frame.Width());
  r.Pixels("wndarea.shown.height", frame.Height());
  // The key handler is called directly, so this step needs neither keyboard focus nor a message
  // loop, and the width can be read straight afterwards.
  WORD right = VK_RIGHT;
  frame.FormKeyDown(right, gui::ShiftState{.ctrl = true});
  r.Pixels("wndarea.ctrlRight.width", frame.Width());
  frame.Close();
  // Start at zero so that a record that could not be read shows up as zeros. ReadWindowRect takes
  // top before left.
  std::int32_t top = 0, left = 0, width = 0, height = 0;
  ReadWindowRect(WndAreaRecordName(), top, left, width, height);
  r.Pixels("wndarea.stored.left", left);
  r.Pixels("wndarea.stored.width", width);
}

void MeasureToolbarAndOverlay(Recorder& r) {
  TMain_Form toolbar;
  toolbar.Show();
  // The toolbar's sizes are read only once its show step has run, which needs messages handled
  // here.
  PumpUntil([&] { return ShowStepRan(toolbar); });
  r.Pixels("toolbar.width", toolbar.Width());
  r.Pixels("toolbar.height", toolbar.Height());
  r.Pixels("toolbar.Paint_TB.width", ToolbarButton(toolbar, "Paint")->Width());
  r.Pixels("toolbar.Paint_TB.left", ToolbarButton(toolbar, "Paint")->Left());
  r.Pixels("toolbar.font", toolbar.GetFont().height);
  toolbar.Hide();

  // Never shown: its edit frame is measured as constructed. Being declared after the toolbar, it
  // is destroyed before it.
  TPaint_Form overlay;
  r.Pixels("overlay.EditFrame.width", overlay.EditFrame->Width());
  r.Pixels("overlay.EditFrame.height", overlay.EditFrame->Height());
  r.Pixels("overlay.EditFrame.Config_TB.width", overlay.EditFrame->Config_TB->Width());
  r.Pixels("overlay.EditFrame.Text_Edit.font", overlay.EditFrame->Text_Edit->GetFont().height);
}

}  // namespace

// The process id in the key keeps runs at the same time apart: process 4120 works below Dpi_4120.
Measures MeasureWindows() {
  const std::string root =
      "Software\\GlasswriterTests\\Dpi_" + std::to_string(GetCurrentProcessId());
  // Process ids are reused, and a process that ends early skips the delete at the end, so an older
  // key could otherwise supply settings to these windows. A key that does not exist is fine, as
  // the result is ignored.
  RegDeleteTreeW(HKEY_CURRENT_USER, gui::Widen(root).c_str());
  Measures out;
  {
    // The inner block ends the scratch root before its key is deleted; the windows are gone by
    // then too, as each is local to its measuring function.
    ScopedSettingsRoot scratch(SettingsRoot{root, [] { return std::string("1"); }});
    Recorder r(out);
    MeasureDialogs(r);
    MeasureAreaFrame(r);
    MeasureToolbarAndOverlay(r);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, gui::Widen(root).c_str());
  return out;
}
