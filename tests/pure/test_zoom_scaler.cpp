// The zoom's filtered scaler: what each destination pixel blends, at the picture's edges too.
// Pictures are vectors of exactly their size, so a read outside one fails under the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/zoom_scaler.h"

namespace {

// Rows lie one after another without padding, so pixel (x, y) is bits[y * width + x]. The views
// point into bits and own nothing: they hold only while the Picture lives and bits keeps its
// storage.
struct Picture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> bits;

  Picture(std::int32_t w, std::int32_t h, std::uint32_t fill = 0)
      : width(w), height(h), bits(static_cast<std::size_t>(w) * h, fill) {}
  // No bounds check of its own. The cast comes first so that the row offset is worked out in
  // size_t rather than in 32 bits.
  std::uint32_t& at(std::int32_t x, std::int32_t y) {
    return bits[static_cast<std::size_t>(y) * width + x];
  }
  TConstPixelView View() const { return {bits.data(), width, height}; }
  TPixelView View() { return {bits.data(), width, height}; }
};

// Channel 0 is the lowest byte and 3 the alpha: 0x80402010 gives 0x10, 0x20, 0x40 and 0x80 for c =
// 0 to 3.
std::uint32_t Channel(std::uint32_t p, int c) {
  return (p >> (8 * c)) & 0xFF;
}

// Premultiplied pixels at random: every colour channel at most the alpha.
Picture Noise(std::int32_t w, std::int32_t h, std::uint32_t seed) {
  Picture p(w, h);
  // A fixed seed gives the same pixels on each run, so a failure can be repeated.
  std::mt19937 random(seed);
  for (auto& px : p.bits) {
    const std::uint32_t a = random() % 256;
    px = a << 24;
    // The modulus is a + 1 so that a colour can equal its alpha: with a = 3 the values are 0 to 3.
    // Zero alpha leaves the whole pixel 0.
    for (int c = 0; c < 3; ++c) px |= (a ? random() % (a + 1) : 0) << (8 * c);
  }
  return p;
}

// The scaler's mapping in doubles, one pixel at a time: the sample point of destination pixel
// (x, y), clamped to the picture, blends its four neighbours.
double Reference(const Picture& src, const TZoomSource& v, std::int32_t dstW, std::int32_t dstH,
                 std::int32_t x, std::int32_t y, int channel) {
  auto sample = [](double start, double length, std::int32_t count, std::int32_t i,
                   std::int32_t size) {
    // The centre of destination pixel i, at i + 0.5, is scaled into the source; taking off 0.5
    // turns that position back into a pixel index. With start 4.5, length 30, count 17 and i = 0
    // this is 4.5 + 0.88 - 0.5 = 4.88, which blends pixel 4 by 0.12 and pixel 5 by 0.88.
    return std::clamp(start + (i + 0.5) * length / count - 0.5, 0.0, size - 1.0);
  };
  const double sx = sample(v.left, v.width, dstW, x, src.width);
  const double sy = sample(v.top, v.height, dstH, y, src.height);
  // The clamp has ruled out negative values, so the cast's truncation is a floor.
  const auto x0 = static_cast<std::int32_t>(sx), y0 = static_cast<std::int32_t>(sy);
  // On the last column or row the second neighbour would lie outside the picture; it falls back to
  // the pixel itself, where its weight is 0 anyway.
  const std::int32_t x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
  const double fx = sx - x0, fy = sy - y0;
  auto c = [&](std::int32_t px, std::int32_t py) {
    return static_cast<double>(
        Channel(src.bits[static_cast<std::size_t>(py) * src.width + px], channel));
  };
  return (c(x0, y0) * (1 - fx) + c(x1, y0) * fx) * (1 - fy) +
         (c(x0, y1) * (1 - fx) + c(x1, y1) * fx) * fy;
}

Picture Scaled(const Picture& src, const TZoomSource& view, gui::Point size) {
  // The fill is a marker: a destination pixel the scaler leaves unwritten keeps it and shows up in
  // the comparisons.
  Picture out(size.x, size.y, 0xDEADBEEF);
  TZoomScaler(size).Scale(src.View(), view, out.View());
  return out;
}

TEST(ZoomScaler, FollowsTheBilinearMappingEverywhere) {
  const Picture src = Noise(53, 41, 7);
  const gui::Point size{53, 41};
  const struct {
    const char* what;
    TZoomSource view;
    gui::Point dst;
  } cases[] = {
      {"2x, middle", ZoomSourceFor(size, 2.0, {26, 20}), size},
      {"2.7x, top left", ZoomSourceFor(size, 2.7, {0, 0}), size},
      {"3.7x, bottom right corner", ZoomSourceFor(size, 3.7, {52, 40}), size},
      {"16x, right edge", ZoomSourceFor(size, 16.0, {52, 10}), size},
      {"1.25x, bottom edge", ZoomSourceFor(size, 1.25, {30, 40}), size},
      {"1x, half a pixel off", {0.5, 0.5, 53, 41}, size},
      {"up to the right and bottom edge", {53 - 9.5, 41 - 7.25, 9.5, 7.25}, size},
      {"past every edge", {-3.4, -2.2, 60, 47}, size},
      {"smaller destination", {4.5, 2.5, 30, 20}, {17, 11}},
      {"one column and one row", {10, 10, 1, 1}, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Picture out = Scaled(src, c.view, c.dst);
    // Two roundings and weights in 1/256.
    double worst = 0;
    // Reference returns a double, so the unsigned channel is converted before the subtraction and
    // a darker result does not wrap round. Only the largest error is kept, which gives one report
    // per case.
    for (std::int32_t y = 0; y < c.dst.y; ++y)
      for (std::int32_t x = 0; x < c.dst.x; ++x)
        for (int ch = 0; ch < 4; ++ch)
          worst = std::max(worst, std::abs(Channel(out.bits[y * c.dst.x + x], ch) -
                                           Reference(src, c.view, c.dst.x, c.dst.y, x, y, ch)));
    EXPECT_LE(worst, 2.0);
  }
}

TEST(ZoomScaler, OneXAtAWholeOffsetIsAnExactCopy) {
  const Picture src = Noise(40, 30, 3);
  const struct {
    // Source and destination sizes are equal, so the sample point is left + i with no fraction and
    // the neighbours get no weight. The last two cases end on the picture's far edge, where there
    // is no further neighbour.
    std::int32_t left, top, width, height;
  } cases[] = {{0, 0, 40, 30}, {5, 3, 20, 12}, {20, 18, 20, 12}, {39, 29, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << ", " << c.top);
    const Picture out =
        Scaled(src, {double(c.left), double(c.top), double(c.width), double(c.height)},
               {c.width, c.height});
    for (std::int32_t y = 0; y < c.height; ++y)
      for (std::int32_t x = 0; x < c.width; ++x)
        ASSERT_EQ(out.bits[y * c.width + x], src.bits[(c.top + y) * 40 + c.left + x])
            << x << ", " << y;
  }
}

TEST(ZoomScaler, ACheckerboardAtTwoXGivesTheKnownBlends) {
  Picture src(2, 2, 0xFF000000);  // opaque black
  src.at(1, 0) = src.at(0, 1) = 0xFFFFFFFF;
  const Picture out = Scaled(src, {0, 0, 2, 2}, {4, 4});
  // Samples at -0.25 (clamped to 0), 0.25, 0.75 and 1.25 (clamped to 1) on both sides.
  const std::uint32_t grey[4][4] = {
      {0, 64, 191, 255}, {64, 96, 159, 191}, {191, 159, 96, 64}, {255, 191, 64, 0}};
  // Pixel (1, 0) samples at (0.25, 0): a quarter of white, 63.75, rounds to 64. Pixel (1, 1)
  // samples at (0.25, 0.25): 255 * (0.1875 + 0.1875) = 95.6 rounds to 96.
  for (std::int32_t y = 0; y < 4; ++y)
    for (std::int32_t x = 0; x < 4; ++x) {
      const std::uint32_t g = grey[y][x];
      // Both source colours are opaque, so the blended alpha must stay exactly 255.
      EXPECT_EQ(out.bits[y * 4 + x], 0xFF000000 | g << 16 | g << 8 | g) << x << ", " << y;
    }
}

TEST(ZoomScaler, AUniformPictureStaysUniformAtEveryLevel) {
  const gui::Point size{61, 37};
  // Four different channel values, so channels that were swapped or mixed would show.
  const std::uint32_t colour = 0x80402010;  // premultiplied, half transparent
  const Picture src(size.x, size.y, colour);
  for (double level : {1.0, 1.25, 2.0, 2.7, 3.7, 7.3, 16.0})
    for (gui::Point pointer : {gui::Point{0, 0}, gui::Point{30, 18}, gui::Point{60, 36}}) {
      SCOPED_TRACE(testing::Message() << level << "x at " << pointer.x << ", " << pointer.y);
      const Picture out = Scaled(src, ZoomSourceFor(size, level, pointer), size);
      // No tolerance here: blend weights that add up to slightly less than one would darken some
      // pixels.
      EXPECT_EQ(std::count(out.bits.begin(), out.bits.end(), colour),
                static_cast<std::ptrdiff_t>(out.bits.size()));
    }
}

TEST(ZoomScaler, PremultipliedColourStaysWithinItsAlpha) {
  const gui::Point size{31, 23};
  // Half-transparent red beside see-through: blends are fainter red, never another colour.
  Picture stripes(size.x, size.y);
  // Blocks two pixels wide and three high alternate: (2, 0) gives 1 + 0, odd, so red; (2, 3) gives
  // 1 + 1, even, so it stays clear.
  for (std::int32_t y = 0; y < size.y; ++y)
    for (std::int32_t x = 0; x < size.x; ++x)
      if ((x / 2 + y / 3) % 2) stripes.at(x, y) = 0x80800000;
  const Picture noise = Noise(size.x, size.y, 11);
  for (double level : {1.25, 2.7, 16.0}) {
    SCOPED_TRACE(testing::Message() << level << "x");
    const TZoomSource view = ZoomSourceFor(size, level, {9, 14});
    // The loop binds to a member of the returned temporary, which keeps the whole Picture alive
    // until the loop ends.
    for (std::uint32_t px : Scaled(stripes, view, size).bits) {
      ASSERT_EQ(px & 0xFFFF, 0u);
      // Red equals alpha in both source pixels, so both must come out of the same blend and
      // rounding with the same value.
      ASSERT_EQ(Channel(px, 2), Channel(px, 3));
    }
    for (std::uint32_t px : Scaled(noise, view, size).bits)
      for (int c = 0; c < 3; ++c) ASSERT_LE(Channel(px, c), Channel(px, 3));
  }
}

TEST(ZoomScaler, EachFrameShowsItsOwnPictureAtItsOwnSize) {
  // One scaler over frames: nothing kept from the last frame's picture or size shows.
  const gui::Point size{29, 19};
  const Picture first = Noise(size.x, size.y, 1), second = Noise(size.x, size.y, 2);
  // The second: every row within two picture rows, so the next frame starts on the rows the
  // last one ended on.
  for (const TZoomSource view :
       {ZoomSourceFor(size, 2.7, {14, 9}), TZoomSource{3.2, 5.3, 10, 0.5}}) {
    // Built for 7 x 5 but first given a 29 x 19 destination, so the scaler has to follow each
    // frame's size, not the one it was made with.
    TZoomScaler scaler({7, 5});
    Picture out(size.x, size.y);
    scaler.Scale(first.View(), view, out.View());
    // The first call only leaves state behind; this one must overwrite its output and match a
    // scaler that has seen no other frame.
    scaler.Scale(second.View(), view, out.View());
    EXPECT_EQ(out.bits, Scaled(second, view, size).bits);
    Picture small(7, 5);
    // Back to the first picture and down to a smaller size, so leftovers from the larger frame
    // would show.
    scaler.Scale(first.View(), view, small.View());
    EXPECT_EQ(small.bits, Scaled(first, view, {7, 5}).bits);
  }
}

TEST(ZoomScaler, NearestTakesThePixelNearestTheSamplePoint) {
  const gui::Point size{24, 16};
  const Picture src = Noise(size.x, size.y, 5);
  // Levels whose sample points never fall half-way between two pixels.
  for (double level : {1.0, 2.0, 4.0}) {
    SCOPED_TRACE(testing::Message() << level << "x");
    const TZoomSource view = ZoomSourceFor(size, level, {23, 0});
    Picture out(size.x, size.y);
    TZoomScaler(size).ScaleNearest(src.View(), view, out.View());
    for (std::int32_t y = 0; y < size.y; ++y)
      for (std::int32_t x = 0; x < size.x; ++x) {
        // No clamp is needed: from a start of 0 at 2x the first sample is -0.25, which rounds to
        // 0.
        const auto sx = std::lround(view.left + (x + 0.5) * view.width / size.x - 0.5);
        const auto sy = std::lround(view.top + (y + 0.5) * view.height / size.y - 0.5);
        ASSERT_EQ(out.at(x, y), src.bits[sy * size.x + sx]) << x << ", " << y;
      }
  }
}

TEST(ZoomScaler, AnEmptyPictureOrDestinationDrawsNothing) {
  Picture out(4, 4, 0x12345678);
  TZoomScaler scaler({4, 4});
  // A null picture of size 0 must be turned away before any pixel is read. All 16 marker pixels
  // staying in place shows that nothing was written.
  scaler.Scale({nullptr, 0, 0}, {0, 0, 4, 4}, out.View());
  EXPECT_EQ(std::count(out.bits.begin(), out.bits.end(), 0x12345678u), 16);
  // The fill differs from the marker, so a stray write below would lower the count.
  const Picture src(4, 4, 0xFF);
  // One zero side is enough to make the destination empty, although its pointer is valid and its
  // height is 4.
  scaler.Scale(src.View(), {0, 0, 4, 4}, {out.bits.data(), 0, 4});
  EXPECT_EQ(std::count(out.bits.begin(), out.bits.end(), 0x12345678u), 16);
}

}  // namespace
