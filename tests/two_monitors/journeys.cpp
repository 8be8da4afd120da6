// Journeys on two real monitors (run.sh starts them on an X server with two outputs, Wine
// outside its virtual desktop): drawing on the larger monitor and over both, kept through a
// repaint, undo and redo, a clear, and in the drawing-only file. The larger monitor is 2560 x
// 1440, so the far part of it lies beyond what a primary-sized 1920 x 1080 picture holds.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "core/marker_ink.h"
#include "gui/registry.h"
#include "gui/strings.h"
#include "png_reader.h"
#include "screen_reader.h"
#include "support_journey.h"
#include "support_save.h"

using namespace e2e;

namespace {

constexpr COLORREF kBlue = 0xFF0000;  // the first run's pen
constexpr std::uint32_t kBlueInFile = 0xFF0000FF;
// Marker ink of the first run's pen. With no compositor the X server shows the layer's
// premultiplied pixels as they are: the pen colour at half strength, as if over black.
constexpr COLORREF kMarkerOnScreen = RGB(0, 0, kMarkerOpacity);
// In the file it keeps its own opacity, over nothing.
constexpr std::uint32_t kMarkerInFile = std::uint32_t{kMarkerOpacity} << 24 | 0x0000FF;
constexpr RECT kPrimary{0, 0, 1920, 1080};

bool Same(const RECT& a, const RECT& b) {
  return EqualRect(&a, &b) != FALSE;
}

std::string Text(const RECT& r) {
  std::ostringstream s;
  s << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
  return s.str();
}

std::vector<MONITORINFO> Monitors() {
  std::vector<MONITORINFO> found;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM lp) {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (GetMonitorInfoW(monitor, &info))
          reinterpret_cast<std::vector<MONITORINFO>*>(lp)->push_back(info);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Where run.sh put the larger monitor: "left" or "right" of the primary.
std::string Arrangement() {
  wchar_t value[16] = L"";
  GetEnvironmentVariableW(L"GW_TWO_MONITORS", value, 16);
  return value[0] == L'l' ? "left" : value[0] == L'r' ? "right" : "";
}

RECT LargerMonitor() {
  return Arrangement() == "left" ? RECT{-2560, 0, 0, 1440} : RECT{1920, 0, 4480, 1440};
}

RECT VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// Wine reports the two monitors the X server shows, in the place run.sh gave them.
::testing::AssertionResult TwoMonitorsReported() {
  if (Arrangement().empty())
    return ::testing::AssertionFailure() << "GW_TWO_MONITORS is not set: run through run.sh";
  const std::vector<MONITORINFO> all = Monitors();
  std::ostringstream seen;
  for (const MONITORINFO& m : all)
    seen << " " << Text(m.rcMonitor) << ((m.dwFlags & MONITORINFOF_PRIMARY) ? " primary" : "");
  const RECT larger = LargerMonitor();
  const bool as_arranged = all.size() == 2 && (all[0].dwFlags & MONITORINFOF_PRIMARY) &&
                           Same(all[0].rcMonitor, kPrimary) && Same(all[1].rcMonitor, larger);
  if (as_arranged) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "Wine reports" << seen.str() << "; wanted the primary " << Text(kPrimary)
         << " and monitor 2 " << Text(larger) << " (the larger one " << Arrangement() << ")";
}

// Something drawn, and how to tell it is there: every probe point shows `screen` while it is
// drawn, none of them while it is not, and the drawing-only file holds `file` at each of them.
struct Mark {
  std::string name;
  std::vector<POINT> probes;
  COLORREF screen = kBlue;
  std::uint32_t file = kBlueInFile;
};

enum class Seen { Shown, Gone, Partly };

Seen Look(const Mark& m) {
  int shown = 0;
  for (const POINT& p : m.probes) shown += ScreenPixel(p.x, p.y) == m.screen;
  if (shown == static_cast<int>(m.probes.size())) return Seen::Shown;
  return shown == 0 ? Seen::Gone : Seen::Partly;
}

// What the screen shows of each mark, for a failure's message.
std::string Describe(const std::vector<Mark>& marks) {
  std::string text = "the screen shows:";
  for (const Mark& m : marks) {
    const Seen s = Look(m);
    text += " " + m.name +
            (s == Seen::Shown  ? " drawn"
             : s == Seen::Gone ? " gone"
                               : " partly") +
            ";";
  }
  return text;
}

// Each mark drawn or gone as `drawn` says (one flag a mark, in order).
bool ShowsExactly(const std::vector<Mark>& marks, const std::vector<bool>& drawn) {
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (Look(marks[i]) != (drawn[i] ? Seen::Shown : Seen::Gone)) return false;
  return true;
}

class OnTwoMonitors : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TwoMonitorsReported());
    // Not waited for here: the toolbar becoming the active window. With no window manager on
    // the display it becomes so only once it is clicked.
    StartProgram();
  }
  void PrepareSettings() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = MakeScratchFolder(L"two_monitors_" + gui::Widen(info->name()));
    ASSERT_FALSE(folder_.empty());
    StoreSaveFolder(folder_);
  }
  void TearDown() override {
    app.Kill();
    RemoveTree(folder_);
  }

  RECT Overlay() const { return WindowRect(wins.overlay); }

  // A drag from `from` to `to` with the chosen tool, made once; marks[i] is seen drawn before
  // the journey goes on. The failure tells what the screen shows of every mark.
  ::testing::AssertionResult Draw(const std::vector<Mark>& marks, std::size_t i, POINT from,
                                  POINT to) {
    ::testing::AssertionResult r = DragUntil(
        from.x, from.y, to.x, to.y, [&] { return Look(marks[i]) == Seen::Shown; },
        marks[i].name + " drawn");
    if (!r) r << "; " << Describe(marks);
    ParkPointer();
    return r;
  }

  // A key chord once, then the marks as `drawn` says; the failure tells what the screen shows.
  ::testing::AssertionResult ChordShows(std::initializer_list<WORD> modifiers, WORD vk,
                                        const std::vector<Mark>& marks,
                                        const std::vector<bool>& drawn, const std::string& state) {
    ::testing::AssertionResult r = ChordUntil(
        modifiers, vk, [&] { return ShowsExactly(marks, drawn); }, state);
    if (!r) r << "; " << Describe(marks);
    return r;
  }

  // Takes the marks back one by one with Ctrl+Z, newest first, then brings them again with
  // Ctrl+Y; the marks before `first` stay throughout.
  void UndoAndRedoEach(const std::vector<Mark>& marks, std::size_t first) {
    std::vector<bool> drawn(marks.size(), true);
    for (std::size_t i = marks.size(); i-- > first;) {
      drawn[i] = false;
      ASSERT_TRUE(ChordShows({VK_CONTROL}, 'Z', marks, drawn, marks[i].name + " undone"));
    }
    for (std::size_t i = first; i < marks.size(); ++i) {
      drawn[i] = true;
      ASSERT_TRUE(ChordShows({VK_CONTROL}, 'Y', marks, drawn, marks[i].name + " redone"));
    }
  }

  // Ctrl+S, the drawing-only type (the dialog's first), saved under `name`; its pixels.
  DecodedPng SaveDrawingOnly(const std::wstring& name) {
    const std::wstring path = folder_ + L"\\" + name;
    EXPECT_TRUE(Chord({VK_CONTROL}, 'S'));
    HWND dlg = WaitSaveDialog(app.Pid());
    EXPECT_TRUE(dlg) << "no Save As dialog with the keyboard in its name field";
    if (!dlg) return {};
    EXPECT_TRUE(SaveAs(app.Pid(), name));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); },
                          "the Save As dialog closed"));
    EXPECT_TRUE(WaitUntil([&] { return FileExists(path); }, "the file written"));
    return DecodePng(path);
  }

  // The file covers the paint area and holds each mark at its probes.
  void ExpectInFile(const DecodedPng& png, const std::vector<Mark>& marks) {
    const RECT o = Overlay();
    ASSERT_EQ(png.width, static_cast<UINT>(o.right - o.left)) << "the file's width";
    ASSERT_EQ(png.height, static_cast<UINT>(o.bottom - o.top)) << "the file's height";
    for (const Mark& m : marks)
      for (const POINT& p : m.probes) {
        const std::size_t i = static_cast<std::size_t>(p.y - o.top) * png.width + (p.x - o.left);
        EXPECT_EQ(png.pixels[i], m.file)
            << std::hex << m.name << " at screen " << std::dec << p.x << ", " << p.y << " (picture "
            << p.x - o.left << ", " << p.y - o.top << ")";
      }
  }

  std::wstring folder_;
};

// Monitor 2, the larger one, chosen before the start.
class OnTheLargerMonitor : public OnTwoMonitors {
 protected:
  void PrepareSettings() override {
    OnTwoMonitors::PrepareSettings();
    gui::RegKey::Create(kSettingsKey).WriteInteger("cpMonitor", 2);
  }
  void SetUp() override {
    OnTwoMonitors::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil([&] { return Same(Overlay(), LargerMonitor()); },
                          "the overlay covering monitor 2 " + Text(LargerMonitor())))
        << "it covers " << Text(Overlay());
    m_ = LargerMonitor();
  }
  // A point of the larger monitor in its own coordinates.
  POINT At(int x, int y) const { return {m_.left + x, m_.top + y}; }

  RECT m_{};
};

// Pen ink, marker ink and a rectangle near the far corner of the larger monitor, beyond x 1920
// and y 1080 of its own coordinates, after a stroke near its top left.
TEST_F(OnTheLargerMonitor, PenMarkerAndRectangleNearTheFarCornerAreKept) {
  const std::vector<Mark> marks{
      {"the stroke near the top left", {At(300, 200), At(600, 200)}},
      {"the pen stroke near the far corner", {At(2050, 1150), At(2400, 1150)}},
      {"the rectangle near the far corner", {At(2051, 1330), At(2200, 1321)}},
      {"the marker stroke near the far corner",
       {At(2050, 1250), At(2400, 1250)},
       kMarkerOnScreen,
       kMarkerInFile},
  };
  StartPainting();
  ASSERT_TRUE(Draw(marks, 0, At(250, 200), At(650, 200)));
  ASSERT_TRUE(Draw(marks, 1, At(2000, 1150), At(2450, 1150)));
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Rect));
  ASSERT_TRUE(Draw(marks, 2, At(2050, 1320), At(2450, 1420)));
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Free));
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Marker));
  ASSERT_TRUE(Draw(marks, 3, At(2000, 1250), At(2450, 1250)));
  ASSERT_TRUE(ShowsExactly(marks, {true, true, true, true})) << Describe(marks);

  // The overlay painted again from what the program keeps: cleared, and the clear undone.
  ASSERT_TRUE(ClickButton(
      wins.toolbar, Tb::Clear,
      [&] {
        return ShowsExactly(marks, {false, false, false, false});
      },
      "everything cleared"))
      << Describe(marks);
  ASSERT_TRUE(ChordShows({VK_CONTROL}, 'Z', marks, {true, true, true, true},
                         "everything back after the clear was undone"));

  UndoAndRedoEach(marks, 1);
  if (HasFatalFailure()) return;
  ExpectInFile(SaveDrawingOnly(L"larger.png"), marks);
}

// Monitor 2 cleared with Ctrl+F8 and the clear undone: the drawing is back to the pixel.
TEST_F(OnTheLargerMonitor, AClearIsUndoneToThePixel) {
  // Each mark ends near its stroke's end: the hook hands the last moves over after the release
  // has passed, so the screen is read once they are drawn, not before.
  const std::vector<Mark> marks{
      {"the stroke near the top left", {At(300, 200), At(640, 200)}},
      {"the stroke near the far corner", {At(2050, 1300), At(2440, 1300)}},
      {"the stroke across x 1920 and y 1080 of the monitor", {At(1800, 1000), At(2190, 1390)}},
  };
  StartPainting();
  ASSERT_TRUE(Draw(marks, 0, At(250, 200), At(650, 200)));
  ASSERT_TRUE(Draw(marks, 1, At(2000, 1300), At(2450, 1300)));
  ASSERT_TRUE(Draw(marks, 2, At(1700, 900), At(2200, 1400)));

  // What the screen shows of the drawing is what the file holds: blue where it is drawn,
  // see-through everywhere else (nothing else stands on this monitor).
  const RECT area = Overlay();
  const std::vector<COLORREF> screen = ReadScreen(area);
  const DecodedPng before = SaveDrawingOnly(L"before.png");
  const auto inFile = [&](const DecodedPng& png, std::size_t i) -> std::uint32_t {
    const UINT x = static_cast<UINT>(i % (area.right - area.left));
    const UINT y = static_cast<UINT>(i / (area.right - area.left));
    return x < png.width && y < png.height ? png.pixels[std::size_t{y} * png.width + x] : 0u;
  };
  EXPECT_EQ(before.width, static_cast<UINT>(area.right - area.left)) << "the file's width";
  EXPECT_EQ(before.height, static_cast<UINT>(area.bottom - area.top)) << "the file's height";
  int drawn = 0, missing = 0, extra = 0;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const bool blue = screen[i] == kBlue;
    drawn += blue;
    missing += blue && inFile(before, i) != kBlueInFile;
    extra += !blue && inFile(before, i) != 0;
  }
  EXPECT_EQ(missing, 0) << "of the " << drawn << " pixels of the drawing on the screen, " << missing
                        << " are not in the file";
  EXPECT_EQ(extra, 0) << "pixels in the file that the screen does not show";

  ASSERT_TRUE(ChordShows({VK_CONTROL}, VK_F8, marks, {false, false, false}, "the drawing cleared"));
  ASSERT_TRUE(
      ChordShows({VK_CONTROL}, 'Z', marks, {true, true, true}, "the drawing back after Ctrl+Z"));
  const DecodedPng after = SaveDrawingOnly(L"after.png");
  ASSERT_EQ(after.pixels.size(), before.pixels.size());
  int changed = 0;
  for (std::size_t i = 0; i < after.pixels.size(); ++i)
    if (after.pixels[i] != before.pixels[i] && ++changed <= 5)
      ADD_FAILURE() << "at " << i % after.width << ", " << i / after.width << std::hex << ": 0x"
                    << after.pixels[i] << " after the undone clear, 0x" << before.pixels[i]
                    << " before the clear";
  EXPECT_EQ(changed, 0);
}

// "all Monitors", chosen in the monitor menu: one paint area over both monitors.
class OverAllMonitors : public OnTwoMonitors {
 protected:
  void SetUp() override {
    OnTwoMonitors::SetUp();
    if (HasFatalFailure()) return;
    ChooseAllMonitors();
  }

  // The menu's item that shows the highlight, counted from 0 among `items` rows; -1 for none.
  static int HighlightedItem(HWND menu, int items) {
    const RECT r = WindowRect(menu);
    long sum = 0, rows = 0;
    for (int colour : {COLOR_HIGHLIGHT, COLOR_MENUHILIGHT}) {
      const COLORREF c = GetSysColor(colour);
      for (int y = r.top; y < r.bottom; ++y)
        if (CountPixels({r.left, y, r.right, y + 1}, c) > 10) {
          sum += y;
          ++rows;
        }
      if (rows) break;
    }
    if (!rows) return -1;
    return static_cast<int>((sum / rows - r.top) * items / (r.bottom - r.top));
  }

  void ChooseAllMonitors() {
    // "Monitor 1", "Monitor 2", "all Monitors", "Area".
    constexpr int kItems = 4, kAll = 2;
    ASSERT_TRUE(ClickButton(
        wins.toolbar, Tb::PaintArea,
        [] {
          HWND m = FindTopWindow(0, L"#32768");
          return m && IsWindowVisible(m);
        },
        "the monitor menu open"));
    HWND menu = WaitForMenu(app.Pid());
    ASSERT_TRUE(menu) << "the monitor menu never took the keyboard";
    for (int item = kItems - 1; item >= kAll; --item) {
      Press(VK_UP);
      ASSERT_TRUE(WaitUntil([&] { return HighlightedItem(menu, kItems) == item; },
                            "item " + std::to_string(item + 1) +
                                " of the monitor menu highlighted (after Up, pressed once)"))
          << "highlighted: item " << HighlightedItem(menu, kItems) + 1;
    }
    Press(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return Same(Overlay(), VirtualScreen()); },
                          "the overlay covering both monitors " + Text(VirtualScreen())))
        << "it covers " << Text(Overlay());
  }
};

// Strokes on each monitor and one across the border between them, each kept.
TEST_F(OverAllMonitors, StrokesOnBothMonitorsAndAcrossTheBorderAreKept) {
  const RECT larger = LargerMonitor();
  const int border = larger.left < 0 ? 0 : kPrimary.right;
  const std::vector<Mark> marks{
      {"the stroke on monitor 2", {{larger.left + 400, 600}, {larger.left + 900, 600}}},
      {"the stroke on the primary", {{700, 700}, {1200, 700}}},
      {"the stroke across the border", {{border - 200, 900}, {border + 200, 900}}},
  };
  StartPainting();
  ASSERT_TRUE(Draw(marks, 0, {larger.left + 300, 600}, {larger.left + 1000, 600}));
  ASSERT_TRUE(Draw(marks, 1, {600, 700}, {1300, 700}));
  ASSERT_TRUE(Draw(marks, 2, {border - 300, 900}, {border + 300, 900}));

  UndoAndRedoEach(marks, 0);
  if (HasFatalFailure()) return;
  ExpectInFile(SaveDrawingOnly(L"all.png"), marks);
}

}  // namespace
