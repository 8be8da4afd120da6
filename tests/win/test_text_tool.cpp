// The text tool on real windows: the entry frame on the overlay, what "set" draws into the
// drawing (pixels), the ways out that keep the text, dragging by the title strip with real
// input, Unicode typed for real and kept through the registry, and bad stored values.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "drawing/fr_edit.h"
#include "drawing/frm_paint.h"
#include "core/text_logic.h"
#include "gui/application.h"
#include "gui/bitmap.h"
#include "gui/screen.h"
#include "gui/stdctrls.h"
#include "gui/strings.h"
#include "scratch_settings.h"
#include "sendinput.h"
#include "shell/frm_main.h"
#include "app/settings_store.h"
#include "support_screen.h"
#include "win_support.h"
#include "absolute_input.h"

namespace {

// In screen pixels. The white form below starts at the same corner and is made with 700 x 400, so
// the frame, which opens at the overlay's top left, has white behind it.
constexpr int kOverlayLeft = 100, kOverlayTop = 100, kOverlayWidth = 900, kOverlayHeight = 600;

// Characters as a keyboard of any layout delivers them.
void TypeUnicode(std::wstring_view text) {
  const long presses = testinput::KeyPressesTaken(), releases = testinput::KeyReleasesTaken();
  std::vector<INPUT> inputs;
  for (wchar_t ch : text) {
    for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      // With KEYEVENTF_UNICODE the scan code carries a UTF-16 unit and the virtual key stays 0, so
      // no keyboard layout has a say. A character outside the basic plane would go as two units,
      // each with its own press and release.
      in.ki.wScan = ch;
      in.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(in);
    }
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  const long count = static_cast<long>(text.size());
  // A failed ASSERT in a helper ends the helper alone, which is why the tests compare the field's
  // text again after the call.
  ASSERT_TRUE(PumpUntil([&] { return testinput::KeysTaken(presses, releases, count); }))
      << "the field's thread never took every typed character";
}

class TextTool : public ::testing::Test {
 protected:
  void SetUp() override {
    below.SetColor(gui::clWhite);
    below.Show();
    overlay.SetBounds(kOverlayLeft, kOverlayTop, kOverlayWidth, kOverlayHeight);
    overlay.Show();
    toolbar.SetBounds(1500, 100, 40, 320);
    // Not shown: its start-up would choose the stored tool under the test. A fresh start:
    // nothing stored.
    frame = overlay.EditFrame;
  }
  void TearDown() override { toolbar.Session().SetPainting(false); }

  // The text tool chosen while painting is on. The real hook goes, so that no event of the
  // desktop's pointer comes in between.
  void OpenFrame() {
    // A second call in the same test finds painting on and just presses the tool again. After a
    // way out that turned painting off, it is switched on and the hook removed once more.
    if (!toolbar.Session().Engine().PaintingOn()) {
      toolbar.Session().SetPainting(true);
      HookHandle.Remove();
    }
    toolbar.Text_TBClick();
    ASSERT_TRUE(
        WaitUntil([&] { return IsWindowVisible(frame->Handle()); }, "the text frame shown"));
  }

  // Every pixel of the drawing is still empty.
  bool DrawingEmpty() {
    const gui::Bitmap& b = toolbar.Session().PaintBitmap();
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (b.Pixel(x, y) != ColorKey) return false;
    return true;
  }

  gui::Point FieldOnScreen() const { return frame->Text_Edit->ClientToScreen({0, 0}); }

  // Members are destroyed in reverse order, so the scratch settings also outlast the windows.
  ScratchSettings settings_;  // first: every window below starts under it
  gui::Form below{testing_support::PlainFormAt(kOverlayLeft, kOverlayTop, 700, 400)};
  TPaint_Form overlay;
  TMain_Form toolbar;
  TEdit_Frame* frame = nullptr;
};

TEST_F(TextTool, AFreshStartOpensTextInArial20InThePenColourOnASeeThroughField) {
  OpenFrame();
  ASSERT_TRUE(IsWindowVisible(frame->Handle()));
  EXPECT_TRUE(toolbar.Session().TextFrameShown());
  EXPECT_EQ(frame->Left(), 0);
  EXPECT_EQ(frame->Top(), 0);
  EXPECT_EQ(frame->Width(), 321);
  EXPECT_EQ(frame->Text_Edit->Text(), "Text");
  EXPECT_TRUE(frame->Text_Edit->Focused());
  const gui::FontSpec& font = frame->Text_Edit->GetFont();
  EXPECT_EQ(font.name, "Arial");
  EXPECT_EQ(font.height, TextFontHeight(20, gui::ReadScreen().ppiY));
  EXPECT_FALSE(font.style.bold);
  EXPECT_EQ(font.color, gui::clBlue);
  EXPECT_EQ(frame->Height(), frame->Drag_Panel->Height() + frame->Text_Edit->Height());
  EXPECT_EQ(frame->Exit_TB->Left(), 294);
  EXPECT_EQ(frame->Set_TB->Left(), 268);
  EXPECT_EQ(frame->Config_TB->Left(), 2);

  // On screen: blue letters over the white window below, which shows around them.
  const gui::Point field = FieldOnScreen();
  // Starts 4 pixels inside the field and stops at 200. The point at 280 lies to the right of the
  // letters but still inside the frame's 321 pixels, so white there shows that the field lets the
  // window below through.
  const gui::Rect area{field.x + 4, field.y + 4, field.x + 200, field.y + 40};
  gui::Rect ink;
  // The result is not needed: the two checks below repeat the conditions and tell which one
  // failed, missing letters or a covered background.
  PumpUntil([&] {  // the frame painted and on the screen
    ink = testing_support::InkBox(area, [](gui::Color c) { return c == gui::clBlue; });
    return ink.Width() > 20 && ScreenPixel(field.x + 280, field.y + 20) == gui::clWhite;
  });
  EXPECT_GT(ink.Width(), 20) << "no blue text on screen";
  EXPECT_EQ(ScreenPixel(field.x + 280, field.y + 20), gui::clWhite);
}

TEST_F(TextTool, SetDrawsTheEnlargedBoxThenTheShadowThenTheTextInThePenColour) {
  toolbar.Session().SetPenColor(gui::clRed);
  OpenFrame();
  // As the person left the frame: moved, typed and styled.
  TEditPrperties ep = toolbar.Session().EditProps();
  ep.epColor = gui::clRed;
  ep.epLeft = 40;
  ep.epTop = 30;
  ep.epText = "Hi";
  ep.epBkgnd = true;
  ep.epBkgndColor = gui::clNavy;
  ep.epShadow = true;
  ep.epShadowColor = gui::clLime;
  ep.epShadowDist = 3;
  frame->LoadProps(ep);
  frame->Set_TBClick();

  EXPECT_FALSE(IsWindowVisible(frame->Handle()));
  EXPECT_EQ(toolbar.Session().CanvasProps().cpDeskPaintType, dptFree);
  EXPECT_EQ(ToolbarButton(toolbar, "Text")->tag, 0);

  // The text alone, in the same font, as a mask to predict every pixel from.
  gui::Bitmap mask(400, 200);
  // White letters on black, at the origin and in the font that TextFontFor gives for the same
  // properties. A pixel counts as ink when it is pure white, and the expected text and shadow are
  // both derived from this one picture.
  gui::Canvas& m = mask.GetCanvas();
  m.Brush().SetColor(gui::clBlack);
  m.FillRect({0, 0, 400, 200});
  m.Font().Assign(TextFontFor(ep, gui::clWhite));
  m.Brush().SetStyle(gui::BrushStyle::Clear);
  m.TextOut(0, 0, "Hi");
  const gui::Point extent = m.TextExtent("Hi");
  // Outside the mask nothing is ink. The guard is needed: the loops start at -2 and the shadow
  // looks 3 pixels back, so coordinates go down to -5.
  auto inked = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < 400 && y < 200 && mask.Pixel(x, y) == gui::clWhite;
  };

  // epLeft and epTop place the frame, but the text field begins under the title strip, so the
  // drawing starts lower by the strip's height.
  const int X = 40, Y = 30 + frame->Drag_Panel->Height();
  int textPixels = 0, shadowPixels = 0;
  // The margin takes in pixels beyond the box: with an extent of 20 the box covers 0 to 22, and
  // -2, -1 and 23 to 25 must still hold ColorKey.
  for (int y = -2; y < extent.y + 6; ++y) {
    for (int x = -2; x < extent.x + 6; ++x) {
      gui::Color expected = ColorKey;
      // The branches go from the top layer down, the reverse of the drawing order, so each pixel
      // is expected in the colour of the last thing drawn there. A letter pixel at (4, 5) casts
      // its shadow at (7, 8), unless that pixel is a letter too.
      if (inked(x, y)) {
        expected = gui::clRed;  // the text last, over everything
        ++textPixels;
      } else if (inked(x - 3, y - 3)) {
        expected = gui::clLime;  // the shadow over the box
        ++shadowPixels;
      } else if (x >= 0 && y >= 0 && x < extent.x + 3 && y < extent.y + 3) {
        expected = gui::clNavy;  // the box, 3 pixels larger
      }
      ASSERT_EQ(toolbar.Session().PaintBitmap().Pixel(X + x, Y + y), expected) << x << ", " << y;
    }
  }
  // With an empty mask the loops would expect a bare box and prove nothing about text or shadow;
  // these counts rule that out.
  EXPECT_GT(textPixels, 20);
  EXPECT_GT(shadowPixels, 5);
  // The overlay shows the drawing at once.
  EXPECT_EQ(overlay.GetCanvas().GetPixel(X + 1, Y + 1),
            toolbar.Session().PaintBitmap().Pixel(X + 1, Y + 1));
}

TEST_F(TextTool, EveryWayOutButSetDrawsNothingAndKeepsTextAndPlace) {
  struct Case {
    const char* what;
    void (*leave)(TMain_Form&, TEdit_Frame&);
  } const cases[] = {
      {"Cancel", [](TMain_Form&, TEdit_Frame& f) { f.Exit_TBClick(); }},
      {"another tool", [](TMain_Form& t, TEdit_Frame&) { t.Rect_TBClick(); }},
      {"painting off", [](TMain_Form& t, TEdit_Frame&) { t.Paint_TBClick(); }},
  };
  int left = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each way out with words and a place of its own.
    const std::string typed = std::string("typed before ") + c.what;
    left += 10;
    OpenFrame();
    frame->SetBounds(left, 150, frame->Width(), frame->Height());
    frame->Text_Edit->SetText(typed);
    c.leave(toolbar, *frame);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(frame->Handle()); }, "the frame hidden"));
    EXPECT_FALSE(toolbar.Session().TextFrameShown());
    EXPECT_EQ(toolbar.Session().EditProps().epText, typed);
    EXPECT_EQ(toolbar.Session().EditProps().epLeft, left);
    EXPECT_EQ(toolbar.Session().EditProps().epTop, 150);
    EXPECT_TRUE(DrawingEmpty());

    OpenFrame();
    EXPECT_EQ(frame->Text_Edit->Text(), typed);
    EXPECT_EQ(frame->Left(), left);
    EXPECT_EQ(frame->Top(), 150);
    frame->Exit_TBClick();
  }
}

TEST_F(TextTool, AnEmptiedFieldIsStoredEmptyAndOpensAsText) {
  OpenFrame();
  frame->Text_Edit->SetText("");
  frame->Exit_TBClick();
  EXPECT_EQ(toolbar.Session().EditProps().epText, "");
  SaveSettings(toolbar.Session().CanvasProps(), toolbar.Session().EditProps());
  TCanvasProperties cp;
  TEditPrperties ep;
  // A load that passed over an empty value would leave this word standing, and the check would
  // catch it.
  ep.epText = "junk";
  LoadSettings(cp, ep);
  EXPECT_EQ(ep.epText, "");

  // The stored text stays empty; the default word is put in when the frame opens, not when the
  // settings are saved or loaded.
  OpenFrame();
  EXPECT_EQ(frame->Text_Edit->Text(), "Text");
}

TEST_F(TextTool, APenColourChangeWhileOpenRecoloursTheFieldAndKeepsWhatWasTyped) {
  OpenFrame();
  frame->Text_Edit->SetText("typed since opening");
  // Picked in the toolbar's grid, as a person does it, not set on the session directly.
  // Recolouring must not load the opening properties again, or the field would fall back to
  // "Text".
  ToolbarColorGrid(toolbar)->SetSelection(gui::clRed);
  EXPECT_EQ(toolbar.Session().CanvasProps().cpPenColor, gui::clRed);
  EXPECT_EQ(toolbar.Session().EditProps().epColor, gui::clRed);
  EXPECT_EQ(frame->Text_Edit->Text(), "typed since opening");
  EXPECT_EQ(frame->Text_Edit->GetFont().color, gui::clRed);
  frame->Set_TBClick();
  EXPECT_EQ(toolbar.Session().EditProps().epText, "typed since opening");
}

TEST_F(TextTool, PressingTextAgainWhileOpenKeepsWhatWasTypedAndWhereTheFrameStands) {
  OpenFrame();
  frame->Text_Edit->SetText("typed since opening");
  frame->SetBounds(70, 30, frame->Width(), frame->Height());
  toolbar.Text_TBClick();
  EXPECT_TRUE(frame->Visible());
  EXPECT_EQ(frame->Text_Edit->Text(), "typed since opening");
  EXPECT_EQ(frame->Left(), 70);
  EXPECT_EQ(frame->Top(), 30);
  frame->Set_TBClick();
  EXPECT_EQ(toolbar.Session().EditProps().epText, "typed since opening");
}

TEST_F(TextTool, TheFrameReopensAtTheSameClientPlaceAfterTheOverlayMoved) {
  OpenFrame();
  frame->SetBounds(60, 40, frame->Width(), frame->Height());
  frame->Exit_TBClick();
  overlay.SetBounds(400, 250, 600, 400);  // as on another monitor
  OpenFrame();
  EXPECT_EQ(frame->Left(), 60);
  EXPECT_EQ(frame->Top(), 40);
  // The kept place is relative to the overlay, so on screen it becomes 400 + 60 and 250 + 40.
  EXPECT_EQ(frame->ClientToScreen({0, 0}), (gui::Point{460, 290}));
}

TEST_F(TextTool, DraggingTheTitleStripMovesTheFrame) {
  OpenFrame();
  frame->SetBounds(100, 80, frame->Width(), frame->Height());
  const gui::Point grip = frame->Drag_Panel->ClientToScreen({100, 12});
  testinput::MoveTo(grip.x, grip.y);
  // The hand moves on its own: the system's move loop runs inside the press on this thread.
  // The grip stays under the pointer: the frame takes all five steps of (30, 16).
  std::atomic<bool> released{false};
  std::thread hand([&] {
    auto mouse = [&](DWORD flags, int x, int y) {
      SendMouseAt(flags, x, y);
      Sleep(40);  // a hand's pace between its events, not a wait
    };
    mouse(MOUSEEVENTF_LEFTDOWN, grip.x, grip.y);
    // Five steps of (30, 16) add up to (150, 80), which takes the frame from (100, 80) to (250,
    // 160).
    for (int step = 1; step <= 5; ++step) mouse(0, grip.x + 30 * step, grip.y + 16 * step);
    mouse(MOUSEEVENTF_LEFTUP, grip.x + 150, grip.y + 80);
    released = true;
  });
  // The place alone is not enough: the frame can reach it on the fifth step, with the button still
  // down. Waiting for released as well keeps the exit below from coming in the middle of the move.
  const bool moved =
      testinput::PumpUntil([&] { return released && frame->Left() == 250 && frame->Top() == 160; });
  // Joined before the test can end: the thread uses locals by reference, and destroying a
  // std::thread that is still joinable terminates the process.
  hand.join();
  EXPECT_TRUE(moved) << frame->Left() << ", " << frame->Top();
  frame->Exit_TBClick();
  EXPECT_EQ(toolbar.Session().EditProps().epLeft, 250);
  EXPECT_EQ(toolbar.Session().EditProps().epTop, 160);
}

TEST_F(TextTool, TypedUnicodeIsShownDrawnStoredAndReadBackUnchanged) {
  const std::string typed = "Grüße €5 漢字 ✓";
  OpenFrame();
  frame->Text_Edit->SetText("");
  frame->Text_Edit->SetFocus();
  TypeUnicode(gui::Widen(typed));
  ASSERT_EQ(frame->Text_Edit->Text(), typed);
  frame->Set_TBClick();
  EXPECT_EQ(toolbar.Session().EditProps().epText, typed);
  // On a fresh start the frame stands at 0, 0, so the field's letters land right below the strip.
  // One pixel in the pen colour is enough, and the search stops at it.
  gui::Rect field{0, frame->Drag_Panel->Height(), 321, frame->Drag_Panel->Height() + 40};
  bool drawn = false;
  for (int y = field.Top; y < field.Bottom && !drawn; ++y)
    for (int x = field.Left; x < field.Right && !drawn; ++x)
      drawn =
          toolbar.Session().PaintBitmap().Pixel(x, y) == toolbar.Session().CanvasProps().cpPenColor;
  EXPECT_TRUE(drawn);

  SaveSettings(toolbar.Session().CanvasProps(), toolbar.Session().EditProps());
  TCanvasProperties cp;
  TEditPrperties ep;
  LoadSettings(cp, ep);
  EXPECT_EQ(ep.epText, typed);
  OpenFrame();
  // Opening has already filled the field from the session; this replaces it with what came out of
  // the registry, so the last check is about the stored text.
  frame->LoadProps(ep);
  EXPECT_EQ(frame->Text_Edit->Text(), typed);
}

TEST_F(TextTool, BadStoredValuesNeitherHangNorFaultAndChangeNothingElse) {
  struct Case {
    const char* what;
    void (*spoil)(TEditPrperties&);
  } const cases[] = {
      {"size 0", [](TEditPrperties& e) { e.epFontSize = 0; }},
      {"size -12", [](TEditPrperties& e) { e.epFontSize = -12; }},
      {"size 100000", [](TEditPrperties& e) { e.epFontSize = 100000; }},
      {"font name of 1000 characters", [](TEditPrperties& e) { e.epFontName.assign(1000, 'F'); }},
      {"a font no one has", [](TEditPrperties& e) { e.epFontName = "No Such Font At All"; }},
      {"empty text", [](TEditPrperties& e) { e.epText.clear(); }},
      {"huge shadow distance", [](TEditPrperties& e) { e.epShadowDist = 0x7FFFFFFF; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCanvasProperties cp;
    TEditPrperties spoilt;
    LoadSettings(cp, spoilt);
    // Both on, so that the bad size and distance matter for the box and the shadow too. With the
    // largest int as distance, even x + distance for x = 1 no longer fits an int.
    spoilt.epBkgnd = spoilt.epShadow = true;
    c.spoil(spoilt);
    spoilt.epColor = toolbar.Session().CanvasProps().cpPenColor;
    TEditPrperties before = spoilt;
    OpenFrame();
    frame->LoadProps(spoilt);
    // A bad size may be limited for display, but the checks further down want it back as stored:
    // 100000 has to come out as 100000 from a frame no taller than the screen.
    EXPECT_LE(frame->Height(), GetSystemMetrics(SM_CYSCREEN));
    frame->Set_TBClick();
    // What was stored comes back as it was, but for an empty text, which opened as "Text".
    if (before.epText.empty()) before.epText = "Text";
    const TEditPrperties& after = toolbar.Session().EditProps();
    EXPECT_EQ(after.epFontSize, before.epFontSize);
    EXPECT_EQ(after.epFontName, before.epFontName);
    EXPECT_EQ(after.epText, before.epText);
    EXPECT_EQ(after.epShadowDist, before.epShadowDist);
    EXPECT_EQ(after.epBkgndColor, before.epBkgndColor);
    EXPECT_EQ(after.epBold, before.epBold);
  }
}

TEST_F(TextTool, AMebibyteOfStoredTextOpensWholeAndIsKeptWhole) {
  std::string big;
  big.reserve(1 << 20);
  while (big.size() < (1u << 20)) big += "0123456789abcdef ";
  // The piece has 17 characters, so the loop ends after 61681 pieces with 1048577 bytes; this cuts
  // off the one too many.
  big.resize(1 << 20);
  WriteRegString(SettingsKeyPath(), "epText", big);
  WriteRegInteger(SettingsKeyPath(), "epFontSize", 33);
  TCanvasProperties cp;
  TEditPrperties stored;
  LoadSettings(cp, stored);
  ASSERT_EQ(stored.epText.size(), big.size());
  stored.epColor = toolbar.Session().CanvasProps().cpPenColor;
  OpenFrame();
  frame->LoadProps(stored);
  EXPECT_EQ(frame->Text_Edit->Text().size(), big.size());
  frame->Set_TBClick();
  EXPECT_EQ(toolbar.Session().EditProps().epText, big);
  EXPECT_EQ(toolbar.Session().EditProps().epFontSize, 33);
}

}  // namespace

TEST_F(TextTool, CtrlZInTheFieldUndoesTheTypingAndLeavesTheDrawing) {
  // OpenFrame then finds painting on and skips the branch that removes the hook.
  toolbar.Session().SetPainting(true);  // holds Ctrl+Z and Ctrl+Y
  OpenFrame();
  frame->Set_TBClick();  // one drawing step
  ASSERT_FALSE(DrawingEmpty());
  ASSERT_TRUE(ToolbarButton(toolbar, "Undo (Ctrl+Z)")->Enabled());

  OpenFrame();
  SetForegroundWindow(overlay.Handle());
  frame->Text_Edit->SetText("");
  frame->Text_Edit->SetFocus();
  ASSERT_TRUE(testinput::PumpUntil([&] { return frame->Text_Edit->Focused(); }));
  TypeUnicode(L"ab");
  ASSERT_EQ(frame->Text_Edit->Text(), "ab");
  testinput::Keys({VK_CONTROL, 'Z'});
  EXPECT_TRUE(testinput::PumpUntil([&] { return frame->Text_Edit->Text().empty(); }))
      << "the typing was not undone";
  EXPECT_FALSE(DrawingEmpty()) << "the drawing step was undone";

  // Redo keys in the field redo nothing of the drawing either.
  toolbar.Undo_TBClick();
  // The step has to be undone first, so that a redo would have something to bring back; with the
  // step still in the drawing, the keys below would prove nothing.
  ASSERT_TRUE(DrawingEmpty());
  testinput::Keys({VK_CONTROL, 'Y'});
  testinput::Keys({VK_CONTROL, VK_SHIFT, 'Z'});
  EXPECT_TRUE(DrawingEmpty()) << "a redo key in the field redid a drawing step";
  // The step must still be waiting for redo: an empty drawing alone would also fit a history that
  // had been thrown away.
  EXPECT_TRUE(ToolbarButton(toolbar, "Redo (Ctrl+Y)")->Enabled());
}
