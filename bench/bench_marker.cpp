// Cost of one marker ink event in the mouse hook: a free-hand segment's coverage, its composed
// box, the undo copy and the box marked as due on the layer (one posted message), next to the
// floor measured in the same run, the same work done plainly: the same dirty box's pixels copied
// once and one message posted to the layer's window. And the layer's own update of what is due,
// run from its message as the program's loop runs it, next to its floor, the same
// UpdateLayeredWindowIndirect of the same dirty box alone. At two image sizes, so that a cost
// growing with the image would show. Then the layer's cost before the first marker stroke.
//
// What the numbers show (Wine, 2 shared cores): handing a box to the layer's window costs about
// what the whole window costs, whatever the box (tens of milliseconds at 1920 x 1080, hundreds
// at 3840 x 2160), and the layer's update from its message costs just that (ratio about 1.1).
// The hook's own cost (coverage, composing, the undo copy and one posted message) stays well
// under a millisecond at the median at both sizes, five to seven times its floor; before, the
// hook handed each box over itself and cost the whole hand-over. Its p99 (10 to 20 ms on a busy
// machine) is the undo history keeping the pixels below a stroke that outgrew the box kept so far,
// not the screen. Events that come while an update runs only grow the due box: the screen keeps up
// at its own pace, one update per turn of the message loop, and no event waits on more than the one
// update running.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_engine.h"
#include "bench_timing.h"
#include "core/marker_ink.h"
#include "core/shape_geometry.h"
#include "core/stroke_logic.h"
#include "drawing/frm_marker.h"
#include "drawing/frm_paint.h"
#include "drawing/stroke_engine.h"

namespace {

using Bench = bench::EngineRig;

// The i-th pointer place of a zig-zag inside the desktop: 12-pixel steps, as a quick hand.
gui::Point Place(int i) {
  const int x = 100 + (i % 120) * 12;
  const int y = 200 + ((i / 120) % 2 ? 120 - (i % 120) % 10 * 12 : (i % 120) % 10 * 12);
  return {x, y};
}

constexpr int kStrokeEvents = 60;  // a stroke ends and another starts every this many events

// Posted to the layer's window by the hook's floor; its window procedure passes it by.
constexpr UINT kFloorMessage = WM_APP + 0x200;

// The hook's floor: the box's pixels copied once, as composing writes them, and one message
// posted to the layer's window, as marking the box due does.
void CopyAndPost(TMarker_Form& layer, gui::Rect box, std::vector<std::uint32_t>& scratch) {
  const gui::Bitmap& image = *layer.ImageOrNull();
  const std::size_t row = static_cast<std::size_t>(std::max(box.Width(), 0));
  scratch.resize(row * static_cast<std::size_t>(std::max(box.Height(), 0)));
  for (int y = box.Top; y < box.Bottom; ++y)
    std::memcpy(scratch.data() + static_cast<std::size_t>(y - box.Top) * row,
                image.Bits() + static_cast<std::size_t>(y) * image.Width() + box.Left,
                row * sizeof(std::uint32_t));
  PostMessageW(layer.Handle(), kFloorMessage, 0, 0);
}

// The layer update's floor: the box handed to the layer's window alone, as the layer hands it
// over.
void HandOver(TMarker_Form& layer, gui::Rect box) {
  gui::Bitmap& image = *layer.ImageOrNull();
  const gui::Rect bounds = layer.Bounds();
  POINT at{bounds.Left, bounds.Top};
  SIZE size{std::min(bounds.Width(), image.Width()), std::min(bounds.Height(), image.Height())};
  POINT from{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  RECT dirty{box.Left, box.Top, box.Right, box.Bottom};
  UPDATELAYEREDWINDOWINFO info{};
  info.cbSize = sizeof(info);
  info.pptDst = &at;
  info.psize = &size;
  info.hdcSrc = image.DC();
  info.pptSrc = &from;
  info.pblend = &blend;
  info.dwFlags = ULW_ALPHA;
  info.prcDirty = &dirty;
  UpdateLayeredWindowIndirect(layer.Handle(), &info);
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  Bench b;
  b.overlay.Show();
  b.props.cpDeskPaintType = dptFree;
  b.props.cpPenWidth = 6;  // marker width 24
  b.props.cpPenColor = gui::clRed;
  b.props.cpMonitor = msAllMonitors;
  b.engine.SetHighlighter(true);
  std::printf("layer image before the first marker stroke: %s\n",
              b.overlay.Marker().HasImage() ? "made" : "none");
  const int sizes[][2] = {{1920, 1080}, {3840, 2160}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    const int runs = 300;
    b.engine.UseEmptyImage(w, h);
    b.overlay.SetBounds(0, 0, w, h);
    // The stroke's press and release fall outside the timed events.
    int n = 0;
    auto event = [&](int) {
      if (n % kStrokeEvents == 0) {
        b.Feed(WM_LBUTTONUP, Place(n).x, Place(n).y);
        b.Feed(WM_MOUSEMOVE, Place(n).x, Place(n).y);
        b.Feed(WM_LBUTTONDOWN, Place(n).x, Place(n).y);
      }
      ++n;
    };
    const HWND layer = b.overlay.Marker().Handle();
    std::vector<double> hook, hookFloor, present, presentFloor;
    std::vector<std::uint32_t> scratch;
    for (auto* v : {&hook, &hookFloor, &present, &presentFloor}) v->reserve(runs);
    for (int i = 0; i < runs + 20; ++i) {
      event(i);
      const gui::Point p = Place(n);
      const double t0 = bench::NowUs();
      b.Feed(WM_MOUSEMOVE, p.x, p.y);
      const double t1 = bench::NowUs();
      // The box the event marks due: its segment's, from the place before.
      const gui::Rect box =
          ClipToImage(SegmentInkBox(Place(n - 1), p, MarkerWidth(b.props.cpPenWidth)), w, h);
      CopyAndPost(b.overlay.Marker(), box, scratch);
      const double t2 = bench::NowUs();
      MSG msg;
      while (PeekMessageW(&msg, layer, kFloorMessage, kFloorMessage, PM_REMOVE)) {
      }
      // The layer's update of what is due, from its message.
      const double t3 = bench::NowUs();
      while (PeekMessageW(&msg, layer, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      const double t4 = bench::NowUs();
      HandOver(b.overlay.Marker(), box);
      const double t5 = bench::NowUs();
      if (i < 20) continue;
      hook.push_back(t1 - t0);
      hookFloor.push_back(t2 - t1);
      present.push_back(t4 - t3);
      presentFloor.push_back(t5 - t4);
    }
    b.Feed(WM_LBUTTONUP, 0, 0);
    const bench::Stats m = bench::Summarize(hook), f = bench::Summarize(hookFloor),
                       u = bench::Summarize(present), g = bench::Summarize(presentFloor);
    std::printf(
        "%4dx%-4d  marker event in the hook: median %9.1f us  p99 %9.1f us  | floor (the same "
        "dirty box's pixels copied once and one message posted): median %9.1f us  p99 %9.1f us  "
        "| ratio median %6.3f  p99 %6.3f\n",
        w, h, m.median, m.p99, f.median, f.p99, m.median / f.median, m.p99 / f.p99);
    std::printf(
        "%4dx%-4d  the layer's update of the due box, from its message: median %9.1f us  p99 "
        "%9.1f us  | floor (the same dirty box's UpdateLayeredWindowIndirect alone): median "
        "%9.1f us  p99 %9.1f us  | ratio median %6.3f  p99 %6.3f\n",
        w, h, u.median, u.p99, g.median, g.p99, u.median / g.median, u.p99 / g.p99);
  }
  return 0;
}
