// Cost of one marker ink event: a free-hand segment's coverage, its composed box and its
// hand-over to the layer window, next to the floor measured in the same run, the same
// UpdateLayeredWindowIndirect of the same dirty box alone. At two image sizes, so that a cost
// growing with the image would show. Then the layer's cost before the first marker stroke.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/marker_ink.h"
#include "core/shape_geometry.h"
#include "drawing/frm_marker.h"
#include "drawing/frm_paint.h"
#include "drawing/stroke_engine.h"

namespace {

class QuietHost : public TStrokeHost {
 public:
  bool PointerOverToolbar(gui::Point) const override { return false; }
  bool PaintLedLit() const override { return led; }
  void SetPaintLed(bool on) override { led = on; }
  void ShowCoordCaption(const std::string&) override {}
  bool TextToolOn() const override { return false; }
  bool led = false;
};

struct Bench {
  TPaint_Form overlay;
  TPaint_Form* overlayRef = &overlay;
  QuietHost host;
  TCanvasProperties props;
  TMonitorList monitors;
  TStrokeEngine engine{host, overlayRef, props, monitors};

  void Feed(WPARAM msg, int x, int y) {
    MSLLHOOKSTRUCT ev{};
    ev.pt = {x, y};
    engine.HookEvent(msg, ev);
  }
};

// The i-th pointer place of a zig-zag inside the desktop: 12-pixel steps, as a quick hand.
gui::Point Place(int i) {
  const int x = 100 + (i % 120) * 12;
  const int y = 200 + ((i / 120) % 2 ? 120 - (i % 120) % 10 * 12 : (i % 120) % 10 * 12);
  return {x, y};
}

constexpr int kStrokeEvents = 60;  // a stroke ends and another starts every this many events

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  Bench b;
  b.overlay.Show();
  b.props.cpDeskPaintType = dptFree;
  b.props.cpPenWidth = 6;  // marker width 24
  b.props.cpPenColor = gui::clRed;
  b.props.cpMonitor = msAllMonitors;
  b.engine.SetHighlighter(true);
  std::printf("layer image before the first marker stroke: %s\n",
              b.overlay.Marker().HasImage() ? "made" : "none");
  const int sizes[][2] = {{1920, 1080}, {3840, 2160}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    const int runs = 300;
    b.engine.UseEmptyImage(w, h);
    b.overlay.SetBounds(0, 0, w, h);
    // The stroke's press and release fall outside the timed events.
    std::vector<gui::Rect> boxes;
    int n = 0;
    auto event = [&](int) {
      if (n % kStrokeEvents == 0) {
        b.Feed(WM_LBUTTONUP, Place(n).x, Place(n).y);
        b.Feed(WM_MOUSEMOVE, Place(n).x, Place(n).y);
        b.Feed(WM_LBUTTONDOWN, Place(n).x, Place(n).y);
      }
      ++n;
    };
    std::vector<double> marker, floor;
    marker.reserve(runs);
    floor.reserve(runs);
    for (int i = 0; i < runs + 20; ++i) {
      event(i);
      const gui::Point p = Place(n);
      const double a = bench::NowUs();
      b.Feed(WM_MOUSEMOVE, p.x, p.y);
      const double c = bench::NowUs();
      const gui::Rect box = b.overlay.Marker().LastDirty();
      const double d = bench::NowUs();
      b.overlay.Marker().Present(box);
      const double e = bench::NowUs();
      if (i < 20) continue;
      marker.push_back(c - a);
      floor.push_back(e - d);
    }
    b.Feed(WM_LBUTTONUP, 0, 0);
    const bench::Stats m = bench::Summarize(marker), f = bench::Summarize(floor);
    std::printf(
        "marker event %4dx%-4d  median %7.1f us  p99 %7.1f us  | floor (the same dirty box "
        "handed over alone) median %7.1f us  p99 %7.1f us  | ratio median %5.2f  p99 %5.2f\n",
        w, h, m.median, m.p99, f.median, f.p99, m.median / f.median, m.p99 / f.p99);
  }
  return 0;
}
