/*
 * Checks the in-place pixel shift against a plain reference that copies into a second buffer, and
 * checks the colour conversion for bitmap pixels.
 */
#include "core/image_shift.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Numbered images hold 1 to 35 at the size used here, so the fill cannot be mistaken for a moved
// pixel.
constexpr std::uint32_t kFill = 0xFE0000;

// Pixel (x, y) holds a value of its own, so any misplaced pixel shows.
std::vector<std::uint32_t> Numbered(int w, int h) {
  std::vector<std::uint32_t> v(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::uint32_t>(i + 1);
  return v;
}

// The expected result: each target pixel looks up its source, or keeps the fill when that lies
// outside. The shifts are long long because x - INT_MIN would overflow an int.
std::vector<std::uint32_t> Moved(const std::vector<std::uint32_t>& src, int w, int h, long long dx,
                                 long long dy) {
  std::vector<std::uint32_t> out(src.size(), kFill);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const long long sx = x - dx, sy = y - dy;
      if (sx >= 0 && sx < w && sy >= 0 && sy < h)
        out[static_cast<std::size_t>(y) * w + x] = src[static_cast<std::size_t>(sy) * w + sx];
    }
  return out;
}

}  // namespace

TEST(ImageShift, EveryDirectionMovesEachPixelOrDropsIt) {
  const int w = 7, h = 5;
  // Shifts of 7 and -5 equal the full width and height, the first amounts that leave no pixel,
  // while 6 and -4 still keep one column or row.
  const gui::Point shifts[] = {{0, 0},
                               {2, 0},
                               {-3, 0},
                               {0, 1},
                               {0, -4},
                               {1, 1},
                               {-2, 3},
                               {6, -1},
                               {-6, 4},
                               {7, 0},
                               {0, -5},
                               {-100, 2},
                               {INT_MAX, INT_MIN},
                               {INT_MIN, 0}};
  for (gui::Point by : shifts) {
    std::vector<std::uint32_t> image = Numbered(w, h);
    const std::vector<std::uint32_t> want = Moved(image, w, h, by.x, by.y);
    ShiftPixels(image.data(), w, h, by, kFill);
    EXPECT_EQ(image, want) << by.x << ", " << by.y;
  }
}

TEST(ImageShift, DibPixelOfSwapsRedAndBlue) {
  EXPECT_EQ(DibPixelOf(0x0000FE), 0xFE0000u);  // the colour key
  EXPECT_EQ(DibPixelOf(0x123456), 0x563412u);
}
