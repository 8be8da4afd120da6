// The text tool and the paint area: journeys that need the text entry frame, the monitor
// menu and the paint-area frame.
#include <gtest/gtest.h>
#include <windows.h>

#include "support_journey.h"

using namespace e2e;

namespace {

constexpr COLORREF kBlue = 0xFF0000, kNavy = 0x800000, kGray = 0x808080;

class TextTool : public ProgramTest {
 protected:
  // Chooses the text tool and starts painting; the frame's edit field, or null.
  HWND OpenFrame() {
    ClickButton(wins.toolbar, Tb::Text);
    StartPainting();
    HWND edit = nullptr;
    WaitFor(
        [&] {
          edit = FindChild(wins.overlay, L"Edit", L"");
          return edit && IsWindowVisible(edit);
        },
        3000);
    return edit && IsWindowVisible(edit) ? edit : nullptr;
  }
  // The frame: the edit field's parent, with its title strip above the field.
  RECT Frame(HWND edit) { return WindowRect(GetParent(edit)); }
  // The title strip's buttons: settings at the left, "set" and "Cancel" at the right.
  void ClickFrameButton(HWND edit, int left) {
    const RECT f = Frame(edit);
    Click(f.left + left + 12, f.top + 12);
  }
};

TEST_F(TextTool, TypedUnicodeTextIsSetWhereTheFrameWasDragged) {
  HWND edit = OpenFrame();
  ASSERT_TRUE(edit) << "the text entry frame did not open";
  EXPECT_EQ(WindowText(edit), L"Text");
  Press(VK_BACK), Press(VK_BACK), Press(VK_BACK), Press(VK_BACK);
  TypeText(L"Grüße ✓ Ω");
  EXPECT_TRUE(WaitFor([&] { return WindowText(edit) == L"Grüße ✓ Ω"; }, 3000));

  const RECT before = Frame(edit);
  Drag(before.left + 120, before.top + 12, before.left + 420, before.top + 312, 10);
  ASSERT_TRUE(WaitFor([&] { return Frame(edit).left > before.left + 200; }, 3000))
      << Frame(edit).left << ", " << Frame(edit).top;
  const RECT field = WindowRect(edit);

  ClickFrameButton(edit, 268);  // "set Text"
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(edit); }, 3000));
  EXPECT_TRUE(WaitFor([&] { return CountPixels(field, kBlue) > 50; }, 3000))
      << "no text in the pen colour where the field was";
}

TEST_F(TextTool, CancelDrawsNothingAndKeepsTheText) {
  HWND edit = OpenFrame();
  ASSERT_TRUE(edit) << "the text entry frame did not open";
  TypeText(L"+1");
  const RECT field = WindowRect(edit);
  ClickFrameButton(edit, 294);  // "Cancel"
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(edit); }, 3000));
  Pump(300);
  EXPECT_EQ(CountPixels(field, kBlue), 0);

  ClickButton(wins.toolbar, Tb::Text);  // painting is still on: the frame opens again
  EXPECT_TRUE(
      WaitFor([&] { return IsWindowVisible(edit) && WindowText(edit) == L"Text+1"; }, 3000));
}

TEST_F(TextTool, TheSettingsDialogPutsABoxBehindTheText) {
  HWND edit = OpenFrame();
  ASSERT_TRUE(edit) << "the text entry frame did not open";
  ClickFrameButton(edit, 2);  // settings
  HWND dlg = WaitForWindow(app.Pid(), L"TTextSet_Form", L"Text Settings", 3000);
  ASSERT_TRUE(dlg) << "the text settings dialog did not open";
  // The background group's box has no caption: the first check box inside that group.
  HWND group = FindChild(dlg, L"Button", L"Background");
  ASSERT_TRUE(group);
  PressButton(FindChild(group, L"Button", L""));
  PressButton(FindChild(dlg, L"Button", L"bold"));
  Pump(200);
  PressButton(FindChild(dlg, L"Button", L"OK"));
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dlg); }, 3000));
  const RECT field = WindowRect(edit);
  ClickFrameButton(edit, 268);  // "set Text"
  EXPECT_TRUE(WaitFor([&] { return CountPixels(field, kNavy) > 100; }, 3000))
      << "no navy box behind the text";
}

class PaintArea : public ProgramTest {
 protected:
  // Opens the monitor menu and picks "Area"; the frame, or null.
  HWND ChooseArea() {
    ClickButton(wins.toolbar, Tb::PaintArea);
    if (!WaitForWindow(0, L"#32768", L"", 3000)) return nullptr;
    Press(VK_UP);  // the last item is "Area"
    Press(VK_RETURN);
    return WaitForWindow(app.Pid(), L"TWndArea_Form", L"", 3000);
  }
};

TEST_F(PaintArea, TheFrameSetWithKeysBecomesTheOverlayWithAGreyDottedEdge) {
  HWND frame = ChooseArea();
  ASSERT_TRUE(frame) << "the monitor menu or the paint-area frame did not open";
  EXPECT_TRUE(WaitFor([&] { return WindowRect(frame).left == 100; }, 3000));
  const RECT first = WindowRect(frame);
  EXPECT_EQ(first.right - first.left, 300);
  // The menu hands the keyboard on a little after the frame shows. Then Wine's display
  // driver takes the modifier state from the X server once more (where injected keys never
  // arrive) and would drop a Ctrl pressed meanwhile: wait that out as a person would.
  ASSERT_TRUE(WaitFor([&] { return KeyboardFocus(app.Pid()) == frame; }, 3000));
  Pump(500);
  Press(VK_RIGHT);  // moves one pixel
  ASSERT_TRUE(WaitFor([&] { return WindowRect(frame).left == 101; }, 3000));
  Chord({VK_CONTROL}, VK_RIGHT);  // widens by one
  Chord({VK_CONTROL}, VK_DOWN);   // heightens by one
  const RECT keyed{101, 100, 402, 401};
  EXPECT_TRUE(WaitFor(
      [&] {
        const RECT f = WindowRect(frame);
        return EqualRect(&f, &keyed) != FALSE;
      },
      3000))
      << WindowRect(frame).left << ", " << WindowRect(frame).top << ", " << WindowRect(frame).right
      << ", " << WindowRect(frame).bottom;
  Press(VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(frame); }, 3000));

  const RECT set{101, 100, 402, 401};
  EXPECT_TRUE(WaitFor(
      [&] {
        const RECT o = WindowRect(wins.overlay);
        return EqualRect(&o, &set) != FALSE;
      },
      3000));
  StartPainting();
  EXPECT_TRUE(WaitFor(
      [&] {
        return CountPixels({110, 400, 390, 401}, kGray) > 50;
      },
      3000))
      << "no grey dotted frame along the bottom edge (the toolbar covers the top one)";
  Drag(150, 200, 350, 200, 10);
  EXPECT_TRUE(WaitForPixel(250, 200, kBlue));
  Drag(150, 600, 350, 600, 10);  // outside the area: nothing drawn there
  Pump(300);
  EXPECT_NE(ScreenPixel(250, 600), kBlue);
}

}  // namespace
