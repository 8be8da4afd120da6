// What must hold whatever the user does: the toolbar above the overlay in every state, one
// program however it is started, no window shown before it has its place and size.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <utility>

#include "gui/registry.h"
#include "screen_reader.h"
#include "support_journey.h"

using namespace e2e;

namespace {

// The text tool stored with a 400-point font: painting on opens a frame taller than the
// screen on the overlay.
class HugeTextFrame : public ProgramTest {
 protected:
  void PrepareSettings() override {
    const gui::RegKey key = gui::RegKey::Create(kSettingsKey);
    key.WriteInteger("cpDeskPaintType", 3);
    key.WriteInteger("epFontSize", 400);
  }
};

}  // namespace

TEST_F(HugeTextFrame, TheToolbarStaysAboveTheOverlayAndItsButtonsTakePresses) {
  StartPainting();
  HWND edit = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        edit = FindChild(wins.overlay, L"Edit", L"");
        return edit && IsWindowVisible(edit);
      },
      "the text entry frame open"));
  EXPECT_TRUE(WaitUntil([&] { return WindowAbove(wins.toolbar, wins.overlay); },
                        "the toolbar above the overlay with the frame open"));

  // Focusing the frame activates the overlay: the toolbar must stay in front all the same.
  const RECT field = WindowRect(edit);
  ASSERT_TRUE(ClickUntil(
      {field.left + 40, field.top + 40}, [&] { return KeyboardFocus(app.Pid()) == edit; },
      "the frame's field focused"));
  EXPECT_TRUE(WaitUntil([&] { return WindowAbove(wins.toolbar, wins.overlay); },
                        "the toolbar above the overlay with the frame focused"));

  // Real presses on the toolbar still reach it: Free closes the frame, Exit ends the program.
  EXPECT_TRUE(ClickButton(
      wins.toolbar, Tb::Free, [&] { return !IsWindowVisible(edit); }, "the frame closed by Free"));
  EXPECT_TRUE(ClickButton(
      wins.toolbar, Tb::Exit, [&] { return !app.Running(); }, "the program ended"));
}

TEST(Starts, TwoStartsAtTheSameMomentLeaveExactlyOneProgram) {
  DeleteSettings();
  ParkPointer();
  AppProcess first, second;
  ASSERT_TRUE(first.Launch());
  ASSERT_TRUE(second.Launch());

  // One of them shows its toolbar, the other the refusal; which one is up to the system.
  AppProcess* runner = nullptr;
  AppProcess* refused = nullptr;
  HWND box = nullptr;
  ASSERT_TRUE(WaitFor(
      [&] {
        for (auto [a, b] : {std::pair{&first, &second}, std::pair{&second, &first}}) {
          HWND toolbar = FindTopWindow(a->Pid(), L"TMain_Form");
          HWND refusal = FindTopWindow(b->Pid(), L"#32770");
          if (toolbar && IsWindowVisible(toolbar) && refusal && IsWindowVisible(refusal)) {
            runner = a, refused = b, box = refusal;
            return true;
          }
        }
        return false;
      },
      30000))
      << "expected one toolbar and one refusal";
  EXPECT_FALSE(FindTopWindow(refused->Pid(), L"TMain_Form"));
  EXPECT_FALSE(FindTopWindow(refused->Pid(), L"TPaint_Form"));
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(refused->WaitExit(15000));
  EXPECT_TRUE(runner->Running());

  EXPECT_TRUE(WaitStarted(*runner, 20000).toolbar);
  EXPECT_EQ(CountVisibleTopWindows(refused->Pid()), 0);
}

TEST(Starts, TheToolbarIsNeverSeenBeforeItHasItsPlaceAndSize) {
  DeleteSettings();
  ParkPointer();
  AppProcess app;
  ASSERT_TRUE(app.Launch());
  // Watch as closely as the machine allows from the first moment the window exists.
  std::set<std::pair<LONG, LONG>> seenSizes, seenPlaces;
  HWND toolbar = nullptr;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 20000 &&
         !(toolbar && seenSizes.size() && !seenPlaces.empty() && GetTickCount() - start > 3000)) {
    if (!toolbar) toolbar = FindTopWindow(app.Pid(), L"TMain_Form");
    if (toolbar && IsWindowVisible(toolbar)) {
      const RECT r = WindowRect(toolbar);
      seenSizes.insert({r.right - r.left, r.bottom - r.top});
      seenPlaces.insert({r.left, r.top});
    }
    Sleep(0);
  }
  ASSERT_FALSE(seenSizes.empty()) << "the toolbar never showed";
  EXPECT_EQ(seenSizes, (std::set<std::pair<LONG, LONG>>{{385, 66}}));
  EXPECT_EQ(seenPlaces, (std::set<std::pair<LONG, LONG>>{{100, 100}}));
  ASSERT_TRUE(WaitStarted(app, 20000).toolbar);
  EXPECT_TRUE(ClickButton(
      toolbar, Tb::Exit, [&] { return !app.Running(); }, "the program ended"));
}
