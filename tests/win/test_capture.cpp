// Monitor queries and the screenshot to the clipboard, on the 1920 x 1080 virtual desktop.
#include <gtest/gtest.h>

#include <string>

#include "core/drawing_state.h"
#include "app/utils_monitors.h"
#include "gui/bitmap.h"
#include "gui/gdi.h"
#include "gui/screen.h"
#include "win_support.h"
#include "../pure/desktop.h"

namespace {

// Emptying the clipboard also drops any earlier bitmap, so a bitmap found afterwards comes from
// the capture under test. The block is not freed here: once set, it belongs to the clipboard. A
// failed ASSERT leaves this helper, not the test that called it.
void PutTextOnClipboard(const char* text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const size_t n = strlen(text) + 1;
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, n);
  memcpy(GlobalLock(mem), text, n);
  GlobalUnlock(mem);
  SetClipboardData(CF_TEXT, mem);
  CloseClipboard();
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  // The handle stays the clipboard's, so the text is copied out before closing. An empty result
  // can also mean that the clipboard did not open or holds no text.
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return text;
}

// Size of the clipboard's bitmap, or 0 x 0 when it holds none.
SIZE ClipboardBitmapSize() {
  SIZE size{};
  if (!OpenClipboard(nullptr)) return size;
  if (auto bmp = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
    BITMAP info{};
    GetObjectW(bmp, sizeof info, &info);
    size = {info.bmWidth, info.bmHeight};
  }
  CloseClipboard();
  return size;
}

TMonitorList PlatformTable() {
  TMonitorList list;
  BuildMonitorList(list, gui::ReadScreen());
  return list;
}

// A window of a known colour, so the capture has something to show.
struct ColouredWindow {
  // Topmost, so that ordinary windows do not cover the colour, and painted at once by UpdateWindow
  // instead of at the next pumping of messages.
  HWND wnd;
  explicit ColouredWindow(RECT r, DWORD style = 0) {
    wnd =
        CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE | style, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    UpdateWindow(wnd);
  }
  ~ColouredWindow() { DestroyWindow(wnd); }
};

// A pixel of the clipboard's bitmap, or CLR_INVALID when it holds none.
COLORREF ClipboardPixel(int x, int y) {
  COLORREF c = CLR_INVALID;
  if (!OpenClipboard(nullptr)) return c;
  if (auto bmp = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bmp);
    c = GetPixel(dc, x, y);
    // The clipboard's bitmap is taken out of the DC before the DC is deleted; the bitmap itself is
    // not ours to delete.
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  CloseClipboard();
  return c;
}

}  // namespace

TEST(MonitorQueries, TheVirtualDesktopIsOneMonitor) {
  EXPECT_EQ(GetMonitorCount(), 1);
  const MONITORINFO one = GetMonitorInfoByIndex(1);
  EXPECT_EQ(one.cbSize, sizeof(MONITORINFO));
  EXPECT_EQ(one.rcMonitor.right - one.rcMonitor.left, 1920);
  EXPECT_EQ(one.rcMonitor.bottom - one.rcMonitor.top, 1080);
  // Monitors count from 1, so 0, 2 and -1 all miss the one there is. The answer is then a zeroed
  // record whose cbSize is still filled in.
  for (int n : {0, 2, -1}) {
    const MONITORINFO none = GetMonitorInfoByIndex(n);
    EXPECT_EQ(none.cbSize, sizeof(MONITORINFO)) << n;
    EXPECT_EQ(none.rcMonitor.right, 0) << n;
    EXPECT_EQ(none.rcWork.bottom, 0) << n;
    EXPECT_EQ(none.dwFlags, 0u) << n;
  }
  EXPECT_EQ(GetDesktopWidth(), 1920);
  EXPECT_EQ(GetDesktopHeight(), 1080);
}

TEST(Capture, MonitorOneReachesTheClipboardAtFullSize) {
  ColouredWindow marker({40, 40, 90, 90});
  PutTextOnClipboard("before");
  // Taken once the marker window exists, so that the difference covers the capture alone. It must
  // be nil although the clipboard gains a bitmap.
  const long gdi = gui::LiveGdiObjects();
  CaptureSelectionToClipboard(1, PlatformTable(), {0, 0}, nullptr);
  EXPECT_EQ(gui::LiveGdiObjects(), gdi);
  const SIZE size = ClipboardBitmapSize();
  EXPECT_EQ(size.cx, 1920);
  EXPECT_EQ(size.cy, 1080);

  gui::Bitmap shot;
  CaptureMonitor(1, shot);
  // One point inside the marker, which spans 40 to 90, and one far away from it.
  EXPECT_EQ(shot.Pixel(60, 60), ScreenPixel(60, 60));
  EXPECT_EQ(shot.Pixel(1500, 900), ScreenPixel(1500, 900));
}

TEST(Capture, PaintAreaCapturesTheWholeMonitorUnderTheOverlay) {
  PutTextOnClipboard("before");
  CaptureSelectionToClipboard(msArea, PlatformTable(), {300, 200}, nullptr);
  const SIZE size = ClipboardBitmapSize();
  EXPECT_EQ(size.cx, 1920);
  EXPECT_EQ(size.cy, 1080);
}

TEST(Capture, WholeDesktopLeavesTheClipboardAsItWas) {
  PutTextOnClipboard("kept");
  CaptureSelectionToClipboard(msAllMonitors, PlatformTable(), {0, 0}, nullptr);
  EXPECT_EQ(ClipboardText(), "kept");
}

TEST(Capture, AMonitorThatDoesNotExistRaisesAndChangesNothing) {
  for (int monitor : {3, 0, -2}) {
    PutTextOnClipboard("kept");
    // Counted anew in each round: a capture that raises must also have released what it took
    // before that.
    const long gdi = gui::LiveGdiObjects();
    try {
      CaptureSelectionToClipboard(monitor, PlatformTable(), {0, 0}, nullptr);
      ADD_FAILURE() << "no exception for monitor " << monitor;
    } catch (const EMonitorCaptureException& e) {
      EXPECT_EQ(std::string(e.what()),
                "Monitor Index out of Bounds [" + std::to_string(monitor) + "]");
    }
    EXPECT_EQ(gui::LiveGdiObjects(), gdi) << monitor;
    EXPECT_EQ(ClipboardText(), "kept") << monitor;
  }
}

TEST(Capture, PaintAreaOffTheTableFallsBackToTheFirstMonitor) {
  // No table entry holds the corner: index 0, so monitor 1.
  PutTextOnClipboard("before");
  CaptureSelectionToClipboard(msArea, TMonitorList{}, {-99999, -99999}, nullptr);
  EXPECT_EQ(ClipboardBitmapSize().cx, 1920);
}

TEST(Capture, MonitorTwoAndAPaintAreaOnItCaptureMonitorTwo) {
  // Two monitors through the seam, both inside the virtual desktop so that the content can
  // be compared: the second, smaller one is the right part of the screen.
  gui::FixedMonitors two(DesktopOf({{0, 0, 1200, 1080}, {1200, 100, 1920, 700}}));
  // Declared after the monitors it refers to, so it is destroyed before them.
  gui::ScopedMonitorSource seam(two);
  // A mark 100, 50 into monitor 2; the same place of monitor 1 shows something else.
  ColouredWindow mark({1300, 150, 1340, 190}, SS_BLACKRECT);
  // Shown: the mark's middle differs from the desktop just right of it.
  ASSERT_TRUE(
      WaitUntil([] { return ScreenPixel(1320, 170) != ScreenPixel(1360, 170); }, "the mark shown"))
      << std::hex << ScreenPixel(1320, 170) << " " << GetSysColor(COLOR_WINDOWFRAME);
  // Monitor 2 starts at 1200, 100, so screen point 1320, 170 is 120, 70 in its picture. Screen
  // point 120, 70, the same place on monitor 1, must look different, or a capture of the wrong
  // monitor would pass.
  const gui::Color marked = ScreenPixel(1320, 170);
  ASSERT_NE(ScreenPixel(120, 70), marked);
  struct Case {
    const char* what;
    int cpMonitor;
    gui::Point overlayTopLeft;
  };
  // The overlay corner 1500, 300 lies within 1200 to 1920 and 100 to 700, so the paint area leads
  // to monitor 2 as well.
  const Case cases[] = {
      {"monitor 2", 2, {0, 0}},
      {"a paint area whose corner lies on monitor 2", msArea, {1500, 300}},
  };
  for (const Case& c : cases) {
    PutTextOnClipboard("before");
    CaptureSelectionToClipboard(c.cpMonitor, PlatformTable(), c.overlayTopLeft, nullptr);
    const SIZE size = ClipboardBitmapSize();
    // 1920 - 1200 = 720 wide and 700 - 100 = 600 high.
    EXPECT_EQ(size.cx, 720) << c.what;
    EXPECT_EQ(size.cy, 600) << c.what;
    EXPECT_EQ(ClipboardPixel(120, 70), marked) << c.what;
    // This is screen point 1220, 120, left of the mark that begins at 1300: a picture of one flat
    // colour fails here.
    EXPECT_NE(ClipboardPixel(20, 20), marked) << c.what;
  }
}
