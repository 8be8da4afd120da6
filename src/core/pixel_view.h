// Pixels owned elsewhere (a bitmap's bits): width * height 32-bit words, rows top down with no
// gap between them. What a word means (a DIB's 0x00RRGGBB, premultiplied ink) is the user's to
// say; the view only finds it.
#pragma once

#include <cstdint>

template <typename Word>
struct TPixelViewOf {
  Word* bits = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

using TPixelView = TPixelViewOf<std::uint32_t>;
// Read only.
using TConstPixelView = TPixelViewOf<const std::uint32_t>;
