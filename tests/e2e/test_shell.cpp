// Hiding and showing, the hot-key dialog, the screenshot and the information windows.
#include <gtest/gtest.h>
#include <windows.h>

#include "gui/registry.h"
#include "support_journey.h"

using namespace e2e;

namespace {

// The tray icon's messages, as the shell sends them for the program's one icon.
void TrayEvent(DWORD pid, UINT mouseMessage) {
  HWND utility = FindTopWindow(pid, L"GlasswriterUtility");
  ASSERT_TRUE(utility);
  PostMessageW(utility, WM_APP + 0x100 + 1, 1, mouseMessage);
}

class Visibility : public ProgramTest {
 protected:
  bool Hidden() {
    return WaitFor([&] { return !IsWindowVisible(wins.toolbar); }, 3000);
  }
  bool ShownAtItsPlace() {
    return WaitFor([&] { return IsWindowVisible(wins.toolbar); }, 3000) &&
           WaitFor([&] { return WindowRect(wins.toolbar).left == 100; }, 3000);
  }
};

TEST_F(Visibility, MinimizeHidesAndTheTrayDoubleClickShows) {
  ClickButton(wins.toolbar, Tb::Min);
  ASSERT_TRUE(Hidden());
  TrayEvent(app.Pid(), WM_LBUTTONUP);  // a single click does nothing
  Pump(300);
  EXPECT_FALSE(IsWindowVisible(wins.toolbar));
  TrayEvent(app.Pid(), WM_LBUTTONDBLCLK);
  EXPECT_TRUE(ShownAtItsPlace());
  EXPECT_EQ(GetForegroundWindow(), wins.toolbar);
}

TEST_F(Visibility, TheTrayMenusShowHideTogglesAndItsExitEnds) {
  for (bool hidden : {true, false}) {
    TrayEvent(app.Pid(), WM_RBUTTONUP);
    ASSERT_TRUE(WaitForWindow(0, L"#32768", L"", 3000)) << "no tray menu";
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_TRUE(hidden ? Hidden() : ShownAtItsPlace());
  }
  TrayEvent(app.Pid(), WM_RBUTTONUP);
  ASSERT_TRUE(WaitForWindow(0, L"#32768", L"", 3000));
  Press(VK_UP);  // the last item, "Exit"
  Press(VK_RETURN);
  EXPECT_TRUE(app.WaitExit());
  EXPECT_TRUE(gui::RegKey::Open(kWindowPosKey).ReadInteger("leftPos_glasswriter_0"));
}

TEST_F(Visibility, CtrlF4HidesAndShows) {
  Chord({VK_CONTROL}, VK_F4);
  if (!Hidden()) Chord({VK_CONTROL}, VK_F4);  // as in StartPainting: one more press
  ASSERT_TRUE(Hidden());
  Chord({VK_CONTROL}, VK_F4);
  EXPECT_TRUE(ShownAtItsPlace());
}

class HotKeyDialog : public ProgramTest {
 protected:
  HWND Open() {
    ClickButton(wins.toolbar, Tb::Config);
    return WaitForWindow(app.Pid(), L"TSettings_Form", L"Glasswriter Settings", 5000);
  }
};

TEST_F(HotKeyDialog, AltInsteadOfCtrlMovesThePaintingKey) {
  HWND dlg = Open();
  ASSERT_TRUE(dlg) << "Settings did not open its dialog";
  PressButton(FindChild(dlg, L"Button", L"Alt"));
  PressButton(FindChild(dlg, L"Button", L"Ctrl"));
  Pump(200);
  Press(VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dlg); }, 3000));
  // The choice is stored right after the dialog has closed.
  const auto stored = [](const char* name) {
    return gui::RegKey::Open(kSettingsKey).ReadInteger(name);
  };
  EXPECT_TRUE(WaitFor([&] { return stored("kpAlt") == 1; }, 3000));
  EXPECT_EQ(stored("kpCtrl"), 0);

  Chord({VK_CONTROL}, VK_F9);
  Pump(500);
  EXPECT_FALSE(OnLedLit(wins.toolbar)) << "Ctrl+F9 still switches painting";
  Chord({VK_MENU}, VK_F9);
  EXPECT_TRUE(WaitFor([&] { return OnLedLit(wins.toolbar); }, 3000));
}

TEST_F(HotKeyDialog, ScrollLockAloneClearsAndSwitchesPainting) {
  HWND dlg = Open();
  ASSERT_TRUE(dlg) << "Settings did not open its dialog";
  PressButton(FindChild(dlg, L"Button", L"Scroll"));
  Pump(200);
  PressButton(FindChild(dlg, L"Button", L"OK"));
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dlg); }, 3000));
  ASSERT_TRUE(
      WaitFor([] { return gui::RegKey::Open(kSettingsKey).ReadInteger("kpScroll") == 1; }, 3000));
  Press(VK_SCROLL);
  EXPECT_TRUE(WaitFor([&] { return OnLedLit(wins.toolbar); }, 3000));
  Drag(500, 400, 900, 400, 10);
  ASSERT_TRUE(WaitForPixel(700, 400, 0xFF0000));
  Press(VK_SCROLL);
  EXPECT_TRUE(WaitFor([] { return ScreenPixel(700, 400) != 0xFF0000; }, 3000));
  EXPECT_TRUE(WaitFor([&] { return !OnLedLit(wins.toolbar); }, 3000));
}

TEST_F(HotKeyDialog, EscapeChangesNothing) {
  HWND dlg = Open();
  ASSERT_TRUE(dlg) << "Settings did not open its dialog";
  PressButton(FindChild(dlg, L"Button", L"Alt"));
  Pump(200);
  Press(VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dlg); }, 3000));
  StartPainting();
}

using Screenshot = ProgramTest;

TEST_F(Screenshot, CopiesMonitorOneToTheClipboard) {
  ClearClipboard();
  ASSERT_EQ(ClipboardBitmapSize().cx, 0);
  ClickButton(wins.toolbar, Tb::Screenshot);
  EXPECT_TRUE(WaitFor([] { return ClipboardBitmapSize().cx == 1920; }, 3000));
  EXPECT_EQ(ClipboardBitmapSize().cy, 1080);
}

using InfoWindows = ProgramTest;

TEST_F(InfoWindows, HelpListsTheHotKeysAndEscapeCloses) {
  ClickButton(wins.toolbar, Tb::Help);
  HWND help = WaitForWindow(app.Pid(), L"THelp_Form", L"Help", 5000);
  ASSERT_TRUE(help);
  HWND memo = FindChild(help, L"Edit", L"");
  ASSERT_TRUE(memo);
  EXPECT_EQ(WindowText(memo),
            L"CTRL+F4     = show/hide application\r\nCTRL+F8     = clear painting\r\n"
            L"CTRL+F9     = painting on/off\r\n\r\nCTRL+F10 = clear + painting on/off");
  Press(VK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(help); }, 3000));
}

TEST_F(InfoWindows, AboutShowsNameVersionAndLicenceAndOpensTheLicenceWindow) {
  ClickButton(wins.toolbar, Tb::Info);
  HWND about = WaitForWindow(app.Pid(), L"TAbout_Form", L"About", 5000);
  ASSERT_TRUE(about) << "About did not open its window";
  HWND memo = FindChild(about, L"Edit", L"");
  ASSERT_TRUE(memo);
  EXPECT_GT(WindowText(memo).size(), 100u);
  EXPECT_NE(WindowText(memo), L"error - not found");

  PressButton(FindChild(about, L"Button", L"Show License"));
  HWND licence = WaitForWindow(app.Pid(), L"TLicense_Form", L"[0] License", 5000);
  ASSERT_TRUE(licence);
  HWND text = FindChild(licence, L"Edit", L"");
  ASSERT_TRUE(text);
  EXPECT_GT(WindowText(text).size(), 100u);
  PressButton(FindChild(licence, L"Button", L"OK"));
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(licence); }, 3000));
  Press(VK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(about); }, 3000));
}

}  // namespace
