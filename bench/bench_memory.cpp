// Memory of a drawing by paint area: after the start (the empty image), after the first pen
// stroke and after the first marker stroke, for one 1920 x 1080 monitor, one 3840 x 2160 monitor
// and the whole desktop over both; then what a clear keeps for undo. The process's working set
// (Wine reports no private bytes), against one image of the area's size.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <memory>

#include "bench_engine.h"
#include "drawing/frm_marker.h"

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
  return 0;
}
