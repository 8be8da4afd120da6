// Paint cost of a toolbar button and of a strip of 22, next to a plain FillRect of the same
// area measured in the same run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "controls/CanvasPanelEx.h"
#include "controls/gengraf_gdi.h"
#include "gui/application.h"
#include "gui/bitmap.h"
#include "gui/form.h"
#include "gui/gdi.h"
#include "bench_plain_window.h"

using namespace controls;

namespace {

// The panel's own paint, run on a DC of our choice, without the window round trip.
class PanelPaint : public TCanvasPanelEx {
 public:
  using TCanvasPanelEx::TCanvasPanelEx;
  // The canvas holds the given DC only for the length of this one paint and is detached
  // afterwards, so the DC stays the caller's to reuse or release.
  void PaintInto(HDC dc) {
    canvas_.SetHandle(dc);
    Paint();
    canvas_.SetHandle(nullptr);
  }
};

// Both values are in microseconds per run.
struct Stats {
  double median, p99;
};

// A tenth of the runs go untimed first, then each run is timed alone and the sorted times are read
// by index. With 2000 runs that is 200 to warm up, the median at index 1000 and p99 at 1980. At
// least one run is needed, or the indexing reads an empty vector.
Stats Measure(int runs, const std::function<void()>& op) {
  LARGE_INTEGER freq, a, b;
  QueryPerformanceFrequency(&freq);
  for (int i = 0; i < runs / 10; ++i) op();  // warm up
  std::vector<double> us;
  us.reserve(runs);
  for (int i = 0; i < runs; ++i) {
    QueryPerformanceCounter(&a);
    op();
    // GDI may batch calls, so the flush belongs inside the timed span; without it a run could end
    // before its drawing was carried out.
    GdiFlush();
    QueryPerformanceCounter(&b);
    us.push_back(1e6 * static_cast<double>(b.QuadPart - a.QuadPart) / freq.QuadPart);
  }
  std::sort(us.begin(), us.end());
  return {us[us.size() / 2], us[us.size() * 99 / 100]};
}

// The gradient's style and two colours match those of the separate gradient measurement in main,
// so change both together.
void MakeButton(TCanvasPanelEx& b, const gui::Bitmap& glyph) {
  b.Fill.fpStyle = gsCornerTopLeft;
  b.Fill.fpKind = fkGrad;
  b.Fill.fpColor1 = 0x7C7C7C;
  b.Fill.fpColor2 = 0xCACACA;
  b.BevelProp.bpWidth = 0;
  b.ImageProp.ipImage = true;
  b.ImageProp.ipLeft = 5;
  b.ImageProp.ipTop = 3;
  b.ImageProp.ipGrayScale = true;
  b.SetPicture(glyph);
}

// RDW_UPDATENOW has WM_PAINT handled before the call returns, which puts the paint itself inside
// the timed run.
void Redraw(const gui::WinControl& c) {
  RedrawWindow(c.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void Row(const char* name, Stats s, Stats base) {
  std::printf(
      "%-32s median %8.1f us  p99 %8.1f us  | FillRect median %6.1f us  p99 %6.1f us"
      "  | ratio %6.1fx\n",
      name, s.median, s.p99, base.median, base.p99, s.median / base.median);
}

}  // namespace

int main() {
  constexpr int kButtons = 22, kW = 27, kH = 23, kRuns = 2000;
  gui::FormParams p;
  p.className = L"BenchForm";
  p.border = gui::BorderStyle::None;
  p.left = 100;
  p.top = 100;
  // The buttons take 22 * 27 = 594 pixels, and the 20 left over give a margin of 10 on each side.
  p.width = kButtons * kW + 20;
  p.height = 60;
  gui::Form form(p);
  form.Show();

  gui::Bitmap glyph(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) glyph.SetPixel(x, y, (x + y) % 5 ? 0x3060C0 : 0xFF00FF);
  std::vector<PanelPaint*> strip;
  for (int i = 0; i < kButtons; ++i) {
    PanelPaint& b = form.Make<PanelPaint>();
    b.SetBounds(10 + i * kW, 10, kW, kH);
    MakeButton(b, glyph);
    strip.push_back(&b);
  }
  bench::PlainWindow& plain = form.Make<bench::PlainWindow>();
  plain.SetBounds(10, 35, kW, kH);
  // Messages pending from showing the form and making its children are handled here, not during
  // the first timed runs.
  gui::App().ProcessMessages();

  gui::Brush brush(CreateSolidBrush(0x808080));
  gui::WindowDC dc(form.Handle());
  auto fill = [&](int width) {
    const RECT r{10, 10, 10 + width, 10 + kH};
    FillRect(dc.get(), &r, brush.get());
  };

  const Stats one = Measure(kRuns, [&] { Redraw(*strip[0]); });
  const Stats oneBase = Measure(kRuns, [&] { fill(kW); });
  // One run redraws 22 buttons, so a tenth of the runs is used.
  const Stats all = Measure(kRuns / 10, [&] {
    for (PanelPaint* b : strip) Redraw(*b);
  });
  const Stats allBase = Measure(kRuns / 10, [&] { fill(kButtons * kW); });

  gui::Bitmap scratch(kW, kH);
  const Stats grad = Measure(kRuns, [&] {
    gengraf::DrawGradient(scratch.GetCanvas(), {0, 0, kW, kH}, 0x7C7C7C, 0xCACACA, gsCornerTopLeft,
                          false);
  });
  // Times both making and destroying the bitmap.
  const Stats compose = Measure(kRuns, [&] { gui::Bitmap b(kW, kH); });
  gui::Bitmap target(kButtons * kW, kH);
  auto fillTarget = [&](int width) {
    const RECT r{0, 0, width, kH};
    FillRect(target.DC(), &r, brush.get());
  };
  const Stats paintOnly = Measure(kRuns, [&] { strip[0]->PaintInto(target.DC()); });
  const Stats paintBase = Measure(kRuns, [&] { fillTarget(kW); });
  const Stats stripOnly = Measure(kRuns / 10, [&] {
    for (PanelPaint* b : strip) {
      // Shifts the origin so that the buttons land side by side: button 1 has Left 37 and paints
      // at 27. Without it they would all cover the same spot.
      SetViewportOrgEx(target.DC(), b->Left() - 10, 0, nullptr);
      b->PaintInto(target.DC());
    }
    // The fills measured next use this DC too and expect the origin at 0.
    SetViewportOrgEx(target.DC(), 0, 0, nullptr);
  });
  const Stats stripBase = Measure(kRuns / 10, [&] { fillTarget(kButtons * kW); });
  // Buttons 1 and 2 are altered only now, after the strip measurements that need all 22 alike.
  strip[1]->ImageProp.ipImage = false;
  const Stats noGlyph = Measure(kRuns, [&] { strip[1]->PaintInto(target.DC()); });
  strip[2]->ImageProp.ipImage = false;
  strip[2]->Fill.fpKind = fkNone;
  const Stats flat = Measure(kRuns, [&] { strip[2]->PaintInto(target.DC()); });
  const Stats plainRedraw = Measure(kRuns, [&] { Redraw(plain); });
  std::printf("Paint alone, into a bitmap, vs FillRect of the same area into it:\n");
  Row("toolbar button 27x23", paintOnly, paintBase);
  Row("strip of 22 buttons", stripOnly, stripBase);
  Row("  button without glyph", noGlyph, paintBase);
  Row("  flat panel, no gradient, no glyph", flat, paintBase);
  std::printf(
      "Through the window (RedrawWindow: WM_PAINT, surface flush), vs FillRect on the"
      " window DC:\n");
  Row("toolbar button 27x23 paint", one, oneBase);
  Row("  plain window repaint, same size", plainRedraw, oneBase);
  // This row and the next were timed on their own with off-screen bitmaps, not cut out of the
  // window paint above.
  Row("  of which: gradient bands", grad, oneBase);
  Row("  of which: new 27x23 buffer", compose, oneBase);
  Row("strip of 22 buttons paint", all, allBase);
  return 0;
}
