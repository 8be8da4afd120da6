/*
 * Shifts an image inside its own buffer without a second copy. Each target row is read from the
 * row dy above it, so the row order and an overlap-tolerant copy keep unread pixels intact.
 */
#include "core/image_shift.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void ShiftPixels(std::uint32_t* bits, std::int32_t width, std::int32_t height, gui::Point by,
                 std::uint32_t fill) {
  if (!bits || width <= 0 || height <= 0) return;
  const std::size_t w = static_cast<std::size_t>(width);
  auto row = [&](std::int32_t y) { return bits + static_cast<std::size_t>(y) * w; };
  // 64 bits: a shift may be as large as a stored place allows.
  const std::int64_t dx = by.x, dy = by.y;
  // Past this test, kept is at least 1.
  if (std::llabs(dx) >= width || std::llabs(dy) >= height) {
    std::fill_n(bits, w * static_cast<std::size_t>(height), fill);
    return;
  }
  const std::size_t kept = w - static_cast<std::size_t>(std::llabs(dx));
  // With w = 10 and dx = 3, pixels 0 to 6 move to 3 to 9, and 0 to 2 are filled.
  const std::size_t from = dx < 0 ? static_cast<std::size_t>(-dx) : 0;
  const std::size_t to = dx > 0 ? static_cast<std::size_t>(dx) : 0;
  // Rows in the order that never overwrites a row still to be read.
  auto moveRow = [&](std::int32_t y) {
    const std::int64_t source = y - dy;
    std::uint32_t* out = row(y);
    if (source < 0 || source >= height) {
      std::fill_n(out, w, fill);
      return;
    }
    std::memmove(out + to, row(static_cast<std::int32_t>(source)) + from,
                 kept * sizeof(std::uint32_t));
    std::fill_n(out + (dx > 0 ? 0 : kept), w - kept, fill);
  };
  // Moving down reads from rows above, so the bottom row goes first.
  if (dy > 0) {
    for (std::int32_t y = height - 1; y >= 0; --y) moveRow(y);
  } else {
    for (std::int32_t y = 0; y < height; ++y) moveRow(y);
  }
}
