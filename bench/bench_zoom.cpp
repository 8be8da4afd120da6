// Cost of one zoom frame: the monitor's picture scaled into a monitor-sized image, at 1920 x 1080
// and 3840 x 2160, in one run: a plain copy of the picture (the least a frame of that size
// costs), the nearest-pixel stretch and the filtered (bilinear) scale, each at 1.25x, 2x, 3.7x
// and 16x with the pointer moving over the monitor, so that the view pans as it does in use.
// Pixels only: no window, no hand-over to the screen.
//
// What the numbers show is in docs/zoom.md.
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench_timing.h"
#include "core/zoom_scaler.h"

namespace {

constexpr double kLevels[] = {1.0, 1.25, 2.0, 3.7, 16.0};

// Something like a desktop: smooth areas, edges and fine detail, premultiplied and opaque.
std::vector<std::uint32_t> Desktop(int w, int h) {
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t r = (x * 255 / w) & 0xFF, g = (y * 255 / h) & 0xFF;
      const std::uint32_t b = ((x / 7) ^ (y / 5)) & 1 ? 0xE0 : 0x20;
      bits[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  return bits;
}

// The pointer at run i: a slow sweep across the monitor and down.
gui::Point Pointer(int i, int w, int h) {
  return {(i * 37) % w, (h / 4 + i * 11) % h};
}

struct Timings {
  bench::Stats nearest, filtered;
};

// The two stretches of the same views, one after the other in each run, so that a change of load
// on the machine falls on both alike.
Timings TimeBoth(TZoomScaler& scaler, TConstPixelView src, TPixelView dst, double level, int runs) {
  const gui::Point monitor{dst.width, dst.height};
  std::vector<double> nearest, filtered;
  for (int i = 0; i < runs + 10; ++i) {
    const TZoomSource view = ZoomSourceFor(monitor, level, Pointer(i, dst.width, dst.height));
    const double t0 = bench::NowUs();
    scaler.ScaleNearest(src, view, dst);
    const double t1 = bench::NowUs();
    scaler.Scale(src, view, dst);
    const double t2 = bench::NowUs();
    if (i < 10) continue;  // warming up
    nearest.push_back(t1 - t0);
    filtered.push_back(t2 - t1);
  }
  return {bench::Summarize(std::move(nearest)), bench::Summarize(std::move(filtered))};
}

void Print(int w, int h, const char* what, const bench::Stats& s, const bench::Stats* nearest,
           const bench::Stats& copy) {
  std::printf("%4dx%-4d  %-20s median %8.2f ms  p99 %8.2f ms  | / copy %5.2f", w, h, what,
              s.median / 1000, s.p99 / 1000, s.median / copy.median);
  if (nearest)
    std::printf("  | filtered / nearest: median %5.2f  p99 %5.2f", s.median / nearest->median,
                s.p99 / nearest->p99);
  std::printf("\n");
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const int sizes[][2] = {{1920, 1080}, {3840, 2160}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    const int runs = w > 2000 ? 100 : 200;
    const std::vector<std::uint32_t> picture = Desktop(w, h);
    std::vector<std::uint32_t> frame(picture.size());
    const TConstPixelView src{picture.data(), w, h};
    const TPixelView dst{frame.data(), w, h};
    TZoomScaler scaler({w, h});

    const bench::Stats copy = bench::Time(runs, [&](int) {
      std::memcpy(frame.data(), picture.data(), picture.size() * sizeof(std::uint32_t));
    });
    Print(w, h, "plain copy", copy, nullptr, copy);
    for (double level : kLevels) {
      const Timings t = TimeBoth(scaler, src, dst, level, runs);
      char what[32];
      std::snprintf(what, sizeof(what), "nearest %.2fx", level);
      Print(w, h, what, t.nearest, nullptr, copy);
      std::snprintf(what, sizeof(what), "filtered %.2fx", level);
      Print(w, h, what, t.filtered, &t.nearest, copy);
    }
  }
  return 0;
}
