// Cost of one pointer move of the spotlight, for the two ways of building it, at 1920 x 1080 and
// 3840 x 2160 (a monitor-sized window, as the program would make), over a plain window that
// repaints what the spotlight uncovers:
//   (a) one per-pixel-alpha layer over the monitor: the union of the old and the new circle's
//       boxes drawn anew and handed over as the update's dirty box;
//   (b) TSpotlight_Form: a constant-alpha black window over the monitor with the circle cut out
//       of its region, and a small per-pixel-alpha window of the circle's box, only moved.
// "move" is the step's own call (for (b) the spotlight's posted update, as its message loop runs
// it); "shown" adds handling every message the step caused (repaints below included) and reading
// one screen pixel at the new centre, so the step is on the screen. The floor, measured in the
// same run: the same union box BitBlt to the plain window below, which any drawing of that box
// costs.
// "(b) rim moved alone" is the rim window's SetWindowPos without the new hole: what (b) costs
// beyond it is the dim window's new region and the repaints it causes.
//
// What the numbers show (Wine, 2 shared cores under other load, shown, median): (a) costs what
// the whole window costs whatever the box, 50 to 60 ms at 1920 x 1080 and 190 to 250 ms at
// 3840 x 2160; (b) 6 to 10 ms and 11 to 15 ms, most of it the new region (the rim's move alone is
// 1 to 2 ms): five to twenty times cheaper. A new region that repaints the whole dim window cost
// about 10 ms at 1920 x 1080, one that repaints nothing about 3 ms; the spotlight repaints the old
// hole's box alone, which the new region dims again.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "core/spotlight_rules.h"
#include "drawing/frm_spotlight.h"
#include "gui/bitmap.h"
#include "gui/gdi.h"
#include "gui/messages.h"

namespace {

// The i-th pointer place: a zig-zag of 12-pixel steps, as a quick hand, inside the monitor.
gui::Point Place(int i, int w, int h) {
  const int cols = (w - 400) / 12;
  const int row = (i / cols) % 2;
  const int k = i % cols;
  return {200 + (row ? cols - 1 - k : k) * 12, h / 2 + (k % 10) * 12 - 60};
}

void PumpAll() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// What the screen shows at the point: the read waits for everything drawn before it.
COLORREF ReadScreen(gui::Point p) {
  gui::WindowDC screen;
  return GetPixel(screen.get(), p.x, p.y);
}

LRESULT CALLBACK PlainProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcW(wnd, msg, wp, lp);
}

HWND MakeWindow(const wchar_t* className, DWORD exStyle, gui::Rect r, HBRUSH brush) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = brush;
  wc.lpszClassName = className;
  RegisterClassExW(&wc);
  return CreateWindowExW(exStyle, className, className, WS_POPUP, r.Left, r.Top, r.Width(),
                         r.Height(), nullptr, nullptr, wc.hInstance, nullptr);
}

gui::Rect Unite(gui::Rect a, gui::Rect b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

gui::Rect Clip(gui::Rect a, int w, int h) {
  return {std::max(a.Left, 0), std::max(a.Top, 0), std::min(a.Right, w), std::min(a.Bottom, h)};
}

struct Row {
  bench::Stats move, shown;
};

void Print(const char* what, int w, int h, const Row& r, const bench::Stats& floor) {
  std::printf(
      "%4dx%-4d  %-44s move: median %9.1f us  p99 %9.1f us  | shown: median %9.1f us  p99 "
      "%9.1f us  | ratio to floor (shown, median) %8.2f\n",
      w, h, what, r.move.median, r.move.p99, r.shown.median, r.shown.p99,
      r.shown.median / floor.median);
}

// (a): one per-pixel-alpha layer over the monitor.
Row OneLayer(int w, int h, int radius, int runs) {
  const gui::Rect bounds{0, 0, w, h};
  const HWND layer = MakeWindow(
      L"BenchSpotLayer",
      WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
      bounds, nullptr);
  gui::Bitmap image(w, h);
  GdiFlush();
  const TPixelView view{image.Bits(), w, h};
  gui::Point at = Place(0, w, h);
  FillSpotlight(view, bounds, at, radius, TSpotlightOutside::Dimmed);
  auto handOver = [&](const RECT* dirty) {
    GdiFlush();
    POINT dst{0, 0}, src{0, 0};
    SIZE size{w, h};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UPDATELAYEREDWINDOWINFO info{};
    info.cbSize = sizeof(info);
    info.pptDst = &dst;
    info.psize = &size;
    info.hdcSrc = image.DC();
    info.pptSrc = &src;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    info.prcDirty = dirty;
    UpdateLayeredWindowIndirect(layer, &info);
  };
  handOver(nullptr);
  ShowWindow(layer, SW_SHOWNOACTIVATE);
  PumpAll();
  std::vector<double> move, shown;
  for (int i = 1; i <= runs + 5; ++i) {
    const gui::Point next = Place(i, w, h);
    const gui::Rect box = Clip(Unite(SpotlightBox(at, radius), SpotlightBox(next, radius)), w, h);
    const double t0 = bench::NowUs();
    FillSpotlight(view, box, next, radius, TSpotlightOutside::Dimmed);
    const RECT dirty{box.Left, box.Top, box.Right, box.Bottom};
    handOver(&dirty);
    const double t1 = bench::NowUs();
    PumpAll();
    ReadScreen(next);
    const double t2 = bench::NowUs();
    at = next;
    if (i <= 5) continue;
    move.push_back(t1 - t0);
    shown.push_back(t2 - t0);
  }
  DestroyWindow(layer);
  PumpAll();
  return {bench::Summarize(move), bench::Summarize(shown)};
}

// (b): the spotlight's own windows.
Row RegionAndRim(int w, int h, int radius, int runs, Row& rimOnly) {
  TSpotlight_Form spot;
  spot.Place({0, 0, w, h});
  spot.SetRadius(radius);
  spot.PointerAt(Place(0, w, h));
  spot.Show(true);
  PumpAll();
  const HWND dim = spot.Windows().front();
  std::vector<double> move, shown;
  for (int i = 1; i <= runs + 5; ++i) {
    const gui::Point next = Place(i, w, h);
    const double t0 = bench::NowUs();
    spot.PointerAt(next);
    MSG msg;
    // The spotlight's update alone, as its message loop runs it.
    while (PeekMessageW(&msg, dim, gui::kDueMessage, gui::kDueMessage, PM_REMOVE))
      DispatchMessageW(&msg);
    const double t1 = bench::NowUs();
    PumpAll();
    ReadScreen(next);
    const double t2 = bench::NowUs();
    if (i <= 5) continue;
    move.push_back(t1 - t0);
    shown.push_back(t2 - t0);
  }
  // The rim alone, moved as the spotlight moves it, the hole left where it is.
  const HWND rim = spot.Windows().back();
  std::vector<double> rimMove, rimShown;
  for (int i = 1; i <= runs + 5; ++i) {
    const gui::Rect box = SpotlightBox(Place(i, w, h), radius);
    const double t0 = bench::NowUs();
    SetWindowPos(rim, nullptr, box.Left, box.Top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    const double t1 = bench::NowUs();
    PumpAll();
    ReadScreen(Place(i, w, h));
    const double t2 = bench::NowUs();
    if (i <= 5) continue;
    rimMove.push_back(t1 - t0);
    rimShown.push_back(t2 - t0);
  }
  rimOnly = {bench::Summarize(rimMove), bench::Summarize(rimShown)};
  return {bench::Summarize(move), bench::Summarize(shown)};
}

// The floor: the union box BitBlt to the plain window.
bench::Stats Floor(HWND below, int w, int h, int radius, int runs) {
  gui::Bitmap image(w, h);
  gui::WindowDC dc(below);
  gui::Point at = Place(0, w, h);
  std::vector<double> us;
  for (int i = 1; i <= runs + 5; ++i) {
    const gui::Point next = Place(i, w, h);
    const gui::Rect box = Clip(Unite(SpotlightBox(at, radius), SpotlightBox(next, radius)), w, h);
    const double t0 = bench::NowUs();
    BitBlt(dc.get(), box.Left, box.Top, box.Width(), box.Height(), image.DC(), box.Left, box.Top,
           SRCCOPY);
    GdiFlush();
    ReadScreen(next);
    const double t1 = bench::NowUs();
    at = next;
    if (i > 5) us.push_back(t1 - t0);
  }
  return bench::Summarize(us);
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const int sizes[][2] = {{1920, 1080}, {3840, 2160}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    const int radius = DefaultSpotlightRadius(w);
    const int runs = w > 2000 ? 40 : 100;
    // Something below that repaints what the spotlight uncovers.
    const HWND below = MakeWindow(L"BenchSpotBelow", WS_EX_TOPMOST | WS_EX_NOACTIVATE, {0, 0, w, h},
                                  static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    ShowWindow(below, SW_SHOWNOACTIVATE);
    PumpAll();
    const bench::Stats floor = Floor(below, w, h, radius, runs);
    const Row a = OneLayer(w, h, radius, runs);
    Row rimOnly;
    const Row b = RegionAndRim(w, h, radius, runs, rimOnly);
    std::printf(
        "%4dx%-4d  radius %d, 12 px steps; floor (the union box BitBlt to a plain window, "
        "then the screen read): median %9.1f us  p99 %9.1f us\n",
        w, h, radius, floor.median, floor.p99);
    Print("(a) one per-pixel-alpha layer, union box", w, h, a, floor);
    Print("(b) region hole + moved rim (TSpotlight_Form)", w, h, b, floor);
    Print("(b) rim moved alone", w, h, rimOnly, floor);
    std::printf("%4dx%-4d  (a) / (b), shown, median: %6.2f\n", w, h,
                a.shown.median / b.shown.median);
    DestroyWindow(below);
    PumpAll();
  }
  return 0;
}
