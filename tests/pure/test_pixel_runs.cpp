// Boxes of pixels kept as runs: what goes in comes back to the pixel, wherever the box lies and
// whatever the image holds, and a mostly empty image costs next to nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/pixel_runs.h"

using gui::Rect;

namespace {

constexpr std::uint32_t kKey = 0x00FE0000;  // the colour key as the backing image holds it

struct Image {
  std::int32_t width, height;
  std::vector<std::uint32_t> bits;
  Image(std::int32_t w, std::int32_t h, std::uint32_t fill = kKey)
      : width(w), height(h), bits(static_cast<std::size_t>(w) * h, fill) {}
  std::uint32_t& At(int x, int y) { return bits[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t At(int x, int y) const { return bits[static_cast<std::size_t>(y) * width + x]; }
  TPixelView View() { return {bits.data(), width, height}; }
  // A straight line of `thick` pixels from (x0, y0) to (x1, y1).
  void Line(int x0, int y0, int x1, int y1, int thick, std::uint32_t c) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      const int x = x0 + (steps ? (x1 - x0) * i / steps : 0);
      const int y = y0 + (steps ? (y1 - y0) * i / steps : 0);
      for (int dy = 0; dy < thick; ++dy)
        for (int dx = 0; dx < thick; ++dx)
          if (x + dx < width && y + dy < height) At(x + dx, y + dy) = c;
    }
  }
  void Noise(Rect box, std::uint32_t seed) {
    for (int y = box.Top; y < box.Bottom; ++y)
      for (int x = box.Left; x < box.Right; ++x) {
        seed = seed * 1664525u + 1013904223u;
        // Now and then a short repeat, as smooth edges and text have.
        At(x, y) = (seed >> 28) < 3 ? kKey : seed;
      }
  }
  void FewStrokes() {
    Line(10, 10, width - 20, height - 20, 3, 0x00FF0000);
    Line(width / 3, 5, width / 3 + 40, height - 10, 6, 0x000000FF);
    Line(0, height / 2, width - 1, height / 2, 1, 0x0000FF00);
  }
};

enum class Drawing { Empty, FewStrokes, Noise, OnePixel };

Image Make(Drawing d, std::int32_t w, std::int32_t h) {
  Image image(w, h);
  switch (d) {
    case Drawing::Empty:
      break;
    case Drawing::FewStrokes:
      image.FewStrokes();
      break;
    case Drawing::Noise:
      image.Noise({0, 0, w, h}, 7);
      break;
    case Drawing::OnePixel:
      image.At(w - 1, h - 1) = 0x00123456;
      break;
  }
  return image;
}

const char* Name(Drawing d) {
  const char* names[] = {"empty", "few strokes", "noise", "one pixel"};
  return names[static_cast<int>(d)];
}

std::vector<std::uint32_t> BoxPixels(Image& image, Rect box) {
  std::vector<std::uint32_t> out;
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x) out.push_back(image.At(x, y));
  return out;
}

// Boxes of a 97 x 61 image: whole, whole rows, edges, corners, inside, single pixels.
const Rect kBoxes[] = {
    {0, 0, 97, 61},   {0, 20, 97, 40},  {0, 0, 1, 61}, {96, 0, 97, 61},
    {0, 60, 97, 61},  {0, 0, 97, 1},    {0, 0, 13, 9}, {80, 50, 97, 61},
    {30, 17, 71, 44}, {96, 60, 97, 61}, {0, 0, 1, 1},  {45, 30, 46, 31},
};

const Drawing kDrawings[] = {Drawing::Empty, Drawing::FewStrokes, Drawing::Noise,
                             Drawing::OnePixel};

}  // namespace

TEST(PixelRuns, DecodingGivesBackTheBoxAndLeavesTheRestAlone) {
  for (Drawing d : kDrawings) {
    for (const Rect& box : kBoxes) {
      SCOPED_TRACE(testing::Message() << Name(d) << " box " << box.Left << "," << box.Top << ","
                                      << box.Right << "," << box.Bottom);
      Image image = Make(d, 97, 61);
      const TPixelRuns runs = EncodeBox(image.View(), box);
      EXPECT_EQ(runs.Pixels(), static_cast<std::size_t>(box.Width()) * box.Height());
      Image other(97, 61, 0x00ABCDEF);
      DecodeBox(runs, other.View(), box);
      EXPECT_EQ(BoxPixels(other, box), BoxPixels(image, box));
      // Outside the box nothing was written.
      Image outside = other;
      for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x) outside.At(x, y) = 0x00ABCDEF;
      EXPECT_EQ(outside.bits, Image(97, 61, 0x00ABCDEF).bits);
    }
  }
}

TEST(PixelRuns, SwapExchangesTheBoxWithTheRunsBothWays) {
  for (Drawing before : kDrawings) {
    for (Drawing after : kDrawings) {
      for (const Rect& box : {kBoxes[0], kBoxes[1], kBoxes[3], kBoxes[8], kBoxes[9]}) {
        SCOPED_TRACE(testing::Message() << Name(before) << " -> " << Name(after) << " box "
                                        << box.Left << "," << box.Top);
        const Image was = Make(before, 97, 61);
        Image image = was;
        TPixelRuns runs = EncodeBox(image.View(), box);
        // Drawn on: the box now holds the other drawing.
        const Image drawn = Make(after, 97, 61);
        for (int y = box.Top; y < box.Bottom; ++y)
          for (int x = box.Left; x < box.Right; ++x) image.At(x, y) = drawn.At(x, y);
        const Image changed = image;
        SwapBox(runs, image.View(), box);  // undo
        EXPECT_EQ(image.bits, was.bits);
        EXPECT_EQ(runs.Pixels(), static_cast<std::size_t>(box.Width()) * box.Height());
        SwapBox(runs, image.View(), box);  // redo
        EXPECT_EQ(image.bits, changed.bits);
      }
    }
  }
}

TEST(PixelRuns, RunsDependOnlyOnThePixelsNotOnHowTheyWereHandedOver) {
  // A row's pieces from two images and from other runs, as the history assembles a box.
  Image left = Make(Drawing::FewStrokes, 97, 61);
  Image right = Make(Drawing::Noise, 97, 61);
  const Rect middle{30, 0, 60, 61};
  const TPixelRuns kept = EncodeBox(right.View(), middle);
  Image whole = left;
  for (int y = 0; y < 61; ++y)
    for (int x = 30; x < 97; ++x) whole.At(x, y) = right.At(x, y);

  TRunEncoder encoder;
  TRunDecoder from(kept);
  for (int y = 0; y < 61; ++y) {
    encoder.AppendBox(left.View(), {0, y, 30, y + 1});
    encoder.Append(from, 30);
    encoder.Append(&right.At(60, y), 37);
  }
  const TPixelRuns pieces = encoder.Finish();
  const TPixelRuns direct = EncodeBox(whole.View(), {0, 0, 97, 61});
  EXPECT_EQ(pieces.Bytes(), direct.Bytes());
  Image out(97, 61, 0);
  DecodeBox(pieces, out.View(), {0, 0, 97, 61});
  EXPECT_EQ(out.bits, whole.bits);
}

TEST(PixelRuns, CroppingRunsWithSkipKeepsTheInnerBox) {
  Image image = Make(Drawing::FewStrokes, 97, 61);
  image.Noise({40, 20, 60, 30}, 3);
  const Rect outer{5, 4, 90, 58}, inner{20, 10, 70, 40};
  const TPixelRuns runs = EncodeBox(image.View(), outer);
  TRunDecoder from(runs);
  TRunEncoder encoder;
  from.Skip(static_cast<std::size_t>(inner.Top - outer.Top) * outer.Width());
  for (int y = inner.Top; y < inner.Bottom; ++y) {
    from.Skip(inner.Left - outer.Left);
    encoder.Append(from, inner.Width());
    from.Skip(outer.Right - inner.Right);
  }
  const TPixelRuns cropped = encoder.Finish();
  EXPECT_EQ(cropped.Bytes(), EncodeBox(image.View(), inner).Bytes());
  Image out(97, 61, 0);
  DecodeBox(cropped, out.View(), inner);
  EXPECT_EQ(BoxPixels(out, inner), BoxPixels(image, inner));
}

TEST(PixelRuns, AReadPastTheEndWritesNothingMore) {
  Image image = Make(Drawing::FewStrokes, 97, 61);
  const TPixelRuns runs = EncodeBox(image.View(), {0, 0, 10, 1});
  std::vector<std::uint32_t> out(20, 7);
  TRunDecoder decoder(runs);
  EXPECT_EQ(decoder.Read(out.data(), out.size()), 10u);
  EXPECT_EQ(out[10], 7u);
  EXPECT_EQ(decoder.Read(out.data(), 5), 0u);
}

TEST(PixelRuns, BytesOfWholeImages) {
  struct Case {
    const char* name;
    Drawing drawing;
    std::size_t atMost;  // bytes of a 7680 x 2160 image
  };
  constexpr std::size_t kRaw = std::size_t{7680} * 2160 * 4;
  const Case cases[] = {
      {"empty: one run across every row", Drawing::Empty, 8},
      {"one pixel: three runs", Drawing::OnePixel, 24},
      // Each row a stroke crosses takes a run of it and one of the key after it: tens of
      // kilobytes for lines across the whole image.
      {"few strokes", Drawing::FewStrokes, 80 * 1024},
      // Noise cannot shrink, but stays about as large as the raw pixels.
      {"noise", Drawing::Noise, kRaw + kRaw / 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image image = Make(c.drawing, 7680, 2160);
    const TPixelRuns runs = EncodeBox(image.View(), {0, 0, 7680, 2160});
    EXPECT_LE(runs.Bytes(), c.atMost);
    Image out(7680, 2160, 0);
    DecodeBox(runs, out.View(), {0, 0, 7680, 2160});
    EXPECT_TRUE(out.bits == image.bits);
  }
}
