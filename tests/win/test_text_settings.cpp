// The text settings dialog, opened from the entry frame's "Settings" button and driven while
// it runs modally: what it shows, what "OK" takes back and what closing it otherwise keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "drawing/fr_edit.h"
#include "drawing/frm_paint.h"
#include "dialogs/frm_settingstext.h"
#include "gui/stdctrls.h"
#include "gui/timer.h"
#include "sendinput.h"
#include "win_support.h"
#include "settings_printing.h"

namespace {
// Runs once the dialog is up in its own message loop.
std::function<void(TTextSet_Form&)> g_whileOpen;
// Set by WhenModal and cleared in SetUp. Checks inside a callback cannot fail if the dialog does
// not open, so this flag is looked at as well.
bool g_ran = false;

// A timer without a window is dispatched by whatever message loop runs on this thread, so the
// dialog's modal loop makes this call while Config_TBClick is still on the stack. A tick that
// comes before the dialog is modal and visible does nothing, and the next one tries again 20 ms
// later.
void CALLBACK WhenModal(HWND, UINT, UINT_PTR id, DWORD) {
  if (!TextSet_Form || !TextSet_Form->Modal() || !IsWindowVisible(TextSet_Form->Handle())) return;
  // Stopped before the callback runs: a callback that pumps messages would otherwise let the next
  // tick in and run a second time. The id must come from the parameter, since the system picks it
  // for a timer without a window.
  KillTimer(nullptr, id);
  g_ran = true;
  if (g_whileOpen) g_whileOpen(*TextSet_Form);
}

TEditPrperties Defaults() {
  TEditPrperties e;
  e.epText = "Text";
  e.epColor = gui::clBlue;
  e.epBkgndColor = gui::clNavy;
  e.epShadowColor = gui::clBlack;
  e.epFontName = "Arial";
  e.epFontSize = 20;
  e.epShadowDist = 1;
  return e;
}

// "OK" as its click notification runs it.
void PressOk(TTextSet_Form& d) {
  d.Ok_TB->Click();
}

// Posted, not sent: the close command waits in the queue for the dialog's loop, so the callback
// can return before the dialog closes.
void CloseBox(TTextSet_Form& d) {
  PostMessageW(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

class TextSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    overlay.SetBounds(100, 100, 900, 600);
    overlay.Show();
    frame.SetVisible(true);
    frame.OnTextSettings = EditTextSettings;
    g_ran = false;
  }

  // Opens the dialog on props, runs inDialog while it is open, and returns the frame's props.
  TEditPrperties Run(const TEditPrperties& props, std::function<void(TTextSet_Form&)> inDialog) {
    // The order matters: Config_TBClick does not return before the dialog closes, so the
    // properties, the callback and the timer must all be in place before OpenSettings.
    frame.LoadProps(props);
    g_whileOpen = std::move(inDialog);
    SetTimer(nullptr, 0, 20, &WhenModal);
    OpenSettings();
    EXPECT_TRUE(g_ran);
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
    return frame.GetProps();
  }

  // Ends a dialog loop that the test did not end, so that a fault fails instead of hanging.
  void OpenSettings() {
    gui::Timer guard;
    guard.onTimer = [&](gui::Timer& t) {
      // One shot, so that a stuck dialog is reported once. ADD_FAILURE does not leave the
      // function, so the cancel below still ends the loop.
      t.SetEnabled(false);
      ADD_FAILURE() << "the dialog stayed open";
      dialog.modalResult = gui::mrCancel;
    };
    guard.SetInterval(5000);
    guard.SetEnabled(true);
    frame.Config_TBClick();
  }

  // Declared before frame, a reference bound to the overlay's EditFrame: members are initialised
  // in this order, and the reverse would read an overlay not yet built.
  TPaint_Form overlay;
  TEdit_Frame& frame = *overlay.EditFrame;
  TTextSet_Form dialog;
};

TEST_F(TextSettings, ShowsTheDefaultsNextToTheSettingsButton) {
  Run(Defaults(), [&](TTextSet_Form& d) {
    EXPECT_EQ(d.FontName_ComboBox->Text(), "Arial");
    EXPECT_EQ(d.FontName_ComboBox->ItemIndex(), 0);
    EXPECT_EQ(d.Size_SpinEdit->Value(), 20);
    EXPECT_FALSE(d.Bold_CB->Checked());
    EXPECT_FALSE(d.Bkgnd_CB->Checked());
    EXPECT_EQ(d.Bkgnd_ColorGrid->Selection(), gui::clNavy);
    EXPECT_FALSE(d.Shadow_CB->Checked());
    EXPECT_EQ(d.Shadow_ColorGrid->Selection(), gui::clBlack);
    EXPECT_EQ(d.Dist_SpinEdit->Value(), 1);
    EXPECT_EQ(d.FontName_ComboBox->Items().size(), 5u);

    const gui::Point corner = frame.Config_TB->ClientToScreen({0, 0});
    EXPECT_EQ(d.Left(), corner.x + 5);
    EXPECT_EQ(d.Top(), corner.y + 5);
    EXPECT_EQ(d.ClientWidth(), 288);
    EXPECT_EQ(d.ClientHeight(), 214);
    EXPECT_TRUE(GetWindowLongPtrW(d.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    wchar_t caption[32];
    GetWindowTextW(d.Handle(), caption, 32);
    EXPECT_EQ(std::wstring(caption), L"Text Settings");
    // Every control writes in Verdana, 11 pixels high.
    std::function<void(const gui::WinControl&)> verdana = [&](const gui::WinControl& parent) {
      for (const auto& child : parent.Children()) {
        EXPECT_EQ(child->GetFont().name, "Verdana");
        EXPECT_EQ(child->GetFont().height, -11);
        // The walk goes down through each child that is a WinControl; a child of another kind is
        // checked itself and ends its branch.
        if (auto* w = dynamic_cast<const gui::WinControl*>(child.get())) verdana(*w);
      }
    };
    verdana(d);
    CloseBox(d);
  });
}

TEST_F(TextSettings, ClosingWithoutOkChangesNothing) {
  const TEditPrperties before = Defaults();
  const TEditPrperties after = Run(before, [](TTextSet_Form& d) {
    // Each value differs from Defaults(), such as size 44 against 20 and distance 5 against 1, so
    // one that slipped through would break the comparison of the whole structure below.
    d.FontName_ComboBox->SetText("Courier New");
    d.Size_SpinEdit->SetValue(44);
    d.Bold_CB->SetChecked(true);
    d.Bkgnd_CB->SetChecked(true);
    d.Shadow_CB->SetChecked(true);
    d.Bkgnd_ColorGrid->SetSelection(gui::clRed);
    d.Dist_SpinEdit->SetValue(5);
    CloseBox(d);
  });
  EXPECT_EQ(after, before);
  EXPECT_FALSE(frame.Text_Edit->GetFont().style.bold);
}

// Each case may change the stored properties, act in the dialog, or both; a null pointer leaves
// that step out. Stored and typed values are separate cases because they reach the controls by
// different ways: 12 loaded from the properties and 12 typed into the field both end as 9 after
// OK.
TEST_F(TextSettings, OkTakesTheDialogBackAsTheRulesSay) {
  struct Case {
    const char* what;
    void (*prepare)(TEditPrperties&);
    void (*inDialog)(TTextSet_Form&);
    void (*check)(const TEditPrperties&);
  } const cases[] = {
      {"an unknown stored font becomes Arial",
       [](TEditPrperties& e) { e.epFontName = "Wingbats 9"; }, nullptr,
       [](const TEditPrperties& e) { EXPECT_EQ(e.epFontName, "Arial"); }},
      {"a typed font name is taken unchanged", nullptr,
       [](TTextSet_Form& d) { d.FontName_ComboBox->SetText("Gentium Book"); },
       [](const TEditPrperties& e) { EXPECT_EQ(e.epFontName, "Gentium Book"); }},
      {"a picked font", nullptr, [](TTextSet_Form& d) { d.FontName_ComboBox->SetItemIndex(2); },
       [](const TEditPrperties& e) { EXPECT_EQ(e.epFontName, "Courier New"); }},
      {"a stored distance of 12 comes back 9", [](TEditPrperties& e) { e.epShadowDist = 12; },
       nullptr, [](const TEditPrperties& e) { EXPECT_EQ(e.epShadowDist, 9); }},
      {"a typed distance of 12 comes back 9", nullptr,
       [](TTextSet_Form& d) { d.Dist_SpinEdit->Field().SetText("12"); },
       [](const TEditPrperties& e) { EXPECT_EQ(e.epShadowDist, 9); }},
      {"a typed size of 5 stays 5", nullptr,
       [](TTextSet_Form& d) { d.Size_SpinEdit->Field().SetText("5"); },
       [](const TEditPrperties& e) { EXPECT_EQ(e.epFontSize, 5); }},
      {"a stored size of 300 stays 300", [](TEditPrperties& e) { e.epFontSize = 300; }, nullptr,
       [](const TEditPrperties& e) { EXPECT_EQ(e.epFontSize, 300); }},
      {"a colour outside the sixteen becomes clNone",
       [](TEditPrperties& e) { e.epShadowColor = 0x123456; }, nullptr,
       [](const TEditPrperties& e) {
         // 0x123456 comes back as clNone while the other grid keeps navy: one grid without a
         // matching colour must not disturb the other.
         EXPECT_EQ(e.epShadowColor, gui::clNone);
         EXPECT_EQ(e.epBkgndColor, gui::clNavy);
       }},
      {"check boxes and grids", nullptr,
       [](TTextSet_Form& d) {
         d.Bold_CB->SetChecked(true);
         d.Bkgnd_CB->SetChecked(true);
         d.Shadow_CB->SetChecked(true);
         d.Bkgnd_ColorGrid->SetSelection(gui::clYellow);
         d.Shadow_ColorGrid->SetSelection(gui::clTeal);
       },
       [](const TEditPrperties& e) {
         EXPECT_TRUE(e.epBold);
         EXPECT_TRUE(e.epBkgnd);
         EXPECT_TRUE(e.epShadow);
         EXPECT_EQ(e.epBkgndColor, gui::clYellow);
         EXPECT_EQ(e.epShadowColor, gui::clTeal);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, while the dialog object stays the same. A value left in its
    // controls by an earlier case, such as a typed font name, would show up here if opening did
    // not load them afresh.
    TEditPrperties props = Defaults();
    if (c.prepare) c.prepare(props);
    auto inDialog = c.inDialog;
    c.check(Run(props, [inDialog](TTextSet_Form& d) {
      if (inDialog) inDialog(d);
      PressOk(d);
    }));
  }
}

TEST_F(TextSettings, TheKeyboardTabsThroughTheFieldsTypesOverASizeAndEnterIsOk) {
  std::vector<std::string> order;
  const TEditPrperties after = Run(Defaults(), [&](TTextSet_Form& d) {
    SetForegroundWindow(d.Handle());
    // A failed ASSERT leaves just this lambda, not the test. The dialog then stays open until the
    // guard in OpenSettings cancels it.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == d.Handle(); },
                          "the dialog in the foreground"));
    auto focused = [&] {
      return testinput::Focused({{"font", d.FontName_ComboBox},
                                 {"size", &d.Size_SpinEdit->Field()},
                                 {"bold", d.Bold_CB},
                                 {"background", d.Bkgnd_CB},
                                 {"shadow", d.Shadow_CB},
                                 {"distance", &d.Dist_SpinEdit->Field()},
                                 {"ok", d.Ok_TB}});
    };
    order.push_back(focused());
    testinput::Keys({VK_TAB});
    order.push_back(focused());
    testinput::Keys({'3'});  // the field's whole text was offered for replacing
    testinput::Keys({'0'});
    testinput::Keys({VK_TAB});
    order.push_back(focused());
    testinput::Keys({VK_SPACE});
    // Four tabs pass background, shadow, distance and OK, and the one after the loop wraps round
    // to the font list. With the three stops noted before, that makes the eight names expected.
    for (int i = 0; i < 4; ++i) {
      testinput::Keys({VK_TAB});
      order.push_back(focused());
    }
    testinput::Keys({VK_TAB});
    order.push_back(focused());
    testinput::Keys({VK_RETURN});  // in the closed font list: the default button
  });
  EXPECT_EQ(order, (std::vector<std::string>{"font", "size", "bold", "background", "shadow",
                                             "distance", "ok", "font"}));
  EXPECT_EQ(after.epFontSize, 30);
  EXPECT_TRUE(after.epBold);
  EXPECT_EQ(after.epFontName, "Arial");
}

TEST_F(TextSettings, OkRestylesTheFieldAtOnceAndKeepsWhatWasTyped) {
  // Written out instead of using Run, which loads the properties and opens the dialog in one go,
  // with no moment between them to type into the field or read the frame's height.
  TEditPrperties props = Defaults();
  frame.LoadProps(props);
  frame.Text_Edit->SetText("typed before");
  g_whileOpen = [](TTextSet_Form& d) {
    d.Bold_CB->SetChecked(true);
    d.Bkgnd_CB->SetChecked(true);
    d.Bkgnd_ColorGrid->SetSelection(gui::clYellow);
    d.Size_SpinEdit->SetValue(30);
    PressOk(d);
  };
  SetTimer(nullptr, 0, 20, &WhenModal);
  const int heightBefore = frame.Height();

  frame.Config_TBClick();
  ASSERT_TRUE(g_ran);
  EXPECT_EQ(frame.Text_Edit->Text(), "typed before");
  EXPECT_TRUE(frame.Text_Edit->GetFont().style.bold);
  EXPECT_EQ(frame.Text_Edit->GetColor(), gui::clYellow);
  // Size 30 instead of 20 makes the frame taller; by how many pixels depends on the screen, so the
  // check asks for growth alone.
  EXPECT_GT(frame.Height(), heightBefore);
}

}  // namespace
