// The hot-key settings dialog, the help window and the about and licence windows on real
// windows, driven with real pointer and keys; settings in a scratch registry key.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/frm_about.h"
#include "dialogs/frm_help.h"
#include "dialogs/frm_license.h"
#include "dialogs/frm_settings.h"
#include "core/help_text.h"
#include "gui/application.h"
#include "gui/openurl.h"
#include "gui/strings.h"
#include "gui/text_lines.h"
#include "gui/timer.h"
#include "sendinput.h"
#include "core/hotkey_flags.h"
#include "app/settings_store.h"

namespace {

using testinput::Click;
using testinput::Keys;

// Runs steps once the modal loop of show() is running; a guard ends a loop that the steps
// failed to end, so that a fault fails instead of hanging.
int WhileModal(gui::Form& form, const std::function<void()>& steps,
               const std::function<int()>& show) {
  // show() blocks until the window closes, so the steps run from a timer that fires inside its
  // loop. Both timers and their handlers refer to locals of this call, which live until show()
  // returns.
  gui::Timer start, guard;
  start.onTimer = [&](gui::Timer& t) {
    // Switched off before anything else: the steps pump messages themselves, and a second tick
    // would start them again inside the first run.
    t.SetEnabled(false);
    SetForegroundWindow(form.Handle());
    const ::testing::AssertionResult inFront =
        WaitUntil([&] { return GetForegroundWindow() == form.Handle(); },
                  "the modal window in the foreground");
    EXPECT_TRUE(inFront);
    // Sent keys go to the foreground window. If this one is not in front, the steps are left out
    // and the guard closes the window after 15 seconds.
    if (inFront) steps();
  };
  guard.onTimer = [&](gui::Timer& t) {
    t.SetEnabled(false);
    form.modalResult = -1;
  };
  start.SetInterval(50);
  guard.SetInterval(15000);
  start.SetEnabled(true);
  guard.SetEnabled(true);
  return show();
}

constexpr const char* kScratchKey = "SOFTWARE\\GlasswriterTests\\dialogs";

std::optional<DWORD> StoredDword(const std::string& path, const std::string& name) {
  DWORD value = 0, size = sizeof(value), type = 0;
  // The type filter makes a value of another type read as missing, just like an absent name or
  // key.
  if (RegGetValueW(HKEY_CURRENT_USER, gui::Widen(path).c_str(), gui::Widen(name).c_str(),
                   RRF_RT_REG_DWORD, &type, &value, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return value;
}

bool NothingStored() {
  for (const char* name : {"kpAlt", "kpCtrl", "kpShift", "kpScroll"})
    if (StoredDword(kScratchKey, name)) return false;
  return true;
}

// A scratch settings key and the hot-key flags at their defaults, both put back afterwards.
class Dialogs : public testing::Test {
 protected:
  // The key is deleted here as well as in TearDown, because an aborted run may have left values
  // behind.
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, gui::Widen(kRoot).c_str());
    scoped_.emplace(SettingsRoot{.key = kRoot});
    SetFlags(kDefaultKpCtrl, kDefaultKpAlt, kDefaultKpShift, kDefaultKpScroll);
  }
  void TearDown() override {
    scoped_.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, gui::Widen(kRoot).c_str());
    SetFlags(kDefaultKpCtrl, kDefaultKpAlt, kDefaultKpShift, kDefaultKpScroll);
  }
  // The order is Ctrl, Alt, Shift, as in HotKeyModifiers, while Boxes has Ctrl, Shift, Alt.
  // SetFlags(true, false, true, false) therefore means Ctrl and Shift.
  static void SetFlags(bool ctrl, bool alt, bool shift, bool scroll) {
    kpCtrl = ctrl;
    kpAlt = alt;
    kpShift = shift;
    kpScroll = scroll;
  }
  static constexpr const char* kRoot = kScratchKey;

 private:
  std::optional<ScopedSettingsRoot> scoped_;
};

// The state of the dialog's boxes, copied inside the modal steps and compared once the dialog has
// closed. Designated initializers in the expectations name just the ticked ones.
struct Boxes {
  bool ctrl = false, shift = false, alt = false, scroll = false, f10 = false;
  friend bool operator==(const Boxes&, const Boxes&) = default;
};

Boxes BoxesOf(const TSettings_Form& f) {
  return {f.Ctrl_CB->Checked(), f.Shift_CB->Checked(), f.Alt_CB->Checked(), f.Scroll_RB->Checked(),
          f.F10_RB->Checked()};
}

// A hot-key window of our own, registered from the flags as the toolbar registers F9.
class HotKeyProbe {
 public:
  // The modifiers are read from the flags once, here: set the flags before making a probe, as a
  // later change does not reach it. The id 2 has to be the same here, in WndProc and in the
  // destructor.
  HotKeyProbe() {
    form_.onHotKey = [this] { ++fired; };
    RegisterHotKey(form_.Handle(), 2, HotKeyModifiers(kpCtrl, kpAlt, kpShift), VK_F9);
  }
  ~HotKeyProbe() { UnregisterHotKey(form_.Handle(), 2); }
  int fired = 0;

 private:
  struct Window : gui::Form {
    Window() : gui::Form(gui::FormParams{.className = L"HotKeyProbe", .caption = "probe"}) {}
    std::function<void()> onHotKey;
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
      // The handler is empty until the probe's constructor has set it, after the window was built,
      // hence the check before the call.
      if (msg == WM_HOTKEY && wp == 2 && onHotKey) onHotKey();
      return gui::Form::WndProc(msg, wp, lp);
    }
  } form_;
};

TEST_F(Dialogs, SettingsOpensWithTheDefaultsAndOkStoresTheBoxesInOrder) {
  TSettings_Form dialog;
  Boxes opened{};
  // WhileModal passes an int through, so the bool of Execute is turned into mrOk or 0 and back
  // again.
  const bool confirmed = WhileModal(
                             dialog,
                             [&] {
                               opened = BoxesOf(dialog);
                               // From the default of Ctrl alone, these clicks tick Alt and clear
                               // Ctrl. Enter then confirms although a check box has the focus, not
                               // the OK button.
                               Click(*dialog.Alt_CB);
                               Click(*dialog.Ctrl_CB);
                               Keys({VK_RETURN});
                             },
                             [&] { return dialog.Execute() ? gui::mrOk : 0; }) == gui::mrOk;
  EXPECT_EQ(opened, (Boxes{.ctrl = true, .f10 = true}));
  // Stops here on failure, since what follows reads the flags that a confirmed dialog has set.
  ASSERT_TRUE(confirmed);
  EXPECT_TRUE(kpAlt);
  EXPECT_FALSE(kpCtrl);
  EXPECT_FALSE(kpShift);
  EXPECT_FALSE(kpScroll);
  EXPECT_EQ(StoredDword(kRoot, "kpAlt"), 1u);
  EXPECT_EQ(StoredDword(kRoot, "kpCtrl"), 0u);
  EXPECT_EQ(StoredDword(kRoot, "kpShift"), 0u);
  EXPECT_EQ(StoredDword(kRoot, "kpScroll"), 0u);

  // The modifiers the flags now give: Alt+F9 is the hot key, Ctrl+F9 is not.
  EXPECT_EQ(HotKeyModifiers(kpCtrl, kpAlt, kpShift), static_cast<std::uint32_t>(MOD_ALT));
  HotKeyProbe probe;
  // The hot key of the second chord comes after anything the first one gave: once it fired,
  // a hot key for Ctrl+F9 would have fired before it.
  testinput::SendKeys({VK_CONTROL, VK_F9});
  testinput::SendKeys({VK_MENU, VK_F9});
  EXPECT_TRUE(testinput::PumpUntil([&] { return probe.fired >= 1; }));
  EXPECT_EQ(probe.fired, 1) << "Ctrl+F9 fired as well";
}

TEST_F(Dialogs, SettingsScrollLockChosenAndConfirmedIsStored) {
  // Set before the dialog opens, since the boxes are expected to show the flags as they are at
  // that time.
  SetFlags(true, false, true, false);
  TSettings_Form dialog;
  Boxes opened{};
  WhileModal(
      dialog,
      [&] {
        opened = BoxesOf(dialog);
        Click(*dialog.Scroll_RB);
        Click(*dialog.OK_TB);
      },
      [&] { return dialog.Execute() ? gui::mrOk : 0; });
  EXPECT_EQ(opened, (Boxes{.ctrl = true, .shift = true, .f10 = true}));
  EXPECT_TRUE(kpScroll);
  EXPECT_EQ(StoredDword(kRoot, "kpScroll"), 1u);
  // Shift was not touched in the dialog and the key started out empty: OK writes the unchanged
  // boxes as well.
  EXPECT_EQ(StoredDword(kRoot, "kpShift"), 1u);
}

TEST_F(Dialogs, SettingsEscapeChangesNothingAndTheNextOpeningShowsTheOldValues) {
  TSettings_Form dialog;
  int result = WhileModal(
      dialog,
      [&] {
        // Three changes that would show in the flags and in the registry if Escape kept them.
        Click(*dialog.Alt_CB);
        Click(*dialog.Shift_CB);
        Click(*dialog.Scroll_RB);
        Keys({VK_ESCAPE});
      },
      [&] { return dialog.Execute() ? gui::mrOk : gui::mrCancel; });
  EXPECT_EQ(result, gui::mrCancel);
  EXPECT_TRUE(kpCtrl);
  EXPECT_FALSE(kpAlt || kpShift || kpScroll);
  EXPECT_TRUE(NothingStored());

  Boxes reopened{};
  // The same dialog object opens again. Its boxes were left changed by the clicks above, so the
  // old values show up only if opening fills them from the flags. This time the Cancel button
  // closes it.
  WhileModal(
      dialog,
      [&] {
        reopened = BoxesOf(dialog);
        Click(*dialog.Cancel_TB);
      },
      [&] { return dialog.Execute() ? gui::mrOk : gui::mrCancel; });
  EXPECT_EQ(reopened, (Boxes{.ctrl = true, .f10 = true}));
  EXPECT_TRUE(NothingStored());
}

using Names = std::vector<std::string>;

// Gives "(none)" when the focus is on no listed control. Focused asks for the calling thread's
// focus, so this belongs inside the modal steps.
std::string FocusIn(const TSettings_Form& d) {
  return testinput::Focused({{"Ctrl", d.Ctrl_CB},
                             {"Shift", d.Shift_CB},
                             {"Alt", d.Alt_CB},
                             {"Scroll", d.Scroll_RB},
                             {"F10", d.F10_RB},
                             {"OK", d.OK_TB},
                             {"Cancel", d.Cancel_TB}});
}

TEST_F(Dialogs, SettingsTabAndShiftTabGoThroughTheControlsAndEnterPressesTheFocusedButton) {
  TSettings_Form dialog;
  Names forward, backward;
  const int result = WhileModal(
      dialog,
      [&] {
        // Read before any key, so the list starts with the control that has the focus on opening.
        // Six Tabs add six names, and the last one is the first control again.
        forward.push_back(FocusIn(dialog));
        // One stop for the radio group: its checked button.
        for (int i = 0; i < 6; ++i) {
          Keys({VK_TAB});
          forward.push_back(FocusIn(dialog));
        }
        // Starts on "Ctrl", so the first step back goes round to "Cancel" and the sixth ends on
        // "Ctrl" again.
        for (int i = 0; i < 6; ++i) {
          Keys({VK_SHIFT, VK_TAB});
          backward.push_back(FocusIn(dialog));
        }
        // Two presses of Tab in one chord: the second comes while the first is still down and
        // moves the focus too. From "Ctrl" this leads by "Shift" to "Alt".
        Keys({VK_TAB, VK_TAB});
        Keys({VK_SPACE});  // ticks "Alt"
        // From "Alt" the three steps back pass "Shift" and "Ctrl" and go round to "Cancel".
        Keys({VK_SHIFT, VK_TAB});
        Keys({VK_SHIFT, VK_TAB});
        Keys({VK_SHIFT, VK_TAB});  // onto "Cancel"
        // Enter has to press the focused Cancel button here, not the OK button that it presses
        // from a check box.
        Keys({VK_RETURN});
      },
      [&] { return dialog.Execute() ? gui::mrOk : gui::mrCancel; });
  EXPECT_EQ(forward, (Names{"Ctrl", "Shift", "Alt", "F10", "OK", "Cancel", "Ctrl"}));
  EXPECT_EQ(backward, (Names{"Cancel", "OK", "F10", "Alt", "Shift", "Ctrl"}));
  // The box itself stays ticked after the cancel, while the flag and the registry know nothing of
  // it.
  EXPECT_TRUE(dialog.Alt_CB->Checked());
  EXPECT_EQ(result, gui::mrCancel);
  EXPECT_FALSE(kpAlt);
  EXPECT_TRUE(NothingStored());
}

TEST_F(Dialogs, SettingsArrowsChooseWithinTheRadioGroupAndEnterIsOk) {
  TSettings_Form dialog;
  Names steps;
  const int result = WhileModal(
      dialog,
      [&] {
        // Sends one chord and notes the focused control, then the checked radio button: "Alt f10"
        // means the focus on Alt while F10 is checked. So the list shows whether an arrow moved
        // the focus and the check together.
        auto step = [&](std::initializer_list<WORD> keys) {
          Keys(keys);
          steps.push_back(FocusIn(dialog) + (dialog.Scroll_RB->Checked() ? " scroll" : "") +
                          (dialog.F10_RB->Checked() ? " f10" : ""));
        };
        step({VK_TAB});
        step({VK_TAB});
        step({VK_TAB});
        step({VK_LEFT});
        step({VK_RIGHT});
        step({VK_DOWN});  // round to the first
        step({VK_TAB});
        // The group is entered at "Scroll", which the arrow before had checked, not at F10, where
        // Tab first entered it.
        step({VK_SHIFT, VK_TAB});  // back at the group's checked button
        step({VK_DOWN});
        // The last noted step left F10 checked; Up goes back to Scroll, which is what Enter then
        // stores.
        Keys({VK_UP});
        Keys({VK_RETURN});
      },
      [&] { return dialog.Execute() ? gui::mrOk : gui::mrCancel; });
  EXPECT_EQ(steps, (Names{"Shift f10", "Alt f10", "F10 f10", "Scroll scroll", "F10 f10",
                          "Scroll scroll", "OK scroll", "Scroll scroll", "F10 f10"}));
  EXPECT_EQ(result, gui::mrOk);
  EXPECT_TRUE(kpScroll);
  EXPECT_EQ(StoredDword(kRoot, "kpScroll"), 1u);
  EXPECT_EQ(StoredDword(kRoot, "kpCtrl"), 1u);
}

TEST_F(Dialogs, SettingsLayoutKeepsTheButtonsAtTheRightEdge) {
  TSettings_Form dialog;
  EXPECT_EQ(dialog.Caption(), "Glasswriter Settings");
  EXPECT_EQ(dialog.ClientWidth(), 378);
  EXPECT_EQ(dialog.ClientHeight(), 146);
  // The buttons are 100 wide with 4 to the right edge and 2 between them: 378 - 100 - 4 = 274 and
  // 274 - 2 - 100 = 172. At a width of 500 the same sums give 396 and 294.
  EXPECT_EQ(dialog.Cancel_TB->Left(), 274);
  EXPECT_EQ(dialog.OK_TB->Left(), 172);
  EXPECT_EQ(dialog.Bottom_Panel->Top(), 146 - 37);
  dialog.SetClientSize(500, 146);
  EXPECT_EQ(dialog.Cancel_TB->Left(), 500 - 100 - 4);
  EXPECT_EQ(dialog.OK_TB->Left(), 500 - 100 - 4 - 2 - 100);
}

TEST_F(Dialogs, HelpRebuildsItsTextAtEveryShowAndEscapeHidesIt) {
  THelp_Form help;
  EXPECT_EQ(help.Caption(), "Help");
  EXPECT_EQ(help.ClientWidth(), 320);
  EXPECT_EQ(help.ClientHeight(), 166);
  EXPECT_EQ(help.Help_Memo->Width(), 320);

  SetFlags(true, true, false, false);
  help.Show();
  SetForegroundWindow(help.Handle());
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == help.Handle(); },
                        "the help window in the foreground"));
  const std::vector<std::string> shown = help.Help_Memo->Lines();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0], "CTRL+Alt+F4     = show/hide application");
  EXPECT_EQ(shown[4], "CTRL+Alt+F10 = clear + painting on/off");

  // The flags change while the window is visible, so text that followed them at once would differ
  // from the lines kept above.
  SetFlags(false, false, false, true);  // no effect until shown again
  EXPECT_EQ(help.Help_Memo->Lines(), shown);
  Click(*help.Help_Memo);  // Escape works with the memo focused too
  Keys({VK_ESCAPE});
  EXPECT_FALSE(IsWindowVisible(help.Handle()));
  help.Show();
  // Scroll alone gives other lines than Ctrl with Alt, so text left over from the first show would
  // fail.
  EXPECT_EQ(help.Help_Memo->Lines(), HelpLines({.scroll = true}));
  help.Hide();
}

// The about and licence windows, wired to each other as in the program.
class AboutWindows : public Dialogs {
 protected:
  // The base set-up comes first, so the scratch key is in place before the windows are used.
  // TearDown clears the global pointer while the member it points at still exists.
  void SetUp() override {
    Dialogs::SetUp();
    License_Form = &license;
  }
  void TearDown() override {
    License_Form = nullptr;
    Dialogs::TearDown();
  }
  // A folder of licence files; missing files stay missing.
  std::string Fixture(const std::string& name, const std::string& mpl,
                      const std::optional<std::string>& lic = std::nullopt) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // Ends in a backslash because the file names are simply appended, here and in the folders the
    // tests set.
    const std::string dir = std::string(temp) + "gw_licence_" + name + "\\";
    // The result is not looked at: the folder may exist from an earlier run, and the files written
    // below replace those of the same name.
    CreateDirectoryA(dir.c_str(), nullptr);
    std::ofstream(dir + "mpl-readme.txt", std::ios::binary) << mpl;
    if (lic) std::ofstream(dir + "license-readme.txt", std::ios::binary) << *lic;
    return dir;
  }
  static std::vector<std::string> FileLines(const std::string& path) {
    // Binary, so the line ends reach SplitLines as they are in the file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return gui::SplitLines(s.str());
  }

  TLicense_Form license;
  TAbout_Form about;
};

TEST_F(AboutWindows, WithoutTheLicenceFolderBothMemosSayNotFound) {
  // Set before Show, because showing the windows is what reads the files.
  about.licenseFolder = license.licenseFolder = "C:\\no\\such\\folder\\License\\";
  EXPECT_EQ(about.Caption(), "About");
  EXPECT_EQ(license.Caption(), "[0] License");
  about.Show();
  license.Show();
  EXPECT_EQ(about.Mpl_Memo->Text(), "error - not found");
  EXPECT_EQ(license.Memo1->Text(), "error - not found");
  EXPECT_EQ(about.Label1->Caption(), "varnholt Glasswriter");
  EXPECT_EQ(about.Label2->Caption(), about.Label1->Caption());
  EXPECT_EQ(about.VersionLabel->Caption(), "version : 1.1.1.2174");
  EXPECT_EQ(about.MailLabel->Caption(), "glasswriter@varnholt.example");
  about.Hide();
  license.Hide();
}

TEST_F(AboutWindows, TheLicenceFolderBesideTheProgramFillsBothMemos) {
  about.Show();
  license.Show();
  // No folder was set, so the windows use their default. The expected text is read from the same
  // files instead of being repeated here.
  const std::string folder = gui::App().ExeFolder() + "License\\";
  EXPECT_EQ(about.Mpl_Memo->Lines(), FileLines(folder + "mpl-readme.txt"));
  EXPECT_EQ(license.Memo1->Lines(), FileLines(folder + "license-readme.txt"));
  // Comparing lines alone would also pass if both sides were empty; this text proves that a
  // licence was really read.
  EXPECT_NE(license.Memo1->Text().find("SPDX-License-Identifier: MIT"), std::string::npos);
  about.Hide();
  license.Hide();
  // A file that later cannot be read leaves the licence text as it was.
  license.licenseFolder = "C:\\no\\such\\folder\\";
  license.Show();
  // Unlike a first show without the file, which says "error - not found", this one keeps the text
  // read earlier.
  EXPECT_EQ(license.Memo1->Lines(), FileLines(folder + "license-readme.txt"));
  license.Hide();
}

TEST_F(AboutWindows, OddLicenceFilesAreShownOrCut) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string shown;
  };
  // Lines of 33 bytes are added until the text reaches 6u << 20 = 6,291,456 bytes, enough to be
  // cut on showing.
  std::string huge;
  while (huge.size() < 6u << 20) huge += "0123456789abcdef0123456789abcdef\n";
  // The binary case gives its length, 10, because the literal contains zero bytes that would
  // otherwise end it. Its two zeros, 0x90 and 0x01 each show as one replacement character of three
  // bytes, EF BF BD. In the western case a lone 0xFC is not valid UTF-8 and is shown as the two
  // bytes C3 BC.
  const Case cases[] = {
      {"empty", "", ""},
      // Not UTF-8, so the Western code page, where 0x90 is no character either.
      {"binary", std::string("MZ\0\0\x90\x01text", 10),
       "MZ\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDtext"},
      {"western", "Lizenz f\xFCr alle", "Lizenz f\xC3\xBCr alle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each window reads a file of its own name from this folder; both files get the same bytes, so
    // one expected text serves both.
    about.licenseFolder = license.licenseFolder = Fixture(c.name, c.bytes, c.bytes);
    about.Show();
    license.Show();
    EXPECT_EQ(about.Mpl_Memo->Text(), c.shown);
    EXPECT_EQ(license.Memo1->Text(), c.shown);
    about.Hide();
    license.Hide();
  }
  about.licenseFolder = Fixture("huge", huge);
  about.Show();
  const std::string text = about.Mpl_Memo->Text();
  // The line break and the five characters of the mark make 7.
  EXPECT_EQ(text.substr(text.size() - 7), "\r\n[...]");
  // 32 characters and a line break of two make 34: the file's single line feed is shown as a
  // carriage return and a line feed.
  EXPECT_EQ(text.substr(0, 34), "0123456789abcdef0123456789abcdef\r\n");
  about.Hide();
}

TEST_F(AboutWindows, LinksTurnBlueUnderThePointerAndOpenTheShownAddress) {
  std::vector<std::string> opened;
  // Takes the place of the real launch while it is in scope, so no browser or mail program starts.
  // It is declared after the list it fills and so ends before it.
  gui::ScopedUrlOpener record([&](const std::string& url) {
    opened.push_back(url);
    return false;  // a failing launch changes nothing
  });
  WhileModal(
      about,
      [&] {
        const gui::Point mail = about.MailLabel->ClientToScreen({173, 6});
        // Makes a condition for HoverUntil. The two colours are captured by value because they are
        // parameters of this call, which is over before the condition is first asked.
        auto colours = [&](gui::Color mailColour, gui::Color urlColour) {
          return [&, mailColour, urlColour] {
            return about.MailLabel->GetFont().color == mailColour &&
                   about.URLLabel->GetFont().color == urlColour;
          };
        };
        EXPECT_TRUE(testinput::HoverUntil(mail.x, mail.y, colours(gui::clBlue, gui::clNavy)));
        // Onto the web link, then into the gap between the two.
        EXPECT_TRUE(testinput::HoverUntil(mail.x, mail.y + 25, colours(gui::clNavy, gui::clBlue)));
        // 12 below the first point lies between the labels: the web link must turn back although
        // no other link takes the pointer.
        EXPECT_TRUE(testinput::HoverUntil(mail.x, mail.y + 12, colours(gui::clNavy, gui::clNavy)));
        testinput::ClickAt(mail.x, mail.y);
        testinput::ClickAt(mail.x, mail.y + 25);
        // Both launches reported failure, and the window has to stay open all the same.
        EXPECT_TRUE(IsWindowVisible(about.Handle()));
        Click(*about.BitBtn1);
      },
      [&] { return about.ShowModal(); });
  EXPECT_EQ(opened, (std::vector<std::string>{"mailto:" + about.MailLabel->Caption(),
                                              about.URLLabel->Caption()}));
}

TEST_F(AboutWindows, TabGoesOnFromTheReadOnlyMemoAndEnterThereIsOk) {
  Names order;
  const int result = WhileModal(
      about,
      [&] {
        auto focused = [&] {
          return testinput::Focused(
              {{"License", about.License_Btn}, {"Memo", about.Mpl_Memo}, {"OK", about.BitBtn1}});
        };
        // Taken before any key: the licence button has the focus on opening, and three Tabs come
        // round to it again.
        order.push_back(focused());
        for (int i = 0; i < 3; ++i) {
          Keys({VK_TAB});
          order.push_back(focused());
        }
        // One more Tab, from the licence button to the memo. Enter there must reach the OK button
        // instead of staying with the edit control.
        Keys({VK_TAB});
        Keys({VK_RETURN});
      },
      [&] { return about.ShowModal(); });
  EXPECT_EQ(order, (Names{"License", "Memo", "OK", "License"}));
  EXPECT_EQ(result, gui::mrOk);
}

TEST_F(AboutWindows, EscapeClosesTheAboutWindowButNotTheLicenceWindow) {
  // 604 - 115 - 8 = 481.
  EXPECT_EQ(license.OK_BitBtn->Left(), 604 - 115 - 8);
  bool licenceOpen = false, licenceAfterEscape = false, aboutAfterLicence = false;
  gui::Timer guard;  // ends a licence window that the steps failed to close
  guard.onTimer = [&](gui::Timer& t) {
    t.SetEnabled(false);
    license.modalResult = -1;
  };
  // Shorter than the 15 seconds of WhileModal's guard and started earlier, so a stuck licence
  // window is ended first and the steps can still go on in the about window.
  guard.SetInterval(10000);
  guard.SetEnabled(true);
  // The click that opens the licence window does not return while that window is modal, so its
  // steps need a timer of their own, started before the click.
  gui::Timer inLicence;
  inLicence.onTimer = [&](gui::Timer& t) {
    // Ticks every 20 ms until the licence window is modal, and is switched off before the keys
    // below pump messages.
    if (!license.Modal()) return;  // not open yet
    t.SetEnabled(false);
    licenceOpen = IsWindowVisible(license.Handle());
    SetForegroundWindow(license.Handle());
    Keys({VK_ESCAPE});
    Click(*license.Memo1);  // a multi-line edit must not turn Escape into a close either
    Keys({VK_ESCAPE});
    // Read after both Escapes, one with the focus as the window opened and one from the memo, and
    // before the OK button closes the window.
    licenceAfterEscape = IsWindowVisible(license.Handle());
    Click(*license.OK_BitBtn);
  };
  const int result = WhileModal(
      about,
      [&] {
        inLicence.SetInterval(20);
        inLicence.SetEnabled(true);
        Click(*about.License_Btn);  // returns when the licence closes
        aboutAfterLicence = IsWindowVisible(about.Handle());
        SetForegroundWindow(about.Handle());
        // The same key that left the licence window open ends this one, with mrCancel as the
        // result.
        Keys({VK_ESCAPE});
      },
      [&] { return about.ShowModal(); });
  EXPECT_TRUE(licenceOpen);
  EXPECT_TRUE(licenceAfterEscape);
  EXPECT_TRUE(aboutAfterLicence);
  EXPECT_EQ(result, gui::mrCancel);
  EXPECT_FALSE(IsWindowVisible(about.Handle()));
}

}  // namespace
