// Saving the drawing as a PNG file through the real Save As dialog, driven by keys: the files
// decoded and compared with the screen, the dialog leaving the pointer and the drawing alone,
// failures shown and leaving nothing behind, and Ctrl+S left to other programs while painting
// is off.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "png_reader.h"
#include "screen_reader.h"
#include "gui/registry.h"
#include "gui/strings.h"
#include "support_journey.h"
#include "support_save.h"

using namespace e2e;

namespace {

constexpr COLORREF kBlue = 0xFF0000;  // the first run's pen
constexpr int kStrokeY = 400;

bool StrokeShown(int y) {
  return ScreenPixel(700, y) == kBlue;
}

// The whole stroke from 500 to 900 on the screen: its parts reach the screen one after another.
bool WholeStrokeShown(int y) {
  return ScreenPixel(510, y) == kBlue && StrokeShown(y) && ScreenPixel(890, y) == kBlue;
}

std::uint32_t Opaque(COLORREF c) {
  return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class SaveDrawing : public ProgramTest {
 protected:
  void PrepareSettings() override {
    // A scratch folder below the build folder, where the dialog opens.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = MakeScratchFolder(L"save_journey_" + gui::Widen(info->name()));
    ASSERT_FALSE(folder_.empty());
    StoreSaveFolder(folder_);
  }
  void TearDown() override {
    app.Kill();
    RemoveTree(folder_);
  }

  std::wstring In(const std::wstring& name) const { return folder_ + L"\\" + name; }

  void DrawStroke(int y = kStrokeY) {
    ASSERT_TRUE(DragUntil(
        500, y, 900, y, [y] { return WholeStrokeShown(y); }, "a stroke at " + std::to_string(y)));
    ParkPointer();
  }

  // The Save As dialog, once it shows and its file name field has the keyboard.
  HWND WaitDialog() const { return WaitSaveDialog(app.Pid()); }
  static std::wstring WindowClass(HWND w) {
    wchar_t cls[64] = L"";
    GetClassNameW(w, cls, 64);
    return cls;
  }
  // A dialog window of the process other than the Save As dialog (its question, or a
  // message), once one shows.
  HWND WaitOtherBox(HWND dlg) {
    struct Search {
      DWORD pid;
      HWND except;
      HWND found = nullptr;
    } search{app.Pid(), dlg};
    WaitFor([&] {
      search.found = nullptr;
      EnumWindows(
          [](HWND w, LPARAM lp) {
            auto* s = reinterpret_cast<Search*>(lp);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid != s->pid || w == s->except || !IsWindowVisible(w) ||
                WindowClass(w) != L"#32770")
              return TRUE;
            s->found = w;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&search));
      return search.found != nullptr;
    });
    return search.found;
  }

  void SaveAs(HWND, const std::wstring& name) { ASSERT_TRUE(e2e::SaveAs(app.Pid(), name)); }
  // Ctrl+S, `name` given to the dialog, and the drawing-only file once it is written.
  ::testing::AssertionResult SaveWithCtrlS(const std::wstring& name, DecodedPng& png) {
    if (auto sent = Chord({VK_CONTROL}, 'S'); !sent) return sent;
    if (!WaitDialog())
      return ::testing::AssertionFailure()
             << "no Save As dialog with the keyboard in its name field";
    if (auto saved = e2e::SaveAs(app.Pid(), name); !saved) return saved;
    if (auto written =
            WaitUntil([&] { return FileExists(In(name)); }, gui::Narrow(name) + " written");
        !written)
      return written;
    png = DecodePng(In(name));
    return ::testing::AssertionSuccess();
  }

  // The screen inside the overlay, as 0xAARRGGBB opaque pixels.
  // The overlay's part of the screen once it has settled: the hook's thread hands the last
  // moves of a drag over a moment after they passed, and the layers show them a moment later.
  std::vector<std::uint32_t> OverlayScreen() const {
    const RECT r = WindowRect(wins.overlay);
    const auto read = [&] {
      std::vector<std::uint32_t> px;
      for (COLORREF c : ReadScreen(r)) px.push_back(Opaque(c));
      return px;
    };
    std::vector<std::uint32_t> last = read();
    for (int i = 0; i < 40; ++i) {
      Sleep(250);
      std::vector<std::uint32_t> now = read();
      if (now == last) break;
      last = std::move(now);
    }
    return last;
  }
  // Pixels of the screen in the part of `area` (screen coordinates) on the overlay that differ
  // from `before` (OverlayScreen); the toolbar, whose pointer caption may change, left out.
  int ChangedSince(const std::vector<std::uint32_t>& before, RECT area) const {
    const RECT o = WindowRect(wins.overlay), t = WindowRect(wins.toolbar);
    RECT r{};
    if (!IntersectRect(&r, &area, &o)) return 0;
    const std::vector<COLORREF> now = ReadScreen(r);
    const LONG width = r.right - r.left, overlayWidth = o.right - o.left;
    int changed = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) {
        if (PtInRect(&t, {x, y})) continue;
        const std::size_t i = static_cast<std::size_t>(y - o.top) * overlayWidth + (x - o.left);
        const std::size_t j = static_cast<std::size_t>(y - r.top) * width + (x - r.left);
        if (Opaque(now[j]) != before[i]) ++changed;
      }
    return changed;
  }
  RECT ToolbarInOverlay() const {
    const RECT t = WindowRect(wins.toolbar), o = WindowRect(wins.overlay);
    return {t.left - o.left, t.top - o.top, t.right - o.left, t.bottom - o.top};
  }

  std::wstring folder_;
};

TEST_F(SaveDrawing, CtrlSSavesTheDrawingAloneSeeThroughWhereNothingIsDrawn) {
  StartPainting();
  ParkPointer();
  const std::vector<std::uint32_t> before = OverlayScreen();
  DrawStroke();
  const std::vector<std::uint32_t> drawn = OverlayScreen();

  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  HWND dlg = WaitDialog();
  ASSERT_TRUE(dlg) << "no Save As dialog with the keyboard in its name field";
  // Above the overlay: the dialog is the window at its own middle.
  const RECT d = WindowRect(dlg);
  EXPECT_EQ(GetAncestor(WindowFromPoint({(d.left + d.right) / 2, (d.top + d.bottom) / 2}), GA_ROOT),
            dlg);
  SaveAs(dlg, L"only.png");
  ASSERT_TRUE(
      WaitUntil([&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); }, "the dialog closed"));
  ASSERT_TRUE(WaitUntil([&] { return FileExists(In(L"only.png")); }, "only.png written"));
  EXPECT_EQ(FilesIn(folder_), std::vector<std::wstring>{L"only.png"}) << "a temporary file left";

  const DecodedPng png = DecodePng(In(L"only.png"));
  const RECT o = WindowRect(wins.overlay);
  ASSERT_EQ(png.width, static_cast<UINT>(o.right - o.left));
  ASSERT_EQ(png.height, static_cast<UINT>(o.bottom - o.top));
  // Drawn pixels are where the screen changed, exactly as shown; everything else is
  // transparent black. Under the toolbar nothing was drawn.
  const RECT bar = ToolbarInOverlay();
  int strokePixels = 0, mismatches = 0;
  for (UINT y = 0; y < png.height; ++y) {
    for (UINT x = 0; x < png.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * png.width + x;
      const bool underBar = PtInRect(&bar, {static_cast<LONG>(x), static_cast<LONG>(y)});
      const std::uint32_t want = !underBar && drawn[i] != before[i] ? drawn[i] : 0u;
      if (png.pixels[i] != want && ++mismatches <= 5)
        ADD_FAILURE() << "at " << x << "," << y << std::hex << ": 0x" << png.pixels[i]
                      << " in the file, 0x" << want << " wanted";
      if (png.pixels[i] == Opaque(kBlue)) ++strokePixels;
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GE(strokePixels, 400) << "the stroke is not in the file";

  // Painting goes on as before, and the folder is kept for the next save.
  EXPECT_TRUE(OnLedLit(wins.toolbar));
  DrawStroke(kStrokeY + 100);
  EXPECT_TRUE(StrokeShown(kStrokeY));
  EXPECT_EQ(gui::RegKey::Open(std::string(kSettingsKey) + "\\Extra")
                .ReadString("SaveFolder")
                .value_or(""),
            gui::Narrow(folder_));
}

TEST_F(SaveDrawing, TheSecondTypeSavesTheScreenAsSeenWithoutTheDialog) {
  StartPainting();
  DrawStroke();
  const std::vector<std::uint32_t> seen = OverlayScreen();
  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  HWND dlg = WaitDialog();
  ASSERT_TRUE(dlg) << "no Save As dialog with the keyboard in its name field";
  HWND field = KeyboardFocus(app.Pid());
  HWND types = FindChild(dlg, L"ComboBox", kDrawingOnly);
  Press(VK_TAB);
  ASSERT_TRUE(WaitUntil([&] { return HasKeyboard(app.Pid(), types); }, "the file types chosen"));
  Press(VK_DOWN);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(types) == kOverScreen; }, "the second type"));
  ASSERT_TRUE(ChordUntil(
      {VK_SHIFT}, VK_TAB, [&] { return HasKeyboard(app.Pid(), field); }, "back in the name"));
  SaveAs(dlg, L"screen.png");
  ASSERT_TRUE(WaitUntil([&] { return FileExists(In(L"screen.png")); }, "screen.png written"));

  const DecodedPng png = DecodePng(In(L"screen.png"));
  const RECT bar = ToolbarInOverlay();  // its pointer caption may change meanwhile
  ASSERT_EQ(png.pixels.size(), seen.size());
  int mismatches = 0;
  for (UINT y = 0; y < png.height; ++y)
    for (UINT x = 0; x < png.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * png.width + x;
      if (PtInRect(&bar, {static_cast<LONG>(x), static_cast<LONG>(y)})) continue;
      if (png.pixels[i] != seen[i] && ++mismatches <= 5)
        ADD_FAILURE() << "at " << x << "," << y << std::hex << ": 0x" << png.pixels[i]
                      << " in the file, 0x" << seen[i] << " on the screen";
    }
  EXPECT_EQ(mismatches, 0) << "the file differs from the screen before the dialog";
}

TEST_F(SaveDrawing, WhileTheDialogIsOpenThePointerWorksOnItAndDrawsNothing) {
  StartPainting();
  DrawStroke();
  const std::vector<std::uint32_t> before = OverlayScreen();
  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  HWND dlg = WaitDialog();
  ASSERT_TRUE(dlg) << "no Save As dialog with the keyboard in its name field";
  // A second Ctrl+S opens no second dialog.
  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  EXPECT_TRUE(StaysTrue([&] { return CountVisibleTopWindows(app.Pid()) == 3; },
                        "toolbar, overlay and one dialog"));
  // A drag across the dialog's file list draws nothing on the overlay below it.
  const RECT list = WindowRect(FindChild(dlg, L"SysListView32", L""));
  const int y = (list.top + list.bottom) / 2;
  // Made once; the pointer reading late at its start is the input's matter, told below.
  const bool atStart = Drag(list.left + 20, y, list.right - 20, y);
  ParkPointer();
  // The pointer works on the dialog: its "Cancel" takes the click.
  HWND cancel = FindChild(dlg, L"Button", L"Cancel");
  ASSERT_TRUE(cancel);
  const RECT covered = WindowRect(dlg);
  const RECT c = WindowRect(cancel);
  Click((c.left + c.right) / 2, (c.top + c.bottom) / 2);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); },
                        "the dialog closed by its Cancel"));
  ParkPointer();
  EXPECT_TRUE(FilesIn(folder_).empty());
  // Until what the dialog covered is painted again, the dialog's own pixels would hide a stroke.
  const RECT row{list.left, y - 6, list.right, y + 7};
  EXPECT_TRUE(WaitUntil([&] { return ChangedSince(before, covered) == 0; },
                        "the screen the dialog covered as it was before the dialog"))
      << CountPixels(row, kBlue) << " stroke pixels across the list"
      << (atStart ? "" : "; the pointer never read at the drag's start");
  EXPECT_EQ(CountPixels(row, kBlue), 0) << "a stroke across";
  // What the dialog covered comes back on the screen a moment after it closed.
  EXPECT_TRUE(WaitUntil([] { return StrokeShown(kStrokeY); }, "the stroke shown again"));
  // Painting goes on as it was.
  EXPECT_TRUE(OnLedLit(wins.toolbar));
  DrawStroke(kStrokeY + 150);
}

// Asked for again while the dialog is open and another window has the keyboard: the one dialog
// comes back to the front with the keyboard, and saves as before.
TEST_F(SaveDrawing, ASecondRequestBringsTheOpenDialogBack) {
  StartPainting();
  DrawStroke();
  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  HWND dlg = WaitDialog();
  ASSERT_TRUE(dlg) << "no Save As dialog with the keyboard in its name field";
  KeyWitness witness('S');
  ASSERT_TRUE(witness.TakeKeyboard());
  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  EXPECT_EQ(WaitDialog(), dlg) << "the dialog did not come back with the keyboard";
  EXPECT_EQ(witness.Count(), 0) << "Ctrl+S went past the program";
  EXPECT_EQ(CountVisibleTopWindows(app.Pid()), 3) << "toolbar, overlay and one dialog";
  SaveAs(dlg, L"again.png");
  EXPECT_TRUE(WaitUntil([&] { return FileExists(In(L"again.png")); }, "again.png written"));
}

TEST_F(SaveDrawing, ASecondSaveAsksBeforeReplacingAndAHeldFileIsReported) {
  StartPainting();
  DrawStroke();
  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  HWND dlg = WaitDialog();
  ASSERT_TRUE(dlg) << "no Save As dialog with the keyboard in its name field";
  SaveAs(dlg, L"twice.png");
  ASSERT_TRUE(WaitUntil([&] { return FileExists(In(L"twice.png")); }, "twice.png written"));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(dlg); }, "the dialog closed"));
  const std::vector<char> saved = FileBytes(In(L"twice.png"));
  ASSERT_FALSE(saved.empty());

  // Another program holds the file open without sharing.
  HANDLE held =
      CreateFileW(In(L"twice.png").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  dlg = WaitDialog();
  ASSERT_TRUE(dlg) << "no second Save As dialog";
  SaveAs(dlg, L"twice.png");
  HWND question = WaitOtherBox(dlg);
  ASSERT_TRUE(question) << "no question before replacing the file";
  Press(VK_RETURN);  // its first button: replace
  HWND message = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        message = WaitOtherBox(dlg);
        return message && message != question && IsWindowVisible(message) && !IsWindowVisible(dlg);
      },
      "the message after the dialog"));
  std::wstring text;
  for (const std::wstring& t : ChildTexts(message)) text += t + L"\n";
  EXPECT_NE(text.find(In(L"twice.png")), std::wstring::npos) << gui::Narrow(text);
  PressButton(FindChild(message, L"Button", L"OK"));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(message); }, "the message closed"));
  CloseHandle(held);
  EXPECT_EQ(FilesIn(folder_), std::vector<std::wstring>{L"twice.png"}) << "a temporary file left";
  EXPECT_TRUE(FileBytes(In(L"twice.png")) == saved) << "the held file changed";
  EXPECT_TRUE(StrokeShown(kStrokeY));
}

// The failure comes back after the dialog, from the writing thread: its message takes the
// pointer, as the dialog did, instead of the overlay below it.
TEST_F(SaveDrawing, TheFailureMessageTakesAClickWhilePaintingIsOn) {
  StartPainting();
  DrawStroke();
  const std::wstring held = In(L"held.png");
  HANDLE file =
      CreateFileW(held.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  HWND dlg = WaitDialog();
  ASSERT_TRUE(dlg) << "no Save As dialog with the keyboard in its name field";
  SaveAs(dlg, L"held.png");
  HWND question = WaitOtherBox(dlg);
  ASSERT_TRUE(question) << "no question before replacing the file";
  Press(VK_RETURN);  // replace
  HWND message = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        message = WaitOtherBox(dlg);
        return message && message != question && IsWindowVisible(message) && !IsWindowVisible(dlg);
      },
      "the message after the dialog"));
  HWND ok = FindChild(message, L"Button", L"OK");
  ASSERT_TRUE(ok);
  const RECT r = WindowRect(ok);
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(message); }, "the message closed by its OK"));
  ParkPointer();
  CloseHandle(file);
  EXPECT_EQ(FilesIn(folder_), std::vector<std::wstring>{L"held.png"}) << "a temporary file left";
  // Painting goes on.
  DrawStroke(kStrokeY + 150);
}

TEST_F(SaveDrawing, TheHistoryKeysBelongToTheDialogWhileItIsOpen) {
  StartPainting();
  DrawStroke();
  DrawStroke(kStrokeY + 100);
  // The second stroke undone, so a redo would bring it back.
  ASSERT_TRUE(ChordUntil(
      {VK_CONTROL}, 'Z', [] { return !StrokeShown(kStrokeY + 100); }, "the second stroke undone"));
  const std::vector<std::uint32_t> before = OverlayScreen();
  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  HWND dlg = WaitDialog();
  ASSERT_TRUE(dlg) << "no Save As dialog with the keyboard in its name field";
  HWND field = KeyboardFocus(app.Pid());
  const std::wstring name = WindowText(field);

  // Ctrl+Z takes back the typing in the name field, not the drawing.
  TypeText(L"x");
  ASSERT_TRUE(WaitUntil([&] { return WindowText(field).size() == name.size() + 1; }, "x typed"));
  ASSERT_TRUE(ChordUntil(
      {VK_CONTROL}, 'Z', [&] { return WindowText(field) == name; }, "the typing undone"))
      << "the field shows " << gui::Narrow(WindowText(field));
  ASSERT_TRUE(Chord({VK_CONTROL}, 'Y'));
  ASSERT_TRUE(Chord({VK_CONTROL, VK_SHIFT}, 'Z'));
  const RECT covered = WindowRect(dlg);
  // The keys above came before this one: when the dialog has gone, they have all been handled.
  Press(VK_ESCAPE);
  ASSERT_TRUE(
      WaitUntil([&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); }, "the dialog closed"));
  EXPECT_TRUE(FilesIn(folder_).empty());
  // The dialog stood over the strokes; the drawing is as the dialog found it, once what the
  // dialog covered is painted again (before that, the dialog's pixels would hide a redone stroke).
  EXPECT_TRUE(WaitUntil([&] { return ChangedSince(before, covered) == 0; },
                        "the screen the dialog covered as it was before the dialog"))
      << "first stroke " << (StrokeShown(kStrokeY) ? "shown" : "gone") << ", second stroke "
      << (StrokeShown(kStrokeY + 100) ? "shown" : "gone");
  EXPECT_TRUE(StrokeShown(kStrokeY)) << "Ctrl+Z in the dialog undid the drawing";
  EXPECT_FALSE(StrokeShown(kStrokeY + 100)) << "a redo key in the dialog redid the drawing";
  // The keys are the drawing's again.
  EXPECT_TRUE(ChordUntil(
      {VK_CONTROL}, 'Y', [] { return StrokeShown(kStrokeY + 100); }, "the second stroke redone"));
  EXPECT_TRUE(ChordUntil(
      {VK_CONTROL}, 'Z', [] { return !StrokeShown(kStrokeY + 100); }, "undone again"));
}

// Exit from the tray menu while the dialog is open: the dialog goes with the program, and
// nothing is written.
TEST_F(SaveDrawing, ExitWhileTheDialogIsOpenEndsTheProgramWithoutAFile) {
  StartPainting();
  DrawStroke();
  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  HWND dlg = WaitDialog();
  ASSERT_TRUE(dlg) << "no Save As dialog with the keyboard in its name field";
  HWND menu = OpenTrayMenu(app.Pid());
  ASSERT_TRUE(menu) << "no tray menu while the dialog is open";
  ASSERT_TRUE(ChooseInMenu(menu, MenuEnd::Last));  // "Exit"
  ASSERT_TRUE(app.WaitExit()) << "the program still runs";
  EXPECT_EQ(app.ExitCode(), 0u);
  EXPECT_TRUE(FilesIn(folder_).empty());
  // Ended as Exit ends it: the place of the toolbar stored.
  EXPECT_TRUE(gui::RegKey::Open(kWindowPosKey).ReadInteger("leftPos_glasswriter_0"));
}

// Ctrl+F4 hides the toolbar, the dialog's owner, with the dialog open: the dialog stays and
// works, and the toolbar comes back afterwards.
TEST_F(SaveDrawing, CtrlF4WithTheDialogOpenHidesTheToolbarAndLeavesTheDialog) {
  StartPainting();
  DrawStroke();
  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  HWND dlg = WaitDialog();
  ASSERT_TRUE(dlg) << "no Save As dialog with the keyboard in its name field";
  ASSERT_TRUE(ChordUntil(
      {VK_CONTROL}, VK_F4, [&] { return !IsWindowVisible(wins.toolbar); }, "the toolbar hidden"));
  EXPECT_TRUE(IsWindowVisible(dlg));
  ASSERT_TRUE(
      WaitUntil([&] { return HasKeyboard(app.Pid(), dlg); }, "the dialog keeps the keyboard"));
  SaveAs(dlg, L"hidden.png");
  ASSERT_TRUE(WaitUntil([&] { return FileExists(In(L"hidden.png")); }, "hidden.png written"));
  ASSERT_TRUE(ChordUntil(
      {VK_CONTROL}, VK_F4, [&] { return IsWindowVisible(wins.toolbar); }, "the toolbar back"));
  EXPECT_TRUE(app.Running());
  EXPECT_TRUE(WaitUntil([&] { return OnLedLit(wins.toolbar); }, "painting still on"));
}

// The highlighter on from the start.
class SaveMarkerInk : public SaveDrawing {
 protected:
  void PrepareSettings() override {
    SaveDrawing::PrepareSettings();
    gui::RegKey::Create(std::string(kSettingsKey) + "\\Extra").WriteInteger("Highlighter", 1);
  }
};

// Red marker ink: its premultiplied red is its alpha, so the screen of the virtual desktop,
// which shows the layer as if over black, tells the alpha of every pixel.
TEST_F(SaveMarkerInk, TheDrawingOnlyFileCarriesTheMarkerInkWithItsOwnOpacity) {
  StartPainting();
  ParkPointer();
  const std::vector<std::uint32_t> empty = OverlayScreen();
  // Pen ink for the marker to cross: a rectangle ignores the highlighter.
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Rect));
  // Its far corner too: the hook hands the last moves over after the release has passed, and
  // the screen is read once no earlier preview is left.
  ASSERT_TRUE(DragUntil(
      600, 300, 800, 500,
      [] {
        return CountPixels({590, 395, 611, 406}, kBlue) > 0 &&
               CountPixels({790, 490, 811, 511}, kBlue) > 0;
      },
      "the rectangle drawn"));
  ParkPointer();
  const std::vector<std::uint32_t> pen = OverlayScreen();
  ASSERT_TRUE(ChooseButton(wins.toolbar, Tb::Free));
  ASSERT_TRUE(ChooseColor(wins.toolbar, Pen::Red));
  constexpr COLORREF kHalfRed = RGB(128, 0, 0);
  ASSERT_TRUE(DragUntil(
      500, kStrokeY, 900, kStrokeY,
      [] {
        return ScreenPixel(500, kStrokeY) == kHalfRed && ScreenPixel(700, kStrokeY) == kHalfRed &&
               ScreenPixel(900, kStrokeY) == kHalfRed;
      },
      "the marker stroke shown from end to end"));
  ParkPointer();
  const std::vector<std::uint32_t> inked = OverlayScreen();

  DecodedPng png;
  ASSERT_TRUE(SaveWithCtrlS(L"ink.png", png));
  ASSERT_EQ(png.pixels.size(), empty.size());

  const auto div255 = [](std::uint32_t v) { return (v + 127) / 255; };
  const RECT bar = ToolbarInOverlay();
  int mismatches = 0, inkOverKey = 0, inkOverPen = 0;
  for (UINT y = 0; y < png.height; ++y)
    for (UINT x = 0; x < png.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * png.width + x;
      if (PtInRect(&bar, {static_cast<LONG>(x), static_cast<LONG>(y)})) continue;
      const std::uint32_t drawn = pen[i] != empty[i] ? pen[i] : 0u;
      const std::uint32_t alpha = inked[i] != pen[i] ? (inked[i] >> 16) & 0xFF : 0u;
      std::uint32_t want = drawn;
      if (alpha && !drawn) {
        want = alpha << 24 | 0xFF0000u;  // red, un-premultiplied, at its own opacity
        ++inkOverKey;
      } else if (alpha) {
        // Red ink over the opaque pen: opaque, the pen showing through by what the ink leaves.
        want = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8)
          want |= div255(((drawn >> shift) & 0xFF) * (255 - alpha)) << shift;
        want += alpha << 16;
        ++inkOverPen;
      }
      if (png.pixels[i] != want && ++mismatches <= 5)
        ADD_FAILURE() << "at " << x << "," << y << std::hex << ": 0x" << png.pixels[i]
                      << " in the file, 0x" << want << " wanted";
    }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GE(inkOverKey, 1000) << "the marker ink is not in the file";
  EXPECT_GE(inkOverPen, 4) << "no marker ink over the rectangle";
}

// A blackboard is saved as it shows: the page with the drawing, opaque, under the toolbar too.
TEST_F(SaveDrawing, OnABlackboardTheDrawingOnlyFileIsThePageWithItsDrawingOpaque) {
  StartPainting();
  ASSERT_TRUE(ChordUntil(
      {VK_CONTROL}, 'B', [] { return ScreenPixel(700, kStrokeY) == RGB(0, 0, 0); },
      "the black page after Ctrl+B"));
  DrawStroke();
  const std::vector<std::uint32_t> shown = OverlayScreen();

  DecodedPng png;
  ASSERT_TRUE(SaveWithCtrlS(L"board.png", png));
  ASSERT_EQ(png.pixels.size(), shown.size());
  const RECT bar = ToolbarInOverlay();
  int mismatches = 0, strokePixels = 0;
  for (UINT y = 0; y < png.height; ++y)
    for (UINT x = 0; x < png.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * png.width + x;
      const bool underBar = PtInRect(&bar, {static_cast<LONG>(x), static_cast<LONG>(y)});
      const std::uint32_t want = underBar ? Opaque(RGB(0, 0, 0)) : shown[i];
      if (png.pixels[i] != want && ++mismatches <= 5)
        ADD_FAILURE() << "at " << x << "," << y << std::hex << ": 0x" << png.pixels[i]
                      << " in the file, 0x" << want << " wanted";
      if (png.pixels[i] == Opaque(kBlue)) ++strokePixels;
    }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GE(strokePixels, 400) << "the stroke is not in the file";
}

// The program shows itself in the tray alone: none of its windows, the marker layer among them,
// has a task-bar button, the dialog's time included.
TEST_F(SaveMarkerInk, NoWindowOfTheProgramHasATaskBarButtonWhileTheDialogIsOpen) {
  StartPainting();
  ASSERT_TRUE(DragUntil(
      500, kStrokeY, 900, kStrokeY, [] { return ScreenPixel(700, kStrokeY) == RGB(0, 0, 128); },
      "the marker stroke shown"));
  ParkPointer();
  ASSERT_TRUE(Chord({VK_CONTROL}, 'S'));
  HWND dlg = WaitDialog();
  ASSERT_TRUE(dlg) << "no Save As dialog with the keyboard in its name field";
  // The task bar takes windows in the order they come: once a window made now has its button,
  // it has looked at the program's windows as they stand with the dialog open.
  HWND plain = CreateWindowExW(0, L"STATIC", L"plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 600,
                               200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(plain);
  const auto hasButton = [](HWND w) {
    for (const TaskbarButton& b : VisibleTaskbarButtons())
      if (b.window == w) return true;
    return false;
  };
  const bool plainShown = WaitFor([&] { return hasButton(plain); });
  std::string ours;
  for (const TaskbarButton& b : VisibleTaskbarButtons()) {
    DWORD pid = 0;
    if (b.window) GetWindowThreadProcessId(b.window, &pid);
    if (pid == app.Pid())
      ours += " " + gui::Narrow(WindowClass(b.window)) + " \"" + gui::Narrow(WindowText(b.window)) +
              "\"";
  }
  DestroyWindow(plain);
  ASSERT_TRUE(plainShown) << "no task-bar button for a plain window";
  EXPECT_TRUE(ours.empty()) << "task-bar buttons for the program's windows:" << ours;
}

TEST_F(SaveDrawing, WithPaintingOffCtrlSReachesTheProgramWithTheKeyboard) {
  KeyWitness witness('S');
  ASSERT_TRUE(witness.TakeKeyboard());
  EXPECT_TRUE(ChordUntil(
      {VK_CONTROL}, 'S', [&] { return witness.Count() > 0; }, "Ctrl+S at the witness"));
  EXPECT_TRUE(StaysTrue([&] { return !FindTopWindow(app.Pid(), L"#32770"); }, "no dialog"));
}

// The tray menu's item above "Exit" opens the dialog, with painting off as well.
TEST_F(SaveDrawing, TheTrayItemAboveExitOpensTheDialog) {
  HWND menu = OpenTrayMenu(app.Pid());
  ASSERT_TRUE(menu) << "no tray menu";
  ASSERT_TRUE(ChooseInMenu(menu, MenuEnd::Last, 1));  // "Save Drawing..."
  HWND dlg = WaitDialog();
  ASSERT_TRUE(dlg) << "no Save As dialog with the keyboard in its name field";
  SaveAs(dlg, L"tray.png");
  EXPECT_TRUE(WaitUntil([&] { return FileExists(In(L"tray.png")); }, "tray.png written"));
}

}  // namespace
