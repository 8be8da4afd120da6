// Shell-facing parts of gui: the presence marker, pop-up menus, the tray icon and the libraries
// loaded on first use.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "gui/application.h"
#include "gui/late_bound.h"
#include "gui/menu.h"
#include "gui/messages.h"
#include "gui/presence.h"
#include "gui/timer.h"
#include "gui/trayicon.h"

namespace {

// Both events go in a single SendInput call, so no other input can fall between the press and the
// release. The zeroed dwFlags of the first entry makes it the press.
void PressKey(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}

// Types the keys once the menu's own loop runs.
struct KeysLater {
  gui::Timer timer;
  explicit KeysLater(std::vector<WORD> keys) {
    // The keys are captured by copy because the constructor's parameter is gone by the time the
    // timer fires.
    timer.onTimer = [keys](gui::Timer& t) {
      // Switched off before any key is sent, so a later tick cannot send them again.
      t.SetEnabled(false);
      for (WORD k : keys) PressKey(k);
    };
    timer.SetInterval(100);
    timer.SetEnabled(true);
  }
};

// The shell's own call for the icon, as another program (or the shell itself) would make it.
BOOL ShellNotify(DWORD message, const gui::TrayIcon& tray) {
  static const auto notify =
      gui::LateBound<decltype(Shell_NotifyIconW)>(L"shell32.dll", "Shell_NotifyIconW");
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof(nid);
  nid.hWnd = gui::App().UtilityWindow();
  nid.uID = tray.CallbackMessage() - gui::kTrayMessageFirst;
  return notify(message, &nid);
}

// The shell takes a change only to an icon it holds.
bool ShellHolds(const gui::TrayIcon& tray) {
  return ShellNotify(NIM_MODIFY, tray) != FALSE;
}

}  // namespace

TEST(Presence, MarkerIsSeenWhileHeldAndGoneAfter) {
  // The process id keeps test processes running at the same time from seeing each other's marker.
  const std::string name = "glasswriter_test_marker_" + std::to_string(GetCurrentProcessId());
  EXPECT_EQ(gui::ProbePresence(name), gui::PresenceProbe::NotRunning);
  {
    // The inner block ends the marker's life, so the last probe checks that destruction alone
    // gives the name up.
    gui::PresenceMarker marker;
    ASSERT_TRUE(marker.Start(name));
    EXPECT_EQ(gui::ProbePresence(name), gui::PresenceProbe::Running);
  }
  EXPECT_EQ(gui::ProbePresence(name), gui::PresenceProbe::NotRunning);
}

TEST(Presence, OnlyTheFirstClaimOfANameHoldsIt) {
  const std::string name = "glasswriter_test_claim_" + std::to_string(GetCurrentProcessId());
  {
    gui::PresenceMarker first, second;
    EXPECT_EQ(first.Claim(name), gui::PresenceProbe::NotRunning);
    EXPECT_TRUE(first.Active());
    // The refusal holds even between two objects of the same process, and the loser stays
    // inactive.
    EXPECT_EQ(second.Claim(name), gui::PresenceProbe::Running);
    EXPECT_FALSE(second.Active());
    EXPECT_EQ(gui::ProbePresence(name), gui::PresenceProbe::Running);
  }
  EXPECT_EQ(gui::ProbePresence(name), gui::PresenceProbe::NotRunning);
}

TEST(PopupMenuTest, ChosenItemRunsAfterTheMenuClosed) {
  gui::PopupMenu menu;
  std::vector<std::string> log;
  menu.onPopup = [&](gui::PopupMenu&) { log.push_back("popup"); };
  menu.onClose = [&](gui::PopupMenu&) { log.push_back("close"); };
  menu.Add("Monitor 1", 1).onClick = [&](gui::MenuItem& i) { log.push_back(i.caption); };
  menu.Add("-");
  menu.Add("Area", 200).onClick = [&](gui::MenuItem& i) {
    log.push_back(i.caption + (menu.Showing() ? " while open" : ""));
  };
  // Must be armed before Popup, which returns only once the menu has closed. The first Down
  // selects "Monitor 1", the second skips the separator and lands on "Area", and Return picks it.
  KeysLater keys({VK_DOWN, VK_DOWN, VK_RETURN});
  gui::MenuItem* chosen = menu.Popup(300, 300);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->tag, 200);
  // A handler run too early would log "Area while open" or come before "close", so this one
  // comparison checks both order and state.
  EXPECT_EQ(log, (std::vector<std::string>{"popup", "close", "Area"}));
}

TEST(PopupMenuTest, EscapeChoosesNothingButStillCloses) {
  gui::PopupMenu menu;
  int closes = 0, clicks = 0;
  menu.onClose = [&](gui::PopupMenu&) { ++closes; };
  menu.Add("Exit").onClick = [&](gui::MenuItem&) { ++clicks; };
  KeysLater keys({VK_ESCAPE});
  EXPECT_EQ(menu.Popup(300, 300), nullptr);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(clicks, 0);
}

// A handler that fails before the menu shows leaves the menu free to open the next time.
TEST(PopupMenuTest, AFailureBeforeTheMenuShowsLetsItOpenNextTime) {
  for (const char* failing : {"onPopup", "onShownChange"}) {
    SCOPED_TRACE(failing);
    gui::PopupMenu menu;
    menu.Add("Exit");
    bool fail = true;
    auto failOnce = [&] {
      if (std::exchange(fail, false)) throw std::runtime_error("refused");
    };
    if (std::string(failing) == "onPopup")
      menu.onPopup = [&](gui::PopupMenu&) { failOnce(); };
    else
      menu.onShownChange = [&](bool shown) {
        if (shown) failOnce();
      };
    int closes = 0;
    menu.onClose = [&](gui::PopupMenu&) { ++closes; };
    EXPECT_THROW(menu.Popup(300, 300), std::runtime_error);
    EXPECT_FALSE(menu.Showing());
    KeysLater keys({VK_ESCAPE});
    EXPECT_EQ(menu.Popup(300, 300), nullptr);
    EXPECT_EQ(closes, 1) << "the menu did not open again";
  }
}

// A shell that starts anew has forgotten every icon and says so to every top-level window: a
// shown icon comes back, a hidden one stays away.
TEST(TrayIconTest, AShownIconIsAddedAgainWhenTheShellStartsAnew) {
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  ASSERT_NE(taskbarCreated, 0u);
  struct Case {
    const char* name;
    bool show, hideAfter;
    bool back;
  };
  const Case cases[] = {
      {"shown", true, false, true},
      {"shown, then hidden", true, true, false},
      {"never shown", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gui::TrayIcon tray;
    tray.icon = LoadIconW(nullptr, IDI_APPLICATION);
    tray.hint = "Glasswriter";
    if (c.show) ASSERT_TRUE(tray.Show());
    if (c.hideAfter) tray.Hide();
    // The shell going: it no longer holds the icon.
    ShellNotify(NIM_DELETE, tray);
    ASSERT_FALSE(ShellHolds(tray));

    SendMessageW(gui::App().UtilityWindow(), taskbarCreated, 0, 0);
    EXPECT_EQ(ShellHolds(tray), c.back);
    EXPECT_EQ(tray.Visible(), c.back);
  }
}

TEST(TrayIconTest, DoubleClickFiresAndASingleClickWithoutHandlerDoesNothing) {
  gui::TrayIcon tray;
  tray.icon = LoadIconW(nullptr, IDI_APPLICATION);
  tray.hint = "Glasswriter";
  EXPECT_TRUE(tray.Show());
  int dbl = 0;
  tray.onDblClick = [&](gui::TrayIcon&) { ++dbl; };
  HWND w = gui::App().UtilityWindow();
  // SendMessageW returns only after the window has handled the message, so the count can be
  // checked without pumping. Only onDblClick is set, so this single click finds no handler.
  SendMessageW(w, tray.CallbackMessage(), 0, WM_LBUTTONUP);
  SendMessageW(w, tray.CallbackMessage(), 0, WM_LBUTTONDBLCLK);
  EXPECT_EQ(dbl, 1);
  tray.Hide();
  EXPECT_FALSE(tray.Visible());
}

TEST(LateBound, FindsAnEntryOfALibraryLoadedOnDemandAndNothingWhereEitherIsMissing) {
  struct Case {
    const wchar_t* dll;
    const char* name;
    bool found;
  } cases[] = {
      {L"shell32.dll", "Shell_NotifyIconW", true},
      {L"version.dll", "VerQueryValueW", true},
      {L"shell32.dll", "NoSuchEntry", false},
      {L"no_such_library.dll", "Shell_NotifyIconW", false},
  };
  for (const Case& c : cases) EXPECT_EQ(gui::LateProc(c.dll, c.name) != nullptr, c.found) << c.name;
  // A second lookup gets the same entry from the same, already loaded, library.
  EXPECT_EQ(gui::LateProc(L"shell32.dll", "Shell_NotifyIconW"),
            gui::LateProc(L"shell32.dll", "Shell_NotifyIconW"));
}
