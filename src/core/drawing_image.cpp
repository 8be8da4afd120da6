/*
 * Builds the 32-bit pictures of a drawing or a screen copy, and the texts that go with saving.
 * DrawingToBgra clips the crop and copies it row by row, replacing colour-key pixels, and only
 * then lets LayInk blend the marker ink on top. The blend works on premultiplied pixels, so LayInk
 * converts each result back to straight alpha.
 */
#include "core/drawing_image.h"

#include <algorithm>
#include <cstdio>

#include "core/image_shift.h"
#include "core/marker_ink.h"

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

// Straight alpha from premultiplied, each colour rounded to the nearest.
std::uint32_t Unpremultiplied(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  // Zero alpha holds no colour to recover, and the division below would fail.
  if (a == 0) return 0;
  if (a == 255) return p;
  std::uint32_t out = a << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t c = (p >> shift) & 0xFF;
    // Adding a / 2 rounds to nearest: c = 64 with a = 128 gives (16320 + 64) / 128 = 128. The cap
    // stops a colour larger than its alpha from spilling into the next channel.
    out |= std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << shift;
  }
  return out;
}

// The ink's pixels over the picture's rows, which start at (left, top) of the image.
void LayInk(TBgraImage& picture, TConstPixelView ink, std::int32_t left, std::int32_t top) {
  // Limits are in image coordinates: a 100-wide picture starting at 10 over 80-wide ink blends
  // columns 10 to 79 and leaves the rest as they are.
  const std::int32_t right = std::min(left + picture.width, ink.width);
  const std::int32_t bottom = std::min(top + picture.height, ink.height);
  for (std::int32_t y = top; y < bottom; ++y) {
    const std::uint32_t* from = ink.bits + static_cast<std::size_t>(y) * ink.width;
    std::uint32_t* to = picture.pixels.data() + static_cast<std::size_t>(y - top) * picture.width;
    for (std::int32_t x = left; x < right; ++x) {
      // The picture's pixels are alpha 0 or opaque: both are their own premultiplied form.
      if (from[x] >> 24) to[x - left] = Unpremultiplied(SourceOver(from[x], to[x - left]));
    }
  }
}

}  // namespace

TBgraImage DrawingToBgra(TConstPixelView image, gui::Rect crop, gui::Color colorKey,
                         TConstPixelView ink, std::optional<gui::Color> page) {
  const std::int32_t left = std::max(crop.Left, std::int32_t{0});
  const std::int32_t top = std::max(crop.Top, std::int32_t{0});
  const std::int32_t right = std::min(crop.Right, image.width);
  const std::int32_t bottom = std::min(crop.Bottom, image.height);
  TBgraImage out;
  // Missing bits or a crop that misses the image give an empty picture, with width and height 0.
  if (!image.bits || right <= left || bottom <= top) return out;
  out.width = right - left;
  out.height = bottom - top;
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  const std::uint32_t key = DibPixelOf(colorKey);
  const std::uint32_t blank = page ? DibPixelOf(*page) | kOpaque : 0u;
  std::uint32_t* to = out.pixels.data();
  for (std::int32_t y = top; y < bottom; ++y) {
    const std::uint32_t* row = image.bits + static_cast<std::size_t>(y) * image.width;
    for (std::int32_t x = left; x < right; ++x) {
      // The unused top byte may hold anything, so it is masked off before comparing with the key.
      const std::uint32_t rgb = row[x] & kRgbMask;
      *to++ = rgb == key ? blank : rgb | kOpaque;
    }
  }
  // Must follow the copy, since the ink blends with the finished pixels beneath it.
  if (ink.bits) LayInk(out, ink, left, top);
  return out;
}

TBgraImage OpaqueBgra(TConstPixelView image) {
  TBgraImage out;
  if (!image.bits || image.width <= 0 || image.height <= 0) return out;
  out.width = image.width;
  out.height = image.height;
  const std::size_t n = static_cast<std::size_t>(image.width) * image.height;
  out.pixels.resize(n);
  std::transform(image.bits, image.bits + n, out.pixels.begin(),
                 [](std::uint32_t p) { return (p & kRgbMask) | kOpaque; });
  return out;
}

std::string DefaultDrawingFileName(const TSaveStamp& t) {
  char name[96];
  std::snprintf(name, sizeof name, "Glasswriter %04d-%02d-%02d %02d.%02d.%02d.png", t.year, t.month,
                t.day, t.hour, t.minute, t.second);
  return name;
}

std::string SaveFailedText(std::string_view path, std::string_view reason) {
  std::string text = "The drawing could not be saved to\n";
  text.append(path);
  text.append("\n\n");
  // An empty reason still gives the message a last line.
  text.append(reason.empty() ? std::string_view("Unknown error.") : reason);
  return text;
}
