// Cost of undo and redo: a free-hand stroke and a clear, each next to a full copy of an image
// of the same size between two bitmaps in memory, in the same run (what a clear's undo must at
// least move); the copy onto the overlay stands beside it too, though at sizes past the virtual
// desktop the window clips it. Then the memory the history keeps after 100 strokes.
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
  // An empty image of the bench size; the engine's own clear takes the screen's size.
  void FreshImage(int w, int h) { engine.UseEmptyImage(w, h); }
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

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  Bench b;
  b.overlay.Show();
  b.props.cpDeskPaintType = dptFree;
  b.props.cpPenWidth = 3;
  b.props.cpPenColor = gui::clRed;
  b.props.cpMonitor = msAllMonitors;  // screen points as they come
  const int sizes[][2] = {{1920, 1080}, {3840, 2160}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    const int runs = w > 2000 ? 100 : 300;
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
    b.engine.StartNewHistory();
    const int strokeW = std::min(w / 2, kDesktopW - 20), strokeH = std::min(h / 2, kDesktopH - 20);
    b.Stroke(0, 0, strokeW, strokeH, 8);
    const UndoRedo stroke = TimeUndoRedo(b.engine, runs);
    Report("undo stroke", w, h, stroke.undo, fullCopy);
    Report("redo stroke", w, h, stroke.redo, fullCopy);

    b.Stroke(0, 0, strokeW, strokeH, 8);
    b.engine.ClearPaint();
    b.FreshImage(w, h);
    const UndoRedo clear = TimeUndoRedo(b.engine, runs);
    Report("undo clear", w, h, clear.undo, fullCopy);
    Report("redo clear", w, h, clear.redo, fullCopy);

    // Memory: 100 strokes of an ordinary size (a zigzag over 300 x 120) across the screen,
    // with the overlay hidden so that its shape stays simple (see above).
    b.FreshImage(w, h);
    b.engine.StartNewHistory();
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
