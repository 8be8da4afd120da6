// The gui core on real windows: dispatch, exceptions, timers, windowless children, painting.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gui/application.h"
#include "gui/bitmap.h"
#include "gui/form.h"
#include "gui/gdi.h"
#include "gui/handle.h"
#include "gui/screen.h"
#include "gui/stdctrls.h"
#include "gui/timer.h"
#include "gui/window_class.h"
#include "screen_reader.h"
#include "sendinput.h"
#include "support_screen.h"

namespace {

using testinput::PumpUntil;

// Exercises the window toolkit on real windows, from message dispatch and painting to timers,
// forms, handle owners and monitor data. SendMessageW returns only after the handlers have run, so
// those results are checked at once; what depends on timers or on window stacking is mostly
// awaited by pumping messages. The small control classes paint one flat colour, which lets a test
// find each control by reading screen pixels. The application object and the live GDI count are
// shared by all tests, so a test that installs a handler on the first removes it, and counts are
// compared with a value taken beforehand.
class Swatch : public gui::GraphicControl {
 public:
  using GraphicControl::GraphicControl;
  gui::Color fill = gui::clRed;
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    canvas_.Brush().SetColor(fill);
    canvas_.FillRect(ClientRect());
  }
};

// Has a window of its own, so its Paint runs inside that window's paint message. Setting fail
// makes it throw there.
class Painted : public gui::CustomControl {
 public:
  using CustomControl::CustomControl;
  bool fail = false;

 protected:
  void Paint() override {
    if (fail) throw std::runtime_error("paint failed");
    canvas_.Brush().SetColor(gui::clBlue);
    canvas_.FillRect(ClientRect());
  }
};

// A windowed control in one colour that counts the paint messages its window receives.
class CountedPanel : public gui::CustomControl {
 public:
  using CustomControl::CustomControl;
  gui::Color fill = gui::clBlue;
  int paintMessages = 0;

  // Counts only messages sent to this control's own window. When a form draws the whole tree
  // itself, Paint runs without the counter moving, and the tree test below tells the two ways
  // apart by that.
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_PAINT) ++paintMessages;
    return CustomControl::WndProc(msg, wp, lp);
  }

 protected:
  void Paint() override {
    canvas_.Brush().SetColor(fill);
    canvas_.FillRect(ClientRect());
  }
};

// Without a border the client area starts at the window's corner, so client point (x, y) is screen
// point (200 + x, 150 + y). The pixel checks below depend on this.
gui::FormParams PlainForm() {
  gui::FormParams p;
  p.className = L"GuiTestForm";
  p.border = gui::BorderStyle::None;
  p.left = 200;
  p.top = 150;
  p.width = 120;
  p.height = 80;
  return p;
}

}  // namespace

TEST(GuiDispatch, AnExceptionInAHandlerIsReportedAndDoesNotCrossTheWindowProcedure) {
  std::string reported;
  // The handler captures a local by reference and the application outlives this test, so it is
  // cleared at the end.
  gui::App().onException = [&](const std::string& m) { reported = m; };
  {
    gui::Form form(PlainForm());
    form.onClick = [](gui::Control&) { throw std::runtime_error("handler failed"); };
    SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(reported, "handler failed");

    // Emptied so that the paint check cannot pass on the message left by the click.
    reported.clear();
    Painted& p = form.Make<Painted>();
    p.SetBounds(0, 0, 20, 20);
    p.fail = true;
    form.Show();
    // RDW_UPDATENOW delivers the paint message before the call returns, so the report is there for
    // the next line.
    RedrawWindow(p.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(reported, "paint failed");
  }
  gui::App().onException = nullptr;
}

// A window of another kind keeps an object of its own in its user data, as the program's layers
// do: a key for it is not taken for a form's, and a form whose procedure was replaced since (as
// the toolbar's for the hot keys) is still found.
TEST(GuiDispatch, OnlyOurOwnWindowsAreTakenForControls) {
  struct Other {
    virtual ~Other() = default;
    long long junk[4] = {-1, -1, -1, -1};
  } other;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"GuiTestOtherKind";
  gui::RegisterWindowClass(wc);
  const HWND layer = CreateWindowExW(WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10,
                                     10, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(layer);
  SetWindowLongPtrW(layer, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&other));
  EXPECT_EQ(gui::WinControl::FromHandle(layer), nullptr);
  EXPECT_EQ(gui::FormOf(layer), nullptr);
  // Through the program's own loop, which looks for the form of every key's window.
  PostMessageW(layer, WM_KEYUP, VK_CONTROL, 0);
  gui::App().ProcessMessages();
  DestroyWindow(layer);

  gui::Form form(PlainForm());
  gui::Edit& field = form.Make<gui::Edit>();
  EXPECT_EQ(gui::WinControl::FromHandle(field.Handle()), &field);
  const LONG_PTR own = GetWindowLongPtrW(form.Handle(), GWLP_WNDPROC);
  static WNDPROC previous = nullptr;
  previous = reinterpret_cast<WNDPROC>(own);
  SetWindowLongPtrW(form.Handle(), GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) {
                      return CallWindowProcW(previous, w, m, wp, lp);
                    }));
  EXPECT_EQ(gui::FormOf(form.Handle()), &form);
  EXPECT_EQ(gui::FormOf(field.Handle()), &form);
  SetWindowLongPtrW(form.Handle(), GWLP_WNDPROC, own);
}

TEST(GuiDispatch, ClickNeedsPressAndReleaseInside) {
  gui::Form form(PlainForm());
  int clicks = 0, ups = 0;
  form.onClick = [&](gui::Control&) { ++clicks; };
  form.onMouseUp = [&](gui::Control&, gui::MouseButton, gui::ShiftState, int, int) { ++ups; };
  SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(500, 5));  // released outside
  SendMessageW(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));    // no press before it
  // Only the first pair has both press and release inside the 120-pixel-wide form. All three
  // releases still raise onMouseUp.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ups, 3);
}

TEST(GuiDispatch, WindowlessChildrenGetTheirOwnMouseEventsInTheirCoordinates) {
  gui::Form form(PlainForm());
  Swatch& s = form.Make<Swatch>();
  s.SetBounds(30, 20, 40, 30);
  int sx = -1, sy = -1, formDowns = 0, enters = 0, leaves = 0, clicks = 0;
  s.onMouseDown = [&](gui::Control&, gui::MouseButton, gui::ShiftState, int x, int y) {
    sx = x;
    sy = y;
  };
  s.onMouseEnter = [&](gui::Control&) { ++enters; };
  s.onMouseLeave = [&](gui::Control&) { ++leaves; };
  s.onClick = [&](gui::Control&) { ++clicks; };
  form.onMouseDown = [&](gui::Control&, gui::MouseButton, gui::ShiftState, int, int) {
    ++formDowns;
  };
  // The swatch covers columns 30 to 69 and rows 20 to 49, so (35, 25) is inside and arrives as (5,
  // 5) in its own coordinates. The later move to (5, 5) lies on the bare form and makes the swatch
  // report a leave.
  SendMessageW(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(35, 25));
  SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(35, 25));
  SendMessageW(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(36, 26));
  SendMessageW(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(sx, 5);
  EXPECT_EQ(sy, 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(leaves, 1);
  // Only the press on the bare form counts; the one on the swatch is not passed on to the form as
  // well.
  EXPECT_EQ(formDowns, 1);
}

TEST(GuiPainting, WindowlessChildrenPaintAtTheirPlaceOnTheScreen) {
  gui::Form form(PlainForm());
  form.SetColor(gui::clWhite);
  Swatch& s = form.Make<Swatch>();
  s.SetBounds(30, 20, 40, 30);
  s.fill = 0x00A0B0;
  Painted& p = form.Make<Painted>();
  p.SetBounds(80, 10, 20, 20);
  form.Show();
  form.Repaint();
  // This control has its own window and paint message, so repainting the form is not relied on to
  // draw it.
  UpdateWindow(p.Handle());
  EXPECT_EQ(ScreenPixel(200 + 31, 150 + 21), 0x00A0B0u);
  // The swatch's last pixel, (69, 49): a size one too small would show white here.
  EXPECT_EQ(ScreenPixel(200 + 69, 150 + 49), 0x00A0B0u);
  EXPECT_EQ(ScreenPixel(200 + 10, 150 + 10), gui::clWhite);
  EXPECT_EQ(ScreenPixel(200 + 85, 150 + 15), gui::clBlue);
}

// A panel holding a panel holding a windowless swatch, beside a plain panel: drawn in one pass
// of the form, each at its place, with no paint message to any window of the tree; alone, a
// control still paints itself; a system control in the tree makes each window paint again.
TEST(GuiPainting, AFormPaintingItsTreeAtOnceDrawsEveryWindowAtItsPlace) {
  gui::Form form(PlainForm());
  form.paintsTreeAtOnce = true;
  form.SetColor(gui::clWhite);
  CountedPanel& outer = form.Make<CountedPanel>();
  outer.SetBounds(10, 10, 60, 50);
  outer.fill = 0x00A000;
  CountedPanel& inner = outer.Make<CountedPanel>();
  inner.SetBounds(5, 5, 30, 20);
  Swatch& swatch = inner.Make<Swatch>();
  swatch.SetBounds(2, 3, 10, 10);
  swatch.fill = 0x00A0B0;
  gui::Panel& plain = form.Make<gui::Panel>();
  plain.SetBevelOuter(gui::Bevel::None);
  plain.SetColor(gui::clYellow);
  plain.SetBounds(80, 60, 20, 10);
  plain.SetVisible(false);
  form.Show();
  gui::App().ProcessMessages();

  auto repaintAll = [&] {
    outer.paintMessages = inner.paintMessages = 0;
    // Invalidates the child windows as well, so each would get a paint message of its own if the
    // form's single pass did not settle it.
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    gui::App().ProcessMessages();  // an idle loop puts what was drawn on the screen
  };
  // Offsets add up through the parents: inner starts at 10 + 5 = 15 in both directions, and the
  // swatch at 17 across and 18 down. The swatch is checked at its first pixel, its last one, and
  // just past that, where inner's blue must show again.
  auto expectPlaces = [&](const char* what) {
    EXPECT_EQ(ScreenPixel(200 + 100, 150 + 70), gui::clWhite) << what;          // the form
    EXPECT_EQ(ScreenPixel(200 + 11, 150 + 58), 0x00A000u) << what;              // outer
    EXPECT_EQ(ScreenPixel(200 + 15 + 29, 150 + 15 + 19), gui::clBlue) << what;  // inner
    EXPECT_EQ(ScreenPixel(200 + 15 + 2, 150 + 15 + 3), 0x00A0B0u) << what;      // the swatch
    EXPECT_EQ(ScreenPixel(200 + 15 + 11, 150 + 15 + 12), 0x00A0B0u) << what;
    EXPECT_EQ(ScreenPixel(200 + 15 + 12, 150 + 15 + 13), gui::clBlue) << what;
  };
  repaintAll();
  expectPlaces("in one pass");
  EXPECT_EQ(ScreenPixel(200 + 85, 150 + 65), gui::clWhite);  // hidden, not drawn
  EXPECT_EQ(outer.paintMessages + inner.paintMessages, 0);
  RECT pending{};
  // No update area may remain after the pass, or inner would draw itself a second time.
  EXPECT_FALSE(GetUpdateRect(inner.Handle(), &pending, FALSE));

  inner.fill = gui::clRed;
  inner.Invalidate();
  UpdateWindow(inner.Handle());
  EXPECT_EQ(inner.paintMessages, 1);
  EXPECT_TRUE(PumpUntil([] { return ScreenPixel(200 + 15 + 29, 150 + 15 + 19) == gui::clRed; }));
  inner.fill = gui::clBlue;

  plain.SetVisible(true);
  repaintAll();
  EXPECT_EQ(ScreenPixel(200 + 85, 150 + 65), gui::clYellow);
  EXPECT_EQ(outer.paintMessages + inner.paintMessages, 0);

  gui::Edit& edit = form.Make<gui::Edit>();
  // Placed clear of every point that expectPlaces reads, so the same checks hold with the edit
  // control present.
  edit.SetBounds(80, 20, 30, 20);
  repaintAll();
  expectPlaces("with a system control");
  EXPECT_EQ(outer.paintMessages, 1);
  EXPECT_EQ(inner.paintMessages, 1);
}

TEST(GuiTimer, FiresUntilDisabled) {
  gui::Timer t;
  int ticks = 0;
  t.onTimer = [&](gui::Timer& self) {
    if (++ticks == 3) self.SetEnabled(false);
  };
  t.SetInterval(10);
  t.SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return !t.Enabled(); }));
  EXPECT_TRUE(StaysTrue([&] { return ticks == 3; }, 100, "three ticks, none after the disable"));
}

TEST(GuiForm, ShowModalReturnsTheResultSetByAHandler) {
  gui::Form form(PlainForm());
  gui::Timer t;
  // Set up beforehand because ShowModal does not return until a result is set. The tick arrives
  // while the modal loop runs and ends it.
  t.onTimer = [&](gui::Timer& self) {
    self.SetEnabled(false);
    form.modalResult = gui::mrOk;
  };
  t.SetInterval(20);
  t.SetEnabled(true);
  EXPECT_EQ(form.ShowModal(), gui::mrOk);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

TEST(GuiForm, ClientSizeAndNoTaskBarButton) {
  gui::FormParams params = PlainForm();
  params.border = gui::BorderStyle::ToolWindow;
  gui::Form form(params);
  // The size asked for is that of the client area; the tool window's frame comes on top of it.
  form.SetClientSize(288, 214);
  EXPECT_EQ(form.ClientWidth(), 288);
  EXPECT_EQ(form.ClientHeight(), 214);
  // Owned by the hidden utility window: owned windows get no task-bar button.
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), gui::App().UtilityWindow());
}

TEST(GuiForm, TheShowEventPlacesTheFormBeforeItBecomesVisible) {
  gui::Form form(PlainForm());
  // Starts as true so that the test also fails if the event never comes.
  bool visibleDuringEvent = true;
  form.onShow = [&](gui::Control&) {
    visibleDuringEvent = IsWindowVisible(form.Handle()) != FALSE;
    form.SetBounds(300, 260, 385, 66);
  };
  form.Show();
  EXPECT_FALSE(visibleDuringEvent) << "the form showed at its old place and size";
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  RECT r{};
  GetWindowRect(form.Handle(), &r);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.right - r.left, 385);
}

TEST(GuiForm, AFormKeptBelowAnotherStaysBelowWhateverRaisesIt) {
  gui::FormParams params = PlainForm();
  params.stayOnTop = true;
  gui::Form lower(params);
  params.left = 260;
  gui::Form upper(params);
  upper.Show();
  lower.Show();  // shown last: in front
  ASSERT_TRUE(PumpUntil([&] { return WindowAbove(lower.Handle(), upper.Handle()); }));
  lower.KeepBelow(upper.Handle());
  EXPECT_TRUE(WindowAbove(upper.Handle(), lower.Handle())) << "the rule puts it below at once";

  // Both top-most; raised, activated, resized, the lower one ends below.
  const auto upperOnTop = [&] { return WindowAbove(upper.Handle(), lower.Handle()); };
  SetWindowPos(lower.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(PumpUntil(upperOnTop)) << "raised to the top";
  SetWindowPos(lower.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(PumpUntil(upperOnTop)) << "raised within the top-most";
  SetForegroundWindow(lower.Handle());
  SetActiveWindow(lower.Handle());
  EXPECT_TRUE(PumpUntil(upperOnTop)) << "activated";
  lower.SetBounds(100, 100, 800, 600);
  EXPECT_TRUE(PumpUntil(upperOnTop)) << "resized";
  // The window manager may restack a resized window a moment later, without a message.
  EXPECT_TRUE(StaysTrue(upperOnTop, 300, "the upper form on top after the resize"));

  // Lifted, the rule is gone.
  lower.KeepBelow(nullptr);
  SetWindowPos(lower.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(StaysTrue([&] { return WindowAbove(lower.Handle(), upper.Handle()); }, 200,
                        "the lower form raised above, no rule putting it back"));
}

TEST(GuiForm, CloseHidesASecondaryFormAndCanBeRefused) {
  gui::Form form(PlainForm());
  form.Show();
  // None refuses the close and the form stays visible. The handler copies this variable on each
  // call, so the second attempt can be let through.
  gui::CloseAction next = gui::CloseAction::None;
  int closes = 0;
  form.onClose = [&](gui::Form&, gui::CloseAction& a) {
    ++closes;
    a = next;
  };
  form.Close();
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  next = gui::CloseAction::Hide;
  // The second attempt comes as a window message, showing that both ways lead through onClose. The
  // form is hidden and not destroyed, so its handle still works afterwards.
  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_EQ(closes, 2);
}

TEST(GuiGdi, BitmapTransparentDrawLeavesTheKeyColourOut) {
  gui::Bitmap glyph(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) glyph.SetPixel(x, y, x == y ? gui::clRed : gui::clLime);
  // Fixes the pixel that supplies the key colour. Everything off the diagonal is lime and drops
  // out, so (2, 2) comes out red and (1, 2) keeps the target's blue.
  glyph.SetPixel(0, 3, gui::clLime);
  glyph.transparent = true;  // the bottom-left pixel's colour is left out
  gui::Bitmap target(4, 4);
  target.GetCanvas().Brush().SetColor(gui::clBlue);
  target.GetCanvas().FillRect({0, 0, 4, 4});
  target.GetCanvas().Draw(0, 0, glyph);
  GdiFlush();
  EXPECT_EQ(target.Pixel(2, 2), gui::clRed);
  EXPECT_EQ(target.Pixel(1, 2), gui::clBlue);
}

TEST(GuiGdi, RegionsAndPatternBrushesAreCountedAndReleased) {
  const long before = gui::LiveGdiObjects();
  {
    gui::Region r = gui::MakeRoundRectRegion(0, 0, 20, 20, 6, 6);
    gui::Region e = gui::MakeEllipticRegion(0, 0, 10, 10);
    // One for each region; the bitmaps and the pattern brush come after this check.
    EXPECT_EQ(gui::LiveGdiObjects(), before + 2);
    gui::Bitmap pattern(8, 8);
    gui::Bitmap target(16, 16);
    target.GetCanvas().Brush().SetPattern(pattern);
    target.GetCanvas().FillRect({0, 0, 16, 16});
  }
  EXPECT_EQ(gui::LiveGdiObjects(), before);
}

// A closer that writes down each handle in order, so the test sees how often and when a handle was
// closed.
struct LogClose {
  std::vector<int>* closed = nullptr;
  void operator()(int h) const { closed->push_back(h); }
};
// The kCounted flag is what makes an owner take part in the live GDI count.
struct CountedLogClose : LogClose {
  static constexpr bool kCounted = true;
};

TEST(GuiHandle, AnOwnerClosesEachHandleOnceAndMovesIt) {
  std::vector<int> closed;
  {
    gui::Owned<int, LogClose> a(7, LogClose{&closed});
    gui::Owned<int, LogClose> b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), 7);
    // Closes the 7 it held before taking 8. The 7 shows up once although two owners have held it,
    // because the move emptied the first.
    b.Reset(8);
    EXPECT_EQ(closed, std::vector<int>{7});
    gui::Owned<int, LogClose> c(9, LogClose{&closed});
    c = std::move(b);  // closes 9, takes 8
    EXPECT_EQ(closed, (std::vector<int>{7, 9}));
    EXPECT_FALSE(b);
    gui::Owned<int, LogClose> d(10, LogClose{&closed});
    EXPECT_EQ(d.Release(), 10);  // handed on: not closed here
  }
  // At the end of the block only c still holds a handle, the 8. The released 10 is missing from
  // the list.
  EXPECT_EQ(closed, (std::vector<int>{7, 9, 8}));
}

TEST(GuiHandle, ACountedOwnerKeepsTheLiveCountInStep) {
  std::vector<int> closed;
  const long before = gui::LiveGdiObjects();
  {
    gui::Owned<int, CountedLogClose> a(1, CountedLogClose{{&closed}});
    gui::Owned<int, CountedLogClose> b(std::move(a));
    // A move carries the handle over without counting it again.
    EXPECT_EQ(gui::LiveGdiObjects(), before + 1);
    gui::Owned<int, CountedLogClose> c(2, CountedLogClose{{&closed}});
    EXPECT_EQ(c.Release(), 2);
    // Release takes the handle off the count although its closer does not run; only a's former
    // handle is left.
    EXPECT_EQ(gui::LiveGdiObjects(), before + 1);
  }
  EXPECT_EQ(gui::LiveGdiObjects(), before);
  EXPECT_EQ(closed, std::vector<int>{1});
}

// A child window whose parent does not exist: CreateWindowExW refuses it.
class ChildOfNoWindow : public gui::WinControl {
 public:
  // Creates the window in the constructor, so the refusal surfaces as an exception from
  // constructing the object.
  ChildOfNoWindow() : WinControl(nullptr) {
    CreateParams p;
    p.parentWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7ff0));
    p.width = p.height = 10;
    CreateHandle(p);
  }
};

TEST(GuiWindowClass, ARefusedClassRaises) {
  struct Case {
    const char* what;
    void (*spoil)(WNDCLASSEXW&);
  };
  const Case cases[] = {
      {"wrong record size", [](WNDCLASSEXW& wc) { wc.cbSize -= 4; }},
      {"negative window extra", [](WNDCLASSEXW& wc) { wc.cbWndExtra = -8; }},
  };
  for (const Case& c : cases) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"GlasswriterRefused";
    // Spoils one field of an otherwise complete record, so a refusal can be put down to that
    // field.
    c.spoil(wc);
    EXPECT_THROW(gui::RegisterWindowClass(wc), gui::WindowError) << c.what;
  }
}

TEST(GuiWindowClass, ARefusedWindowRaisesAndAClassServesTwice) {
  EXPECT_THROW(ChildOfNoWindow{}, gui::WindowError);
  gui::Form first(gui::FormParams{.className = L"GlasswriterTwice"});
  // Windows refuses to register a class name twice in one module, so the second form has to use
  // the class that is already there.
  gui::Form second(gui::FormParams{.className = L"GlasswriterTwice"});
  EXPECT_NE(second.Handle(), nullptr);
}

TEST(GuiScreen, ThePlatformShowsOneVirtualDesktopMonitor) {
  const gui::ScreenDesc s = gui::ReadScreen();
  ASSERT_EQ(s.monitors.size(), 1u);
  const gui::MonitorDesc& m = s.monitors[0];
  EXPECT_TRUE(m.primary);
  // These values describe the desktop the tests run on: one monitor of 1920 by 1080 at 96 pixels
  // per inch. On another setup this test fails.
  EXPECT_EQ(m.bounds, (gui::Rect{0, 0, 1920, 1080}));
  EXPECT_FALSE(m.deviceName.empty());
  EXPECT_TRUE(m.modeKnown);
  EXPECT_EQ(m.pelsWidth, 1920);
  EXPECT_EQ(s.ppiX, 96);
}

TEST(GuiScreen, ATableReplacesThePlatformWhileInstalled) {
  gui::ScreenDesc table;
  // Three default entries are enough, since only their number is compared.
  table.monitors.resize(3);
  gui::FixedMonitors fixed(table);
  {
    gui::ScopedMonitorSource use(fixed);
    EXPECT_EQ(gui::ReadScreen().monitors.size(), 3u);
  }
  // The scope has ended, so the platform's single monitor is reported again.
  EXPECT_EQ(gui::ReadScreen().monitors.size(), 1u);
}
