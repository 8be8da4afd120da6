/*
 * Turns the toolbar's controls into screen points, works them with real mouse and key input and
 * judges the outcome by screen pixels and window state. A button click takes its point from the
 * toolbar's present position, waits for the toolbar to be the window there, presses once, polls a
 * condition and parks the pointer. ProgramTest holds the process and its window handles, so its
 * start must succeed before wins.toolbar is of use to the helpers.
 */
#include "support_journey.h"

#include "controls/colorgrid_layout.h"
#include "gui/messages.h"

namespace e2e {
namespace {

// Toolbar layout: the action panel starts at x 26, the system panel at x 304; buttons are
// 27 x 23 in rows of eight (action) and three (system).
constexpr int kActionLeft = 26, kSysLeft = 304, kButtonW = 27, kButtonH = 23;
// Undo and redo: 27 x 16, side by side in the bottom row.
constexpr int kUndoLeft = kActionLeft + 215, kUndoTop = 47;
// The colour grid's place in the action panel and its design values.
constexpr int kGridLeft = kActionLeft + 218, kGridTop = 0;
constexpr controls::ColorGridGeometry kGrid{54, 47, 2, 3, 15, 5, 9, 4};

POINT ToolbarOrigin(HWND toolbar) {
  const RECT r = WindowRect(toolbar);
  return {r.left, r.top};
}

gui::Rect BoxOnScreen(HWND toolbar, Pen c) {
  const POINT o = ToolbarOrigin(toolbar);
  const gui::Rect box = controls::BoxRect(kGrid, static_cast<int>(c));
  return {o.x + kGridLeft + box.Left, o.y + kGridTop + box.Top, o.x + kGridLeft + box.Right,
          o.y + kGridTop + box.Bottom};
}

}  // namespace

// Indexed by the enum value, so a new Tb needs its name at the same place in this list. The width
// tests also use these as parameter names, which GoogleTest limits to letters, digits and
// underscores.
const char* ButtonName(Tb b) {
  static const char* const names[] = {
      "Paint", "Clear",  "Fill", "Free", "Rect", "Circle",  "Line",        "Point",      "Area",
      "Erase", "Transp", "Fine", "Thin", "Bold", "ExtBold", "Text",        "Screenshot", "Min",
      "Exit",  "Config", "Help", "Info", "Undo", "Redo",    "Highlighter", "Extras"};
  return names[static_cast<int>(b)];
}

const char* PenName(Pen c) {
  static const char* const names[] = {"Black", "Blue", "Red", "White", "Lime", "Yellow"};
  return names[static_cast<int>(c)];
}

POINT ButtonPoint(HWND toolbar, Tb b, int dx, int dy) {
  const POINT o = ToolbarOrigin(toolbar);
  const int i = static_cast<int>(b);
  int left, top;
  // These four are picked out first because their values, 22 to 25, do not fit the row arithmetic
  // below: Undo would give s = 6, a third system row at y 46.
  if (b == Tb::Undo || b == Tb::Redo) {
    left = kUndoLeft + (b == Tb::Redo ? kButtonW + 1 : 0);
    top = kUndoTop;
  } else if (b == Tb::Marker || b == Tb::Extras) {
    left = kSysLeft + (b == Tb::Extras ? kButtonW : 0);
    top = kUndoTop;
  } else if (i < 16) {
    left = kActionLeft + (i % 8) * kButtonW;
    top = (i / 8) * kButtonH;
  } else {
    // Config is 19, so s = 3: first column, second row. With the toolbar at 100, 100 and the
    // default offsets, its point is 417, 134.
    const int s = i - 16;
    left = kSysLeft + (s % 3) * kButtonW;
    top = (s / 3) * kButtonH;
  }
  return {o.x + left + dx, o.y + top + dy};
}

POINT ColorBoxCentre(HWND toolbar, Pen c) {
  const gui::Rect box = BoxOnScreen(toolbar, c);
  return {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
}

bool ButtonShowsSelected(HWND toolbar, Tb b) {
  // Near the top right corner, clear of the glyph: the gradient's first colour, green for
  // the selected look, bluish for hover, grey for normal.
  const POINT p = ButtonPoint(toolbar, b, 24, 3);
  const COLORREF c = ScreenPixel(p.x, p.y);
  // Green must lead both other channels by more than 12: 200, 213, 200 passes, while a grey with
  // equal channels fails.
  return GetGValue(c) > GetRValue(c) + 12 && GetGValue(c) > GetBValue(c) + 12;
}

bool ColorShowsSelected(HWND toolbar, Pen c) {
  const gui::Rect box = BoxOnScreen(toolbar, c);
  // The toolbar frames the chosen box in fuchsia, the others in grey.
  return ScreenPixel(box.Left, (box.Top + box.Bottom) / 2) == RGB(255, 0, 255);
}

void ParkPointer() {
  MoveMouse(1500, 900);
}

::testing::AssertionResult ClickUntil(POINT p, const std::function<bool()>& done,
                                      const std::string& state) {
  // Pressed once, not again on each look: a second click would switch a toggle back.
  Click(p.x, p.y);
  ::testing::AssertionResult r = WaitUntil(done, state);
  ParkPointer();
  return r;
}

// The 200 ms must be unbroken, as a look that finds another window sets since back to 0: on the
// toolbar from tick 1000, covered at 1150 and seen again at 1180, it holds from 1380. On false the
// callers click all the same.
bool WaitToolbarAt(HWND toolbar, POINT p) {
  DWORD since = 0;
  return WaitFor([&] {
    const HWND at = WindowFromPoint(p);
    if (!at || GetAncestor(at, GA_ROOT) != toolbar) {
      since = 0;
      return false;
    }
    if (!since) since = GetTickCount();
    return GetTickCount() - since >= 200;
  });
}

::testing::AssertionResult ClickButton(HWND toolbar, Tb b, const std::function<bool()>& done,
                                       const std::string& state) {
  const POINT p = ButtonPoint(toolbar, b);
  const bool toolbarAt = WaitToolbarAt(toolbar, p);
  ::testing::AssertionResult r =
      ClickUntil(p, done, state + " (after one click on " + ButtonName(b) + ")");
  if (!r && !toolbarAt) r << "; another window stood at the button when it was pressed";
  return r;
}

::testing::AssertionResult ChooseButton(HWND toolbar, Tb b) {
  // Expects a button not yet selected: on a selected one the condition can hold before the program
  // has taken the click.
  return ClickButton(
      toolbar, b, [=] { return ButtonShowsSelected(toolbar, b); },
      std::string(ButtonName(b)) + " shown selected");
}

::testing::AssertionResult ChooseColor(HWND toolbar, Pen c) {
  const POINT p = ColorBoxCentre(toolbar, c);
  WaitToolbarAt(toolbar, p);
  return ClickUntil(
      p, [=] { return ColorShowsSelected(toolbar, c); },
      std::string("the ") + PenName(c) + " box framed as selected in the colour grid");
}

::testing::AssertionResult ChooseInExtrasMenu(HWND toolbar, DWORD pid, MenuEnd end, int steps,
                                              HWND* shown) {
  const auto open = [] {
    const HWND menu = FindTopWindow(0, L"#32768");
    return menu && IsWindowVisible(menu);
  };
  if (auto r = ClickButton(toolbar, Tb::Extras, open, "the Extras menu open"); !r) return r;
  const HWND menu = WaitForMenu(pid);
  if (!menu) return ::testing::AssertionFailure() << "the Extras menu never took the keys";
  if (shown) *shown = menu;
  return ChooseInMenu(menu, end, steps);
}

std::vector<COLORREF> ScreenColumn(int x, int top, int bottom) {
  std::vector<COLORREF> column;
  for (int y = top; y < bottom; ++y) column.push_back(ScreenPixel(x, y));
  return column;
}

bool BlendedBlueEdges(int x, int top, const std::vector<COLORREF>& before) {
  constexpr COLORREF kBlue = 0xFF0000;
  const std::vector<COLORREF> now = ScreenColumn(x, top, top + static_cast<int>(before.size()));
  bool crossed = false;
  int blends = 0;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] == kBlue)
      crossed = true;
    else if (now[i] != before[i])
      ++blends;
  }
  // White, pale blue, blue, pale blue, white over a white column gives crossed and two blends, so
  // true; a hard edge gives no blends. Any other change in the column counts as a blend too, so
  // the pointer must be away.
  return crossed && blends >= 2;
}

// The message is posted, so this returns before the program has handled it; callers wait for the
// effect themselves.
void TrayEvent(DWORD pid, UINT mouseMessage) {
  // The program's one tray icon is the first it made: number 1.
  if (const HWND utility = FindTopWindow(pid, L"GlasswriterUtility"))
    PostMessageW(utility, gui::kTrayMessageFirst + 1, 1, mouseMessage);
  else
    ADD_FAILURE() << "no utility window to take the tray icon's messages";
}

HWND OpenTrayMenu(DWORD pid) {
  TrayEvent(pid, WM_RBUTTONUP);
  return WaitForMenu(pid);
}

COLORREF OnLedPixel(HWND toolbar) {
  const POINT o = ToolbarOrigin(toolbar);
  return ScreenPixel(o.x + kActionLeft + 4 + 5, o.y + 44 + 4 + 5);
}

bool OnLedLit(HWND toolbar) {
  const COLORREF c = OnLedPixel(toolbar);
  return GetGValue(c) > 160 && GetRValue(c) < GetGValue(c);
}

void ProgramTest::StartProgram() {
  DeleteSettings();
  // Comes after the delete, which would take away what a test stores here, and before the start,
  // so the program finds it.
  PrepareSettings();
  ParkPointer();
  ASSERT_TRUE(app.Start());
  wins = WaitStarted(app);
  ASSERT_TRUE(wins.toolbar) << "the toolbar did not show, or the overlay was never placed";
}

void ProgramTest::SetUp() {
  StartProgram();
  // A failed ASSERT leaves only StartProgram(), not its caller. Without this return a null toolbar
  // could match a null foreground window below.
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == wins.toolbar; },
                        "the toolbar the active window"));
}

void ProgramTest::ExitThroughButton() {
  ASSERT_TRUE(ClickButton(
      wins.toolbar, Tb::Exit, [&] { return !app.Running(); }, "the program ended"));
}

// Ctrl+F9 switches painting on or off, so call this only while it is off.
void ProgramTest::StartPainting() {
  ASSERT_TRUE(ChordUntil(
      {VK_CONTROL}, VK_F9, [&] { return OnLedLit(wins.toolbar); },
      "the On LED lit (painting on, the hook installed)"));
}

}  // namespace e2e
