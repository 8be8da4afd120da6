// Monitor and paint-area selection on the toolbar: the menu, the overlay's place and the
// caption for desktops given through the monitor seam, the error box, when the drawing is
// cleared, and the area taken from the paint-area frame under real input.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "controls/BevelLabel.h"
#include "controls/CanvasPanelEx.h"
#include "dialogs/frm_wndarea.h"
#include "drawing/frm_paint.h"
#include "gui/screen.h"
#include "gui/strings.h"
#include "gui/timer.h"
#include "../pure/desktop.h"
#include "scratch_settings.h"
#include "sendinput.h"
#include "shell/frm_main.h"
#include "app/settings_store.h"
#include "win_support.h"
#include "absolute_input.h"

using gui::Rect;

namespace {

// Rects here are left, top, right, bottom in screen coordinates, so sizes come from subtraction.
// The left monitor spans -1280 to 0, which makes it 1280x1024, and the one above spans -500 to
// 1420, which makes it 1920x1080.
const Rect kMain{0, 0, 1920, 1080};
const Rect kLeftOfMain{-1280, 0, 0, 1024};
const Rect kAboveShifted{-500, -1080, 1420, 0};

Rect WindowBounds(const gui::Form& f) {
  RECT r{};
  GetWindowRect(f.Handle(), &r);
  return {r.left, r.top, r.right, r.bottom};
}

// The program's windows on a desktop given by the monitor seam, created in the program's order
// of dependence: the seam first, since the toolbar builds its menu from the monitors.
struct Program {
  // Members are built in declaration order and destroyed in reverse, so the three forms are gone
  // before the seam and its monitors are. Moving a form above the seam would build it against the
  // real desktop.
  explicit Program(gui::ScreenDesc desk) : monitors(std::move(desk)), seam(monitors) {}
  // Tests overwrite desc_ while the forms are alive, to change the desktop under a running
  // program.
  gui::FixedMonitors monitors;
  gui::ScopedMonitorSource seam;
  TPaint_Form overlay;
  TWndArea_Form frame;
  TMain_Form toolbar;

  // Pairs each item's caption with its tag, in menu order, so one comparison covers wording, order
  // and number.
  std::vector<std::pair<std::string, std::intptr_t>> Menu() {
    std::vector<std::pair<std::string, std::intptr_t>> items;
    for (auto& item : ToolbarButton(toolbar, "Setup Paint Area")->popupMenu->Items())
      items.emplace_back(item->caption, item->tag);
    return items;
  }
  // A mark in the backing image, gone once the drawing is cleared.
  void Mark() { toolbar.Session().PaintBitmap().SetPixel(5, 5, gui::clRed); }
  bool Marked() { return toolbar.Session().PaintBitmap().Pixel(5, 5) == gui::clRed; }
};

void SendMouse(DWORD flags, gui::Point p) {
  SendMouseAt(flags, p.x, p.y);
}

// Runs one step per tick inside whatever modal loop is running; a step that returns false
// runs again at the next tick. Gives up after five seconds and closes the frame, so that a
// failing test cannot hang in the modal loop.
class ModalScript {
 public:
  // The timer starts here, so the script must be constructed before the call that enters the modal
  // loop; that call blocks, and only its message handling lets the ticks run.
  ModalScript(TWndArea_Form& frame, std::vector<std::function<bool()>> steps)
      : frame_(frame), steps_(std::move(steps)) {
    timer_.SetInterval(50);
    timer_.onTimer = [this](gui::Timer&) { Tick(); };
    timer_.SetEnabled(true);
  }
  bool Finished() const { return next_ == steps_.size(); }

 private:
  // At 50 ms a tick, the 101st tick is the one that gives up. Closing the frame lets the blocked
  // call return, and Finished() then stays false, so the test reports the failure.
  void Tick() {
    if (++ticks_ > 100) {
      timer_.SetEnabled(false);
      frame_.Close();
      return;
    }
    // The size check comes first, so an index past the end is never called. A step that only
    // checks a condition therefore acts as a wait for the step before it.
    if (next_ < steps_.size() && steps_[next_]()) ++next_;
    if (Finished()) timer_.SetEnabled(false);
  }

  TWndArea_Form& frame_;
  std::vector<std::function<bool()>> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  // Declared last, so it is destroyed first and the callback, which holds this, cannot run on
  // members that are already gone.
  gui::Timer timer_;
};

// Returns an empty string when the control is missing, since the buffer starts zeroed. Text beyond
// 255 characters is cut off.
std::wstring ChildText(HWND box, int id) {
  wchar_t text[256] = {};
  GetDlgItemTextW(box, id, text, 256);
  return text;
}

class MonitorSelection : public ::testing::Test {
 protected:
  // As a fixture member it exists before a test body creates its Program and is destroyed after
  // it.
  ScratchSettings settings_;
};

}  // namespace

TEST_F(MonitorSelection, MenuOverlayAndCaptionForEachDesktop) {
  using Menu = std::vector<std::pair<std::string, std::intptr_t>>;
  // A single monitor gets no "all Monitors" entry; the item appears in the list for two.
  const Menu oneMonitor{{"Monitor 1", 1}, {"Area", 200}};
  const Menu twoMonitors{{"Monitor 1", 1}, {"Monitor 2", 2}, {"all Monitors", 100}, {"Area", 200}};
  struct Case {
    const char* what;
    gui::ScreenDesc desk;
    const Menu* menu;
    std::int32_t choice;
    Rect overlay;
    const char* caption;
  };
  // The whole desktop is the rectangle around both monitors: x from -1280 to 1920 is 3200 wide,
  // and the height is the larger of 1080 and 1024.
  const Case cases[] = {
      {"one monitor", DesktopOf({kMain}), &oneMonitor, 1, kMain, "Mon-1 [1920x1080]"},
      {"second monitor on the left, whole desktop",
       DesktopOf({kMain, kLeftOfMain}),
       &twoMonitors,
       100,
       {-1280, 0, 1920, 1080},
       "All [3200x1080]"},
      {"second monitor on the left, that monitor", DesktopOf({kMain, kLeftOfMain}), &twoMonitors, 2,
       kLeftOfMain, "Mon-2 [1280x1024]"},
      {"monitor above, 500 to the left", DesktopOf({kMain, kAboveShifted}), &twoMonitors, 2,
       kAboveShifted, "Mon-2 [1920x1080]"},
  };
  for (const Case& c : cases) {
    // A fresh Program for each case, so the empty caption checked below is the state before any
    // selection.
    Program p(c.desk);
    EXPECT_EQ(p.Menu(), *c.menu) << c.what;
    EXPECT_EQ(ToolbarLabel(p.toolbar, 0)->Caption(), "") << c.what;
    p.toolbar.Session().SelectMonitor(c.choice);
    EXPECT_EQ(WindowBounds(p.overlay), c.overlay) << c.what;
    EXPECT_EQ(ToolbarLabel(p.toolbar, 0)->Caption(), c.caption) << c.what;
    EXPECT_EQ(p.toolbar.Session().CanvasProps().cpMonitor, c.choice) << c.what;
    EXPECT_EQ(p.toolbar.Session().Monitors().size(), c.desk.monitors.size()) << c.what;
  }
}

TEST_F(MonitorSelection, OnlyAChangedChoiceClearsTheDrawing) {
  Program p(DesktopOf({kMain, kLeftOfMain}));
  // Settles a known choice before the mark is made; otherwise this first selection could itself
  // count as a change and clear it.
  p.toolbar.Session().SelectMonitor(1);
  p.Mark();
  p.toolbar.Session().SelectMonitor(1);
  EXPECT_TRUE(p.Marked()) << "the same monitor again";
  p.toolbar.Session().SelectMonitor(2);
  EXPECT_FALSE(p.Marked()) << "another monitor";
  // The previous selection cleared the mark, so it is set again to test the next one on its own.
  p.Mark();
  p.toolbar.Session().SelectMonitor(100);
  EXPECT_FALSE(p.Marked()) << "the whole desktop";
}

TEST_F(MonitorSelection, ANumberWithoutAMonitorShowsTheErrorBoxAndChangesNothingElse) {
  struct Case {
    const char* what;
    std::int32_t choice;
    bool secondMonitorGone;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"a stored 0", 0, false, L"monitor IDX:0 could not be found"},
      {"a negative number", -4, false, L"monitor IDX:-4 could not be found"},
      {"a monitor gone since the start", 2, true, L"monitor IDX:2 could not be found"},
  };
  for (const Case& c : cases) {
    Program p(DesktopOf({kMain, kLeftOfMain}));
    p.toolbar.Session().SelectMonitor(1);
    const Rect before = WindowBounds(p.overlay);
    // Only the description changes and no display message is sent, so the selection below meets a
    // monitor that was there when the program started.
    if (c.secondMonitorGone) p.monitors.desc_ = DesktopOf({kMain});

    std::wstring title, text;
    bool errorIcon = false;
    // The watcher has to exist before SelectMonitor, which does not return until the box is
    // answered. Its results are read only after Join.
    WindowWatcher box(L"#32770", [&](HWND w) {
      wchar_t caption[64] = {};
      GetWindowTextW(w, caption, 64);
      title = caption;
      text = ChildText(w, 0xFFFF);
      const HWND icon = GetDlgItem(w, 0x440);
      // System icons loaded with a null instance are shared, so equal handles mean the same icon.
      errorIcon = icon && reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)) ==
                              LoadIconW(nullptr, IDI_HAND);
      // Posted rather than sent, so the callback does not wait for the box to process its own
      // closing.
      PostMessageW(w, WM_COMMAND, IDOK, 0);
    });
    p.toolbar.Session().SelectMonitor(c.choice);
    ASSERT_TRUE(box.Join()) << c.what << ": no message box";
    EXPECT_EQ(title, L"Error") << c.what;
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_TRUE(errorIcon) << c.what;
    EXPECT_EQ(WindowBounds(p.overlay), before) << c.what;
    EXPECT_EQ(ToolbarLabel(p.toolbar, 0)->Caption(), "Mon-1 [1920x1080]") << c.what;
    // The failed number is kept as the choice, although the overlay and the caption still show
    // monitor 1.
    EXPECT_EQ(p.toolbar.Session().CanvasProps().cpMonitor, c.choice) << c.what;
  }
}

TEST_F(MonitorSelection, TheAreaTakesTheFrameBoundsAndReopensWithoutClearing) {
  Program p(DesktopOf({kMain}));
  p.toolbar.Session().SelectMonitor(1);
  p.Mark();
  const HWND frame = p.frame.Handle();
  auto shown = [&] { return IsWindowVisible(frame) != FALSE; };
  auto keys = [](std::initializer_list<WORD> k) {
    return [k] {
      testinput::SendKeys(k);
      return true;
    };
  };
  {
    // Each key is followed by a check that waits for its effect, so the keys cannot overtake each
    // other. Ctrl+Right widens the frame from 300 to 301, Right moves it from 100 to 101, and
    // Escape closes it.
    ModalScript script(
        p.frame, {shown, keys({VK_CONTROL, VK_RIGHT}), [&] { return p.frame.Width() == 301; },
                  keys({VK_RIGHT}), [&] { return p.frame.Left() == 101; }, keys({VK_ESCAPE})});
    p.toolbar.Session().SelectMonitor(msArea);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_FALSE(IsWindowVisible(frame));
  // Left 101 plus width 301 gives 402, and top 100 plus height 300 gives 400.
  EXPECT_EQ(WindowBounds(p.overlay), (Rect{101, 100, 402, 400}));
  EXPECT_EQ(ToolbarLabel(p.toolbar, 0)->Caption(), "Area [301x300]");
  EXPECT_FALSE(p.Marked()) << "the choice changed";

  // The same choice again: the frame reopens where it was left and nothing is cleared.
  p.Mark();
  // Moves the hidden frame away, so the bounds expected below can only come from what was
  // remembered, not from where the window happens to be.
  p.frame.SetBounds(0, 0, 10, 10);
  {
    ModalScript script(p.frame, {shown, [&] {
                                   // Read when the step runs, after the frame is visible again. A
                                   // point 20 pixels in lies inside the restored 301x300 frame but
                                   // would miss one of 10x10.
                                   const gui::Point at{p.frame.Left() + 20, p.frame.Top() + 20};
                                   // Two press and release pairs at one point make a double-click,
                                   // which closes the frame as Escape did above.
                                   for (DWORD f : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP,
                                                   MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
                                     SendMouse(f, at);
                                   return true;
                                 }});
    p.toolbar.Session().SelectMonitor(msArea);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_FALSE(IsWindowVisible(frame));
  EXPECT_EQ(WindowBounds(p.overlay), (Rect{101, 100, 402, 400}));
  EXPECT_TRUE(p.Marked());
}

TEST_F(MonitorSelection, TheMenuChecksTheChoiceAndChoosesFromTheKeyboard) {
  // A stored area choice on two monitors comes back as the last monitor.
  WriteRegInteger(SettingsKeyPath(), "cpMonitor", msArea);
  Program p(DesktopOf({kMain, kLeftOfMain}));
  EXPECT_EQ(p.toolbar.Session().CanvasProps().cpMonitor, 2);
  p.toolbar.SetBounds(300, 300, 40, 320);
  p.toolbar.Show();
  ASSERT_TRUE(ShowStepDone(p.toolbar));

  // Starts at -1, which neither expected value matches, so a handler that never ran is noticed.
  std::intptr_t tagAtPopup = -1;
  gui::PopupMenu& areaMenu = *ToolbarButton(p.toolbar, "Setup Paint Area")->popupMenu;
  // The program's own handler is copied before it is replaced, and the wrapper calls it after
  // reading the tag, so the menu is still prepared as usual.
  auto popup = areaMenu.onPopup;
  areaMenu.onPopup = [&](gui::PopupMenu& m) {
    tagAtPopup = ToolbarButton(p.toolbar, "Setup Paint Area")->tag;
    popup(m);
  };
  MenuSeen first;
  {
    WindowWatcher menu(L"#32768", ReadMenuThen(first, {VK_ESCAPE}));
    testinput::Click(*ToolbarButton(p.toolbar, "Setup Paint Area"));
    ASSERT_TRUE(menu.Join());
  }
  EXPECT_EQ(tagAtPopup, 1) << "selected while the menu is open";
  EXPECT_EQ(first.captions,
            (std::vector<std::wstring>{L"Monitor 1", L"Monitor 2", L"all Monitors", L"Area"}));
  EXPECT_EQ(first.checked, (std::vector<bool>{false, true, false, false}));
  // The button loses its selected look only once messages are handled after the menu closes, hence
  // the pumped wait.
  EXPECT_TRUE(PumpUntil([&] { return ToolbarButton(p.toolbar, "Setup Paint Area")->tag == 0; }));
  EXPECT_EQ(p.toolbar.Session().CanvasProps().cpMonitor, 2) << "closed without a choice";

  // A right-click opens the same menu without the selected look; Down and Enter choose the
  // first item.
  MenuSeen second;
  {
    WindowWatcher menu(L"#32768", ReadMenuThen(second, {VK_DOWN, VK_RETURN}));
    const gui::Point at = ToolbarButton(p.toolbar, "Setup Paint Area")->ClientToScreen({10, 10});
    SendMouse(MOUSEEVENTF_RIGHTDOWN, at);
    SendMouse(MOUSEEVENTF_RIGHTUP, at);
    // The injected click reaches the toolbar only while this thread handles messages, so the wait
    // pumps until the choice has arrived and the watcher is joined afterwards.
    ASSERT_TRUE(PumpUntil([&] { return p.toolbar.Session().CanvasProps().cpMonitor == 1; }));
    ASSERT_TRUE(menu.Join());
  }
  // The left click had left 1 here, so 0 also proves that the handler ran again.
  EXPECT_EQ(tagAtPopup, 0);
  // The marks were read before Enter chose, so monitor 2 is still the checked one.
  EXPECT_EQ(second.checked, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(WindowBounds(p.overlay), kMain);
  EXPECT_EQ(ToolbarLabel(p.toolbar, 0)->Caption(), "Mon-1 [1920x1080]");
  EXPECT_TRUE(PumpUntil([&] { return ToolbarButton(p.toolbar, "Setup Paint Area")->tag == 0; }));
}

TEST_F(MonitorSelection, TheScreenshotOfANumberWithoutAMonitorShowsTheErrorAndLeavesTheClipboard) {
  struct Case {
    const char* what;
    std::int32_t stored;
    bool secondMonitorGone;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"a stored 0", 0, false, L"Monitor Index out of Bounds [0]"},
      {"a monitor gone since the start", 2, true, L"Monitor Index out of Bounds [2]"},
  };
  for (const Case& c : cases) {
    WriteRegInteger(SettingsKeyPath(), "cpMonitor", c.stored);
    Program p(DesktopOf({kMain, kLeftOfMain}));
    // Unlike the stored area choice, these numbers are not replaced at the start, so the
    // screenshot really meets them.
    ASSERT_EQ(p.toolbar.Session().CanvasProps().cpMonitor, c.stored) << c.what;
    if (c.secondMonitorGone) p.monitors.desc_ = DesktopOf({kMain});
    {
      // The show step tries the stored monitor and says that it is missing; answered.
      WindowWatcher startBox(L"#32770", [](HWND w) { PostMessageW(w, WM_COMMAND, IDOK, 0); });
      ShowToolbarAt(p.toolbar, 300, 300, 385, 66);
      ASSERT_TRUE(startBox.Join()) << c.what << ": no message box at the show";
    }
    ASSERT_TRUE(WaitUntil(
        [&] {
          return IsWindowVisible(p.toolbar.Handle()) &&
                 WindowBounds(p.toolbar) == gui::Bounds(300, 300, 385, 66);
        },
        "the toolbar shown at its place"))
        << c.what;
    // Taken after the show and just before the click. Windows raises this number whenever the
    // clipboard content changes, so an equal value later means nothing was written.
    const DWORD clipboard = GetClipboardSequenceNumber();

    std::wstring text;
    bool errorIcon = false;
    WindowWatcher box(L"#32770", [&](HWND w) {
      text = ChildText(w, 0xFFFF);
      const HWND icon = GetDlgItem(w, 0x440);
      errorIcon = icon && reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)) ==
                              LoadIconW(nullptr, IDI_HAND);
      PostMessageW(w, WM_COMMAND, IDOK, 0);
    });
    testinput::Click(*ToolbarButton(p.toolbar, "Screenshot to Clipboard"));
    ASSERT_TRUE(box.Join()) << c.what << ": no message box";
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_TRUE(errorIcon) << c.what;
    EXPECT_EQ(GetClipboardSequenceNumber(), clipboard) << c.what << ": the clipboard changed";
    EXPECT_TRUE(IsWindowVisible(p.toolbar.Handle())) << c.what;
  }
}

TEST_F(MonitorSelection, TheOverlayAndTheDrawingFollowAChangeOfTheMonitors) {
  const Rect kBigLeft{-2560, 0, 0, 1440};
  // The far corner lies on the left monitor only: its x is negative and its y of 1400 is below the
  // primary's 1080.
  const gui::Point farCorner{-60, 1400}, onPrimary{100, 100};
  // Where the point drawn before the change is afterwards.
  enum class Outcome { StaysOnScreen, OneUndoAway };
  struct Case {
    const char* what;
    std::int32_t choice;
    gui::Point drawn;  // screen
    gui::ScreenDesc after;
    std::int32_t wantChoice;
    Rect wantOverlay;
    const char* wantCaption;
    Outcome outcome;
  };
  // In the larger mode the overlay's left edge moves from -2560 to -3840, so the point at screen x
  // -60 moves from client x 2500 to 3780. The drawing must be shifted within the image to stay put
  // on the screen.
  const Case cases[] = {
      {"the paint area's monitor unplugged", 2, farCorner, DesktopOf({kMain}), 1, kMain,
       "Mon-1 [1920x1080]", Outcome::OneUndoAway},
      {"the paint area's monitor in a larger mode",
       2,
       farCorner,
       DesktopOf({kMain, {-3840, 0, 0, 2160}}),
       2,
       {-3840, 0, 0, 2160},
       "Mon-2 [3840x2160]",
       Outcome::StaysOnScreen},
      {"the whole desktop, a drawing on the primary", 100, onPrimary, DesktopOf({kMain}), 100,
       kMain, "All [1920x1080]", Outcome::StaysOnScreen},
      {"the whole desktop, a drawing on the monitor unplugged", 100, farCorner, DesktopOf({kMain}),
       100, kMain, "All [1920x1080]", Outcome::OneUndoAway},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Program p(DesktopOf({kMain, kBigLeft}));
    p.toolbar.Session().SelectMonitor(c.choice);
    // A point, one step.
    const TCanvasProperties& cp = p.toolbar.Session().CanvasProps();
    p.toolbar.Session().ChooseTool(dptPoint);
    p.toolbar.Session().SetPenColor(gui::clRed);
    // Fed as the hook hands the events over; the real hook goes, so that no event of the
    // desktop's pointer comes between them.
    p.toolbar.Session().SetPainting(true);
    HookHandle.Remove();
    for (WPARAM msg : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
      FeedToolbarHook(p.toolbar, msg, c.drawn);
    p.toolbar.Session().SetPainting(false);
    // Converted while the overlay still has its old place; the same screen point gives another
    // client point once the overlay moves.
    const gui::Point before = p.overlay.ScreenToClient(c.drawn);
    ASSERT_EQ(p.toolbar.Session().PaintBitmap().Pixel(before.x, before.y), gui::clRed);

    // The new desktop must be in place before the notices go out, since they make the program look
    // at the monitors again.
    p.monitors.desc_ = c.after;
    // A burst of notices is handled once.
    SendMessageW(p.toolbar.Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
    SendMessageW(p.toolbar.Handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    // The overlay may follow later than the messages return, so the test pumps until it does, and
    // checks the rest after that.
    ASSERT_TRUE(PumpUntil([&] { return WindowBounds(p.overlay) == c.wantOverlay; }));
    EXPECT_EQ(cp.cpMonitor, c.wantChoice);
    EXPECT_EQ(ToolbarLabel(p.toolbar, 0)->Caption(), c.wantCaption);
    EXPECT_EQ(p.toolbar.Session().Monitors().size(), c.after.monitors.size());
    EXPECT_EQ(p.Menu().size(), c.after.monitors.size() == 1 ? 2u : 4u);
    const gui::Bitmap& image = p.toolbar.Session().PaintBitmap();
    // The image may be larger than the overlay, but it must cover it.
    EXPECT_GE(image.Width(), c.wantOverlay.Width());
    EXPECT_GE(image.Height(), c.wantOverlay.Height());
    if (c.outcome == Outcome::StaysOnScreen) {
      const gui::Point now = p.overlay.ScreenToClient(c.drawn);
      EXPECT_EQ(image.Pixel(now.x, now.y), gui::clRed) << "where it stood on the screen";
    } else {
      // The old image position now holds the colour of an empty pixel, so the point was removed
      // and not just left outside the overlay.
      EXPECT_EQ(image.Pixel(before.x, before.y), ColorKey) << "off the screen";
      p.toolbar.Undo_TBClick();
      // The image is fetched again after the undo instead of relying on the earlier reference. The
      // point returns at its old image coordinates.
      EXPECT_EQ(p.toolbar.Session().PaintBitmap().Pixel(before.x, before.y), gui::clRed)
          << "one undo brings it back";
    }
  }
}
