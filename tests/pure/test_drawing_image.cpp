// The drawing turned into a picture with alpha, and the names and messages of a save.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/drawing_image.h"
#include "core/drawing_state.h"

namespace {

// A DIB of the given size filled with one 0x00BBGGRR colour.
struct Dib {
  std::int32_t width, height;
  std::vector<std::uint32_t> bits;
  Dib(std::int32_t w, std::int32_t h, gui::Color fill)
      : width(w), height(h), bits(static_cast<std::size_t>(w) * h, ToDib(fill)) {}
  static std::uint32_t ToDib(gui::Color c) {
    return (std::uint32_t{gui::RedOf(c)} << 16) | (std::uint32_t{gui::GreenOf(c)} << 8) |
           gui::BlueOf(c);
  }
  void Set(int x, int y, gui::Color c) { bits[static_cast<std::size_t>(y) * width + x] = ToDib(c); }
  TConstPixelView View() const { return {bits.data(), width, height}; }
};

TEST(DrawingToBgra, KeyTurnsTransparentAndEveryOtherColourStaysOpaqueAndUnchanged) {
  struct Case {
    gui::Color drawn;
    std::uint32_t want;  // 0xAARRGGBB
  };
  const Case cases[] = {
      {ColorKey, 0x00000000},
      // The key's neighbours are drawing, not holes.
      {gui::clRed, 0xFFFF0000},
      {gui::MakeColor(0xFE, 0, 1), 0xFFFE0001},
      {gui::MakeColor(0xFE, 1, 0), 0xFFFE0100},
      {gui::MakeColor(0xFD, 0, 0), 0xFFFD0000},
      {gui::clBlack, 0xFF000000},
      {gui::clWhite, 0xFFFFFFFF},
      {gui::clBlue, 0xFF0000FF},
      {gui::clLime, 0xFF00FF00},
      {gui::MakeColor(0x12, 0x34, 0x56), 0xFF123456},
  };
  for (const Case& c : cases) {
    const Dib dib(1, 1, c.drawn);
    const TBgraImage out = DrawingToBgra(dib.View(), {0, 0, 1, 1}, ColorKey);
    ASSERT_EQ(out.pixels.size(), 1u);
    EXPECT_EQ(out.pixels[0], c.want) << std::hex << "drawn 0x" << c.drawn;
  }
}

TEST(DrawingToBgra, IgnoresTheUnusedTopByteOfTheImage) {
  Dib dib(2, 1, ColorKey);
  dib.bits[0] |= 0xAB000000u;  // GDI may leave anything there
  dib.bits[1] = 0xCD00FF00u;
  const TBgraImage out = DrawingToBgra(dib.View(), {0, 0, 2, 1}, ColorKey);
  EXPECT_EQ(out.pixels, (std::vector<std::uint32_t>{0x00000000, 0xFF00FF00}));
}

TEST(DrawingToBgra, CropsToTheOverlaysPartOfTheImage) {
  // A screen-sized backing image, an area overlay of 5 x 3 whose corners carry marks.
  Dib dib(40, 30, ColorKey);
  dib.Set(0, 0, gui::clRed);
  dib.Set(4, 2, gui::clBlue);
  dib.Set(5, 2, gui::clLime);  // just outside, right
  dib.Set(4, 3, gui::clLime);  // just outside, below
  const TBgraImage out = DrawingToBgra(dib.View(), {0, 0, 5, 3}, ColorKey);
  ASSERT_EQ(out.width, 5);
  ASSERT_EQ(out.height, 3);
  ASSERT_EQ(out.pixels.size(), 15u);
  EXPECT_EQ(out.pixels[0], 0xFFFF0000u);
  EXPECT_EQ(out.pixels[14], 0xFF0000FFu);
  for (std::size_t i = 1; i < 14; ++i) EXPECT_EQ(out.pixels[i], 0u) << i;

  // A crop away from the origin starts its rows at its own left edge.
  const TBgraImage inner = DrawingToBgra(dib.View(), {4, 2, 6, 4}, ColorKey);
  EXPECT_EQ(inner.pixels, (std::vector<std::uint32_t>{0xFF0000FF, 0xFF00FF00, 0xFF00FF00, 0}));
}

TEST(DrawingToBgra, ClipsACropBeyondTheImage) {
  const Dib dib(4, 3, gui::clBlack);
  struct Case {
    gui::Rect crop;
    std::int32_t width, height;
  };
  const Case cases[] = {
      {{0, 0, 4, 3}, 4, 3},     {{-2, -1, 10, 10}, 4, 3}, {{2, 1, 9, 9}, 2, 2},
      {{4, 0, 8, 3}, 0, 0},     {{0, 0, 0, 3}, 0, 0},     {{3, 2, 1, 1}, 0, 0},
      {{-9, -9, -1, -1}, 0, 0},
  };
  for (const Case& c : cases) {
    const TBgraImage out = DrawingToBgra(dib.View(), c.crop, ColorKey);
    EXPECT_EQ(out.width, c.width) << c.crop.Left << "," << c.crop.Top;
    EXPECT_EQ(out.height, c.height) << c.crop.Left << "," << c.crop.Top;
    EXPECT_EQ(out.pixels.size(), static_cast<std::size_t>(c.width) * c.height);
  }
}

// Marker ink laid over one drawn pixel: what the file gets, straight alpha.
TEST(DrawingToBgra, InkGoesOnTopWithItsOwnOpacityUnpremultiplied) {
  struct Case {
    const char* what;
    gui::Color drawn;
    std::uint32_t ink;   // premultiplied 0xAARRGGBB
    std::uint32_t want;  // straight 0xAARRGGBB
  };
  const Case cases[] = {
      {"no ink over the key", ColorKey, 0x00000000, 0x00000000},
      {"no ink over a colour", gui::clLime, 0x00000000, 0xFF00FF00},
      {"full ink over the key", ColorKey, 0xFF0000FF, 0xFF0000FF},
      {"full ink over a colour", gui::clLime, 0xFF0000FF, 0xFF0000FF},
      // Blue at half opacity: premultiplied 0x80 of blue, straight a full blue.
      {"half ink over the key", ColorKey, 0x80000080, 0x800000FF},
      // Source-over: the red keeps 127/255 of itself under the ink.
      {"half ink over red", gui::clRed, 0x80000080, 0xFF7F0080},
      {"half ink over white", gui::clWhite, 0x80404080, 0xFFBFBFFF},
      // Un-premultiplying rounds to the nearest: 64 * 255 / 128 = 127.5, 3 * 255 / 200 = 3.8,
      // 1 * 255 / 3 = 85, 2 * 255 / 7 = 72.9.
      {"rounding half up", ColorKey, 0x80400000, 0x80800000},
      {"rounding up", ColorKey, 0xC8000300, 0xC8000400},
      {"exact", ColorKey, 0x03000001, 0x03000055},
      {"rounding up at low alpha", ColorKey, 0x07020000, 0x07490000},
      {"the faintest ink", ColorKey, 0x01010101, 0x01FFFFFF},
      // The key's neighbour under ink is drawing: the blend is opaque.
      {"faint ink over the key's neighbour", gui::MakeColor(0xFE, 0, 1), 0x01000000, 0xFFFD0001},
  };
  for (const Case& c : cases) {
    const Dib dib(1, 1, c.drawn);
    const std::uint32_t ink = c.ink;
    const TBgraImage out = DrawingToBgra(dib.View(), {0, 0, 1, 1}, ColorKey, {&ink, 1, 1});
    ASSERT_EQ(out.pixels.size(), 1u) << c.what;
    EXPECT_EQ(out.pixels[0], c.want) << c.what << std::hex << ": 0x" << out.pixels[0];
  }
}

TEST(DrawingToBgra, OnAPageTheKeyIsThePageAndEveryPixelOpaque) {
  struct Case {
    const char* what;
    gui::Color page;
    gui::Color drawn;
    std::uint32_t ink;   // premultiplied 0xAARRGGBB
    std::uint32_t want;  // straight 0xAARRGGBB
  };
  const Case cases[] = {
      {"white page", gui::clWhite, ColorKey, 0, 0xFFFFFFFF},
      {"black page", gui::clBlack, ColorKey, 0, 0xFF000000},
      {"a stroke on the page", gui::clWhite, gui::clRed, 0, 0xFFFF0000},
      {"white ink on a black page", gui::clBlack, gui::clWhite, 0, 0xFFFFFFFF},
      // Half blue ink over the white page: an opaque blend, never a see-through pixel.
      {"marker ink on the page", gui::clWhite, ColorKey, 0x80000080, 0xFF7F7FFF},
  };
  for (const Case& c : cases) {
    const Dib dib(1, 1, c.drawn);
    const std::uint32_t ink = c.ink;
    const TBgraImage out = DrawingToBgra(dib.View(), {0, 0, 1, 1}, ColorKey, {&ink, 1, 1}, c.page);
    ASSERT_EQ(out.pixels.size(), 1u) << c.what;
    EXPECT_EQ(out.pixels[0], c.want) << c.what << std::hex << ": 0x" << out.pixels[0];
  }
}

TEST(DrawingToBgra, InkIsCroppedWithTheDrawingAndOnlyWhereTheLayerReaches) {
  // Image coordinates for both: the area overlay's crop starts at (2, 1) in each.
  Dib dib(6, 4, ColorKey);
  dib.Set(3, 2, gui::clRed);
  std::vector<std::uint32_t> ink(6 * 4, 0);
  const auto inkAt = [&](int x, int y) -> std::uint32_t& { return ink[y * 6 + x]; };
  inkAt(1, 1) = 0xFF00FF00;  // left of the crop
  inkAt(2, 1) = 0x80000080;  // its top-left corner
  inkAt(3, 2) = 0x80000080;  // over the red
  inkAt(4, 3) = 0xFF00FF00;  // below the crop
  const TBgraImage out = DrawingToBgra(dib.View(), {2, 1, 5, 3}, ColorKey, {ink.data(), 6, 4});
  EXPECT_EQ(out.pixels, (std::vector<std::uint32_t>{0x800000FF, 0, 0,  //
                                                    0, 0xFF7F0080, 0}));

  // A layer smaller than the crop adds ink only where it has pixels.
  const std::uint32_t small[] = {0xFF00FF00, 0xFF00FF00};  // 1 x 2, at the image's corner
  const TBgraImage part = DrawingToBgra(dib.View(), {0, 0, 2, 3}, ColorKey, {small, 1, 2});
  EXPECT_EQ(part.pixels, (std::vector<std::uint32_t>{0xFF00FF00, 0, 0xFF00FF00, 0, 0, 0}));
}

TEST(OpaqueBgra, KeepsEveryColourEvenTheKey) {
  Dib dib(2, 1, ColorKey);
  dib.bits[1] = 0x7700FF00u;
  const TBgraImage out = OpaqueBgra(dib.View());
  EXPECT_EQ(out.pixels, (std::vector<std::uint32_t>{0xFFFE0000, 0xFF00FF00}));
}

TEST(DefaultDrawingFileName, PadsEveryFieldAndUsesDots) {
  EXPECT_EQ(DefaultDrawingFileName({2024, 3, 7, 9, 5, 2}), "Glasswriter 2024-03-07 09.05.02.png");
  EXPECT_EQ(DefaultDrawingFileName({1999, 12, 31, 23, 59, 59}),
            "Glasswriter 1999-12-31 23.59.59.png");
}

TEST(SaveFailedText, NamesTheFileAndTheReason) {
  const std::string text = SaveFailedText("C:\\x\\a.png", "Access denied.");
  EXPECT_NE(text.find("C:\\x\\a.png"), std::string::npos);
  EXPECT_NE(text.find("Access denied."), std::string::npos);
  EXPECT_NE(SaveFailedText("a.png", "").find("Unknown error."), std::string::npos);
}

}  // namespace
