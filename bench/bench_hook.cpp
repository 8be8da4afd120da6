// Cost of one hook event: a free-hand segment and a rectangle preview step (which copies the
// backing image onto the overlay). Each event is timed whole, the platform's hand-on to the
// next hook (CallNextHookEx, which every event that is not withheld makes) included, and the
// hand-on is timed alone right after it in the same run, so that each run's difference is the
// program's own work. The free-hand segment is timed once more with the toolbar's thread taking
// the queued events before each (which publishes the state anew, as it does in use), so that the
// hook reads a fresh copy of the state at each event. The free-hand event stands next to its
// floor, the GDI calls the real path makes for the two segments (select the pen already made, move,
// line; on the overlay and on the stored image); the preview next to a full copy between two
// bitmaps of the full size (the overlay's window DC would clip the copy to the desktop). Then the
// working set after 10,000 strokes, beside the bytes the undo history keeps.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "bench_timing.h"
#include "drawing/frm_paint.h"
#include "gui/bitmap.h"
#include "gui/gdi.h"
#include "gui/application.h"
#include "shell/frm_main.h"
#include "toolbar_probe.h"

namespace {

MSLLHOOKSTRUCT EventAt(int x, int y) {
  MSLLHOOKSTRUCT ev{};
  ev.pt = {x, y};
  return ev;
}

LRESULT Feed(WPARAM msg, int x, int y) {
  MSLLHOOKSTRUCT ev = EventAt(x, y);
  return gui::MouseHookProc(HC_ACTION, msg, reinterpret_cast<LPARAM>(&ev));
}

// The points the free-hand loop and its floor walk through.
POINT FreePoint(int i) {
  return {100 + (i % 2) * 300, 100 + (i % 3) * 200};
}

void Report(const char* what, int w, int h, bench::Stats s, const char* baseName,
            bench::Stats base) {
  std::printf(
      "%-28s %4dx%-4d  median %8.1f us  p99 %8.1f us  | %-9s median %8.1f us  p99 %8.1f us"
      "  | ratio median %5.2f\n",
      what, w, h, s.median, s.p99, baseName, base.median, base.p99, s.median / base.median);
}

struct EventStats {
  bench::Stats whole;   // the event as the platform pays for it, hand-on included
  bench::Stats handOn;  // CallNextHookEx alone, right after the event
  bench::Stats own;     // each run's event less its hand-on: the program's own work
};

// Times `event` (a mouse move through the hook) and then one hand-on of the same move alone,
// run by run, after a few runs to warm up; `untimed` runs before each event, outside the time.
EventStats TimeEvent(int runs, const std::function<void(int)>& event,
                     const std::function<void()>& untimed = {}) {
  std::vector<double> whole, handOn, own;
  for (int i = 0; i < runs + 10; ++i) {
    MSLLHOOKSTRUCT ev = EventAt(100, 100);
    if (untimed) untimed();
    const double a = bench::NowUs();
    event(i);
    const double b = bench::NowUs();
    CallNextHookEx(nullptr, HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&ev));
    const double c = bench::NowUs();
    if (i < 10) continue;
    whole.push_back(b - a);
    handOn.push_back(c - b);
    own.push_back((b - a) - (c - b));
  }
  return {bench::Summarize(whole), bench::Summarize(handOn), bench::Summarize(own)};
}

void ReportEvent(const char* what, int w, int h, const EventStats& e, const char* baseName,
                 bench::Stats base) {
  std::printf("%s\n", what);
  Report("  event, hand-on included", w, h, e.whole, baseName, base);
  Report("  hand-on alone", w, h, e.handOn, baseName, base);
  Report("  own work (less hand-on)", w, h, e.own, baseName, base);
}

double WorkingSetMiB() {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof(m);
  GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof(m));
  return double(m.WorkingSetSize) / (1 << 20);
}

double MiB(std::size_t bytes) {
  return double(bytes) / (1 << 20);
}

// 10,000 strokes of every tool that keeps something into a stored image of w x h, every page
// of it in use already; the working set should grow by what the undo history keeps and no
// more.
void Strokes(TMain_Form& toolbar, int w, int h, double started) {
  toolbar.Session().UseEmptyImage(w, h);
  toolbar.Session().PaintBitmap().GetCanvas().FillRect({0, 0, w, h});
  const double before = WorkingSetMiB();
  const double keptBefore = MiB(toolbar.Session().Engine().History().KeptBytes());
  const std::int32_t tools[] = {dptFree, dptRectangle, dptEllipse, dptLine, dptPoint, dptEraser};
  for (int i = 0; i < 10000; ++i) {
    toolbar.Session().ChooseTool(tools[i % 6]);
    const int x = 50 + (i * 37) % (w - 400), y = 50 + (i * 53) % (h - 400);
    Feed(WM_MOUSEMOVE, x, y);
    Feed(WM_LBUTTONDOWN, x, y);
    for (int step = 1; step <= 4; ++step) Feed(WM_MOUSEMOVE, x + step * 60, y + step * 40);
    Feed(WM_LBUTTONUP, x + 240, y + 160);
  }
  const double after = WorkingSetMiB();
  const double keptAfter = MiB(toolbar.Session().Engine().History().KeptBytes());
  const double image = double(w) * h * 4 / (1 << 20);
  std::printf("memory %dx%d, stored image %.1f MiB, after start-up %.1f MiB\n", w, h, image,
              started);
  std::printf("  %-22s %9s %9s %9s\n", "MiB", "before", "after", "growth");
  std::printf("  %-22s %9.1f %9.1f %+9.1f\n", "working set", before, after, after - before);
  std::printf("  %-22s %9.1f %9.1f %+9.1f  (%zu steps)\n", "undo history keeps", keptBefore,
              keptAfter, keptAfter - keptBefore, toolbar.Session().Engine().History().StepCount());
  std::printf("  %-22s %9s %9s %+9.1f\n", "working set less it", "", "",
              (after - before) - (keptAfter - keptBefore));
}

}  // namespace

int main() {
  TPaint_Form overlay;
  overlay.Show();
  TMain_Form toolbar;
  toolbar.Show();  // shown, so that its coordinate label paints as it does in use
  // Its show step places the overlay once; every size below places it anew.
  while (!ShowStepRan(toolbar)) {
    gui::App().ProcessMessages();
    Sleep(10);
  }
  toolbar.SetBounds(1500, 1000, toolbar.Width(), toolbar.Height());  // away from the strokes
  toolbar.Session().ChooseWidth(3);
  toolbar.Session().SetPenColor(gui::clRed);
  const double started = WorkingSetMiB();
  const int sizes[][2] = {{1920, 1080}, {3840, 2160}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    const int runs = w > 2000 ? 200 : 500;
    overlay.SetBounds(0, 0, w, h);
    toolbar.Session().UseEmptyImage(w, h);
    gui::Bitmap source(w, h), target(w, h);
    const bench::Stats copy = bench::Time(runs, [&](int) {
      BitBlt(target.DC(), 0, 0, w, h, source.DC(), 0, 0, SRCCOPY);
      GdiFlush();
    });

    toolbar.Session().ChooseTool(dptFree);
    Feed(WM_MOUSEMOVE, 100, 100);
    Feed(WM_LBUTTONDOWN, 100, 100);
    const EventStats freehand = TimeEvent(runs, [&](int i) {
      const POINT p = FreePoint(i);
      Feed(WM_MOUSEMOVE, p.x, p.y);
    });
    // The floor, while the stroke is held: each segment of the real path selects the pen the
    // stroke made already, then moves to the last point and draws the line, once on the
    // overlay and once on the stored image.
    const HDC onOverlay = overlay.GetCanvas().Handle(),
              onImage = toolbar.Session().PaintBitmap().DC();
    const HGDIOBJ overlayPen = GetCurrentObject(onOverlay, OBJ_PEN);
    const HGDIOBJ imagePen = GetCurrentObject(onImage, OBJ_PEN);
    const bench::Stats floor = bench::Time(runs, [&](int i) {
      const POINT from = FreePoint(i + 1), to = FreePoint(i);
      SelectObject(onOverlay, overlayPen);
      MoveToEx(onOverlay, from.x, from.y, nullptr);
      LineTo(onOverlay, to.x, to.y);
      SelectObject(onImage, imagePen);
      MoveToEx(onImage, from.x, from.y, nullptr);
      LineTo(onImage, to.x, to.y);
    });
    // The same segment with the toolbar's thread taking what was queued before each, untimed:
    // that publishes the state, so the hook's thread copies it whole at the event.
    const EventStats republished = TimeEvent(
        runs,
        [&](int i) {
          const POINT p = FreePoint(i);
          Feed(WM_MOUSEMOVE, p.x, p.y);
        },
        [&] { toolbar.Session().TakeHookEvents(); });
    Feed(WM_LBUTTONUP, 100, 100);

    toolbar.Session().ChooseTool(dptRectangle);
    Feed(WM_MOUSEMOVE, 100, 100);
    Feed(WM_LBUTTONDOWN, 100, 100);
    const EventStats preview =
        TimeEvent(runs, [&](int i) { Feed(WM_MOUSEMOVE, 400 + (i % 7) * 50, 300 + (i % 5) * 40); });
    Feed(WM_LBUTTONUP, 400, 300);

    ReportEvent("free-hand segment", w, h, freehand, "floor", floor);
    ReportEvent("free-hand segment, state published before", w, h, republished, "floor", floor);
    ReportEvent("rectangle preview step", w, h, preview, "full copy", copy);
  }
  Strokes(toolbar, 3840, 2160, started);
  return 0;
}
