/*
 * Rasterises thick round-ended segments into an 8-bit coverage mask and blends a colour through
 * that mask over a saved copy of the image. TCapsule yields the covered span at one height,
 * TCoverageMask::AddSegment gathers sixteen such spans a pixel row into coverage, and the compose
 * functions turn coverage into pixels. TMarkerCanvas drives this in the order Attach, BeginStroke,
 * segments or previews, EndStroke. Composing reads the saved copy, not the shown pixels, so
 * redoing an area gives the same result instead of darker ink.
 */
#include "core/marker_ink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/stroke_logic.h"

namespace {

// Sub-rows a pixel row is split into; along each the covered span is exact.
constexpr int kSubRows = 16;

// Rounds to the nearest integer; 255 is odd, so there are no ties. 128 * 128 = 16384 gives 16511 /
// 255 = 64.
std::uint32_t Div255(std::uint32_t v) {
  return (v + 127) / 255;
}

struct TSpan {
  double left = 0;
  double right = -1;
  bool Empty() const { return right <= left; }
};

// Empty spans are left out before taking the extremes: the default {0, -1} would otherwise drag
// the left edge to 0.
TSpan Hull(TSpan a, TSpan b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::max(a.right, b.right)};
}

// Disjoint or empty input comes out empty, since left can only grow and right only shrink; callers
// test Empty() afterwards.
TSpan Intersect(TSpan a, TSpan b) {
  return {std::max(a.left, b.left), std::min(a.right, b.right)};
}

// The x where slope * x + offset lies within [lo, hi]; everything or nothing for a slope of 0.
TSpan SolveBand(double slope, double offset, double lo, double hi) {
  constexpr double kAll = 1e300;
  if (slope == 0) return (offset >= lo && offset <= hi) ? TSpan{-kAll, kAll} : TSpan{};
  double l = (lo - offset) / slope;
  double r = (hi - offset) / slope;
  // Dividing by a negative slope reverses the ends: slope -0.5, offset 1 and band [0, 2] give 2
  // and -2, swapped to [-2, 2].
  if (l > r) std::swap(l, r);
  return {l, r};
}

// A segment with round ends: the points within `radius` of the segment from (ax, ay) to
// (bx, by). Convex, so a horizontal line meets it in one span.
struct TCapsule {
  double ax, ay, bx, by, radius;
  double ux = 0, uy = 0, length = 0;

  TCapsule(double ax_, double ay_, double bx_, double by_, double r)
      : ax(ax_), ay(ay_), bx(bx_), by(by_), radius(r) {
    // sqrt is exact in both builds; the libraries' hypot may differ in the last bit.
    length = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
    // A dot keeps a zero direction and length, which avoids dividing by 0 and makes At use the
    // discs alone.
    if (length > 0) {
      ux = (bx - ax) / length;
      uy = (by - ay) / length;
    }
  }

  TSpan Disc(double cx, double cy, double y) const {
    const double dy = y - cy;
    const double h2 = radius * radius - dy * dy;
    if (h2 <= 0) return {};
    const double h = std::sqrt(h2);
    return {cx - h, cx + h};
  }

  TSpan At(double y) const {
    // The slice is the hull of both end discs and the straight body between them. Because the
    // capsule is convex, filling the gaps between these pieces adds no point outside it.
    TSpan span = Hull(Disc(ax, ay, y), Disc(bx, by, y));
    if (length > 0) {
      // Along the segment: 0 <= (p - a).u <= length; across it: |(p - a).n| <= radius, n = (-uy,
      // ux).
      const double dy = y - ay;
      const TSpan along = SolveBand(ux, -ax * ux + dy * uy, 0, length);
      const TSpan across = SolveBand(-uy, ax * uy + dy * ux, -radius, radius);
      span = Hull(span, Intersect(along, across));
    }
    return span;
  }
};

}  // namespace

std::uint32_t PremultipliedInk(gui::Color color, std::uint8_t alpha) {
  const std::uint32_t r = Div255(gui::RedOf(color) * std::uint32_t{alpha});
  const std::uint32_t g = Div255(gui::GreenOf(color) * std::uint32_t{alpha});
  const std::uint32_t b = Div255(gui::BlueOf(color) * std::uint32_t{alpha});
  return (std::uint32_t{alpha} << 24) | (r << 16) | (g << 8) | b;
}

std::uint32_t SourceOver(std::uint32_t src, std::uint32_t dst) {
  // With premultiplied input each source channel is at most its alpha, so s plus the kept part of
  // d stays within 255 and cannot carry into the next channel. Alpha 128 keeps 127: white ink 128
  // over white 255 gives 128 + 127 = 255.
  const std::uint32_t keep = 255 - (src >> 24);
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t s = (src >> shift) & 0xFF;
    const std::uint32_t d = (dst >> shift) & 0xFF;
    out |= (s + Div255(d * keep)) << shift;
  }
  return out;
}

gui::Rect SegmentInkBox(gui::Point a, gui::Point b, double width) {
  // The capsule's centres stand half a pixel in; its reach is half the width beyond them.
  const auto reach = static_cast<std::int32_t>(std::ceil(std::max(width, 0.0) / 2.0));
  gui::Rect box = GrowBox(Corners(a, b), reach);
  // Right and Bottom are exclusive, so they go one further to take in the last pixel. The sum is
  // made in 64 bits and clamped, so a coordinate at the 32-bit limit does not wrap.
  box.Right = gui::ClampTo32(std::int64_t{box.Right} + 1);
  box.Bottom = gui::ClampTo32(std::int64_t{box.Bottom} + 1);
  return box;
}

void TCoverageMask::Resize(std::int32_t width, std::int32_t height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  values_.assign(static_cast<std::size_t>(width_) * height_, 0);
  // The two scratch rows hold one entry more than the width, because AddSegment zeroes span + 1
  // entries and a span can be the full width.
  partial_.assign(static_cast<std::size_t>(width_) + 1, 0.0f);
  runs_.assign(static_cast<std::size_t>(width_) + 1, 0.0f);
}

gui::Rect TCoverageMask::AddSegment(gui::Point a, gui::Point b, double width,
                                    std::vector<TRowSpan>* rows) {
  const gui::Rect box = ClipToImage(SegmentInkBox(a, b, width), width_, height_);
  // Sized even when the box is empty, so rows left from an earlier call never survive. A row the
  // segment misses keeps its default empty span.
  if (rows) rows->assign(IsEmptyBox(box) ? 0 : static_cast<std::size_t>(box.Height()), {});
  if (IsEmptyBox(box)) return {};
  const TCapsule capsule(a.x + 0.5, a.y + 0.5, b.x + 0.5, b.y + 0.5, std::max(width, 0.0) / 2.0);
  TSpan cuts[kSubRows];
  for (std::int32_t y = box.Top; y < box.Bottom; ++y) {
    // The row's covered pixels first: only those are worked on.
    std::int32_t left = box.Right;
    std::int32_t last = box.Left - 1;
    for (int s = 0; s < kSubRows; ++s) {
      // Samples the middle of each sub-row, at y + 1/32, y + 3/32 and so on, and cuts the span to
      // the box so the column indices below stay inside the row.
      cuts[s] = Intersect(capsule.At(y + (s + 0.5) / kSubRows),
                          TSpan{double(box.Left), double(box.Right)});
      if (cuts[s].Empty()) continue;
      left = std::min(left, static_cast<std::int32_t>(std::floor(cuts[s].left)));
      last = std::max(
          last, std::min(static_cast<std::int32_t>(std::floor(cuts[s].right)), box.Right - 1));
    }
    if (last < left) continue;
    const std::int32_t right = last + 1;
    const std::size_t span = static_cast<std::size_t>(right - left);
    std::fill_n(partial_.begin(), span + 1, 0.0f);
    std::fill_n(runs_.begin(), span + 1, 0.0f);
    for (const TSpan& cut : cuts) {
      if (cut.Empty()) continue;
      const auto il = static_cast<std::int32_t>(std::floor(cut.left));
      // A span ending exactly on box.Right would floor to the column past the box. Held to the
      // last column, that pixel receives cut.right - ir = 1, which is full cover.
      const auto ir = std::min(static_cast<std::int32_t>(std::floor(cut.right)), box.Right - 1);
      if (il == ir) {
        partial_[il - left] += static_cast<float>(cut.right - cut.left);
        continue;
      }
      // The end pixels get their fractions and the whole pixels between them a step up and a step
      // down, so the cost does not grow with the span. For a cut from 2.25 to 5.5, pixel 2 gets
      // 0.75, pixel 5 gets 0.5, and the steps at 3 and 5 fill pixels 3 and 4. Neighbouring end
      // pixels have both steps at one index, where they cancel.
      partial_[il - left] += static_cast<float>(il + 1 - cut.left);
      runs_[il + 1 - left] += 1.0f;
      runs_[ir - left] -= 1.0f;
      partial_[ir - left] += static_cast<float>(cut.right - ir);
    }
    std::uint8_t* row = values_.data() + static_cast<std::size_t>(y) * width_ + left;
    float run = 0;
    for (std::size_t i = 0; i < span; ++i) {
      // The running sum of the steps is the number of sub-rows that cover this pixel whole; with
      // the fractions added and divided by kSubRows it becomes a share of the pixel. The clamp
      // absorbs float rounding before the conversion to a byte.
      run += runs_[i];
      const float cover = (run + partial_[i]) / kSubRows;
      const auto v = static_cast<std::uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255));
      row[i] = std::max(row[i], v);
    }
    if (rows) (*rows)[static_cast<std::size_t>(y - box.Top)] = {left, right};
  }
  return box;
}

void TCoverageMask::Raise(std::int32_t y, std::int32_t left, std::int32_t right,
                          std::uint8_t value) {
  // The row is checked before its address is formed; columns are clipped instead, so a span partly
  // outside still raises its inner part.
  if (y < 0 || y >= height_) return;
  left = std::max(left, 0);
  right = std::min(right, width_);
  std::uint8_t* row = values_.data() + static_cast<std::size_t>(y) * width_;
  for (std::int32_t x = left; x < right; ++x) row[x] = std::max(row[x], value);
}

void TCoverageMask::Clear(gui::Rect box) {
  box = ClipToImage(box, width_, height_);
  for (std::int32_t y = box.Top; y < box.Bottom; ++y) {
    std::fill_n(values_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + box.Left, box.Width(),
                std::uint8_t{0});
  }
}

void TCoverageMask::Clear(std::int32_t top, const std::vector<TRowSpan>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Entry i always belongs to row top + i, which is why missed rows must stay in the list as
    // empty spans.
    const std::int32_t y = top + static_cast<std::int32_t>(i);
    const TRowSpan r = rows[i];
    if (r.Empty() || y < 0 || y >= height_) continue;
    const std::int32_t left = std::max(r.left, 0);
    const std::int32_t right = std::min(r.right, width_);
    if (left < right)
      std::fill_n(values_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + left, right - left,
                  std::uint8_t{0});
  }
}

namespace {

// One premultiplied ink a coverage value: 256 entries instead of a division a pixel.
struct TInkTable {
  std::uint32_t ink[256];
  TInkTable(gui::Color color, std::uint8_t opacity) {
    // Coverage is scaled by the opacity first and the result used as the ink's alpha: at opacity
    // 128, coverage 255 gives alpha 128 and coverage 128 gives 64.
    for (std::uint32_t c = 0; c < 256; ++c)
      ink[c] = PremultipliedInk(color, static_cast<std::uint8_t>(Div255(c * opacity)));
  }
};

// Row y from left to right (already within the image and the mask).
void ComposeRow(const TInkTable& table, const std::uint32_t* before, const TCoverageMask& mask,
                std::int32_t y, std::int32_t left, std::int32_t right, TPixelView out) {
  const std::size_t at = static_cast<std::size_t>(y) * out.width;
  const std::uint8_t* cover = mask.Row(y);
  for (std::int32_t x = left; x < right; ++x) {
    const std::uint8_t c = cover[x];
    // Uncovered pixels are copied from the saved image rather than skipped; this is what wipes an
    // old preview off the screen once its coverage is cleared.
    out.bits[at + x] = c ? SourceOver(table.ink[c], before[at + x]) : before[at + x];
  }
}

// Rows outside the list count as empty, so two lists with different tops can be walked with one y.
TRowSpan RowOf(std::int32_t top, const std::vector<TRowSpan>& rows, std::int32_t y) {
  if (y < top || y - top >= static_cast<std::int32_t>(rows.size())) return {};
  return rows[static_cast<std::size_t>(y - top)];
}

}  // namespace

void ComposeInk(const std::uint32_t* before, const TCoverageMask& mask, gui::Rect box,
                gui::Color color, std::uint8_t opacity, TPixelView out) {
  box = ClipToImage(box, std::min(out.width, mask.Width()), std::min(out.height, mask.Height()));
  const TInkTable table(color, opacity);
  for (std::int32_t y = box.Top; y < box.Bottom; ++y)
    ComposeRow(table, before, mask, y, box.Left, box.Right, out);
}

void ComposeInkRows(const std::uint32_t* before, const TCoverageMask& mask, std::int32_t top,
                    const std::vector<TRowSpan>& rows, std::int32_t moreTop,
                    const std::vector<TRowSpan>& more, gui::Color color, std::uint8_t opacity,
                    TPixelView out) {
  const std::int32_t width = std::min(out.width, mask.Width());
  const std::int32_t height = std::min(out.height, mask.Height());
  // An empty list's top is ignored, so a placeholder top of 0 does not start the walk at the top
  // of the image.
  const std::int32_t first = std::max(0, more.empty()   ? top
                                         : rows.empty() ? moreTop
                                                        : std::min(top, moreTop));
  const std::int32_t end =
      std::min(height, std::max(top + static_cast<std::int32_t>(rows.size()),
                                moreTop + static_cast<std::int32_t>(more.size())));
  const TInkTable table(color, opacity);
  for (std::int32_t y = first; y < end; ++y) {
    const TRowSpan a = RowOf(top, rows, y);
    const TRowSpan b = RowOf(moreTop, more, y);
    // Spans 10 to 20 and 40 to 50 are composed as 10 to 50. The gap is redone from the saved image
    // and the mask, so its pixels come out right too.
    TRowSpan hull = a.Empty()   ? b
                    : b.Empty() ? a
                                : TRowSpan{std::min(a.left, b.left), std::max(a.right, b.right)};
    hull.left = std::max(hull.left, 0);
    hull.right = std::min(hull.right, width);
    if (!hull.Empty()) ComposeRow(table, before, mask, y, hull.left, hull.right, out);
  }
}

// Copies width * height pixels, so the rows must lie without padding between them. The mask takes
// the same size, which lets one offset address all three buffers.
void TMarkerCanvas::Attach(TPixelView shown) {
  shown_ = shown;
  const std::size_t n = static_cast<std::size_t>(shown.width) * shown.height;
  before_.assign(shown.bits, shown.bits + n);
  mask_.Resize(shown.width, shown.height);
  open_ = false;
  strokeBox_ = previewBox_ = {};
  previewRows_.clear();
}

// The mask is not cleared here: it relies on Attach or EndStroke having left it uncovered, so a
// stroke has to be ended before the next one begins.
void TMarkerCanvas::BeginStroke(gui::Color color, std::int32_t width, std::uint8_t opacity) {
  open_ = true;
  color_ = color;
  width_ = width;
  opacity_ = opacity;
  strokeBox_ = previewBox_ = {};
  previewRows_.clear();
}

gui::Rect TMarkerCanvas::AddSegment(gui::Point a, gui::Point b) {
  if (!open_ || !Attached()) return {};
  const gui::Rect box = mask_.AddSegment(a, b, width_, &segmentRows_);
  // The second list is empty because nothing is taken away; the mask already holds the largest
  // coverage so far, and composing from before_ replaces the earlier ink instead of adding to it.
  ComposeInkRows(before_.data(), mask_, box.Top, segmentRows_, 0, {}, color_, opacity_, shown_);
  strokeBox_ = UniteBoxes(strokeBox_, box);
  return box;
}

gui::Rect TMarkerCanvas::ReplaceSegment(gui::Point a, gui::Point b) {
  if (!open_ || !Attached()) return {};
  // Only the pixels either preview covers change: the old one's rows are uncovered, the new
  // one's drawn, and each row composed over the two spans alone.
  mask_.Clear(previewBox_.Top, previewRows_);
  const gui::Rect box = mask_.AddSegment(a, b, width_, &segmentRows_);
  // Both lists are needed: the old rows, now uncovered, return to the saved image while the new
  // rows receive ink. The old list must still be matched with the old previewBox_.Top, so the
  // members change only afterwards.
  ComposeInkRows(before_.data(), mask_, previewBox_.Top, previewRows_, box.Top, segmentRows_,
                 color_, opacity_, shown_);
  const gui::Rect dirty = UniteBoxes(previewBox_, box);
  previewBox_ = box;
  // The swap hands the new rows over without copying and leaves the old buffer for the next
  // segment to overwrite.
  previewRows_.swap(segmentRows_);
  strokeBox_ = UniteBoxes(strokeBox_, box);
  return dirty;
}

// Expects the old preview's coverage to be cleared and the new shape's already in the mask, as
// ReplaceShape does. Composing the union then removes the one and draws the other in a single
// pass.
gui::Rect TMarkerCanvas::ShowPreview(gui::Rect box) {
  const gui::Rect dirty = ClipToImage(UniteBoxes(previewBox_, box), shown_.width, shown_.height);
  if (!IsEmptyBox(dirty)) ComposeInk(before_.data(), mask_, dirty, color_, opacity_, shown_);
  previewBox_ = box;
  // Whole rows: a line's preview that follows uncovers the whole box.
  previewRows_.assign(IsEmptyBox(box) ? 0 : static_cast<std::size_t>(box.Height()),
                      TRowSpan{box.Left, box.Right});
  strokeBox_ = UniteBoxes(strokeBox_, box);
  return dirty;
}

gui::Rect TMarkerCanvas::EndStroke() {
  const gui::Rect box = strokeBox_;
  if (open_) {
    // strokeBox_ has grown with every segment and preview, so clearing it uncovers all the stroke
    // touched, and the commit makes the shown ink the ground for the next stroke.
    mask_.Clear(box);
    Commit(box);
  }
  open_ = false;
  strokeBox_ = previewBox_ = {};
  previewRows_.clear();
  return box;
}

// Copies row by row, since the box may be narrower than the image. Called during a stroke it would
// put the ink into before_, and later composing would lay it on twice.
void TMarkerCanvas::Commit(gui::Rect box) {
  if (!Attached()) return;
  box = ClipToImage(box, shown_.width, shown_.height);
  for (std::int32_t y = box.Top; y < box.Bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * shown_.width + box.Left;
    std::memcpy(before_.data() + at, shown_.bits + at, sizeof(std::uint32_t) * box.Width());
  }
}
