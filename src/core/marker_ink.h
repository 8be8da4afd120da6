// Marker ink: see-through strokes with smooth edges on an image of their own. A stroke is a
// polyline with a width and round caps and joins; its coverage is kept in a mask, where each
// pixel holds the largest coverage of any of the stroke's segments, so a stroke never darkens
// where it crosses itself. The mask is composed onto the image as it was before the stroke:
// the pen colour at coverage x opacity, source-over. Pure and integer-exact in the composing,
// so both builds give the same pixels.
//
// Pixels are 32-bit premultiplied BGRA words (alpha in the high byte), rows top down. Pixel
// (x, y) covers [x, x + 1) x [y, y + 1); a pointer at a pixel stands at that pixel's centre.
#pragma once

#include <cstdint>
#include <vector>

#include "core/pixel_view.h"
#include "core/stroke_logic.h"
#include "gui/types.h"

// The pen colour at half opacity.
inline constexpr std::uint8_t kMarkerOpacity = 128;

// The premultiplied pixel of a colour at an alpha.
std::uint32_t PremultipliedInk(gui::Color color, std::uint8_t alpha);
// `src` drawn over `dst`, both premultiplied.
std::uint32_t SourceOver(std::uint32_t src, std::uint32_t dst);

// The pixels [left, right) of one row; empty when right <= left.
struct TRowSpan {
  std::int32_t left = 0;
  std::int32_t right = 0;
  bool Empty() const { return right <= left; }
};

// Coverage of one stroke, 0 to 255 a pixel.
class TCoverageMask {
 public:
  // All pixels uncovered.
  void Resize(std::int32_t width, std::int32_t height);
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::uint8_t At(std::int32_t x, std::int32_t y) const {
    return values_[static_cast<std::size_t>(y) * width_ + x];
  }
  const std::uint8_t* Row(std::int32_t y) const {
    return values_.data() + static_cast<std::size_t>(y) * width_;
  }

  // Adds a segment from pixel a to pixel b with round ends, `width` across (a segment of no
  // length is a dot): each pixel keeps the larger of its coverage and the segment's. Returns
  // the pixels that may have changed, clipped to the mask (empty when none lie inside). With
  // `rows`, also which pixels of each of the box's rows, top first: a long slanted segment
  // covers a thin band of its box.
  gui::Rect AddSegment(gui::Point a, gui::Point b, double width,
                       std::vector<TRowSpan>* rows = nullptr);
  // Raises the pixels [left, right) of row y to `value` where they hold less; pixels outside
  // the mask are left alone. Other shapes write their coverage through this.
  void Raise(std::int32_t y, std::int32_t left, std::int32_t right, std::uint8_t value);
  // Uncovers the box (clipped to the mask).
  void Clear(gui::Rect box);
  // Uncovers the spans of the rows from `top` down.
  void Clear(std::int32_t top, const std::vector<TRowSpan>& rows);

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::uint8_t> values_;
  std::vector<float> partial_;  // one row's coverage while a segment is added
  std::vector<float> runs_;     // one row's whole-pixel runs, as steps up and down
};

// The box of pixels a segment from a to b with round ends, `width` across, can touch.
gui::Rect SegmentInkBox(gui::Point a, gui::Point b, double width);

// Within `box`: out = the colour at mask x opacity over `before`. `before` has out's size and
// the mask's.
void ComposeInk(const std::uint32_t* before, const TCoverageMask& mask, gui::Rect box,
                gui::Color color, std::uint8_t opacity, TPixelView out);
// The same for the spans of the rows from `top` down, and for the union of two such sets of
// rows (`rows` from `top`, `more` from `moreTop`): each row composed over the hull of its spans.
void ComposeInkRows(const std::uint32_t* before, const TCoverageMask& mask, std::int32_t top,
                    const std::vector<TRowSpan>& rows, std::int32_t moreTop,
                    const std::vector<TRowSpan>& more, gui::Color color, std::uint8_t opacity,
                    TPixelView out);

// The marker layer's image and its stroke in progress. The image as it stood before the stroke
// is kept beside the shown one, so an event composes only its own box.
class TMarkerCanvas {
 public:
  // The shown pixels (owned by the caller); what they hold counts as drawn. A stroke in
  // progress is dropped.
  void Attach(TPixelView shown);
  bool Attached() const { return shown_.bits != nullptr; }
  TPixelView Shown() const { return shown_; }

  // Marker ink is the pen colour at half opacity; smooth pen ink draws at full opacity.
  void BeginStroke(gui::Color color, std::int32_t width, std::uint8_t opacity = kMarkerOpacity);
  bool StrokeOpen() const { return open_; }
  // Free-hand: one more segment of the stroke. Returns the box shown anew.
  gui::Rect AddSegment(gui::Point a, gui::Point b);
  // A line's preview: the last preview taken away and this segment drawn. Returns the union of
  // the old and the new box.
  gui::Rect ReplaceSegment(gui::Point a, gui::Point b);
  // A shape's preview: the last preview taken away and the coverage `add(mask)` puts into the
  // stroke's mask drawn; `add` returns the box it may have changed. Returns the union of the
  // old and the new box.
  template <class Add>
  gui::Rect ReplaceShape(Add add) {
    if (!open_ || !Attached()) return {};
    mask_.Clear(previewBox_);
    return ShowPreview(add(mask_));
  }
  // Ends the stroke; returns its box.
  gui::Rect EndStroke();
  // The shown pixels of `box` changed outside a stroke (cut, cleared, restored): they are the
  // image the next stroke draws over.
  void Commit(gui::Rect box);

 private:
  // Composes the old preview's box and `box`, which becomes the preview's.
  gui::Rect ShowPreview(gui::Rect box);

  TPixelView shown_;
  std::vector<std::uint32_t> before_;
  TCoverageMask mask_;
  bool open_ = false;
  gui::Color color_ = 0;
  double width_ = 0;
  std::uint8_t opacity_ = kMarkerOpacity;
  gui::Rect strokeBox_;
  gui::Rect previewBox_;
  // Which pixels of each row the segment just added, and the line's preview, cover: the only
  // pixels an event composes.
  std::vector<TRowSpan> segmentRows_;
  std::vector<TRowSpan> previewRows_;
};
