// Hiding and showing, the hot-key dialog, the screenshot and the information windows.
#include <gtest/gtest.h>
#include <windows.h>

#include "gui/registry.h"
#include "gui/strings.h"
#include "support_journey.h"

using namespace e2e;

namespace {

// The two checks poll the toolbar's window instead of reading it once, because the program reacts
// to clicks, tray events and hot keys in its own process and some time later.
class Visibility : public ProgramTest {
 protected:
  ::testing::AssertionResult Hidden() {
    return WaitUntil([&] { return !IsWindowVisible(wins.toolbar); }, "the toolbar hidden");
  }
  ::testing::AssertionResult ShownAtItsPlace() {
    // Being visible is not enough: the left edge must be at 100 as well, so a toolbar that comes
    // back somewhere else on the screen fails the wait.
    return WaitUntil(
        [&] { return IsWindowVisible(wins.toolbar) && WindowRect(wins.toolbar).left == 100; },
        "the toolbar shown at its stored place");
  }
};

TEST_F(Visibility, MinimizeHidesAndTheTrayDoubleClickShows) {
  ASSERT_TRUE(ClickButton(
      wins.toolbar, Tb::Min, [&] { return !IsWindowVisible(wins.toolbar); }, "the toolbar hidden"));
  // A single click does nothing: had it shown the toolbar, the double-click that follows
  // would hide it again.
  TrayEvent(app.Pid(), WM_LBUTTONUP);
  TrayEvent(app.Pid(), WM_LBUTTONDBLCLK);
  EXPECT_TRUE(ShownAtItsPlace());
  // ShownAtItsPlace is content with one good moment; this second check catches a late reaction to
  // either tray event that would hide the toolbar again.
  EXPECT_TRUE(
      StaysTrue([&] { return IsWindowVisible(wins.toolbar) != FALSE; }, "the toolbar stays shown"));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == wins.toolbar; },
                        "the toolbar the foreground window"));
}

TEST_F(Visibility, TheTrayMenusShowHideTogglesAndItsExitEnds) {
  // The menu is opened anew for each choice. The first pass (hidden is true) expects the visible
  // toolbar to vanish, the second (false) expects the same entry to bring it back.
  for (bool hidden : {true, false}) {
    HWND menu = OpenTrayMenu(app.Pid());
    ASSERT_TRUE(menu) << "no tray menu";
    ASSERT_TRUE(ChooseInMenu(menu, MenuEnd::First));  // "Show / Hide"
    EXPECT_TRUE(hidden ? Hidden() : ShownAtItsPlace());
  }
  HWND menu = OpenTrayMenu(app.Pid());
  ASSERT_TRUE(menu) << "no tray menu";
  ASSERT_TRUE(ChooseInMenu(menu, MenuEnd::Last));  // "Exit"
  EXPECT_TRUE(app.WaitExit());
  // Read only after the process has ended, so a position stored as late as the shutdown itself
  // still counts.
  EXPECT_TRUE(gui::RegKey::Open(kWindowPosKey).ReadInteger("leftPos_glasswriter_0"));
}

TEST_F(Visibility, CtrlF4HidesAndShows) {
  ASSERT_TRUE(ChordUntil(
      {VK_CONTROL}, VK_F4, [&] { return !IsWindowVisible(wins.toolbar); }, "the toolbar hidden"));
  EXPECT_TRUE(ChordUntil(
      {VK_CONTROL}, VK_F4,
      [&] { return IsWindowVisible(wins.toolbar) && WindowRect(wins.toolbar).left == 100; },
      "the toolbar shown at its stored place"));
}

class HotKeyDialog : public ProgramTest {
 protected:
  HWND Open() {
    HWND dlg = nullptr;
    // Each poll looks the dialog up again and writes the result to dlg, which therefore can hold a
    // window that exists but is not visible yet.
    const auto shown = [&] {
      dlg = FindTopWindow(app.Pid(), L"TSettings_Form", L"Glasswriter Settings");
      return dlg && IsWindowVisible(dlg);
    };
    EXPECT_TRUE(ClickButton(wins.toolbar, Tb::Config, shown, "the hot-key settings shown"));
    // Asked once more because dlg alone proves nothing: after a failed wait it may hold a hidden
    // dialog, and callers must then get null and stop.
    return shown() ? dlg : nullptr;
  }
  ::testing::AssertionResult Closed(HWND dlg) {
    // Closed means no longer visible; a dialog that is hidden but not destroyed passes too.
    return WaitUntil([&] { return !IsWindowVisible(dlg); }, "the dialog closed");
  }
  ::testing::AssertionResult Keyboard(HWND dlg) {
    // Needed before Press, since an injected key goes to whichever window has the keyboard and not
    // to a window named by the test.
    return WaitUntil([&] { return HasKeyboard(app.Pid(), dlg); }, "the dialog has the keyboard");
  }
  // Opens the key on every call, so a wait built on it sees values written after the wait began.
  static auto Stored(const char* name) { return gui::RegKey::Open(kSettingsKey).ReadInteger(name); }
};

TEST_F(HotKeyDialog, AltInsteadOfCtrlMovesThePaintingKey) {
  HWND dlg = Open();
  ASSERT_TRUE(dlg) << "Settings did not open its dialog";
  HWND alt = FindChild(dlg, L"Button", L"Alt"), ctrl = FindChild(dlg, L"Button", L"Ctrl");
  // Each press toggles its box: Alt goes from off to on, Ctrl from on to off. Both states are
  // awaited before Return, which would otherwise accept a half-made choice.
  PressButton(alt);
  PressButton(ctrl);
  ASSERT_TRUE(WaitUntil([&] { return Checked(alt) && !Checked(ctrl); }, "Alt on and Ctrl off"));
  ASSERT_TRUE(Keyboard(dlg));
  Press(VK_RETURN);
  ASSERT_TRUE(Closed(dlg));
  // The choice is stored right after the dialog has closed.
  EXPECT_TRUE(WaitUntil([&] { return Stored("kpAlt") == 1; }, "kpAlt stored as 1"));
  EXPECT_EQ(Stored("kpCtrl"), 0);
  // Until the toolbar's thread is back in its loop, the chords below could still meet the old hot
  // keys.
  ASSERT_TRUE(WaitThreadBackInLoop(wins.toolbar));

  // Ctrl+F9, then Alt+F9: had Ctrl+F9 still switched painting, the second would switch it
  // off again.
  EXPECT_TRUE(Chord({VK_CONTROL}, VK_F9)) << "Ctrl+F9 did not arrive whole";
  EXPECT_TRUE(ChordUntil(
      {VK_MENU}, VK_F9, [&] { return OnLedLit(wins.toolbar); }, "the On LED lit by Alt+F9"));
  EXPECT_TRUE(StaysTrue([&] { return OnLedLit(wins.toolbar); }, "the On LED stays lit"))
      << "Ctrl+F9 still switches painting";
}

TEST_F(HotKeyDialog, ScrollLockAloneClearsAndSwitchesPainting) {
  HWND dlg = Open();
  ASSERT_TRUE(dlg) << "Settings did not open its dialog";
  HWND scroll = FindChild(dlg, L"Button", L"Scroll");
  PressButton(scroll);
  ASSERT_TRUE(WaitUntil([&] { return Checked(scroll); }, "Scroll checked"));
  PressButton(FindChild(dlg, L"Button", L"OK"));
  ASSERT_TRUE(Closed(dlg));
  ASSERT_TRUE(WaitUntil([] { return Stored("kpScroll") == 1; }, "kpScroll stored as 1"));
  // The keys are registered anew after the store, before the toolbar's thread goes on.
  ASSERT_TRUE(WaitThreadBackInLoop(wins.toolbar));
  Press(VK_SCROLL);
  EXPECT_TRUE(WaitUntil([&] { return OnLedLit(wins.toolbar); }, "the On LED lit"));
  // The stroke runs from x = 500 to 900, so (700, 400) is its middle; 0xFF0000 is blue in a
  // COLORREF. Without this proven stroke, the later check for a cleared pixel would pass on an
  // empty screen.
  ASSERT_TRUE(DragUntil(
      500, 400, 900, 400, [] { return ScreenPixel(700, 400) == 0xFF0000; }, "a stroke drawn"));
  // This one press has two effects, checked separately: the stroke disappears and painting goes
  // off.
  Press(VK_SCROLL);
  EXPECT_TRUE(WaitUntil([] { return ScreenPixel(700, 400) != 0xFF0000; }, "the stroke cleared"));
  EXPECT_TRUE(WaitUntil([&] { return !OnLedLit(wins.toolbar); }, "the On LED out"));
}

TEST_F(HotKeyDialog, EscapeChangesNothing) {
  HWND dlg = Open();
  ASSERT_TRUE(dlg) << "Settings did not open its dialog";
  HWND alt = FindChild(dlg, L"Button", L"Alt");
  PressButton(alt);
  ASSERT_TRUE(WaitUntil([&] { return Checked(alt); }, "Alt checked"));
  ASSERT_TRUE(Keyboard(dlg));
  Press(VK_ESCAPE);
  ASSERT_TRUE(Closed(dlg));
  // Alt was checked but the dialog was left with Escape, so painting must still start in the usual
  // way.
  StartPainting();
}

using Screenshot = ProgramTest;

TEST_F(Screenshot, CopiesMonitorOneToTheClipboard) {
  ClearClipboard();
  // Proves the clipboard holds no bitmap beforehand; one left from earlier could otherwise satisfy
  // the wait for a width of 1920.
  ASSERT_EQ(ClipboardBitmapSize().cx, 0);
  EXPECT_TRUE(ClickButton(
      wins.toolbar, Tb::Screenshot, [] { return ClipboardBitmapSize().cx == 1920; },
      "a bitmap 1920 wide on the clipboard"));
  EXPECT_EQ(ClipboardBitmapSize().cy, 1080);
}

class InfoWindows : public ProgramTest {
 protected:
  // Clicks a button and waits for the window it opens.
  HWND OpenWith(Tb b, const wchar_t* cls, const wchar_t* caption) {
    HWND w = nullptr;
    const auto shown = [&] {
      w = FindTopWindow(app.Pid(), cls, caption);
      return w && IsWindowVisible(w);
    };
    EXPECT_TRUE(ClickButton(wins.toolbar, b, shown, "a window of class " + gui::Narrow(cls)));
    return shown() ? w : nullptr;
  }
  // Escape closes the window once it has the keyboard.
  ::testing::AssertionResult CloseWithEscape(HWND w) {
    // A failed wait is returned as it is, so the caller reports that the keyboard never arrived,
    // and Escape is not sent to some other window.
    if (auto r =
            WaitUntil([&] { return HasKeyboard(app.Pid(), w); }, "the window has the keyboard");
        !r)
      return r;
    Press(VK_ESCAPE);
    return WaitUntil([&] { return !IsWindowVisible(w); }, "the window closed by Escape");
  }
};

TEST_F(InfoWindows, HelpListsTheHotKeysAndEscapeCloses) {
  HWND help = OpenWith(Tb::Help, L"THelp_Form", L"Help");
  ASSERT_TRUE(help);
  HWND memo = FindChild(help, L"Edit", L"");
  ASSERT_TRUE(memo);
  // The whole text is compared, line breaks and uneven padding included, so a change of spacing in
  // the help text also fails here.
  EXPECT_EQ(WindowText(memo),
            L"CTRL+F4     = show/hide application\r\nCTRL+F8     = clear painting\r\n"
            L"CTRL+F9     = painting on/off\r\n\r\nCTRL+F10 = clear + painting on/off");
  EXPECT_TRUE(CloseWithEscape(help));
}

TEST_F(InfoWindows, AboutShowsNameVersionAndLicenceAndOpensTheLicenceWindow) {
  HWND about = OpenWith(Tb::Info, L"TAbout_Form", L"About");
  ASSERT_TRUE(about) << "About did not open its window";
  HWND memo = FindChild(about, L"Edit", L"");
  ASSERT_TRUE(memo);
  EXPECT_GT(WindowText(memo).size(), 100u);
  EXPECT_NE(WindowText(memo), L"error - not found");

  PressButton(FindChild(about, L"Button", L"Show License"));
  HWND licence = WaitForWindow(app.Pid(), L"TLicense_Form", L"[0] License");
  ASSERT_TRUE(licence);
  HWND text = FindChild(licence, L"Edit", L"");
  ASSERT_TRUE(text);
  EXPECT_GT(WindowText(text).size(), 100u);
  PressButton(FindChild(licence, L"Button", L"OK"));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(licence); }, "the licence window closed"));
  // The licence window has to be gone first: Escape closes About only once the keyboard has come
  // back to it, which CloseWithEscape waits for.
  EXPECT_TRUE(CloseWithEscape(about));
}

}  // namespace
