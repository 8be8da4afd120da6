// Cost of one smooth ellipse preview event on the UI thread: the last preview's rows uncovered and
// the outline of an ellipse spanning most of the screen added to the coverage mask, as its far
// corner follows the pointer. Beside it, in the same run: a round-ended segment from the mask's
// own AddSegment, corner to corner of the same box with the same pen (as many rows, one edge
// pair each), and the platform's aliased Ellipse of that box with the program's pen on an image
// of the screen's size, which is what a preview draws today. At two screen sizes, so that a cost
// growing with the screen's area would show.
//
// What the numbers show (Wine, 2 shared cores, two runs): the smooth ellipse's event costs p50
// 1.4 to 2.0 ms at 1920 x 1080 and 3.6 to 4.1 ms at 3840 x 2160 whatever the pen, p99 within
// 1 ms of it: it grows with the ellipse's height, not the screen's area. The segment costs
// 0.4 to 0.8 ms and 1.0 to 1.7 ms: the ellipse has twice its edges, each solved per sub-row,
// and comes out 2.5 to 3.7 times dearer. The platform's aliased ellipse costs 20 to 57 ms and
// 115 to 220 ms under Wine, ten to fifty times the smooth one.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "core/marker_ink.h"
#include "core/smooth_shapes.h"
#include "gui/bitmap.h"

namespace {

constexpr int kEvents = 200;
// The platform's wide pens are slow under Wine: fewer events for the baseline.
constexpr int kAliasedEvents = 40;

// The ellipse's box at event i: from near the top left to near the bottom right, the far corner
// wandering a little as a hand does.
gui::Rect BoxAt(int i, std::int32_t w, std::int32_t h) {
  const int step = i % 40;
  return {w / 20, h / 20, w - w / 20 - step, h - h / 20 - (step * 7) % 23};
}

void Run(std::int32_t w, std::int32_t h, int pen) {
  TCoverageMask mask;
  mask.Resize(w, h);
  std::vector<TRowSpan> rows;
  std::int32_t top = 0;
  const bench::Stats ellipse = bench::Time(kEvents, [&](int i) {
    mask.Clear(top, rows);
    const gui::Rect box = AddEllipseOutline(mask, BoxAt(i, w, h), pen, &rows);
    top = box.Top;
  });
  mask.Clear(gui::Rect{0, 0, w, h});
  rows.clear();
  const bench::Stats segment = bench::Time(kEvents, [&](int i) {
    mask.Clear(top, rows);
    const gui::Rect b = BoxAt(i, w, h);
    const gui::Rect box = mask.AddSegment({b.Left, b.Top}, {b.Right - 1, b.Bottom - 1}, pen, &rows);
    top = box.Top;
  });

  gui::Bitmap image(w, h);
  gui::Canvas& canvas = image.GetCanvas();
  canvas.Pen().SetColor(gui::clRed);
  canvas.Pen().SetWidth(pen);
  canvas.Pen().SetStyle(gui::PenStyle::InsideFrame);
  canvas.Pen().SetMiterJoin(true);
  canvas.Pen().SetRoundCap(true);
  canvas.Brush().SetStyle(gui::BrushStyle::Clear);
  const bench::Stats aliased = bench::Time(kAliasedEvents, [&](int i) {
    canvas.Ellipse(BoxAt(i, w, h));
    GdiFlush();
  });
  std::printf(
      "%d x %d, pen %2d: smooth ellipse p50 %5.0f us p99 %5.0f us; segment p50 %5.0f us p99 "
      "%5.0f us; aliased ellipse p50 %5.0f us p99 %5.0f us\n",
      w, h, pen, ellipse.median, ellipse.p99, segment.median, segment.p99, aliased.median,
      aliased.p99);
}

}  // namespace

int main() {
  for (const int pen : {1, 6, 20}) Run(1920, 1080, pen);
  for (const int pen : {1, 6, 20}) Run(3840, 2160, pen);
  return 0;
}
