// Cost of the laser pointer during a drag: one PointerAt (the trail's point added and the old
// and new boxes drawn; the update only asked for) and the update it asks for, run from its
// message as the program's loop runs it (the window moved and sized to the dot and the trail, and
// that box handed over). The pointer goes round a circle at about 1000 pixels a second, one event
// every 8 ms, so the trail is as long as a quick hand leaves it; the message loop runs between
// events, fade timer included, as in the program. At two paint-area sizes with the same path:
// neither cost may grow with the area, only with what is visible.
//
// What the numbers show (Wine, 2 shared cores, pen 6): PointerAt about 0.3 ms at the median at
// both sizes (p99 3 to 5 ms, when a long trail's box is redrawn on a busy machine); the update
// 17 to 20 ms at the median at both sizes for a window of 30 to 40 thousand pixels, where a
// whole-area window costs tens of milliseconds at 1920 x 1080 and hundreds at 3840 x 2160. What
// is left is Wine's own cost of a layered update: a few milliseconds even for a 40 x 40 window,
// more when the window is resized than when it only moves.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "core/stroke_logic.h"
#include "drawing/frm_laser.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEventMs = 8;
constexpr double kStepPx = 8;  // at one event every 8 ms: 1000 pixels a second
constexpr int kRadius = 300;

gui::Point Place(int i) {
  const double angle = i * kStepPx / kRadius;
  return {900 + static_cast<int>(std::lround(kRadius * std::cos(angle))),
          500 + static_cast<int>(std::lround(kRadius * std::sin(angle)))};
}

// Runs the message loop until the next event is due.
void PumpUntil(double dueUs) {
  MSG msg;
  while (bench::NowUs() < dueUs) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(0);
  }
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const int sizes[][2] = {{1920, 1080}, {3840, 2160}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    TLaser_Form laser;
    laser.Place(gui::Bounds(0, 0, w, h));
    laser.SetPen(gui::clRed, 6);
    const HWND wnd = laser.Handle();
    const int warm = 150;  // past a second: the trail at its full length
    const int runs = 400;
    std::vector<double> pointer, update, pixels;
    double due = bench::NowUs();
    for (int i = 0; i < warm + runs; ++i) {
      due += kEventMs * 1000.0;
      PumpUntil(due);
      const gui::Point p = Place(i);
      const double t0 = bench::NowUs();
      laser.PointerAt(p, true);
      const double t1 = bench::NowUs();
      MSG msg;
      while (PeekMessageW(&msg, wnd, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      const double t2 = bench::NowUs();
      if (i < warm) continue;
      pointer.push_back(t1 - t0);
      update.push_back(t2 - t1);
      // The window covers just what the update handed over.
      RECT box{};
      GetWindowRect(wnd, &box);
      pixels.push_back(double(box.right - box.left) * (box.bottom - box.top));
    }
    laser.HideDot();
    const bench::Stats a = bench::Summarize(pointer), u = bench::Summarize(update),
                       px = bench::Summarize(pixels);
    std::printf(
        "%4dx%-4d  PointerAt during a drag (draw only): median %8.1f us  p99 %8.1f us  | the "
        "update from its message: median %8.1f us  p99 %8.1f us  | window box median %7.0f px  "
        "largest-1%% %7.0f px\n",
        w, h, a.median, a.p99, u.median, u.p99, px.median, px.p99);
  }
  return 0;
}
