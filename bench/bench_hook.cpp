// Cost of one hook event: a free-hand segment and a rectangle preview step (which copies the
// backing image onto the overlay). Each stands next to what it cannot do without, measured in
// the same run: the free-hand event next to its floor, the two segments alone (the same GDI
// calls on the overlay and on the stored image, pen already chosen); the preview next to a
// full copy between two bitmaps of the full size (the overlay's window DC would clip the copy
// to the desktop). The platform's hand-on to the next hook, which every event that is not
// withheld must make, is timed alone too. Then the working set after 10,000 strokes against
// the stored image's size.
#include <windows.h>
#include <psapi.h>

#include <cstdio>

#include "bench_timing.h"
#include "drawing/frm_paint.h"
#include "gui/bitmap.h"
#include "gui/gdi.h"
#include "shell/frm_main.h"

namespace {

LRESULT Feed(WPARAM msg, int x, int y) {
  MSLLHOOKSTRUCT ev{};
  ev.pt = {x, y};
  return gui::MouseHookProc(HC_ACTION, msg, reinterpret_cast<LPARAM>(&ev));
}

// The points the free-hand loop and its floor walk through.
POINT FreePoint(int i) {
  return {100 + (i % 2) * 300, 100 + (i % 3) * 200};
}

void Report(const char* what, int w, int h, bench::Stats s, const char* baseName,
            bench::Stats base) {
  std::printf(
      "%-23s %4dx%-4d  median %8.1f us  p99 %8.1f us  | %-9s median %8.1f us  p99 %8.1f us"
      "  | ratio median %5.2f\n",
      what, w, h, s.median, s.p99, baseName, base.median, base.p99, s.median / base.median);
}

double WorkingSetMiB() {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof(m);
  GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof(m));
  return double(m.WorkingSetSize) / (1 << 20);
}

// 10,000 strokes of every tool that keeps something into a stored image of w x h, every page
// of it in use already; the working set should grow by nothing more.
void Strokes(TMain_Form& toolbar, int w, int h, double started) {
  toolbar.UseEmptyImage(w, h);
  toolbar.PaintBitmap().GetCanvas().FillRect({0, 0, w, h});
  const double before = WorkingSetMiB();
  const std::int32_t tools[] = {dptFree, dptRectangle, dptEllipse, dptLine, dptPoint, dptEraser};
  for (int i = 0; i < 10000; ++i) {
    toolbar.FCanvasProps.cpDeskPaintType = tools[i % 6];
    const int x = 50 + (i * 37) % (w - 400), y = 50 + (i * 53) % (h - 400);
    Feed(WM_MOUSEMOVE, x, y);
    Feed(WM_LBUTTONDOWN, x, y);
    for (int step = 1; step <= 4; ++step) Feed(WM_MOUSEMOVE, x + step * 60, y + step * 40);
    Feed(WM_LBUTTONUP, x + 240, y + 160);
  }
  const double after = WorkingSetMiB();
  const double image = double(w) * h * 4 / (1 << 20);
  std::printf(
      "working set %dx%d: after start-up %.1f MiB | stored image (%.1f MiB) in use %.1f MiB | "
      "after 10,000 strokes %.1f MiB (%+.1f)\n",
      w, h, started, image, before, after, after - before);
}

}  // namespace

int main() {
  TPaint_Form overlay;
  overlay.Show();
  TMain_Form toolbar;
  toolbar.Show();  // shown, so that its coordinate label paints as it does in use
  toolbar.Show_Timer.SetEnabled(false);
  toolbar.SetBounds(1500, 1000, toolbar.Width(), toolbar.Height());  // away from the strokes
  toolbar.FCanvasProps.cpPenWidth = 3;
  toolbar.FCanvasProps.cpPenColor = gui::clRed;
  toolbar.FCanvasProps.cpMonitor = 1;
  const double started = WorkingSetMiB();
  const int sizes[][2] = {{1920, 1080}, {3840, 2160}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    const int runs = w > 2000 ? 200 : 500;
    overlay.SetBounds(0, 0, w, h);
    toolbar.UseEmptyImage(w, h);
    gui::Bitmap source(w, h), target(w, h);
    const bench::Stats copy = bench::Time(runs, [&](int) {
      BitBlt(target.DC(), 0, 0, w, h, source.DC(), 0, 0, SRCCOPY);
      GdiFlush();
    });

    toolbar.FCanvasProps.cpDeskPaintType = dptFree;
    Feed(WM_MOUSEMOVE, 100, 100);
    Feed(WM_LBUTTONDOWN, 100, 100);
    const bench::Stats freehand = bench::Time(runs, [&](int i) {
      const POINT p = FreePoint(i);
      Feed(WM_MOUSEMOVE, p.x, p.y);
    });
    Feed(WM_LBUTTONUP, 100, 100);
    const bench::Stats handOn =
        bench::Time(runs, [](int) { CallNextHookEx(nullptr, HC_ACTION, WM_MOUSEMOVE, 0); });
    // The stroke left both DCs with the stroke's pen selected.
    const HDC onOverlay = overlay.GetCanvas().Handle(), onImage = toolbar.PaintBitmap().DC();
    const bench::Stats floor = bench::Time(runs, [&](int i) {
      const POINT from = FreePoint(i + 1), to = FreePoint(i);
      for (HDC dc : {onOverlay, onImage}) {
        MoveToEx(dc, from.x, from.y, nullptr);
        LineTo(dc, to.x, to.y);
      }
    });

    toolbar.FCanvasProps.cpDeskPaintType = dptRectangle;
    Feed(WM_MOUSEMOVE, 100, 100);
    Feed(WM_LBUTTONDOWN, 100, 100);
    const bench::Stats preview = bench::Time(
        runs, [&](int i) { Feed(WM_MOUSEMOVE, 400 + (i % 7) * 50, 300 + (i % 5) * 40); });
    Feed(WM_LBUTTONUP, 400, 300);

    Report("free-hand segment", w, h, freehand, "floor", floor);
    Report("  hand-on alone", w, h, handOn, "floor", floor);
    std::printf("  free-hand less the hand-on, to the floor: ratio median %5.2f\n",
                (freehand.median - handOn.median) / floor.median);
    Report("rectangle preview step", w, h, preview, "full copy", copy);
  }
  Strokes(toolbar, 3840, 2160, started);
  return 0;
}
