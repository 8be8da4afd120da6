// Starting, refusing a second start, ending, and what the registry keeps across runs.
#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "gui/registry.h"
#include "support_journey.h"

using namespace e2e;

namespace {

// Visible buttons on the desktop's task bar that stand for a window of the process. (A button of
// a program that just ended may linger a moment on a busy machine: it is the shell's, not ours.)
int TaskbarButtonsOf(DWORD pid) {
  int n = 0;
  for (const TaskbarButton& b : VisibleTaskbarButtons()) {
    DWORD owner = 0;
    if (b.window && GetWindowThreadProcessId(b.window, &owner) && owner == pid) ++n;
  }
  return n;
}

// Whether the window's thread holds the pointer for it (a drag in progress).
bool PointerHeldBy(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
         info.hwndCapture == window;
}

}  // namespace

using FirstStart = ProgramTest;

TEST_F(FirstStart, ToolbarStandsAtItsDefaultPlaceWithThinPenAndFreeHandSelected) {
  EXPECT_EQ(WindowRect(wins.toolbar).left, 100);
  EXPECT_EQ(WindowRect(wins.toolbar).top, 100);
  EXPECT_EQ(WindowRect(wins.toolbar).right - WindowRect(wins.toolbar).left, 385);
  EXPECT_EQ(WindowRect(wins.toolbar).bottom - WindowRect(wins.toolbar).top, 66);

  EXPECT_TRUE(ButtonShowsSelected(wins.toolbar, Tb::Thin));
  // The stored tool is chosen by the deferred start step, right after the overlay is placed.
  EXPECT_TRUE(
      WaitUntil([&] { return ButtonShowsSelected(wins.toolbar, Tb::Free); }, "Free selected"));
  for (Tb normal : {Tb::Fine, Tb::Bold, Tb::ExtBold, Tb::Rect, Tb::Circle, Tb::Line, Tb::Erase})
    EXPECT_FALSE(ButtonShowsSelected(wins.toolbar, normal)) << ButtonName(normal);
  EXPECT_TRUE(ColorShowsSelected(wins.toolbar, Pen::Blue));
  EXPECT_FALSE(OnLedLit(wins.toolbar));
}

TEST_F(FirstStart, ShowsNoTaskBarButtonButATrayIcon) {
  // The overlay covers the screen with the task bar in it; activate both windows first.
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Fine));
  // An ordinary window does get a button: the count would see one of ours.
  HWND plain = CreateWindowExW(0, L"STATIC", L"plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 600,
                               200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(plain);
  const DWORD self = GetCurrentProcessId();
  EXPECT_TRUE(WaitUntil([&] { return TaskbarButtonsOf(self) == 1; },
                        "a task-bar button for the plain window"));
  DestroyWindow(plain);
  EXPECT_TRUE(
      WaitUntil([&] { return TaskbarButtonsOf(self) == 0; }, "the plain window's button gone"));
  EXPECT_EQ(TaskbarButtonsOf(app.Pid()), 0) << "a task-bar button for a window of the program";

  // The shell knows the icon: an empty change succeeds only for an icon it holds.
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof(nid);
  nid.hWnd = FindTopWindow(app.Pid(), L"GlasswriterUtility");
  ASSERT_TRUE(nid.hWnd);
  nid.uID = 99;
  EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &nid));
  nid.uID = 1;
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &nid));
}

using InstanceGuard = ProgramTest;

TEST_F(InstanceGuard, SecondStartShowsOneMessageAndNoWindow) {
  const RECT before = WindowRect(wins.toolbar);
  AppProcess second;
  ASSERT_TRUE(second.Start());
  HWND box = WaitForMessageBox(second.Pid());
  ASSERT_TRUE(box) << "no message box";
  const auto texts = ChildTexts(box);
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      L"Glasswriter could not be started - instance already running! "),
            texts.end());
  EXPECT_EQ(CountVisibleTopWindows(second.Pid()), 1) << "only the message box may show";
  EXPECT_FALSE(FindTopWindow(second.Pid(), L"TMain_Form"));
  EXPECT_FALSE(FindTopWindow(second.Pid(), L"TPaint_Form"));

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(second.WaitExit()) << "a second message box would keep it running";

  // The first instance runs on where it was, and still answers its hot keys.
  EXPECT_TRUE(app.Running());
  EXPECT_TRUE(IsWindowVisible(wins.toolbar));
  const RECT after = WindowRect(wins.toolbar);
  EXPECT_TRUE(EqualRect(&before, &after));
  StartPainting();
}

TEST_F(InstanceGuard, AKilledInstanceDoesNotBlockTheNextStart) {
  app.Kill();
  ASSERT_FALSE(app.Running());
  AppProcess next;
  ASSERT_TRUE(next.Start());
  EXPECT_TRUE(WaitStarted(next).toolbar);
  EXPECT_FALSE(FindTopWindow(next.Pid(), L"#32770"));
}

// A foreign object under the instance name makes the probe fail: the start is refused with
// the other text, before any window or setting.
TEST(InstanceProbe, AFailedProbeShowsTheTooManyInstancesMessageAndNoWindow) {
  DeleteSettings();
  const std::unique_ptr<void, decltype(&CloseHandle)> squatter(
      CreateEventW(nullptr, TRUE, FALSE, L"varnholt_Glasswriter_0"), &CloseHandle);
  ASSERT_TRUE(squatter);
  AppProcess refused;
  ASSERT_TRUE(refused.Start());
  HWND box = WaitForMessageBox(refused.Pid());
  ASSERT_TRUE(box) << "no message box";
  const auto texts = ChildTexts(box);
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      L"Glasswriter could not be started - too many instances!\r\n"
                      L"Note: max. 10000 instances allowed"),
            texts.end());
  EXPECT_EQ(CountVisibleTopWindows(refused.Pid()), 1) << "only the message box may show";
  EXPECT_FALSE(FindTopWindow(refused.Pid(), L"TMain_Form"));
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(refused.WaitExit());
  EXPECT_TRUE(ValueNames(kSettingsKey).empty()) << "a refused start stored settings";
}

// The toolbar answers its hot keys from the moment its first pixel shows: at that moment the
// program already holds Ctrl+F4 (another program cannot take it), and Ctrl+F4, pressed once
// then, hides the toolbar; the rest of the start does not bring it back.
TEST(FirstFrame, CtrlF4AtTheFirstPaintedPixelHidesTheToolbar) {
  DeleteSettings();
  ParkPointer();
  const POINT middle{100 + 385 / 2, 100 + 66 / 2};  // of the toolbar at its first-run place
  const COLORREF before = ScreenPixel(middle.x, middle.y);
  AppProcess app;
  ASSERT_TRUE(app.Launch());
  HWND toolbar = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        toolbar = FindTopWindow(app.Pid(), L"TMain_Form");
        return toolbar && IsWindowVisible(toolbar) && ScreenPixel(middle.x, middle.y) != before;
      },
      "the toolbar's first painted pixel", 60000));
  constexpr int kProbeId = 0x7F00;
  const bool taken = RegisterHotKey(nullptr, kProbeId, MOD_CONTROL, VK_F4) != FALSE;
  if (taken) UnregisterHotKey(nullptr, kProbeId);
  EXPECT_FALSE(taken) << "Ctrl+F4 was still free when the toolbar's first pixel showed";
  ASSERT_TRUE(Chord({VK_CONTROL}, VK_F4));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(toolbar); }, "the toolbar hidden"));
  EXPECT_TRUE(StaysTrue([&] { return !IsWindowVisible(toolbar); }, "the toolbar still hidden"));
}

using Ending = ProgramTest;

TEST_F(Ending, ExitEndsTheProcessAndStoresTheTwentyValuesAndThePosition) {
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Bold));
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Rect));
  ASSERT_TRUE(ChooseColor(wins.toolbar, Pen::Red));
  ExitThroughButton();

  auto names = ValueNames(kSettingsKey);
  std::sort(names.begin(), names.end());
  const std::vector<std::string> twenty{
      "cpDeskPaintType", "cpFill",       "cpMonitor",     "cpPenColor",   "cpPenWidth",
      "epBkgnd",         "epBkgndColor", "epBold",        "epFontName",   "epFontSize",
      "epLeft",          "epShadow",     "epShadowColor", "epShadowDist", "epText",
      "epTop",           "kpAlt",        "kpCtrl",        "kpScroll",     "kpShift"};
  EXPECT_EQ(names, twenty);
  const gui::RegKey settings = gui::RegKey::Open(kSettingsKey);
  EXPECT_EQ(settings.ReadInteger("cpPenWidth"), 6);
  EXPECT_EQ(settings.ReadInteger("cpDeskPaintType"), 1);
  EXPECT_EQ(settings.ReadInteger("cpPenColor"), 0x0000FF);
  EXPECT_EQ(settings.ReadInteger("kpCtrl"), 1);
  const gui::RegKey pos = gui::RegKey::Open(kWindowPosKey);
  EXPECT_EQ(pos.ReadInteger("leftPos_glasswriter_0"), 100);
  EXPECT_EQ(pos.ReadInteger("topPos_glasswriter_0"), 100);
}

// Signing out or shutting down: Windows asks every window, tells it the session ends, and then
// ends the process without closing the toolbar.
TEST_F(Ending, TheEndOfTheSessionStoresWhatExitStores) {
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Bold));
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Rect));
  ASSERT_TRUE(ChooseColor(wins.toolbar, Pen::Red));
  ASSERT_TRUE(ValueNames(kSettingsKey).empty());

  // Wine's own end of the session: both messages to every window, no process ended.
  STARTUPINFOW si{sizeof(si)};
  PROCESS_INFORMATION pi{};
  std::wstring command = L"wineboot.exe --end-session";
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &si, &pi));
  const DWORD waited = WaitForSingleObject(pi.hProcess, 60000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  ASSERT_EQ(waited, WAIT_OBJECT_0) << "the end of the session did not finish";
  app.Kill();  // as Windows ends the process once the session has ended

  const gui::RegKey settings = gui::RegKey::Open(kSettingsKey);
  EXPECT_EQ(ValueNames(kSettingsKey).size(), 20u);
  EXPECT_EQ(settings.ReadInteger("cpPenWidth"), 6);
  EXPECT_EQ(settings.ReadInteger("cpDeskPaintType"), 1);
  EXPECT_EQ(settings.ReadInteger("cpPenColor"), 0x0000FF);
  const gui::RegKey pos = gui::RegKey::Open(kWindowPosKey);
  EXPECT_EQ(pos.ReadInteger("leftPos_glasswriter_0"), 100);
  EXPECT_EQ(pos.ReadInteger("topPos_glasswriter_0"), 100);
}

TEST_F(Ending, ADraggedToolbarReopensAtItsNewPlace) {
  // The grip is the strip left of the buttons.
  const RECT r = WindowRect(wins.toolbar);
  const POINT grip{r.left + 12, r.top + 30};
  ASSERT_TRUE(WaitToolbarAt(wins.toolbar, grip)) << "the overlay above the grip";
  MoveMouse(grip.x, grip.y);
  const HWND gripWindow = WindowFromPoint(grip);
  MouseButton(true);
  // The press holds the pointer for the drag; every step from then on moves the toolbar.
  ASSERT_TRUE(WaitUntil([&] { return PointerHeldBy(gripWindow); }, "the grip holding the pointer"))
      << "the press on the grip was lost";
  for (int i = 1; i <= 10; ++i) MoveMouse(grip.x + 30 * i, grip.y + 20 * i);
  MouseButton(false);
  // The toolbar follows the pointer: the drag ends with it moved by the drag's distance.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const RECT now = WindowRect(wins.toolbar);
        return now.left == r.left + 300 && now.top == r.top + 200;
      },
      "the toolbar moved by 300, 200"))
      << "the toolbar stands at " << WindowRect(wins.toolbar).left << ", "
      << WindowRect(wins.toolbar).top;
  const RECT moved = WindowRect(wins.toolbar);
  ExitThroughButton();

  AppProcess again;
  ASSERT_TRUE(again.Start());
  const ProgramWindows w = WaitStarted(again);
  ASSERT_TRUE(w.toolbar);
  EXPECT_EQ(WindowRect(w.toolbar).left, moved.left);
  EXPECT_EQ(WindowRect(w.toolbar).top, moved.top);
}

// Every stored value, none at its default, goes through a run and comes back unchanged;
// the frame's stored rectangle stays beside the toolbar's position.
class SettingsRoundTrip : public ProgramTest {
 protected:
  void PrepareSettings() override {
    const gui::RegKey key = gui::RegKey::Create(kSettingsKey);
    for (const auto& [name, value] : integers) key.WriteInteger(name, value);
    for (const auto& [name, value] : strings) key.WriteString(name, value);
    const gui::RegKey pos = gui::RegKey::Create(kWindowPosKey);
    pos.WriteInteger("leftPos_glasswriter_0", 640);
    pos.WriteInteger("topPos_glasswriter_0", 480);
    for (const auto& [name, value] : frame) pos.WriteInteger(name, value);
  }

  const std::map<std::string, int> integers{{"cpPenWidth", 9},
                                            {"cpDeskPaintType", 5},
                                            {"cpPenColor", 0x00FFFF},
                                            {"cpMonitor", 1},
                                            {"cpFill", 1},
                                            {"epLeft", 40},
                                            {"epTop", 50},
                                            {"epBkgndColor", 0x00FF00},
                                            {"epShadowColor", 0x808080},
                                            {"epBkgnd", 1},
                                            {"epBold", 1},
                                            {"epShadow", 1},
                                            {"epFontSize", 33},
                                            {"epShadowDist", 4},
                                            {"kpAlt", 1},
                                            {"kpCtrl", 0},
                                            {"kpShift", 1},
                                            {"kpScroll", 1}};
  const std::map<std::string, std::string> strings{{"epText", "Grüße — ✓ ☃"},
                                                   {"epFontName", "Courier New"}};
  const std::map<std::string, int> frame{{"PosTop_wndarea_0", 150},
                                         {"PosLeft_wndarea_0", 250},
                                         {"DimWidth_wndarea_0", 500},
                                         {"DimHeight_wndarea_0", 400}};
};

TEST_F(SettingsRoundTrip, EveryValueAndBothWindowPositionsSurviveARun) {
  EXPECT_EQ(WindowRect(wins.toolbar).left, 640);
  EXPECT_EQ(WindowRect(wins.toolbar).top, 480);
  ExitThroughButton();

  const gui::RegKey key = gui::RegKey::Open(kSettingsKey);
  for (const auto& [name, value] : integers) EXPECT_EQ(key.ReadInteger(name), value) << name;
  for (const auto& [name, value] : strings) EXPECT_EQ(key.ReadString(name), value) << name;
  const gui::RegKey pos = gui::RegKey::Open(kWindowPosKey);
  EXPECT_EQ(pos.ReadInteger("leftPos_glasswriter_0"), 640);
  EXPECT_EQ(pos.ReadInteger("topPos_glasswriter_0"), 480);
  for (const auto& [name, value] : frame) EXPECT_EQ(pos.ReadInteger(name), value) << name;
}
