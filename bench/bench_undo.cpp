// Cost of undo and redo: a free-hand stroke and a clear, each next to a full copy of an image
// of the same size between two bitmaps in memory, in the same run (what a clear's undo must at
// least move); the copy onto the overlay stands beside it too, though at sizes past the virtual
// desktop the window clips it. A clear is timed with its undo and redo, on an empty drawing and
// on one of a few strokes and a marker stroke, with the bytes the history keeps for it. Then the
// memory the history keeps after 100 strokes.
//
// What the numbers show (Wine, 2 shared cores): a clear keeps a few bytes on an empty drawing and
// about 150 KiB on a few strokes with a marker stroke, at every size (before, a whole image or
// two: 8 to 66 MB, past the byte bound at 7680 x 2160, where the older steps went). A clear and
// its undo and redo each read both images once and write them once: about four to eight full
// copies of the image (15 to 40 ms at 7680 x 2160 here).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_engine.h"
#include "bench_timing.h"
#include "drawing/frm_paint.h"
#include "drawing/stroke_engine.h"
#include "gui/bitmap.h"

namespace {

constexpr int kDesktopW = 1920, kDesktopH = 1080;

struct Bench : bench::EngineRig {
  // A zigzag from (x, y) over a w x h box.
  void Stroke(int x, int y, int w, int h, int segments) {
    Feed(WM_MOUSEMOVE, x, y);
    Feed(WM_LBUTTONDOWN, x, y);
    for (int i = 1; i <= segments; ++i) Feed(WM_MOUSEMOVE, x + w * i / segments, y + (i % 2) * h);
    Feed(WM_LBUTTONUP, x + w, y);
  }
  // An empty image of the bench size, with nothing to undo before it.
  void FreshImage(int w, int h) {
    engine.UseEmptyImage(w, h);
    engine.StartNewHistory();
  }
  // A few pen strokes and one marker stroke, within the virtual desktop.
  void FewStrokes() {
    Stroke(100, 100, 600, 300, 8);
    Stroke(900, 200, 400, 500, 6);
    Stroke(300, 700, 1200, 200, 10);
    engine.SetHighlighter(true);
    Stroke(200, 500, 1000, 150, 6);
    engine.SetHighlighter(false);
  }
};

struct UndoRedo {
  bench::Stats undo, redo;
};

UndoRedo TimeUndoRedo(TStrokeEngine& engine, int runs) {
  std::vector<double> undo, redo;
  for (int i = 0; i < runs + 10; ++i) {
    const double a = bench::NowUs();
    engine.Undo();
    const double b = bench::NowUs();
    engine.Redo();
    const double c = bench::NowUs();
    if (i < 10) continue;  // warm up
    undo.push_back(b - a);
    redo.push_back(c - b);
  }
  return {bench::Summarize(undo), bench::Summarize(redo)};
}

void Report(const char* what, int w, int h, bench::Stats s, bench::Stats base) {
  std::printf(
      "%-28s %4dx%-4d  median %9.1f us  p99 %9.1f us  | full copy median %9.1f us  p99 %9.1f us"
      "  | ratio median %5.2f  p99 %5.2f\n",
      what, w, h, s.median, s.p99, base.median, base.p99, s.median / base.median, s.p99 / base.p99);
}

// A clear of the drawing, its undo and its redo, each timed; the drawing is back after each
// round, so every clear is a step of its own over the same drawing.
void TimeClear(Bench& b, const char* drawing, int w, int h, int runs, bench::Stats fullCopy) {
  const std::size_t stepsBefore = b.engine.History().StepCount();
  std::vector<double> clear, undo, redo;
  bool undone = true;
  for (int i = 0; i < runs + 3; ++i) {
    const double t0 = bench::NowUs();
    b.engine.ClearPaint();
    const double t1 = bench::NowUs();
    if (i == 0) {
      const std::size_t bytes = b.engine.History().LastStepBytes();
      std::printf(
          "clear of %-13s %4dx%-4d  step %9zu bytes  (%.5f of one image)  steps %zu -> %zu\n",
          drawing, w, h, bytes, double(bytes) / (double(w) * h * 4), stepsBefore,
          b.engine.History().StepCount());
    }
    undone = b.engine.Undo();
    const double t2 = bench::NowUs();
    b.engine.Redo();
    const double t3 = bench::NowUs();
    b.engine.Undo();
    if (i < 3) continue;  // warm up
    clear.push_back(t1 - t0);
    undo.push_back(t2 - t1);
    redo.push_back(t3 - t2);
  }
  if (!undone) std::printf("clear of %-13s %4dx%-4d  could not be undone\n", drawing, w, h);
  const std::string name = std::string("clear, ") + drawing;
  Report(name.c_str(), w, h, bench::Summarize(clear), fullCopy);
  Report("  its undo", w, h, bench::Summarize(undo), fullCopy);
  Report("  its redo", w, h, bench::Summarize(redo), fullCopy);
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  Bench b;
  b.overlay.Show();
  b.props.cpDeskPaintType = dptFree;
  b.props.cpPenWidth = 3;
  b.props.cpPenColor = gui::clRed;
  b.props.cpMonitor = msAllMonitors;  // screen points as they come
  const int sizes[][2] = {{1920, 1080}, {3840, 2160}, {7680, 2160}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    const int runs = w > 2000 ? (w > 4000 ? 30 : 100) : 300;
    b.overlay.SetBounds(0, 0, w, h);
    gui::Bitmap source(w, h), target(w, h);
    // The measure every ratio is stated against: the whole image moved between two bitmaps.
    const bench::Stats fullCopy = bench::Time(runs, [&](int) {
      BitBlt(target.DC(), 0, 0, w, h, source.DC(), 0, 0, SRCCOPY);
      GdiFlush();
    });
    const bench::Stats onOverlay = bench::Time(runs, [&](int) {
      BitBlt(b.overlay.GetCanvas().Handle(), 0, 0, w, h, source.DC(), 0, 0, SRCCOPY);
      GdiFlush();
    });
    const bool clipped =
        w > GetSystemMetrics(SM_CXVIRTUALSCREEN) || h > GetSystemMetrics(SM_CYVIRTUALSCREEN);
    Report(clipped ? "BitBlt onto overlay, clipped" : "BitBlt onto overlay", w, h, onOverlay,
           fullCopy);

    // A large annotation: a zigzag over a quarter of the image, within the virtual desktop.
    // Few segments: Wine's X11 driver shapes the colour-keyed overlay after its content, and
    // a drawing of very many steep lines makes a shape request larger than X takes.
    b.FreshImage(w, h);
    const int strokeW = std::min(w / 2, kDesktopW - 20), strokeH = std::min(h / 2, kDesktopH - 20);
    b.Stroke(0, 0, strokeW, strokeH, 8);
    const UndoRedo stroke = TimeUndoRedo(b.engine, runs);
    Report("undo stroke", w, h, stroke.undo, fullCopy);
    Report("redo stroke", w, h, stroke.redo, fullCopy);

    b.FreshImage(w, h);
    TimeClear(b, "empty drawing", w, h, runs, fullCopy);
    b.FreshImage(w, h);
    b.FewStrokes();
    TimeClear(b, "a few strokes", w, h, runs, fullCopy);

    // Memory: 100 strokes of an ordinary size (a zigzag over 300 x 120) across the screen,
    // with the overlay hidden so that its shape stays simple (see above).
    b.FreshImage(w, h);
    b.overlay.Hide();
    for (int i = 0; i < 100; ++i)
      b.Stroke(20 + (i * 97) % (kDesktopW - 340), 20 + (i * 53) % (kDesktopH - 160), 300, 120, 40);
    b.overlay.Show();
    const double image = double(w) * h * 4;
    std::printf("kept after 100 strokes  %4dx%-4d  %zu steps  %.1f MiB  (%.2f of one image)\n", w,
                h, b.engine.History().StepCount(),
                double(b.engine.History().KeptBytes()) / (1 << 20),
                double(b.engine.History().KeptBytes()) / image);
  }
  return 0;
}
