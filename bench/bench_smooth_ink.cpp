// Cost of one pen event in the engine with smooth ink off and on, in one run: a quick free-hand
// stroke's segment, and an ellipse's preview as its far corner follows the pointer (the old
// preview taken away, the new one drawn). Off, the pen draws with the platform on the overlay
// and the backing image; on, the coverage is made and composed on the layer's image and the box
// is marked due there. The layer's hand-over to the screen is paced by the message loop and is
// the marker layer's (bench_marker), the same for both; the messages it posts are cleared
// between events here. At two screen sizes, so that a cost growing with the screen would show.
//
// What the numbers show is in docs/extras.md ("Smooth ink").
#include <windows.h>

#include <cstdio>

#include "bench_engine.h"
#include "bench_timing.h"
#include "drawing/frm_paint.h"

namespace {

constexpr int kRuns = 300;
constexpr int kStrokeEvents = 60;  // a stroke ends and another starts every this many events

// The i-th place of a quick free-hand zig-zag: 12-pixel steps.
gui::Point Zigzag(int i) {
  const int x = 100 + (i % 120) * 12;
  const int y = 200 + ((i / 120) % 2 ? 120 - (i % 120) % 10 * 12 : (i % 120) % 10 * 12);
  return {x, y};
}

// The ellipse's far corner at event i: sweeping over most of the screen and back.
gui::Point Corner(int i, int w, int h) {
  const int step = i % 100;
  const int along = step < 50 ? step : 99 - step;
  return {w / 2 + along * (w / 2 - 150) / 50, h / 2 + along * (h / 2 - 150) / 50};
}

void DropPosted(HWND layer) {
  MSG msg;
  while (PeekMessageW(&msg, layer, 0, 0, PM_REMOVE)) {
  }
}

bench::Stats FreeHand(bench::EngineRig& b) {
  b.props.cpDeskPaintType = dptFree;
  int n = 0;
  return bench::Time(kRuns, [&](int) {
    if (n % kStrokeEvents == 0) {
      b.Feed(WM_LBUTTONUP, Zigzag(n).x, Zigzag(n).y);
      b.Feed(WM_MOUSEMOVE, Zigzag(n).x, Zigzag(n).y);
      b.Feed(WM_LBUTTONDOWN, Zigzag(n).x, Zigzag(n).y);
    }
    ++n;
    b.Feed(WM_MOUSEMOVE, Zigzag(n).x, Zigzag(n).y);
    DropPosted(b.overlay.Marker().Handle());
  });
}

bench::Stats EllipsePreview(bench::EngineRig& b, int w, int h) {
  b.props.cpDeskPaintType = dptEllipse;
  b.Feed(WM_LBUTTONUP, 150, 150);
  b.Feed(WM_MOUSEMOVE, 150, 150);
  b.Feed(WM_LBUTTONDOWN, 150, 150);
  const bench::Stats s = bench::Time(kRuns, [&](int i) {
    const gui::Point c = Corner(i, w, h);
    b.Feed(WM_MOUSEMOVE, c.x, c.y);
    DropPosted(b.overlay.Marker().Handle());
  });
  b.Feed(WM_LBUTTONUP, 150, 150);
  return s;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  bench::EngineRig b;
  b.overlay.Show();
  b.props.cpPenWidth = 6;
  b.props.cpPenColor = gui::clRed;
  b.props.cpMonitor = msAllMonitors;
  std::printf("%-12s %-18s %10s %10s %10s %10s %7s\n", "screen", "event", "off p50", "off p99",
              "on p50", "on p99", "on/off");
  const int sizes[][2] = {{1920, 1080}, {3840, 2160}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    b.engine.UseEmptyImage(w, h);
    b.overlay.SetBounds(0, 0, w, h);
    bench::Stats off[2], on[2];
    for (const bool smooth : {false, true}) {
      b.engine.SetSmoothInk(smooth);
      bench::Stats* into = smooth ? on : off;
      into[0] = FreeHand(b);
      into[1] = EllipsePreview(b, w, h);
      b.engine.ClearPaint();
    }
    const char* names[] = {"free-hand segment", "ellipse preview"};
    for (int k = 0; k < 2; ++k)
      std::printf("%4dx%-7d %-18s %8.2fms %8.2fms %8.2fms %8.2fms %6.2fx\n", w, h, names[k],
                  off[k].median / 1000, off[k].p99 / 1000, on[k].median / 1000, on[k].p99 / 1000,
                  on[k].median / off[k].median);
  }
  return 0;
}
