// Cost of composing one marker ink event on the UI thread, before the layer hands it to the
// screen: a highlighter line's preview as its far end follows the pointer (the old preview taken
// away, the new one drawn), and a quick free-hand stroke's segment. The line is long and
// diagonal, so its box is most of the screen while the ink in it is a thin band. At two image
// sizes, so that a cost growing with the image would show.
//
// What the numbers show (Wine, 2 shared cores, width 24): composing the whole box of the old and
// the new preview cost p50 4.4 ms / p99 6.6 ms at 1920 x 1080 and 22.7 / 43.8 ms at
// 3840 x 2160; composing only each row's spans of the two lines costs 0.95 / 1.3 ms and
// 2.4 / 3.7 ms (4.6x to 12x less), growing with the line's length, not the screen's area.
// A free-hand segment stays near 0.05 ms at the median at both sizes.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "core/marker_ink.h"

namespace {

constexpr int kEvents = 400;
constexpr std::int32_t kWidth = 24;  // a broad highlighter

struct Canvas {
  std::vector<std::uint32_t> pixels;
  TMarkerCanvas canvas;
  Canvas(std::int32_t w, std::int32_t h) : pixels(static_cast<std::size_t>(w) * h, 0) {
    canvas.Attach({pixels.data(), w, h});
  }
};

// The far end of the line at event i: along the screen's lower edge and back, as a hand sweeps.
gui::Point SweepEnd(int i, std::int32_t w, std::int32_t h) {
  const int step = i % 200;
  const int along = step < 100 ? step : 199 - step;
  return {w / 4 + along * (w / 2) / 100, h - 100 - along % 7};
}

void Run(std::int32_t w, std::int32_t h) {
  Canvas line(w, h);
  line.canvas.BeginStroke(0x00FFFF, kWidth);
  const gui::Point anchor{100, 100};
  const bench::Stats preview =
      bench::Time(kEvents, [&](int i) { line.canvas.ReplaceSegment(anchor, SweepEnd(i, w, h)); });
  line.canvas.EndStroke();

  Canvas hand(w, h);
  // A quick diagonal flick: 40-pixel steps.
  gui::Point last{50, 50};
  int n = 0;
  const bench::Stats freehand = bench::Time(kEvents, [&](int) {
    if (n++ % 40 == 0) {
      hand.canvas.EndStroke();
      hand.canvas.BeginStroke(0x00FFFF, kWidth);
      last = {50, 50};
    }
    const gui::Point next{last.x + 40, last.y + 25};
    hand.canvas.AddSegment(last, next);
    last = next;
  });
  std::printf(
      "%d x %d: line preview event p50 %.0f us, p99 %.0f us; free-hand segment p50 %.0f us, "
      "p99 %.0f us\n",
      w, h, preview.median, preview.p99, freehand.median, freehand.p99);
}

}  // namespace

int main() {
  Run(1920, 1080);
  Run(3840, 2160);
  return 0;
}
