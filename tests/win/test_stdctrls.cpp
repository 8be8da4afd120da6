// Standard controls on real windows, driven with real pointer and keys.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "group_edge.h"
#include "gui/application.h"
#include "gui/form.h"
#include "gui/gdi.h"
#include "gui/openurl.h"
#include "gui/stdctrls.h"
#include "gui/textfile.h"
#include "gui/timer.h"
#include "sendinput.h"

namespace {

// Drives the gui library's controls on real windows, mostly with synthesized pointer and keyboard
// input, and checks URL opening and text file loading beside them. Window tests mostly own a
// ShownForm built from these parameters, add controls with Make, then either call Show and send
// input directly, or call ShowModal and let a timer send it from inside the loop. Real input goes
// to whatever window is in front, so a form has to be up before any click or key. The scaling test
// works on a bare form that it never shows, and the TextFiles fixture writes its samples into a
// folder under the temp path.
gui::FormParams TestForm() {
  return gui::FormParams{.className = L"StdCtrlsTestForm",
                         .caption = "controls",
                         .border = gui::BorderStyle::Dialog,
                         .left = 300,
                         .top = 200,
                         .width = 400,
                         .height = 300};
}

// A DC for a null window covers the whole screen, so x and y are screen coordinates and the result
// is what is visible there, including any other window lying on top.
gui::Color ScreenPixel(int x, int y) {
  gui::WindowDC screen(nullptr);
  return static_cast<gui::Color>(GetPixel(screen.get(), x, y));
}

// A form on top with the keyboard focus, as a user would have it.
struct ShownForm {
  gui::Form form{TestForm()};
  // Ends a modal loop that the input did not end, so that a fault fails instead of hanging.
  int ShowModal() {
    gui::Timer guard;
    guard.onTimer = [&](gui::Timer& t) {
      // Switched off first, so the guard fires once per call.
      t.SetEnabled(false);
      // The loop then ends with -1, which the caller's comparison with mrOk reports as a failure.
      form.modalResult = -1;
    };
    guard.SetInterval(5000);
    guard.SetEnabled(true);
    return form.ShowModal();
  }
  // Returns void because a fatal gtest assertion needs that. A failed wait leaves only this
  // method; the calling test carries on.
  void Show() {
    form.Show();
    SetForegroundWindow(form.Handle());
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == form.Handle(); },
                          "the form in the foreground"));
  }
};

TEST(StdButton, AMouseClickAndEnterEachClickOnceAndEndTheModalLoopWithTheResult) {
  ShownForm f;
  gui::Button& ok = f.form.Make<gui::Button>();
  ok.SetCaption("OK");
  ok.SetBounds(20, 20, 100, 32);
  ok.modalResult = gui::mrOk;
  f.form.defaultControl = &ok;
  // Counts across both modal runs, so the expected values are 1 and then 2; input delivered twice
  // would show as a higher number.
  int clicks = 0;
  ok.onClick = [&](gui::Control&) { ++clicks; };

  // ShowModal blocks until the form ends, so the click has to come from a timer that fires within
  // its loop.
  gui::Timer press;
  press.onTimer = [&](gui::Timer& t) {
    t.SetEnabled(false);
    testinput::Click(ok);
  };
  press.SetInterval(50);
  press.SetEnabled(true);
  EXPECT_EQ(f.ShowModal(), gui::mrOk);
  EXPECT_EQ(clicks, 1);

  // The same timer serves the second run: it keeps its 50 ms interval, and enabling it again is
  // enough because the first handler switched it off.
  press.onTimer = [&](gui::Timer& t) {
    t.SetEnabled(false);
    testinput::Keys({VK_RETURN});
  };
  press.SetEnabled(true);
  EXPECT_EQ(f.ShowModal(), gui::mrOk);
  EXPECT_EQ(clicks, 2);
}

TEST(StdButton, AResultOnAFormThatIsNotModalClosesIt) {
  ShownForm f;
  gui::Button& close = f.form.Make<gui::Button>();
  close.SetBounds(20, 20, 100, 32);
  close.modalResult = gui::mrOk;
  f.Show();
  testinput::Click(close);
  // Checked without a wait, so this relies on Click having the button's messages handled before it
  // returns.
  EXPECT_FALSE(IsWindowVisible(f.form.Handle()));
}

TEST(StdCheckable, ClicksToggleCheckBoxesAndRadioButtonsExcludeTheirSiblings) {
  ShownForm f;
  gui::CheckBox& box = f.form.Make<gui::CheckBox>();
  box.SetCaption("Ctrl");
  box.SetBounds(10, 10, 80, 19);
  gui::RadioButton& a = f.form.Make<gui::RadioButton>();
  a.SetBounds(10, 40, 80, 19);
  gui::RadioButton& b = f.form.Make<gui::RadioButton>();
  b.SetBounds(100, 40, 80, 19);
  int boxClicks = 0;
  box.onClick = [&](gui::Control&) { ++boxClicks; };

  box.SetChecked(true);
  a.SetChecked(true);
  b.SetChecked(true);  // set from code: no click event, and the sibling goes off
  EXPECT_TRUE(box.Checked());
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());
  EXPECT_EQ(boxClicks, 0);

  // The states set above were made before the form was shown; the clicks start from box on, a off
  // and b on, and each one must reverse that.
  f.Show();
  testinput::Click(box);
  testinput::Click(a);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(boxClicks, 1);
  EXPECT_TRUE(a.Checked());
  EXPECT_FALSE(b.Checked());
}

TEST(StdGroupBox, ChildPositionsCountFromInsideTheFrameBelowTheCaption) {
  ShownForm f;
  gui::GroupBox& group = f.form.Make<gui::GroupBox>();
  group.SetCaption("Mode");
  group.SetBounds(8, 16, 184, 57);
  // Children belong to the group's inner area, not to the group itself, so their positions count
  // from inside the frame.
  gui::CheckBox& box = group.Client().Make<gui::CheckBox>();
  box.SetBounds(8, 0, 50, 19);
  const gui::Point groupTop = group.ClientToScreen({0, 0});
  const gui::Point boxTop = box.ClientToScreen({0, 0});
  // 2 pixels of frame plus the child's own left of 8.
  EXPECT_EQ(boxTop.x, groupTop.x + 2 + 8);
  // The vertical offset depends on the caption's font, so it is only bounded: below the caption,
  // and with the 19 pixel high box still ending within the group's 57.
  EXPECT_GE(boxTop.y, groupTop.y + 11);  // below a caption of the font's height
  EXPECT_LE(boxTop.y + 19, groupTop.y + 57);
  // Resizing the group keeps the inner area inside the frame.
  group.SetBounds(8, 16, 300, 80);
  // 300 less 2 pixels of frame on each side.
  EXPECT_EQ(group.Client().Width(), 296);

  // A click on a child in a group still reaches it.
  f.Show();
  testinput::Click(box);
  EXPECT_TRUE(box.Checked());
}

// The frame along the top is a thin line and the caption stands on the box's colour: on the
// form, and bold within another group's inner area, as the settings dialog has them.
TEST(StdGroupBox, TheTopEdgeIsAThinLineAndTheCaptionStandsOnTheBoxColour) {
  ShownForm f;
  gui::GroupBox& outer = f.form.Make<gui::GroupBox>();
  outer.SetCaption("Hot-Keys");
  gui::FontSpec bold = outer.GetFont();
  bold.style.bold = true;
  outer.SetFont(bold);
  outer.SetBounds(0, 0, 380, 100);
  gui::GroupBox& inner = outer.Client().Make<gui::GroupBox>();
  inner.SetCaption("Paint + Clear");
  inner.SetBounds(224, 16, 137, 57);
  f.Show();

  for (gui::GroupBox* box : {&outer, &inner}) {
    SCOPED_TRACE(box->Caption());
    // Only waits for the frame to be painted; the result is ignored because the edge is read again
    // below, where a failure reports the actual numbers.
    testinput::PumpUntil([&] {
      const GroupTopEdge e = ReadGroupTopEdge(*box);
      return e.frameRows > 0 && e.frameRows <= 2;
    });
    const GroupTopEdge edge = ReadGroupTopEdge(*box);
    EXPECT_GE(edge.frameRows, 1);
    EXPECT_LE(edge.frameRows, 2);
    EXPECT_GE(edge.captionBackgroundPercent, 50);
  }
}

TEST(StdMemo, LinesKeepEmptyLinesAndTheBackgroundHasTheMemoColour) {
  ShownForm f;
  gui::Memo& memo = f.form.Make<gui::Memo>(gui::MemoStyle{.readOnly = true});
  memo.SetBounds(10, 10, 200, 120);
  memo.SetColor(14811134);
  // The empty middle entry must survive the round trip. The last literal is split because a hex
  // escape takes every hex digit after it, so an adjoining e would become part of the escape.
  const std::vector<std::string> lines = {"CTRL+F4", "",
                                          "Gr\xC3\xBC\xC3\x9F"
                                          "e"};
  memo.SetLines(lines);
  EXPECT_EQ(memo.Lines(), lines);
  memo.Clear();
  EXPECT_TRUE(memo.Lines().empty());

  // A read-only edit asks its parent for colours; the memo's own colour must win.
  f.Show();
  memo.Repaint();
  // The memo is empty by now and this point lies well inside its 200 x 120 box, so the pixel is
  // plain background.
  const gui::Point inside = memo.ClientToScreen({150, 100});
  EXPECT_EQ(ScreenPixel(inside.x, inside.y), gui::Color{14811134});
}

TEST(StdLabel, HoverEventsFollowThePointerAndAutoSizeKeepsTheRightEdge) {
  ShownForm f;
  gui::Label& version = f.form.Make<gui::Label>();
  version.SetAlignment(gui::TextAlign::Right);
  version.SetCaption("version 1.0");
  version.SetBounds(244, 41, version.Width(), version.Height());
  const int right = version.Left() + version.Width();
  version.SetCaption("version : 1.1.1.2174");
  // The longer caption widens the label to the left: its right edge stays and its left drops below
  // 244.
  EXPECT_EQ(version.Left() + version.Width(), right);
  EXPECT_LT(version.Left(), 244);

  gui::Label& link = f.form.Make<gui::Label>();
  // Without this the label would size itself to its caption and lose the fixed 200 x 13 area that
  // the pointer is aimed at.
  link.SetAutoSize(false);
  link.SetBounds(0, 100, 200, 13);
  // Wine may add a leave and enter pair on the way; what counts is where the events end.
  bool inside = false;
  link.onMouseEnter = [&](gui::Control&) { inside = true; };
  link.onMouseLeave = [&](gui::Control&) { inside = false; };
  f.Show();
  const gui::Point p = link.ClientToScreen({100, 6});
  EXPECT_TRUE(testinput::HoverUntil(p.x, p.y, [&] { return inside; }));
  // 60 pixels further down is row 66 of a label 13 high, so the pointer is clearly off it.
  EXPECT_TRUE(testinput::HoverUntil(p.x, p.y + 60, [&] { return !inside; }));
}

TEST(StdKeyboard, AWritableMemoTakesEnterAndEveryMemoLeavesTabAndEscapeToTheForm) {
  ShownForm f;
  gui::Memo& notes = f.form.Make<gui::Memo>();
  notes.SetBounds(10, 10, 200, 60);
  gui::Memo& shown = f.form.Make<gui::Memo>(gui::MemoStyle{.readOnly = true});
  shown.SetBounds(10, 80, 200, 60);
  shown.SetText("read only");
  gui::Button& ok = f.form.Make<gui::Button>();
  ok.SetBounds(10, 150, 80, 24);
  gui::Button& cancel = f.form.Make<gui::Button>();
  cancel.SetBounds(100, 150, 80, 24);
  f.form.defaultControl = &ok;
  f.form.cancelControl = &cancel;
  int oks = 0, cancels = 0;
  ok.onClick = [&](gui::Control&) { ++oks; };
  cancel.onClick = [&](gui::Control&) { ++cancels; };
  auto focused = [&] {
    return testinput::Focused(
        {{"notes", &notes}, {"shown", &shown}, {"ok", &ok}, {"cancel", &cancel}});
  };
  f.Show();

  testinput::Click(notes);
  testinput::Keys({'A'});
  testinput::Keys({VK_RETURN});
  testinput::Keys({'B'});
  // The key was sent without Shift, hence the lower case. Enter made a new line here instead of
  // pressing the default button, so oks stays 0.
  EXPECT_EQ(notes.Lines(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(oks, 0);
  testinput::Keys({VK_TAB});
  EXPECT_EQ(focused(), "shown");
  testinput::Keys({VK_TAB});
  EXPECT_EQ(focused(), "ok");
  // Two steps back: from ok to shown, then from shown to notes.
  testinput::Keys({VK_SHIFT, VK_TAB});
  testinput::Keys({VK_SHIFT, VK_TAB});
  EXPECT_EQ(focused(), "notes");
  EXPECT_EQ(notes.Lines(), (std::vector<std::string>{"a", "b"}));  // no tab typed

  testinput::Click(shown);
  testinput::Keys({VK_RETURN});
  // A read-only memo has no use for Enter, so the key goes on to the form's default button.
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(shown.Text(), "read only");
  testinput::Keys({VK_ESCAPE});
  EXPECT_EQ(cancels, 1);
  // Neither button has a modalResult, so clicking them leaves the form open.
  EXPECT_TRUE(IsWindowVisible(f.form.Handle()));
}

TEST(StdScaling, AFormScaledByHalfAgainGrowsItsControlsAndFontsAndLaysThemOutAgain) {
  gui::Form form(TestForm());
  form.SetClientSize(200, 100);
  gui::Panel& bottom = form.Make<gui::Panel>();
  bottom.SetHeight(30);
  bottom.SetAlign(gui::Align::Bottom);
  gui::Button& button = bottom.Make<gui::Button>();
  button.SetBounds(10, 4, 80, 24);
  int buttonWidthSeenOnResize = 0;
  bottom.onResize = [&](gui::Control&) { buttonWidthSeenOnResize = button.Width(); };
  gui::GroupBox& group = form.Make<gui::GroupBox>();
  group.SetBounds(8, 6, 120, 50);
  gui::CheckBox& box = group.Client().Make<gui::CheckBox>();
  box.SetBounds(4, 0, 60, 19);
  gui::Label& version = form.Make<gui::Label>();
  version.SetAlignment(gui::TextAlign::Right);
  version.SetCaption("version");
  version.SetBounds(140, 10, version.Width(), version.Height());
  const int versionRight = version.Left() + version.Width();
  // Taken before scaling, to compare with the inner area afterwards.
  const gui::Rect groupInside = group.Client().BoundsRect();

  // 144 / 96 is a factor of 1.5.
  form.ChangeScale(144, 96);
  EXPECT_EQ(form.ClientWidth(), 300);
  EXPECT_EQ(form.ClientHeight(), 150);
  // The panel is aligned again in the scaled form: 30 becomes 45 high, and its top is 150 - 45 =
  // 105.
  EXPECT_EQ(bottom.BoundsRect(), gui::Bounds(0, 105, 300, 45));
  EXPECT_EQ(button.BoundsRect(), gui::Bounds(15, 6, 120, 36));
  // The panel's resize event already saw the button at 80 * 1.5, so a handler that lays out
  // children works with scaled sizes.
  EXPECT_EQ(buttonWidthSeenOnResize, 120);  // children first
  EXPECT_EQ(group.BoundsRect(), gui::Bounds(12, 9, 180, 75));
  // The height of 19 gives 28.5, rounded up to 29.
  EXPECT_EQ(box.BoundsRect(), gui::Bounds(6, 0, 90, 29));
  const std::vector<const gui::Control*> written = {&form, &button, &box, &version};
  for (const gui::Control* c : written)
    EXPECT_EQ(c->GetFont().height, -17);  // -11 * 1.5, rounded away from zero
  // The group's inner area follows the larger caption; the right-aligned label keeps its
  // scaled right edge while it fits the larger text.
  EXPECT_GT(group.Client().Top(), groupInside.Top);
  // MulDiv rounds to the nearest integer, as the scaled edge must when the original is odd.
  EXPECT_EQ(version.Left() + version.Width(), MulDiv(versionRight, 3, 2));
}

TEST(StdControls, FormsWithEveryControlReleaseTheirGdiObjects) {
  // The form lives in the inner scope, so everything it owns is destroyed before the second count.
  const long before = gui::LiveGdiObjects();
  {
    ShownForm f;
    gui::GroupBox& g = f.form.Make<gui::GroupBox>();
    g.SetBounds(0, 0, 200, 80);
    g.Client().Make<gui::CheckBox>().SetBounds(0, 0, 50, 19);
    gui::Memo& m = f.form.Make<gui::Memo>();
    m.SetBounds(0, 90, 100, 50);
    m.SetColor(gui::clYellow);
    f.form.Make<gui::Edit>().SetBounds(0, 150, 100, 20);
    f.form.Make<gui::Label>().SetCaption("label");
    f.form.Make<gui::Panel>().SetBounds(200, 0, 50, 50);
    f.Show();
    f.form.Repaint();
    // Lets the controls paint first, so that objects made only while painting are part of the
    // check.
    ASSERT_TRUE(WaitUntil(QueueHandled, "every control's messages and paints handled"));
  }
  EXPECT_EQ(gui::LiveGdiObjects(), before);
}

TEST(OpenURL, TheSeamSeesTheAddressAndAFailingLaunchIsOnlyAFalse) {
  std::string opened;
  {
    // Replaces the launcher within this scope only, so no mail program starts. The calls after the
    // scope go through the real launch, which fails on a path that does not exist.
    gui::ScopedUrlOpener record([&](const std::string& url) {
      opened = url;
      return true;
    });
    EXPECT_TRUE(gui::OpenURL("mailto:someone@example.org"));
  }
  EXPECT_EQ(opened, "mailto:someone@example.org");
  EXPECT_FALSE(gui::OpenURL("C:\\no\\such\\folder\\file.glasswriter-test"));
  EXPECT_FALSE(gui::OpenURL(""));
}

class TextFiles : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + name;
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
    // statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its result with a backslash, and dir_ keeps one too, so file names can be
    // appended directly.
    dir_ = std::string(temp) + "gw_textfiles\\";
    CreateDirectoryA(dir_.c_str(), nullptr);
  }
  std::string dir_;
};

TEST_F(TextFiles, MissingFoldersAndUnreadableFilesLeaveTheTextAlone) {
  std::string text = "kept";
  EXPECT_FALSE(gui::LoadTextFile(dir_ + "missing.txt", text));
  EXPECT_FALSE(gui::LoadTextFile(dir_, text));  // a folder
  EXPECT_EQ(text, "kept");
  // An empty file is a success and replaces the text, unlike the failures above, which leave it as
  // it was.
  EXPECT_TRUE(gui::LoadTextFile(Write("empty.txt", ""), text));
  EXPECT_EQ(text, "");
}

TEST_F(TextFiles, ASeveralMebibyteFileIsCutAndAMemoShowsIt) {
  std::string big;
  while (big.size() < 5u << 20) big += "line of a very long licence text\n";
  std::string text;
  ASSERT_TRUE(gui::LoadTextFile(Write("big.txt", big), text));
  // The limit may be passed by a sixteenth. Each line is 33 bytes, so widening its break to CR LF
  // would add about 3 percent, which fits.
  EXPECT_LE(text.size(), gui::kTextFileLimit + gui::kTextFileLimit / 16);
  // The cut is marked by a line of its own: two characters of line break and five of marker make
  // the 7 compared.
  EXPECT_EQ(text.substr(text.size() - 7), "\r\n[...]");

  ShownForm f;
  gui::Memo& memo = f.form.Make<gui::Memo>(
      gui::MemoStyle{.readOnly = true, .wordWrap = false, .scrollBars = gui::ScrollBars::Both});
  memo.SetBounds(0, 0, 300, 200);
  memo.SetText(text);
  f.Show();
  EXPECT_EQ(memo.Text(), text);  // all of it, past the edit control's default limit
}

}  // namespace
