// The toolbar window under Wine: layout, start-up state from stored settings, the button
// groups and refusals, the painting switch, the looks, visibility and the hot keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>

#include "controls/BevelLabel.h"
#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "controls/LedLabel.h"
#include "dialogs/frm_help.h"
#include "gui/application.h"
#include "gui/registry.h"
#include "gui/screen.h"
#include "gui/stdctrls.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"
#include "core/hotkey_flags.h"
#include "app/settings_store.h"
#include "screen_reader.h"
#include "support_screen.h"
#include "win_support.h"

namespace {

// DeleteScratch removes the parent of this key, so anything a test stores here goes with it. The
// path is written out in both places, and the two must keep the same leading part.
constexpr const char* kScratch = "Software\\GlasswriterTests\\Toolbar";

// The result of the delete is ignored, because the key is usually absent before a test has stored
// anything.
void DeleteScratch() {
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\GlasswriterTests");
}

// A fresh scratch settings key per test; values a test stores go in before the toolbar exists.
class Toolbar : public ::testing::Test {
 protected:
  // The framework builds a new fixture for each test, so the wipe here gives a clean start even if
  // an earlier run was cut short and its destructor never ran.
  Toolbar() { DeleteScratch(); }
  ~Toolbar() override { DeleteScratch(); }

  // Call this before Start: the toolbar takes up its stored choices while starting, so a value
  // written later would not show in the buttons.
  void Store(const char* name, std::int32_t value) {
    WriteRegInteger(SettingsKeyPath(), name, value);
  }

  // Constructs and shows the toolbar, and waits for the deferred tool choice.
  TMain_Form& Start() {
    toolbar = std::make_unique<TMain_Form>();
    toolbar->Show();
    EXPECT_TRUE(ShowStepDone(*toolbar));
    // The loop's start steps too: the hints and the image.
    EXPECT_TRUE(WaitUntil([&] { return HintWindowOf(*toolbar) != nullptr; }, "the hints open"));
    return *toolbar;
  }

  // Declared before the toolbar, so it is destroyed after it, and the toolbar sees the scratch
  // root for its whole life.
  ScopedSettingsRoot root{SettingsRoot{kScratch, [] { return std::string("1"); }}};
  std::unique_ptr<TMain_Form> toolbar;
};

std::vector<std::string> SelectedButtons(TMain_Form& t) {
  std::vector<std::string> names;
  const std::pair<const char*, controls::TCanvasPanelEx*> all[] = {
      {"Paint", ToolbarButton(t, "Paint")},
      {"Fill", ToolbarButton(t, "Color Fill")},
      {"Free", ToolbarButton(t, "free style")},
      {"Rect", ToolbarButton(t, "Rectangle")},
      {"Circle", ToolbarButton(t, "Ellipse")},
      {"Line", ToolbarButton(t, "Line")},
      {"Point", ToolbarButton(t, "Point")},
      {"Erase", ToolbarButton(t, "Eraser")},
      {"Transp", ToolbarButton(t, "Transparent Fill")},
      {"Fine", ToolbarButton(t, "fine")},
      {"Thin", ToolbarButton(t, "thin")},
      {"Bold", ToolbarButton(t, "bold")},
      {"ExtBold", ToolbarButton(t, "extra bold")},
      {"Text", ToolbarButton(t, "Text")},
      {"PaintArea", ToolbarButton(t, "Setup Paint Area")}};
  for (const auto& [name, b] : all)
    if (b->tag == 1) names.push_back(name);
  return names;
}

using Names = std::vector<std::string>;

// The looks as the buttons must show them, written out rather than taken from the code.
constexpr ButtonLook kWantNormal{true, 0x7C7C7C, 0xCACACA, 0x800000};
// The fields are the grey flag, the two fill colours and the font colour, in the order ExpectLook
// compares them.
constexpr ButtonLook kWantSelected{false, 0xBADDBA, 0xFFFFFF, 0x800000};
constexpr ButtonLook kWantHover{false, 0xCCBABA, 0xFFFFFF, 0x800000};
// The grey flag is false here because both tests that expect this look press a button that was
// hovering before. Pressing a button in its normal look would leave the flag true.
constexpr ButtonLook kWantPressed{false, 0xAA6666, 0xFFE8E8, 0xFFFF00};  // glyph as it was

// Compares part by part without stopping, so one failure reports everything that differs, labelled
// with the step.
void ExpectLook(const controls::TCanvasPanelEx& b, const ButtonLook& want, const char* what) {
  EXPECT_EQ(b.ImageProp.ipGrayScale.get(), want.grayScale) << what;
  EXPECT_EQ(b.Fill.fpColor1.get(), want.color1) << what;
  EXPECT_EQ(b.Fill.fpColor2.get(), want.color2) << what;
  EXPECT_EQ(b.GetFont().color, want.fontColor) << what;
}

}  // namespace

TEST_F(Toolbar, FirstRunStandsAt100With385By66AndTheDefaultChoices) {
  TMain_Form& t = Start();
  EXPECT_EQ(t.Left(), 100);
  EXPECT_EQ(t.Top(), 100);
  EXPECT_EQ(t.Width(), 385);
  EXPECT_EQ(t.Height(), 66);
  EXPECT_EQ(SelectedButtons(t), (Names{"Free", "Thin"}));
  EXPECT_EQ(ToolbarColorGrid(t)->Selection(), gui::clBlue);
  EXPECT_EQ(t.Session().CanvasProps().cpPenColor, gui::clBlue);
  EXPECT_EQ(t.Session().CanvasProps().cpDeskPaintType, dptFree);
  EXPECT_EQ(t.Session().CanvasProps().cpPenWidth, 3);
  EXPECT_EQ(t.Session().CanvasProps().cpFill, fmNone);
}

TEST_F(Toolbar, LayoutPlacesEveryControl) {
  TMain_Form& t = Start();
  struct Case {
    const char* name;
    gui::Control* c;
    gui::Rect want;
  };
  const Case cases[] = {
      {"Drag_Panel", ToolbarDragStrip(t), gui::Bounds(1, 1, 25, 64)},
      {"Action_Panel", ToolbarControl<gui::Panel>(t, 0), gui::Bounds(26, 0, 278, 64)},
      {"Sys_Panel", ToolbarControl<gui::Panel>(t, 2), gui::Bounds(304, 0, 81, 46)},
      {"Paint_TB", ToolbarButton(t, "Paint"), gui::Bounds(0, 0, 27, 23)},
      {"Point_TB", ToolbarButton(t, "Point"), gui::Bounds(189, 0, 27, 23)},
      {"PaintArea_TB", ToolbarButton(t, "Setup Paint Area"), gui::Bounds(0, 23, 27, 23)},
      {"Text_TB", ToolbarButton(t, "Text"), gui::Bounds(189, 23, 27, 23)},
      {"cyColorGrid1", ToolbarColorGrid(t), gui::Bounds(218, 0, 54, 47)},
      {"Led_Panel", ToolbarControl<gui::Panel>(t, 1), gui::Bounds(0, 46, 33, 17)},
      {"Mon_Label", ToolbarLabel(t, 0), gui::Bounds(35, 47, 100, 16)},
      {"Coord_Label", ToolbarLabel(t, 1), gui::Bounds(137, 47, 76, 16)},
      {"Undo_TB", ToolbarButton(t, "Undo (Ctrl+Z)"), gui::Bounds(215, 47, 27, 16)},
      {"Redo_TB", ToolbarButton(t, "Redo (Ctrl+Y)"), gui::Bounds(243, 47, 27, 16)},
      {"Screenshot_TB", ToolbarButton(t, "Screenshot to Clipboard"), gui::Bounds(0, 0, 27, 23)},
      {"Min_TB", ToolbarButton(t, "Minimize"), gui::Bounds(27, 0, 27, 23)},
      {"Exit_TB", ToolbarButton(t, "Exit"), gui::Bounds(54, 0, 27, 23)},
      {"Config_TB", ToolbarButton(t, "Settings"), gui::Bounds(0, 23, 27, 23)},
      {"Help_TB", ToolbarButton(t, "Help"), gui::Bounds(27, 23, 27, 23)},
      {"Info_TB", ToolbarButton(t, "About"), gui::Bounds(54, 23, 27, 23)},
      {"Marker_TB", ToolbarButton(t, "Highlighter"), gui::Bounds(304, 47, 27, 16)},
      {"Extras_TB", ToolbarButton(t, "Extras"), gui::Bounds(331, 47, 27, 16)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.c->BoundsRect(), c.want) << c.name;
  // Every button and the colour grid tell what they are while the pointer rests on them.
  EXPECT_EQ(SendMessageW(HintWindowOf(t), TTM_GETTOOLCOUNT, 0, 0), 27);
}

TEST_F(Toolbar, StoredChoicesComeBackAsTheButtonsShowThem) {
  struct Case {
    const char* what;
    std::int32_t tool, width, fill;
    gui::Color color;
    Names selected;
    std::int32_t wantTool, wantFill;
    gui::Color wantColor;
  };
  const Case cases[] = {
      {"eraser comes back as free-hand", 6, 3, 0, gui::clRed, {"Free", "Thin"}, 0, 0, gui::clRed},
      {"text tool", 3, 9, 0, gui::clBlack, {"ExtBold", "Text"}, 3, 0, gui::clBlack},
      {"colour fill", 1, 1, 1, gui::clLime, {"Fill", "Rect", "Fine"}, 1, 1, gui::clLime},
      {"transparent fill is dropped",
       2,
       6,
       2,
       gui::clWhite,
       {"Circle", "Bold"},
       2,
       0,
       gui::clWhite},
      {"odd width, unknown tool, colour", 42, 5, 0, gui::clGray, {"Free"}, 0, 0, gui::clNone},
  };
  for (const Case& c : cases) {
    DeleteScratch();
    Store("cpDeskPaintType", c.tool);
    Store("cpPenWidth", c.width);
    Store("cpFill", c.fill);
    Store("cpPenColor", static_cast<std::int32_t>(c.color));
    TMain_Form& t = Start();
    EXPECT_EQ(SelectedButtons(t), c.selected) << c.what;
    EXPECT_EQ(t.Session().CanvasProps().cpDeskPaintType, c.wantTool) << c.what;
    EXPECT_EQ(t.Session().CanvasProps().cpPenWidth, c.width) << c.what;
    EXPECT_EQ(t.Session().CanvasProps().cpFill, c.wantFill) << c.what;
    EXPECT_EQ(t.Session().CanvasProps().cpPenColor, c.wantColor) << c.what;
    EXPECT_EQ(t.Session().EditProps().epColor, c.wantColor) << c.what;
    toolbar.reset();
  }
}

TEST_F(Toolbar, TheHighlighterTogglesAndIsKeptInTheExtraKey) {
  TMain_Form& t = Start();
  // Off at first: the grey glyph of a normal button.
  EXPECT_FALSE(t.Session().Engine().Highlighter());
  ExpectLook(*ToolbarButton(t, "Highlighter"), kWantNormal, "off");
  t.Marker_TBClick();
  EXPECT_TRUE(t.Session().Engine().Highlighter());
  ExpectLook(*ToolbarButton(t, "Highlighter"), kWantSelected, "on");
  EXPECT_EQ(SelectedButtons(t), (Names{"Free", "Thin"}));  // no other button changes
  t.StoreSettingsAndPlace();
  EXPECT_EQ(ReadRegInteger(ExtraSettingsKeyPath(), "Highlighter", -1), 1);
  // The settings key itself gains no value.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, SettingsKeyPath().c_str(), 0, KEY_READ, &key),
            ERROR_SUCCESS);
  DWORD values = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                   nullptr, nullptr, nullptr);
  RegCloseKey(key);
  EXPECT_EQ(values, 20u);
  toolbar.reset();

  TMain_Form& again = Start();
  EXPECT_TRUE(again.Session().Engine().Highlighter());
  ExpectLook(*ToolbarButton(again, "Highlighter"), kWantSelected, "stored on");
  again.Marker_TBClick();
  EXPECT_FALSE(again.Session().Engine().Highlighter());
  ExpectLook(*ToolbarButton(again, "Highlighter"), kWantNormal, "off again");
}

TEST_F(Toolbar, FillPairAndTransparentFillRefusals) {
  TMain_Form& t = Start();
  t.Transp_TBClick();  // free-hand: refused, nothing changes
  EXPECT_EQ(SelectedButtons(t), (Names{"Free", "Thin"}));
  EXPECT_EQ(t.Session().CanvasProps().cpFill, fmNone);

  t.Rect_TBClick();
  t.Fill_TBClick();
  EXPECT_EQ(t.Session().CanvasProps().cpFill, fmColorFill);
  t.Transp_TBClick();  // takes over from colour fill
  EXPECT_EQ(SelectedButtons(t), (Names{"Rect", "Transp", "Thin"}));
  EXPECT_EQ(t.Session().CanvasProps().cpFill, fmTransparentFill);

  t.Erase_TBClick();  // the eraser switches transparent fill off
  EXPECT_EQ(SelectedButtons(t), (Names{"Erase", "Thin"}));
  EXPECT_EQ(t.Session().CanvasProps().cpFill, fmNone);
  EXPECT_EQ(t.Session().CanvasProps().cpDeskPaintType, dptEraser);

  t.Fill_TBClick();
  t.Fill_TBClick();  // twice: back to no fill, both normal
  EXPECT_EQ(t.Session().CanvasProps().cpFill, fmNone);
  EXPECT_EQ(ToolbarButton(t, "Color Fill")->Fill.fpColor1.get(), kLookNormal.color1);
  EXPECT_EQ(ToolbarButton(t, "Transparent Fill")->Fill.fpColor1.get(), kLookNormal.color1);
}

TEST_F(Toolbar, PaintingSwitchInstallsTheHookAndLightsTheLed) {
  TMain_Form& t = Start();
  t.Paint_TBClick();
  EXPECT_TRUE(HookHandle.Installed());
  EXPECT_TRUE(ToolbarLed(t, 0)->LedOn());
  EXPECT_FALSE(ToolbarDragStrip(t)->Enabled());
  EXPECT_FALSE(ToolbarButton(t, "Setup Paint Area")->Enabled());
  EXPECT_EQ(SelectedButtons(t), (Names{"Paint", "Free", "Thin"}));
  t.Paint_TBClick();
  EXPECT_FALSE(HookHandle.Installed());
  EXPECT_FALSE(ToolbarLed(t, 0)->LedOn());
  EXPECT_TRUE(ToolbarDragStrip(t)->Enabled());
}

TEST_F(Toolbar, BackingImageIsMadeOnceTheLoopRunsOrWhenPaintingGoesOnFirst) {
  struct Way {
    const char* what;
    std::function<void(TMain_Form&)> act;
  };
  const Way ways[] = {
      {"the loop ran after the showing",
       [](TMain_Form& t) {
         EXPECT_TRUE(PumpUntil([&] { return t.Session().Engine().HasPaintBitmap(); }));
       }},
      {"painting went on before the loop ran", [](TMain_Form& t) { t.Paint_TBClick(); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    toolbar = std::make_unique<TMain_Form>();
    TMain_Form& t = *toolbar;
    t.Show();  // no message runs here: neither the loop's start steps nor the show step
    ASSERT_FALSE(t.Session().Engine().HasPaintBitmap())
        << "the showing waited for the screen-size fill";
    w.act(t);
    ASSERT_TRUE(t.Session().Engine().HasPaintBitmap());
    const gui::Bitmap& image = t.Session().PaintBitmap();
    ASSERT_EQ(image.Width(), GetSystemMetrics(SM_CXSCREEN));
    ASSERT_EQ(image.Height(), GetSystemMetrics(SM_CYSCREEN));
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        ASSERT_EQ(image.Pixel(x, y), ColorKey) << x << ", " << y;
    if (HookHandle.Installed()) t.Paint_TBClick();
  }
}

TEST_F(Toolbar, HintsOpenOnceTheLoopRuns) {
  TMain_Form& t = Start();
  ASSERT_TRUE(HintWindowOf(t));
  EXPECT_EQ(SendMessageW(HintWindowOf(t), TTM_GETTOOLCOUNT, 0, 0), 27);
}

TEST_F(Toolbar, UndoKeysAreHeldOnlyWhilePaintingIsOn) {
  TMain_Form& t = Start();
  // Another program's view: can it take the key?
  auto free = [](UINT modifiers, UINT vk) {
    // A key combination can have one holder in the whole system, so a failed registration means it
    // is taken. The null window ties this trial to the thread.
    if (!RegisterHotKey(nullptr, 0x7000, modifiers, vk)) return false;
    // Given back at once, or the trial itself would hold the key and the next check would find it
    // taken.
    UnregisterHotKey(nullptr, 0x7000);
    return true;
  };
  const std::pair<UINT, UINT> keys[] = {
      {MOD_CONTROL, 'Z'}, {MOD_CONTROL, 'Y'}, {MOD_CONTROL | MOD_SHIFT, 'Z'}};
  for (auto [mods, vk] : keys) EXPECT_TRUE(free(mods, vk)) << vk;
  t.Paint_TBClick();
  for (auto [mods, vk] : keys) EXPECT_FALSE(free(mods, vk)) << vk;
  t.RegisterHotKeys();  // the hot-key settings applied while painting: the undo keys stay
  for (auto [mods, vk] : keys) EXPECT_FALSE(free(mods, vk)) << vk;
  t.Paint_TBClick();
  for (auto [mods, vk] : keys) EXPECT_TRUE(free(mods, vk)) << vk;
}

TEST_F(Toolbar, UndoAndRedoButtonsTakeClicksOnlyWithSomethingToDo) {
  TMain_Form& t = Start();
  auto state = [&] {
    return std::pair{ToolbarButton(t, "Undo (Ctrl+Z)")->Enabled(),
                     ToolbarButton(t, "Redo (Ctrl+Y)")->Enabled()};
  };
  EXPECT_EQ(state(), std::pair(false, false));
  t.Clear_TBClick();
  EXPECT_EQ(state(), std::pair(true, false));
  t.HotKeyAction(kHotKeyUndo);
  EXPECT_EQ(state(), std::pair(false, true));
  ExpectLook(*ToolbarButton(t, "Undo (Ctrl+Z)"), kWantNormal, "Undo_TB with nothing to undo");
  t.HotKeyAction(kHotKeyRedoShift);
  EXPECT_EQ(state(), std::pair(true, false));
  t.Undo_TBClick();
  EXPECT_EQ(state(), std::pair(false, true));
  t.Redo_TBClick();
  EXPECT_EQ(state(), std::pair(true, false));
  // Another paint area is a new drawing.
  t.Session().SelectMonitor(t.Session().CanvasProps().cpMonitor == msAllMonitors ? 1
                                                                                 : msAllMonitors);
  EXPECT_EQ(state(), std::pair(false, false));
}

namespace {
// Ring i of n from c1 at the edge towards c2: each channel steps by (c2 - c1) div n.
gui::Color RingColor(gui::Color c1, gui::Color c2, int n, int i) {
  // Built up channel by channel, since a division on the packed number would carry from one
  // channel into the next.
  gui::Color c = 0;
  for (int shift : {0, 8, 16}) {
    const int a = (c1 >> shift) & 0xFF, b = (c2 >> shift) & 0xFF;
    // The division drops the remainder before multiplying. From 0x5BB700 to 0x80FF80 in 5 rings
    // the steps are 25, 14 and 7 from the lowest byte up, so ring 1 is 0x62C519. Multiplying first
    // would give other colours for the later rings.
    c |= static_cast<gui::Color>(a + i * ((b - a) / n)) << shift;
  }
  return c;
}
}  // namespace

TEST_F(Toolbar, LedsShowRingsLitAndDark) {
  TMain_Form& t = Start();
  struct Case {
    const char* what;
    controls::TLedLabel* led;
    bool on;
    gui::Color edge, middle;  // the scheme's two fill colours
  };
  const Case cases[] = {
      {"On_Led dark", ToolbarLed(t, 0), false, 0x002B00, 0x008000},
      {"Paint_Led dark", ToolbarLed(t, 1), false, 0x000040, 0x0060BF},
      {"On_Led lit", ToolbarLed(t, 0), true, 0x5BB700, 0x80FF80},
      {"Paint_Led lit", ToolbarLed(t, 1), true, 0x4080FF, 0xA4D1FF},
  };
  for (const Case& c : cases) {
    c.led->SetLedOn(c.on);
    const gui::Point o = c.led->ClientToScreen({0, 0});
    auto at = [&](int x, int y) { return ScreenPixel(o.x + x, o.y + y); };
    ASSERT_TRUE(PumpUntil([&] { return at(5, 5) == c.middle; })) << c.what;
    // Five rings on a 10 x 10 lamp: the one-pixel outer ring shows on the right, the
    // two-pixel ones cover it on the left, the last fills the middle.
    EXPECT_EQ(at(9, 5), c.edge) << c.what;
    EXPECT_EQ(at(0, 5), RingColor(c.edge, c.middle, 5, 1)) << c.what;
    EXPECT_EQ(at(2, 5), RingColor(c.edge, c.middle, 5, 3)) << c.what;
  }
}

// The toolbar paints its windows in one pass; each look must come out as the windows' own
// paints draw it: the first look, painting on (lamp lit, grip grey), a selected button.
TEST_F(Toolbar, OnePassPaintsThePixelsOfAPaintPerWindow) {
  TMain_Form& t = Start();
  const RECT area{t.Left(), t.Top(), t.Left() + t.Width(), t.Top() + t.Height()};
  // Repaints the whole toolbar in the chosen way and returns the pixels then on the screen.
  auto shown = [&](bool onePass) {
    t.paintsTreeAtOnce = onePass;
    // Invalidates the toolbar with its child windows and paints before returning. Without the
    // forced repaint, the second picture could simply be the first one still standing.
    RedrawWindow(t.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    gui::App().ProcessMessages();
    return ReadScreen(area);
  };
  // The looks build on each other: the line is chosen while painting is still on.
  const std::pair<const char*, std::function<void()>> looks[] = {
      {"first look", [] {}},
      {"painting on", [&] { t.Paint_TBClick(); }},
      {"line chosen", [&] { t.Line_TBClick(); }},
  };
  for (const auto& [what, change] : looks) {
    change();
    gui::App().ProcessMessages();
    const std::vector<COLORREF> perWindow = shown(false);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would try to print both vectors of 385 x 66 =
    // 25410 pixels on a failure.
    EXPECT_TRUE(shown(true) == perWindow) << what;
  }
  t.paintsTreeAtOnce = true;
}

TEST_F(Toolbar, SettingsHelpAndAboutDoNothingWhilePainting) {
  THelp_Form help;
  // The global points to a local object, so it must be set back to null before the test ends.
  Help_Form = &help;
  TMain_Form& t = Start();
  t.Paint_TBClick();
  t.Help_TBClick();
  t.Info_TBClick();    // would block in a modal window if it ran
  t.Config_TBClick();  // likewise
  EXPECT_FALSE(IsWindowVisible(help.Handle()));
  MSG msg;
  // A click might post a request instead of acting at once, so the queue is searched too.
  // PM_NOREMOVE leaves any message found in place.
  EXPECT_FALSE(PeekMessageW(&msg, t.Handle(), WM_PAINTCMD, WM_PAINTCMD, PM_NOREMOVE));
  // The counter-check: with painting off, the same click opens the help, so the silence above came
  // from the painting state.
  t.Paint_TBClick();
  t.Help_TBClick();
  EXPECT_TRUE(IsWindowVisible(help.Handle()));
  Help_Form = nullptr;
}

TEST_F(Toolbar, ButtonNormalCommandTakesOnlyTheToolbarsOwnButtons) {
  TMain_Form& t = Start();
  SetButtonHover(*ToolbarButton(t, "About"));
  controls::TCanvasPanelEx stranger(ToolbarControl<controls::TCanvasPanelEx>(t, 0));
  SetButtonHover(stranger);
  SendMessageW(t.Handle(), WM_PAINTCMD, kPaintCmdButtonNormal, reinterpret_cast<LPARAM>(&stranger));
  SendMessageW(t.Handle(), WM_PAINTCMD, kPaintCmdButtonNormal, 12345);  // not a button at all
  EXPECT_EQ(stranger.Fill.fpColor1.get(), kLookHover.color1);
  EXPECT_EQ(ToolbarButton(t, "About")->Fill.fpColor1.get(), kLookHover.color1);
  SendMessageW(t.Handle(), WM_PAINTCMD, kPaintCmdButtonNormal,
               reinterpret_cast<LPARAM>(ToolbarButton(t, "About")));
  EXPECT_EQ(ToolbarButton(t, "About")->Fill.fpColor1.get(), kLookNormal.color1);
  SelectButton(*ToolbarButton(t, "Setup Paint Area"));
  SendMessageW(t.Handle(), WM_PAINTCMD, kPaintCmdAreaMenuClosed, 0);
  EXPECT_EQ(ToolbarButton(t, "Setup Paint Area")->tag, 0);
  SendMessageW(t.Handle(), WM_PAINTCMD, 77, 0);  // unknown codes are ignored
}

TEST(ButtonLooks, TheFourLooksAndTheSelectedFlag) {
  gui::FormParams p{.className = L"LooksTestForm"};
  gui::Form form(p);
  controls::TCanvasPanelEx b(&form);
  MakeToolButton(b, L"PAINT_TB", "Paint", 5, 3);
  struct Step {
    const char* what;
    void (*apply)(controls::TCanvasPanelEx&);
    bool select;
    ButtonLook want;
  };
  // The order matters, because all steps work on one button. Pressed follows hover and so finds
  // the glyph in colour, and the last two steps must leave the selected look standing.
  const Step steps[] = {
      {"normal", SetButtonNormal, false, kLookNormal},
      {"hover", SetButtonHover, false, kLookHover},
      {"pressed keeps the glyph", SetButtonPressed, false, kWantPressed},
      {"selected", SetButtonSelected, true, kLookSelected},
      {"hover skipped while selected", SetButtonHover, true, kLookSelected},
      {"normal skipped while selected", SetButtonNormal, true, kLookSelected},
  };
  for (const Step& s : steps) {
    // The flag is set before the look is applied, since the hover and normal looks are skipped
    // while it is 1.
    b.tag = s.select ? 1 : 0;
    s.apply(b);
    EXPECT_EQ(b.Fill.fpColor1.get(), s.want.color1) << s.what;
    EXPECT_EQ(b.Fill.fpColor2.get(), s.want.color2) << s.what;
    EXPECT_EQ(b.ImageProp.ipGrayScale.get(), s.want.grayScale) << s.what;
    EXPECT_EQ(b.GetFont().color, s.want.fontColor) << s.what;
  }
  // Must clear the flag as well as the look: with the flag still 1, a change to the normal look
  // would be skipped.
  DeselectButton(b);
  EXPECT_EQ(b.tag, 0);
  EXPECT_EQ(b.Fill.fpColor1.get(), kLookNormal.color1);
  EXPECT_TRUE(b.ImageProp.ipGrayScale.get());
}

namespace {

// How often the shared handlers ran: a step waits for its event even where the look must
// stay as it was.
struct HandlerCalls {
  int enters = 0, leaves = 0, downs = 0, ups = 0;
};

// Wraps the handlers the button already has, so it must run after MakeToolButton. Each capture
// keeps the earlier handler before the assignment replaces it, and the wrapper passes the event on
// unchanged.
void CountHandlerCalls(controls::TCanvasPanelEx& b, HandlerCalls& n) {
  b.OnMouseEnter = [&n, enter = b.OnMouseEnter](gui::Control& c) {
    ++n.enters;
    enter(c);
  };
  b.OnMouseLeave = [&n, leave = b.OnMouseLeave](gui::Control& c) {
    ++n.leaves;
    leave(c);
  };
  b.onMouseDown = [&n, down = b.onMouseDown](gui::Control& c, gui::MouseButton m, gui::ShiftState s,
                                             int x, int y) {
    ++n.downs;
    down(c, m, s, x, y);
  };
  b.onMouseUp = [&n, up = b.onMouseUp](gui::Control& c, gui::MouseButton m, gui::ShiftState s,
                                       int x, int y) {
    ++n.ups;
    up(c, m, s, x, y);
  };
}

}  // namespace

TEST(ButtonLooks, RealPointerInputSwitchesTheLooks) {
  using testing_support::LeftDown, testing_support::LeftUp, testing_support::PointerTo,
      testing_support::RightDown, testing_support::RightUp;
  constexpr int kX = 500, kY = 400;
  const int awayX = kX + 200, awayY = kY + 200;
  PointerTo(awayX, awayY);
  gui::Form form(testing_support::PlainFormAt(kX, kY, 80, 60));
  controls::TCanvasPanelEx& b = form.Make<controls::TCanvasPanelEx>();
  b.SetBounds(20, 20, 27, 23);
  MakeToolButton(b, L"PAINT_TB", "Paint", 5, 3);
  HandlerCalls n;
  CountHandlerCalls(b, n);
  form.Show();
  SetForegroundWindow(form.Handle());
  ASSERT_TRUE(testing_support::WaitUntil([&] { return GetForegroundWindow() == form.Handle(); },
                                         "the form in the foreground"));
  const int x = kX + 33, y = kY + 31;

  struct Step {
    const char* what;
    std::function<void()> input;
    int HandlerCalls::*handler;  // the handler this input must reach
  };
  const Step enter{"enter", [&] { PointerTo(x, y); }, &HandlerCalls::enters};
  const Step leftDown{"left press", LeftDown, &HandlerCalls::downs};
  const Step leftUp{"left release", LeftUp, &HandlerCalls::ups};
  const Step rightDown{"right press", RightDown, &HandlerCalls::downs};
  const Step rightUp{"right release", RightUp, &HandlerCalls::ups};
  const Step leave{"leave", [&] { PointerTo(awayX, awayY); }, &HandlerCalls::leaves};
  auto run = [&](const Step& step, const ButtonLook& want) {
    const int before = n.*step.handler;
    step.input();
    ASSERT_TRUE(PumpUntil([&] { return n.*step.handler > before; })) << step.what;
    ExpectLook(b, want, step.what);
  };

  ExpectLook(b, kWantNormal, "at rest");
  run(enter, kWantHover);
  run(rightDown, kWantHover);  // the right button changes nothing
  run(rightUp, kWantHover);
  run(leftDown, kWantPressed);
  run(rightDown, kWantPressed);
  run(rightUp, kWantPressed);
  run(leftUp, kWantHover);
  run(leave, kWantNormal);

  // A selected button keeps its look whatever the pointer does.
  SelectButton(b);
  for (const Step* step : {&enter, &leftDown, &leftUp, &leave}) run(*step, kWantSelected);
  DeselectButton(b);
  ExpectLook(b, kWantNormal, "deselected");
}

TEST_F(Toolbar, HidingParksAtTheDesktopWidthAndExitStoresTheVisiblePlace) {
  gui::ScreenDesc two;
  two.monitors.resize(2);
  two.monitors[0].bounds = {0, 0, 1920, 1080};
  two.monitors[0].primary = true;
  two.monitors[1].bounds = {1920, 0, 3840, 1080};
  gui::FixedMonitors monitors(two);
  gui::ScopedMonitorSource use(monitors);

  TMain_Form& t = Start();
  t.SetBounds(300, 200, t.Width(), t.Height());
  t.MenuItem1Click();
  EXPECT_FALSE(IsWindowVisible(t.Handle()));
  EXPECT_EQ(t.Left(), 3840);
  EXPECT_EQ(SavedLeft, 300);

  gui::CloseAction action = gui::CloseAction::Hide;
  t.FormClose(action);  // closing while hidden stores where it was seen
  std::int32_t left = 0, top = 0;
  ASSERT_TRUE(ReadWindowPos("glasswriter_0", left, top));
  EXPECT_EQ(left, 300);
  EXPECT_EQ(top, 200);

  t.SetLeft(3840);
  t.MenuItem1Click();  // shows again, at the stored place
  EXPECT_TRUE(IsWindowVisible(t.Handle()));
  EXPECT_EQ(t.Left(), 300);
  EXPECT_EQ(t.Top(), 200);
}

namespace {
// Where each window was when it became visible, as the window system tells it.
std::vector<std::pair<HWND, POINT>> g_shownAt;
// The hook sees messages sent to windows of this thread before their procedures do. The structure
// behind lp is read only for HC_ACTION, and the call is passed on in every case.
LRESULT CALLBACK RecordShowing(int code, WPARAM wp, LPARAM lp) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
  if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGED) {
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(call->lParam);
    // Many position changes show nothing. This flag picks out those that make a window visible.
    if (pos->flags & SWP_SHOWWINDOW) g_shownAt.push_back({call->hwnd, {pos->x, pos->y}});
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}
}  // namespace

TEST_F(Toolbar, ShownAgainItBecomesVisibleOnlyAtItsStoredPlace) {
  WriteWindowPos("glasswriter_0", 300, 200);
  TMain_Form& t = Start();
  t.SetBounds(600, 500, t.Width(), t.Height());  // dragged since the start
  t.MenuItem1Click();
  ASSERT_FALSE(IsWindowVisible(t.Handle()));

  g_shownAt.clear();
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordShowing, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(hook);
  t.MenuItem1Click();
  UnhookWindowsHookEx(hook);
  ASSERT_TRUE(IsWindowVisible(t.Handle()));
  std::vector<POINT> shown;
  for (const auto& [window, at] : g_shownAt)
    if (window == t.Handle()) shown.push_back(at);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().x, 300) << "the toolbar showed at another place first";
  EXPECT_EQ(shown.front().y, 200);
  EXPECT_EQ(t.Left(), 300);
  EXPECT_EQ(t.Top(), 200);
}

TEST_F(Toolbar, HotKeysAreRegisteredWithTheStoredModifiersAndRunTheButtons) {
  gui::FormParams p{.className = L"HotKeyProbe"};
  gui::Form probe(p);
  // Tries to register the combination and releases it again if that worked, so a probe leaves
  // nothing behind.
  auto taken = [&](UINT mods, UINT vk) {
    const bool free = RegisterHotKey(probe.Handle(), 99, mods, vk) != FALSE;
    if (free) UnregisterHotKey(probe.Handle(), 99);
    return !free;
  };
  TMain_Form& t = Start();
  EXPECT_TRUE(taken(MOD_CONTROL, VK_F9));
  EXPECT_TRUE(taken(MOD_CONTROL, VK_F10));
  EXPECT_FALSE(taken(0, VK_SCROLL));

  kpCtrl = false;
  kpAlt = true;
  kpScroll = true;
  t.RegisterHotKeys();
  // Registering again must also give up the old combination, not just add the new one.
  EXPECT_FALSE(taken(MOD_CONTROL, VK_F9));
  EXPECT_TRUE(taken(MOD_ALT, VK_F9));
  EXPECT_TRUE(taken(0, VK_SCROLL));
  EXPECT_FALSE(taken(MOD_ALT, VK_F10));
  // These settings are global and outlive the test, so they are put back here. The keys already
  // registered stay with Alt until they are released at the end.
  kpCtrl = kDefaultKpCtrl;
  kpAlt = kDefaultKpAlt;
  kpScroll = kDefaultKpScroll;

  // Sends the message Windows would send for the key, so the test needs no real key presses.
  SendMessageW(t.Handle(), WM_HOTKEY, kHotKeyPaint, 0);
  EXPECT_TRUE(HookHandle.Installed());
  // This key toggles painting like the first one, so it switches off what the line above switched
  // on.
  SendMessageW(t.Handle(), WM_HOTKEY, kHotKeyClearAndPaint, 0);
  EXPECT_FALSE(HookHandle.Installed());
  SendMessageW(t.Handle(), WM_HOTKEY, kHotKeyToggle, 0);
  EXPECT_FALSE(IsWindowVisible(t.Handle()));
  SendMessageW(t.Handle(), WM_HOTKEY, 9, 0);  // not ours: nothing
  t.UnregisterHotKeys();
  EXPECT_FALSE(taken(MOD_ALT, VK_F9));
}

TEST_F(Toolbar, AHotKeyHeldElsewhereFailsQuietlyAndTheOthersWork) {
  gui::FormParams p{.className = L"HotKeyHolder"};
  gui::Form holder(p);
  // Another program holds Ctrl+F8 before the start.
  ASSERT_TRUE(RegisterHotKey(holder.Handle(), 1, MOD_CONTROL, VK_F8));
  TMain_Form& t = Start();
  auto free = [&](UINT mods, UINT vk) {
    const bool ok = RegisterHotKey(holder.Handle(), 99, mods, vk) != FALSE;
    if (ok) UnregisterHotKey(holder.Handle(), 99);
    return ok;
  };
  EXPECT_FALSE(free(MOD_CONTROL, VK_F4));
  EXPECT_FALSE(free(MOD_CONTROL, VK_F9));
  EXPECT_FALSE(free(MOD_CONTROL, VK_F10));
  UnregisterHotKey(holder.Handle(), 1);
  // This can succeed only if neither the holder nor the toolbar has the key.
  EXPECT_TRUE(free(MOD_CONTROL, VK_F8)) << "the toolbar must not hold it after failing";
  SendMessageW(t.Handle(), WM_HOTKEY, kHotKeyPaint, 0);
  EXPECT_TRUE(HookHandle.Installed());
  SendMessageW(t.Handle(), WM_HOTKEY, kHotKeyPaint, 0);
  EXPECT_FALSE(HookHandle.Installed());
}

TEST_F(Toolbar, AQueuedHotKeyReachesTheProcedureChainedInFrontOfTheToolbar) {
  TMain_Form& t = Start();
  // Posted and not sent, so the message passes through the queue and the message loop. A sent one
  // would go straight to the window procedure.
  PostMessageW(t.Handle(), WM_HOTKEY, kHotKeyPaint, 0);
  EXPECT_TRUE(PumpUntil([] { return HookHandle.Installed(); }));
}

TEST_F(Toolbar, ShowingAgainKeepsWidthFillAndColourAndTheEraserComesBackAsFreeHand) {
  struct Way {
    const char* what;
    void (*toggle)(TMain_Form&);
  };
  const Way ways[] = {
      {"tray Show / Hide", [](TMain_Form& t) { t.MenuItem1Click(); }},
      {"hot key", [](TMain_Form& t) { SendMessageW(t.Handle(), WM_HOTKEY, kHotKeyToggle, 0); }},
  };
  for (const Way& w : ways) {
    // Nothing is stored: a show that read the settings again would bring the defaults.
    DeleteScratch();
    TMain_Form& t = Start();
    t.Bold_TBClick();
    t.Rect_TBClick();
    t.Fill_TBClick();
    ToolbarColorGrid(t)->SetSelection(gui::clRed);
    t.Erase_TBClick();
    ASSERT_EQ(SelectedButtons(t), (Names{"Fill", "Erase", "Bold"})) << w.what;

    w.toggle(t);
    ASSERT_FALSE(IsWindowVisible(t.Handle())) << w.what;
    w.toggle(t);
    EXPECT_TRUE(IsWindowVisible(t.Handle())) << w.what;
    // The show step chooses the stored tool, free-hand for the eraser.
    EXPECT_TRUE(WaitUntil([&] { return ShownSelected(t, "free style"); }, "the show step"))
        << w.what;
    EXPECT_EQ(SelectedButtons(t), (Names{"Fill", "Free", "Bold"})) << w.what;
    EXPECT_EQ(t.Session().CanvasProps().cpDeskPaintType, dptFree) << w.what;
    EXPECT_EQ(t.Session().CanvasProps().cpPenWidth, 6) << w.what;
    EXPECT_EQ(t.Session().CanvasProps().cpFill, fmColorFill) << w.what;
    EXPECT_EQ(ToolbarColorGrid(t)->Selection(), gui::clRed) << w.what;
    EXPECT_EQ(t.Session().CanvasProps().cpPenColor, gui::clRed) << w.what;
    toolbar.reset();
  }
}
