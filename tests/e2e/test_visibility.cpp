// Hiding and showing the toolbar in every way a person has, in every state an extra can be in:
// afterwards the toolbar stands at its place above everything of the program, the program
// answers, and the state is as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <tuple>
#include <vector>

#include "support_journey.h"
#include "support_save.h"

using namespace e2e;

namespace {

// Each state is set up by Enter and checked again by CheckStateKept. A new value also needs a name
// in StateName and a place in the list in Cases, or no test runs it.
enum class State {
  PaintingOff,
  PaintingOn,
  Spotlight,  // painting off
  Laser,
  Whiteboard,
  FadingInk,  // a stroke's fade under way
  MarkerInk,
  SmoothInk,
  SaveAsOpen,
};

// One way serves both directions: Toggle uses it first to hide the toolbar, then to show it again.
enum class Way {
  MinimizeThenCtrlF4,  // "Minimize" only hides
  CtrlF4,
  TrayDoubleClick,
  TrayMenu,
};

// The names end up in the test names, where gtest takes only ASCII letters, digits and
// underscores. The "?" for a value without a case would therefore be refused when the tests are
// registered.
const char* StateName(State s) {
  switch (s) {
    case State::PaintingOff:
      return "PaintingOff";
    case State::PaintingOn:
      return "PaintingOn";
    case State::Spotlight:
      return "Spotlight";
    case State::Laser:
      return "Laser";
    case State::Whiteboard:
      return "Whiteboard";
    case State::FadingInk:
      return "FadingInk";
    case State::MarkerInk:
      return "MarkerInk";
    case State::SmoothInk:
      return "SmoothInk";
    case State::SaveAsOpen:
      return "SaveAsOpen";
  }
  return "?";
}

const char* WayName(Way w) {
  switch (w) {
    case Way::MinimizeThenCtrlF4:
      return "MinimizeThenCtrlF4";
    case Way::CtrlF4:
      return "CtrlF4";
    case Way::TrayDoubleClick:
      return "TrayDoubleClick";
    case Way::TrayMenu:
      return "TrayMenu";
  }
  return "?";
}

using Case = std::tuple<State, Way>;

// Nine states times four ways make 36 pairs; the one left out below leaves 35 tests.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (State s :
       {State::PaintingOff, State::PaintingOn, State::Spotlight, State::Laser, State::Whiteboard,
        State::FadingInk, State::MarkerInk, State::SmoothInk, State::SaveAsOpen})
    for (Way w : {Way::MinimizeThenCtrlF4, Way::CtrlF4, Way::TrayDoubleClick, Way::TrayMenu})
      // The open dialog holds the toolbar disabled: its buttons take no click meanwhile.
      if (!(s == State::SaveAsOpen && w == Way::MinimizeThenCtrlF4)) cases.emplace_back(s, w);
  return cases;
}

// DrawStroke drags from x 500 to 900 at y 300, so the middle is (500 + 900) / 2 = 700. The
// whiteboard checks read the same pixel for the page's colour.
constexpr POINT kStroke{700, 300};  // the middle of the stroke the inks draw
constexpr COLORREF kWhite = 0xFFFFFF;

class HideAndShow : public ProgramTest, public ::testing::WithParamInterface<Case> {
 protected:
  State state() const { return std::get<0>(GetParam()); }
  Way way() const { return std::get<1>(GetParam()); }

  // The spotlight's rim has the dim's class: the caption tells them apart.
  bool Shown(const wchar_t* cls, const wchar_t* caption = L"") const {
    // The window is looked up afresh on every call, so a wait built on this also finds a window
    // created after the wait began.
    const HWND w = FindTopWindow(app.Pid(), cls, caption);
    return w && IsWindowVisible(w);
  }
  bool SpotlightShown() const { return Shown(L"TSpotlight_Form", L"Spotlight_Form"); }
  ::testing::AssertionResult MenusClosed() {
    // #32768 is the system's window class for menus. Strokes are drawn only after this wait,
    // because a press while a menu is up goes to the menu.
    return WaitUntil([] { return !FindTopWindow(0, L"#32768"); }, "the menus closed");
  }
  bool ToolbarShownAtItsPlace() const {
    // Visible alone is not enough: a toolbar that came back anywhere but at 100, 100 fails. Its
    // size is not compared.
    const RECT r = WindowRect(wins.toolbar);
    return IsWindowVisible(wins.toolbar) && r.left == 100 && r.top == 100;
  }

  ::testing::AssertionResult DrawStroke() {
    // The pixel is read before the drag and any change counts as a stroke, so the same check
    // serves inks whose colour on the screen depends on what lies below.
    const COLORREF below = ScreenPixel(kStroke.x, kStroke.y);
    auto r = DragUntil(
        500, 300, 900, 300, [&] { return ScreenPixel(kStroke.x, kStroke.y) != below; },
        "a stroke drawn");
    ParkPointer();
    // The colour is kept only for a stroke that showed; CheckStateKept compares the screen with it
    // after the toolbar is back.
    if (r) drawn_ = ScreenPixel(kStroke.x, kStroke.y);
    return r;
  }

  // Brings the program into the state; the failure says which step did not take.
  void Enter() {
    // The two states with painting off are finished in this switch. All others go on to
    // StartPainting, and PaintingOn needs nothing beyond it.
    switch (state()) {
      case State::PaintingOff:
        return;
      case State::Spotlight:
        ASSERT_TRUE(ChordUntil(
            {VK_CONTROL}, VK_F11, [&] { return SpotlightShown(); }, "the spotlight shown"));
        return;
      default:
        break;
    }
    StartPainting();
    // A fatal failure in a called function ends only that function, so it has to be asked for here
    // before going on.
    if (HasFatalFailure()) return;
    switch (state()) {
      case State::Laser:
        ASSERT_TRUE(ChordUntil(
            {VK_CONTROL}, VK_F7, [&] { return Shown(L"TLaser_Form"); }, "the laser's dot shown"));
        break;
      case State::Whiteboard:
        ASSERT_TRUE(ChordUntil(
            {VK_CONTROL}, 'W', [] { return ScreenPixel(kStroke.x, kStroke.y) == kWhite; },
            "the white page"));
        break;
      case State::FadingInk: {
        HWND menu = nullptr;
        // This item opens a submenu instead of acting at once, so the menu's handle is fetched to
        // find the submenu by.
        ASSERT_TRUE(ChooseInExtrasMenu(wins.toolbar, app.Pid(), MenuEnd::Last, 1, &menu));
        const HWND delays = WaitForSubmenu(menu);
        ASSERT_TRUE(delays) << "the fading delays' submenu never showed";
        ASSERT_TRUE(ChooseInMenu(delays, MenuEnd::First, 1));  // "2 seconds"
        ASSERT_TRUE(MenusClosed());
        // The stroke comes after the delay is chosen and is the last step, so that the toolbar is
        // hidden soon after the fade's clock can start.
        ASSERT_TRUE(DrawStroke());
        break;
      }
      case State::MarkerInk:
        ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Marker));
        ASSERT_TRUE(DrawStroke());
        break;
      case State::SmoothInk:
        ASSERT_TRUE(ChooseInExtrasMenu(wins.toolbar, app.Pid(), MenuEnd::Last));  // "Smooth Ink"
        ASSERT_TRUE(MenusClosed());
        ASSERT_TRUE(DrawStroke());
        break;
      case State::SaveAsOpen:
        ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
        // The handle is kept so that CheckStateKept can tell that this very dialog outlived the
        // hiding, and can close it.
        dialog_ = WaitSaveDialog(app.Pid());
        ASSERT_TRUE(dialog_) << "no Save As dialog after Ctrl+S";
        break;
      default:
        break;
    }
  }

  // What must still hold once the toolbar is back.
  void CheckStateKept() {
    // The checks wait for a state that may need a moment to be repainted, while painting off and
    // the open dialog are looked at once.
    switch (state()) {
      case State::PaintingOff:
        EXPECT_FALSE(OnLedLit(wins.toolbar)) << "painting went on";
        break;
      case State::PaintingOn:
        EXPECT_TRUE(WaitUntil([&] { return OnLedLit(wins.toolbar); }, "painting still on"));
        break;
      case State::Spotlight:
        EXPECT_TRUE(WaitUntil([&] { return SpotlightShown(); }, "the spotlight shown"));
        break;
      case State::Laser:
        EXPECT_TRUE(WaitUntil([&] { return Shown(L"TLaser_Form"); }, "the laser's dot shown"));
        break;
      case State::Whiteboard:
        EXPECT_TRUE(WaitUntil([] { return ScreenPixel(kStroke.x, kStroke.y) == kWhite; },
                              "the white page shown"));
        break;
      case State::FadingInk:
        // The reverse of the marker's check: the fade has to go on through hiding and showing, so
        // the pixel must leave the colour it was drawn in.
        EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(kStroke.x, kStroke.y) != drawn_; },
                              "the stroke faded"));
        break;
      case State::MarkerInk:
        // Exact equality fails a stroke that came back in another shade as well as one that is
        // gone.
        EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(kStroke.x, kStroke.y) == drawn_; },
                              "the stroke as it was drawn"));
        EXPECT_TRUE(ButtonShowsSelected(wins.toolbar, Tb::Marker)) << "the highlighter went off";
        break;
      case State::SmoothInk: {
        EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(kStroke.x, kStroke.y) == drawn_; },
                              "the stroke as it was drawn"));
        // Still on: a slanted stroke drawn now has soft edges.
        const std::vector<COLORREF> before = ScreenColumn(700, 410, 450);
        // The line falls 60 pixels over 400, so at x 700 it stands at 400 + 200 * 60 / 400 = 430,
        // the middle of the column read above. It has to slant: a level line can lie on whole
        // pixel rows and show no blended edge. 0xFF0000 is pure blue, as a COLORREF keeps red in
        // the lowest byte.
        ASSERT_TRUE(DragUntil(
            500, 400, 900, 460, [] { return ScreenPixel(700, 430) == 0xFF0000; },
            "a slanted stroke"));
        ParkPointer();
        EXPECT_TRUE(WaitUntil([&] { return BlendedBlueEdges(700, 410, before); },
                              "partly blue pixels at the slanted stroke's edges"));
        break;
      }
      case State::SaveAsOpen:
        EXPECT_TRUE(IsWindow(dialog_) && IsWindowVisible(dialog_)) << "the dialog went";
        // Cancel ends the dialog without saving.
        PressButton(FindChild(dialog_, L"Button", L"Cancel"));
        // Destroyed or merely hidden both count as closed.
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog_) || !IsWindowVisible(dialog_); },
                              "the dialog closed by Cancel"));
        break;
    }
  }

  ::testing::AssertionResult Toggle(bool hiding) {
    // Hiding is done once the toolbar is invisible; showing also demands the right place.
    const auto done = [&] {
      return hiding ? !IsWindowVisible(wins.toolbar) : ToolbarShownAtItsPlace();
    };
    const std::string what = hiding ? "the toolbar hidden" : "the toolbar shown at its place";
    switch (way()) {
      case Way::MinimizeThenCtrlF4:
        // A hidden toolbar has no button to click, so this way shows it again by falling through
        // to Ctrl+F4.
        if (hiding) return ClickButton(wins.toolbar, Tb::Min, done, what);
        [[fallthrough]];
      case Way::CtrlF4:
        return ChordUntil({VK_CONTROL}, VK_F4, done, what);
      case Way::TrayDoubleClick:
        // The event itself reports nothing back, so only the wait tells whether the toolbar
        // followed.
        TrayEvent(app.Pid(), WM_LBUTTONDBLCLK);
        return WaitUntil(done, what + " after the tray icon's double-click");
      case Way::TrayMenu: {
        const HWND menu = OpenTrayMenu(app.Pid());
        if (!menu) return ::testing::AssertionFailure() << "no tray menu";
        // The same first item hides and shows. If it cannot be chosen, that failure is returned as
        // it is, instead of a later timeout.
        if (auto r = ChooseInMenu(menu, MenuEnd::First); !r) return r;  // "Show / Hide"
        return WaitUntil(done, what + " after \"Show / Hide\"");
      }
    }
    return ::testing::AssertionFailure() << "no such way";
  }

  // Set by DrawStroke, and read for the fading, marker and smooth inks only.
  COLORREF drawn_ = 0;
  HWND dialog_ = nullptr;
};

// The program is asked for an answer after each half, so a hang is reported at the step that
// caused it.
TEST_P(HideAndShow, TheToolbarComesBackAtItsPlaceAndTheProgramAnswers) {
  Enter();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Toggle(true));
  ASSERT_TRUE(app.Answers()) << "after hiding";
  ASSERT_TRUE(Toggle(false));
  ASSERT_TRUE(app.Answers()) << "after showing";
  // Above the program's layers and the overlay, so its buttons take the clicks.
  if (state() != State::SaveAsOpen)
    EXPECT_TRUE(WaitToolbarAt(wins.toolbar, ButtonPoint(wins.toolbar, Tb::Paint)))
        << "another window stands over the shown toolbar";
  // This comes last because it alters the state it checks: it may draw another stroke or cancel
  // the dialog.
  CheckStateKept();
}

INSTANTIATE_TEST_SUITE_P(EveryStateAndWay, HideAndShow, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Gives names such as "Spotlight_CtrlF4", which are unique because each
                           // pair occurs once.
                           return std::string(StateName(std::get<0>(info.param))) + "_" +
                                  WayName(std::get<1>(info.param));
                         });

}  // namespace
