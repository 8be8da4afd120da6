// Memory of a drawing by paint area: after the start (the empty image), after the first pen
// stroke and after the first marker stroke, for one 1920 x 1080 monitor, one 3840 x 2160 monitor
// and the whole desktop over both; then what a clear keeps for undo. The process's working set
// (Wine reports no private bytes), against one image of the area's size.
// Then the pointing extras at both monitor sizes: the laser while a one-second trail shows and
// once it has faded, and the spotlight shown. Run the 3840 x 2160 row in a desktop of that size
// (as scripts/bench-pointer-latency makes one): Wine keeps no window pixels off the screen.
//
// What the numbers show (Wine): the laser about 2.5 MiB at both sizes during a drag, nothing once
// the trail has faded (its area-sized image is only touched where the dot and trail were, and
// goes when nothing shows); the spotlight about one image of the monitor (9 MiB at 1920 x 1080,
// 28 MiB at 3840 x 2160), the dim window's own pixels.
#include <windows.h>
#include <psapi.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "bench_engine.h"
#include "bench_timing.h"
#include "drawing/frm_laser.h"
#include "drawing/frm_marker.h"
#include "drawing/frm_spotlight.h"

namespace {

double WorkingSetMiB() {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof(m);
  GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof(m));
  return double(m.WorkingSetSize) / (1 << 20);
}

struct Area {
  const char* name;
  gui::Rect bounds;
};

void Stroke(bench::EngineRig& rig, gui::Rect area) {
  const int y = area.Top + area.Height() / 2;
  rig.Feed(WM_MOUSEMOVE, area.Left + 40, y);
  rig.Feed(WM_LBUTTONDOWN, area.Left + 40, y);
  for (int x = area.Left + 40; x < area.Right - 40; x += 40) rig.Feed(WM_MOUSEMOVE, x, y + x % 80);
  rig.Feed(WM_LBUTTONUP, area.Right - 40, y);
}

void PumpFor(double ms) {
  const double until = bench::NowUs() + ms * 1000;
  MSG msg;
  while (bench::NowUs() < until) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(1);
  }
}

// A drag round a circle at about 1000 pixels a second for a second: the trail at full length.
void LaserDrag(TLaser_Form& laser, gui::Rect area) {
  const int cx = area.Width() / 2, cy = area.Height() / 2;
  for (int i = 0; i < 125; ++i) {
    const double angle = i * 8.0 / 300;
    laser.PointerAt({cx + static_cast<int>(std::lround(300 * std::cos(angle))),
                     cy + static_cast<int>(std::lround(300 * std::sin(angle)))},
                    true);
    PumpFor(8);
  }
}

void Extras() {
  const Area areas[] = {
      {"1920 x 1080", {0, 0, 1920, 1080}},
      {"3840 x 2160", {0, 0, 3840, 2160}},
  };
  std::printf("\n%-30s %10s %10s %10s  %s\n", "working set MiB, less before:", "laser drag",
              "faded", "spotlight", "(one image of the area)");
  for (const Area& a : areas) {
    const double before = WorkingSetMiB();
    double drag = 0, faded = 0;
    {
      TLaser_Form laser;
      laser.Place(a.bounds);
      laser.SetPen(gui::clRed, 6);
      LaserDrag(laser, a.bounds);
      drag = WorkingSetMiB() - before;
      laser.HideDot();
      PumpFor(1200);
      faded = WorkingSetMiB() - before;
    }
    PumpFor(50);
    const double spotBefore = WorkingSetMiB();
    double spot = 0;
    {
      TSpotlight_Form spotlight;
      spotlight.Place(a.bounds);
      spotlight.PointerAt({a.bounds.Width() / 2, a.bounds.Height() / 2});
      spotlight.Show(true);
      PumpFor(200);
      spot = WorkingSetMiB() - spotBefore;
    }
    PumpFor(50);
    const double image = double(a.bounds.Width()) * a.bounds.Height() * 4 / (1 << 20);
    std::printf("%-30s %10.1f %10.1f %10.1f  (%.1f)\n", a.name, drag, faded, spot, image);
  }
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const Area areas[] = {
      {"one monitor 1920 x 1080", {0, 0, 1920, 1080}},
      {"one monitor 3840 x 2160", {1920, 0, 5760, 2160}},
      {"all monitors over both", {0, 0, 5760, 2160}},
  };
  std::printf("%-30s %10s %10s %10s %10s  %s\n", "working set MiB, less before:", "start", "pen",
              "marker", "clear KiB", "(one image of the area)");
  for (const Area& a : areas) {
    const double before = WorkingSetMiB();
    auto rig = std::make_unique<bench::EngineRig>();
    rig->props.cpDeskPaintType = dptFree;
    rig->props.cpPenWidth = 3;
    rig->props.cpPenColor = gui::clRed;
    rig->overlay.SetBounds(a.bounds.Left, a.bounds.Top, a.bounds.Width(), a.bounds.Height());
    rig->engine.PaintBitmap();
    rig->engine.FitImageToArea();
    const double start = WorkingSetMiB() - before;
    Stroke(*rig, a.bounds);
    const double pen = WorkingSetMiB() - before;
    rig->engine.SetHighlighter(true);
    Stroke(*rig, a.bounds);
    const double marker = WorkingSetMiB() - before;
    rig->engine.ClearPaint();
    const double clearKiB = double(rig->engine.History().LastStepBytes()) / 1024;
    const double image = double(a.bounds.Width()) * a.bounds.Height() * 4 / (1 << 20);
    std::printf("%-30s %10.1f %10.1f %10.1f %10.1f  (%.1f)\n", a.name, start, pen, marker, clearKiB,
                image);
  }
  Extras();
  return 0;
}
