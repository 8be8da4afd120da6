// Cost of one hook event: a free-hand segment and a rectangle preview step (which copies the
// backing image onto the overlay), next to a plain BitBlt of the same size in the same run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "drawing/frm_paint.h"
#include "gui/bitmap.h"
#include "gui/gdi.h"
#include "shell/frm_main.h"

namespace {

struct Stats {
  double median, p99;
};

Stats Time(int runs, const std::function<void(int)>& op) {
  LARGE_INTEGER freq, a, b;
  QueryPerformanceFrequency(&freq);
  std::vector<double> us;
  us.reserve(runs);
  for (int i = 0; i < 10; ++i) op(i);  // warm up
  for (int i = 0; i < runs; ++i) {
    QueryPerformanceCounter(&a);
    op(i);
    QueryPerformanceCounter(&b);
    us.push_back(double(b.QuadPart - a.QuadPart) * 1e6 / double(freq.QuadPart));
  }
  std::sort(us.begin(), us.end());
  return {us[us.size() / 2], us[std::min(us.size() - 1, us.size() * 99 / 100)]};
}

LRESULT Feed(WPARAM msg, int x, int y) {
  MSLLHOOKSTRUCT ev{};
  ev.pt = {x, y};
  return MouseHookProc(HC_ACTION, msg, reinterpret_cast<LPARAM>(&ev));
}

void Report(const char* what, int w, int h, Stats s, Stats base) {
  std::printf(
      "%-26s %4dx%-4d  median %9.1f us  p99 %9.1f us  | BitBlt median %9.1f us  p99 %9.1f us"
      "  | ratio median %5.2f  p99 %5.2f\n",
      what, w, h, s.median, s.p99, base.median, base.p99, s.median / base.median, s.p99 / base.p99);
}

}  // namespace

int main() {
  TPaint_Form overlay;
  overlay.Show();
  TMain_Form toolbar;
  toolbar.SetBounds(0, 0, 1, 1);  // out of the way of the strokes
  toolbar.FCanvasProps.cpPenWidth = 3;
  toolbar.FCanvasProps.cpPenColor = gui::clRed;
  toolbar.FCanvasProps.cpMonitor = 1;
  const int sizes[][2] = {{1920, 1080}, {3840, 2160}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    const int runs = w > 2000 ? 200 : 500;
    overlay.SetBounds(0, 0, w, h);
    toolbar.FPaintBitmap = std::make_unique<gui::Bitmap>(w, h);
    gui::Bitmap source(w, h);
    const Stats blit = Time(runs, [&](int) {
      BitBlt(overlay.GetCanvas().Handle(), 0, 0, w, h, source.DC(), 0, 0, SRCCOPY);
    });

    toolbar.FCanvasProps.cpDeskPaintType = dptFree;
    Feed(WM_MOUSEMOVE, 100, 100);
    Feed(WM_LBUTTONDOWN, 100, 100);
    const Stats freehand =
        Time(runs, [&](int i) { Feed(WM_MOUSEMOVE, 100 + (i % 2) * 300, 100 + (i % 3) * 200); });
    Feed(WM_LBUTTONUP, 100, 100);

    toolbar.FCanvasProps.cpDeskPaintType = dptRectangle;
    Feed(WM_MOUSEMOVE, 100, 100);
    Feed(WM_LBUTTONDOWN, 100, 100);
    const Stats preview =
        Time(runs, [&](int i) { Feed(WM_MOUSEMOVE, 400 + (i % 7) * 50, 300 + (i % 5) * 40); });
    Feed(WM_LBUTTONUP, 400, 300);

    Report("free-hand segment", w, h, freehand, blit);
    Report("rectangle preview step", w, h, preview, blit);
  }
  return 0;
}
