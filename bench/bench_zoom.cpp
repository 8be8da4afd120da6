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
    const gui::Point monitor{w, h};
    const std::vector<std::uint32_t> picture = Desktop(w, h);
    std::vector<std::uint32_t> frame(picture.size());
    const TConstPixelView src{picture.data(), w, h};
    const TPixelView dst{frame.data(), w, h};
    TZoomScaler scaler(monitor);

    const bench::Stats copy = bench::Time(runs, [&](int) {
      std::memcpy(frame.data(), picture.data(), picture.size() * sizeof(std::uint32_t));
    });
    Print(w, h, "plain copy", copy, nullptr, copy);
    for (double level : kLevels) {
      auto view = [&](int i) { return ZoomSourceFor(monitor, level, Pointer(i, w, h)); };
      const bench::Stats nearest =
          bench::Time(runs, [&](int i) { scaler.ScaleNearest(src, view(i), dst); });
      const bench::Stats filtered =
          bench::Time(runs, [&](int i) { scaler.Scale(src, view(i), dst); });
      char what[32];
      std::snprintf(what, sizeof(what), "nearest %.2fx", level);
      Print(w, h, what, nearest, nullptr, copy);
      std::snprintf(what, sizeof(what), "filtered %.2fx", level);
      Print(w, h, what, filtered, &nearest, copy);
    }
  }
  return 0;
}
