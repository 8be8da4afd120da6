// The drawing as a picture file wants it: 32-bit BGRA with straight alpha, rows top down. The
// backing image keeps see-through spots as the colour key; in the picture they become fully
// transparent. Also the names and messages of saving a drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pixel_view.h"
#include "gui/types.h"

// Pixels as 0xAARRGGBB: in memory B, G, R, A, as the encoders' 32-bit BGRA format takes them.
struct TBgraImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;  // width * height, row after row
};

// The part of the image (32-bit DIB pixels, 0x00RRGGBB, the top byte unused) inside crop
// (clipped to the image), every colour-key pixel alpha 0 and colour 0, every other pixel opaque
// and unchanged; then the ink (premultiplied 0xAARRGGBB, the marker layer's image, anchored at
// the image's top-left corner; no bits: no ink) laid over it source-over, as the screen shows
// the layer above the overlay, and the result un-premultiplied: ink over a see-through pixel
// keeps its own opacity, ink over drawing makes an opaque blend.
// With a page colour (a board's), colour-key pixels are the page, opaque, and so is the whole.
TBgraImage DrawingToBgra(TConstPixelView image, gui::Rect crop, gui::Color colorKey,
                         TConstPixelView ink = {}, std::optional<gui::Color> page = std::nullopt);

// A screen copy (32-bit DIB pixels) as it stands: every pixel opaque.
TBgraImage OpaqueBgra(TConstPixelView image);

// Local time of a save, as the default file name shows it.
struct TSaveStamp {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// "Glasswriter YYYY-MM-DD HH.MM.SS.png"; dots, not colons, because file names take no colon.
std::string DefaultDrawingFileName(const TSaveStamp& t);

// The message a failed save shows: the file and the platform's reason.
std::string SaveFailedText(std::string_view path, std::string_view reason);
