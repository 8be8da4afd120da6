// The zoom's picture: the part of a still picture of the monitor that shows (TZoomSource), scaled
// to the monitor's size, filtered, so that no level between 1x and 16x shows blocky pixels.
//
// Pixels are 32-bit words of four 8-bit channels (premultiplied BGRA); every channel is blended
// alike, so premultiplied colour stays within its alpha. Destination pixel (x, y) samples the
// picture at left + (x + 0.5) * width / dstW - 0.5 (and so for y), clamped to the picture's edge
// pixels: at 1x with a whole-pixel offset the result is an exact copy.
#pragma once

#include <cstdint>
#include <vector>

#include "core/pixel_view.h"
#include "core/zoom_view.h"
#include "gui/types.h"

// Scales frame after frame without allocating: the column and row taps and the rows it works in
// are sized for the destination once (again only when a frame of another size comes).
class TZoomScaler {
 public:
  explicit TZoomScaler(gui::Point dstSize);

  // Bilinear: each destination pixel blends the 2 x 2 picture pixels round its sample point.
  // An empty picture or destination draws nothing.
  void Scale(TConstPixelView src, const TZoomSource& view, TPixelView dst);
  // The same mapping, each destination pixel the picture pixel nearest its sample point: the
  // cheapest stretch, which the filtered one is measured against.
  void ScaleNearest(TConstPixelView src, const TZoomSource& view, TPixelView dst);

 private:
  // Where one destination column (or row) reads: the first of the two picture pixels it blends
  // and the second one's weight in 1/256; the second is the next pixel, and the weight is 0 at
  // the picture's last pixel.
  struct TTap {
    std::int32_t index = 0;
    std::uint32_t weight = 0;
  };

  // Every table and row for a destination of that size.
  void SizeFor(gui::Point dstSize);
  // The taps for this frame; false when there is nothing to draw.
  bool Prepare(TConstPixelView src, const TZoomSource& view, TPixelView dst);
  // The filtered scale's column tables from the column taps.
  void PrepareAcross();
  // Which of the two kept rows holds picture row `y` filtered across; when neither does, it is
  // made in the one that is not `keep` (-1: the one holding the earlier row).
  int Filtered(TConstPixelView src, std::int32_t y, int keep);

  std::vector<TTap> columns_;
  std::vector<TTap> rows_;
  // Per column the second pixel it blends, and its weight once per channel, for the blend of a
  // whole row at once; acrossIsCopy_: every column takes one pixel, in order (1x).
  std::vector<std::int32_t> secondColumn_;
  std::vector<std::uint16_t> channelWeights_;
  bool acrossIsCopy_ = false;
  // One picture row's two pixels per column, gathered.
  std::vector<std::uint32_t> left_, right_;
  // Picture rows filtered across, destination-wide, and which picture row each holds (-1: none).
  std::vector<std::uint32_t> filtered_[2];
  std::int32_t filteredRow_[2] = {-1, -1};
};
