#include "support_journey.h"

#include "controls/colorgrid_layout.h"

namespace e2e {
namespace {

// Toolbar layout: the action panel starts at x 26, the system panel at x 304; buttons are
// 27 x 23 in rows of eight (action) and three (system).
constexpr int kActionLeft = 26, kSysLeft = 304, kButtonW = 27, kButtonH = 23;
// The colour grid's place in the action panel and its design values.
constexpr int kGridLeft = kActionLeft + 218, kGridTop = 0;
constexpr controls::ColorGridGeometry kGrid{54, 47, 2, 3, 15, 5, 9, 4};

POINT ToolbarOrigin(HWND toolbar) {
  const RECT r = WindowRect(toolbar);
  return {r.left, r.top};
}

}  // namespace

POINT ButtonPoint(HWND toolbar, Tb b, int dx, int dy) {
  const POINT o = ToolbarOrigin(toolbar);
  const int i = static_cast<int>(b);
  int left, top;
  if (i < 16) {
    left = kActionLeft + (i % 8) * kButtonW;
    top = (i / 8) * kButtonH;
  } else {
    const int s = i - 16;
    left = kSysLeft + (s % 3) * kButtonW;
    top = (s / 3) * kButtonH;
  }
  return {o.x + left + dx, o.y + top + dy};
}

POINT ColorBoxCentre(HWND toolbar, Pen c) {
  const POINT o = ToolbarOrigin(toolbar);
  const gui::Rect box = controls::BoxRect(kGrid, static_cast<int>(c));
  return {o.x + kGridLeft + (box.Left + box.Right) / 2,
          o.y + kGridTop + (box.Top + box.Bottom) / 2};
}

void ParkPointer() {
  MoveMouse(1500, 900);
}

void ClickButton(HWND toolbar, Tb b) {
  const POINT p = ButtonPoint(toolbar, b);
  Click(p.x, p.y);
  ParkPointer();
}

void ClickColor(HWND toolbar, Pen c) {
  const POINT p = ColorBoxCentre(toolbar, c);
  Click(p.x, p.y);
  ParkPointer();
}

COLORREF OnLedPixel(HWND toolbar) {
  const POINT o = ToolbarOrigin(toolbar);
  return ScreenPixel(o.x + kActionLeft + 4 + 5, o.y + 44 + 4 + 5);
}

bool OnLedLit(HWND toolbar) {
  const COLORREF c = OnLedPixel(toolbar);
  return GetGValue(c) > 160 && GetRValue(c) < GetGValue(c);
}

void ProgramTest::SetUp() {
  DeleteSettings();
  PrepareSettings();
  ParkPointer();
  ASSERT_TRUE(app.Start());
  wins = WaitStarted(app);
  ASSERT_TRUE(wins.toolbar) << "the toolbar did not show, or the overlay was never placed";
  EXPECT_EQ(GetForegroundWindow(), wins.toolbar) << "the toolbar is not the active window";
}

void ProgramTest::ExitThroughButton() {
  ClickButton(wins.toolbar, Tb::Exit);
  ASSERT_TRUE(app.WaitExit()) << "the program did not end after Exit";
}

void ProgramTest::StartPainting() {
  Chord({VK_CONTROL}, VK_F9);
  // Seen here now and then: a hot key right after the start is not taken. One more press.
  if (!WaitFor([&] { return OnLedLit(wins.toolbar); }, 2000)) Chord({VK_CONTROL}, VK_F9);
  ASSERT_TRUE(WaitFor([&] { return OnLedLit(wins.toolbar); }, 3000)) << "painting did not start";
}

}  // namespace e2e
