// The text tool and the paint area: journeys that need the text entry frame, the monitor
// menu and the paint-area frame.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "gui/strings.h"
#include "support_journey.h"

using namespace e2e;

namespace {

constexpr COLORREF kBlue = 0xFF0000, kNavy = 0x800000, kGray = 0x808080;

class TextTool : public ProgramTest {
 protected:
  // Chooses the text tool and starts painting; the frame's edit field, or null.
  HWND OpenFrame() {
    EXPECT_TRUE(ChooseButton(wins.toolbar, Tb::Text));
    StartPainting();
    HWND edit = nullptr;
    const auto shown = [&] {
      edit = FindChild(wins.overlay, L"Edit", L"");
      return edit && IsWindowVisible(edit);
    };
    EXPECT_TRUE(WaitUntil(shown, "the text entry frame shown"));
    return shown() ? edit : nullptr;
  }
  // Typing goes to the field once it has the keyboard.
  ::testing::AssertionResult Keyboard(HWND edit) {
    return WaitUntil([&] { return HasKeyboard(app.Pid(), edit); },
                     "the text field has the keyboard");
  }
  ::testing::AssertionResult Reads(HWND edit, const std::wstring& text) {
    return WaitUntil([&] { return WindowText(edit) == text; },
                     "the field reading \"" + gui::Narrow(text) + "\"");
  }
  // The frame: the edit field's parent, with its title strip above the field.
  RECT Frame(HWND edit) { return WindowRect(GetParent(edit)); }
  // The title strip's buttons: settings at the left, "set" and "Cancel" at the right.
  void ClickFrameButton(HWND edit, int left) {
    const RECT f = Frame(edit);
    Click(f.left + left + 12, f.top + 12);
  }
  ::testing::AssertionResult Closed(HWND edit) {
    return WaitUntil([&] { return !IsWindowVisible(edit); }, "the text entry frame closed");
  }
};

TEST_F(TextTool, TypedUnicodeTextIsSetWhereTheFrameWasDragged) {
  HWND edit = OpenFrame();
  ASSERT_TRUE(edit) << "the text entry frame did not open";
  EXPECT_EQ(WindowText(edit), L"Text");
  ASSERT_TRUE(Keyboard(edit));
  for (int i = 0; i < 4; ++i) Press(VK_BACK);
  ASSERT_TRUE(Reads(edit, L""));
  TypeText(L"Grüße ✓ Ω");
  EXPECT_TRUE(Reads(edit, L"Grüße ✓ Ω"));

  const RECT before = Frame(edit);
  const POINT grip{before.left + 120, before.top + 12};
  // The frame's place for a pointer place: the grip stays under the pointer.
  const auto followed = [&](POINT at) {
    const RECT f = Frame(edit);
    return f.left == before.left + at.x - grip.x && f.top == before.top + at.y - grip.y;
  };
  DragFollowed(grip.x, grip.y, grip.x + 300, grip.y + 300, 10, followed);
  ASSERT_TRUE(WaitUntil(
      [&] {
        return followed({grip.x + 300, grip.y + 300});
      },
      "the frame moved by 300, 300"))
      << Frame(edit).left << ", " << Frame(edit).top;
  const RECT field = WindowRect(edit);

  ClickFrameButton(edit, 268);  // "set Text"
  EXPECT_TRUE(Closed(edit));
  EXPECT_TRUE(WaitUntil([&] { return CountPixels(field, kBlue) > 50; },
                        "text in the pen colour where the field was"));
}

TEST_F(TextTool, CancelDrawsNothingAndKeepsTheText) {
  HWND edit = OpenFrame();
  ASSERT_TRUE(edit) << "the text entry frame did not open";
  ASSERT_TRUE(Keyboard(edit));
  TypeText(L"+1");
  ASSERT_TRUE(Reads(edit, L"Text+1"));
  const RECT field = WindowRect(edit);
  ClickFrameButton(edit, 294);  // "Cancel"
  EXPECT_TRUE(Closed(edit));
  // The field shows its text in the pen colour until the screen there is repainted; placed
  // text would stay.
  const auto noBlue = [&] { return CountPixels(field, kBlue) == 0; };
  EXPECT_TRUE(WaitUntil(noBlue, "no blue where the field was"));
  EXPECT_TRUE(StaysTrue(noBlue, "nothing drawn where the field was"));

  // Painting is still on: the frame opens again.
  EXPECT_TRUE(ClickButton(
      wins.toolbar, Tb::Text,
      [&] { return IsWindowVisible(edit) && WindowText(edit) == L"Text+1"; },
      "the frame open again with \"Text+1\""));
}

TEST_F(TextTool, TheSettingsDialogPutsABoxBehindTheText) {
  HWND edit = OpenFrame();
  ASSERT_TRUE(edit) << "the text entry frame did not open";
  ClickFrameButton(edit, 2);  // settings
  HWND dlg = WaitForWindow(app.Pid(), L"TTextSet_Form", L"Text Settings");
  ASSERT_TRUE(dlg) << "the text settings dialog did not open";
  // The background group's box has no caption: the first check box inside that group.
  HWND group = FindChild(dlg, L"Button", L"Background");
  ASSERT_TRUE(group);
  HWND box = FindChild(group, L"Button", L""), bold = FindChild(dlg, L"Button", L"bold");
  PressButton(box);
  PressButton(bold);
  ASSERT_TRUE(WaitUntil([&] { return Checked(box) && Checked(bold); }, "background and bold on"));
  PressButton(FindChild(dlg, L"Button", L"OK"));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(dlg); }, "the dialog closed"));
  const RECT field = WindowRect(edit);
  ClickFrameButton(edit, 268);  // "set Text"
  EXPECT_TRUE(
      WaitUntil([&] { return CountPixels(field, kNavy) > 100; }, "a navy box behind the text"));
}

class PaintArea : public ProgramTest {
 protected:
  // Opens the monitor menu and picks "Area", its last item; the frame, or null.
  HWND ChooseArea() {
    HWND menu = nullptr;
    const auto open = [&] {
      menu = FindTopWindow(0, L"#32768");
      return menu && IsWindowVisible(menu);
    };
    if (!ClickButton(wins.toolbar, Tb::PaintArea, open, "the monitor menu open")) return nullptr;
    menu = WaitForMenu(app.Pid());
    if (!menu) return nullptr;
    EXPECT_TRUE(ChooseInMenu(menu, MenuEnd::Last));  // "Area"
    return WaitForWindow(app.Pid(), L"TWndArea_Form", L"");
  }
};

// Ctrl and an arrow, pressed once, and the frame at the wanted bounds.
::testing::AssertionResult SizeWithKeys(HWND frame, WORD arrow, RECT want) {
  ::testing::AssertionResult r = ChordUntil(
      {VK_CONTROL}, arrow,
      [&] {
        const RECT now = WindowRect(frame);
        return EqualRect(&now, &want) != FALSE;
      },
      "the frame at " + std::to_string(want.left) + ", " + std::to_string(want.top) + ", " +
          std::to_string(want.right) + ", " + std::to_string(want.bottom));
  if (!r) {
    const RECT f = WindowRect(frame);
    r << "; it stands at " << f.left << ", " << f.top << ", " << f.right << ", " << f.bottom;
  }
  return r;
}

TEST_F(PaintArea, TheFrameSetWithKeysBecomesTheOverlayWithAGreyDottedEdge) {
  HWND frame = ChooseArea();
  ASSERT_TRUE(frame) << "the monitor menu or the paint-area frame did not open";
  ASSERT_TRUE(WaitUntil([&] { return WindowRect(frame).left == 100; }, "the frame at x 100"));
  const RECT first = WindowRect(frame);
  EXPECT_EQ(first.right - first.left, 300);
  // The menu hands the keyboard on a little after the frame shows.
  ASSERT_TRUE(
      WaitUntil([&] { return KeyboardFocus(app.Pid()) == frame; }, "the frame has the keyboard"));
  Press(VK_RIGHT);  // moves one pixel
  ASSERT_TRUE(WaitUntil([&] { return WindowRect(frame).left == 101; }, "the frame at x 101"));
  EXPECT_TRUE(SizeWithKeys(frame, VK_RIGHT, {101, 100, 402, 400}));  // one wider
  EXPECT_TRUE(SizeWithKeys(frame, VK_DOWN, {101, 100, 402, 401}));   // one higher
  Press(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(frame); }, "the frame closed"));

  const RECT set{101, 100, 402, 401};
  EXPECT_TRUE(WaitUntil(
      [&] {
        const RECT o = WindowRect(wins.overlay);
        return EqualRect(&o, &set) != FALSE;
      },
      "the overlay placed on the frame's bounds"));
  StartPainting();
  EXPECT_TRUE(WaitUntil(
      [&] {
        return CountPixels({110, 400, 390, 401}, kGray) > 50;
      },
      "a grey dotted frame along the bottom edge (the toolbar covers the top)"));
  // Outside the area first: once the stroke inside shows, the hook has taken that drag too.
  Drag(150, 600, 350, 600, 10);
  EXPECT_TRUE(DragUntil(
      150, 200, 350, 200, [] { return ScreenPixel(250, 200) == kBlue; }, "a stroke in the area"));
  EXPECT_NE(ScreenPixel(250, 600), kBlue) << "drawn outside the area";
}

}  // namespace
