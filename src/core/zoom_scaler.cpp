#include "core/zoom_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr std::uint32_t kWeightBits = 8;
constexpr std::uint32_t kWeightOne = 1u << kWeightBits;

// The four 8-bit channels of a pixel, each in a 16-bit lane of its own, so that one 64-bit
// multiply weighs all four: a channel times a weight of at most 256 never reaches the next lane.
constexpr std::uint64_t Spread(std::uint32_t p) {
  return (p & 0x00FF00FFu) | (std::uint64_t{p & 0xFF00FF00u} << 24);
}

constexpr std::uint32_t Gather(std::uint64_t lanes) {
  return static_cast<std::uint32_t>(lanes & 0x00FF00FFu) |
         static_cast<std::uint32_t>((lanes >> 24) & 0xFF00FF00u);
}

// a and b weighed (256 - w) : w, each channel rounded to nearest; w = 0 gives a exactly, and a
// blend of equal pixels is that pixel.
constexpr std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint64_t sum =
      Spread(a) * (kWeightOne - w) + Spread(b) * w + 0x0080008000800080u;  // the halves
  return Gather((sum >> kWeightBits) & 0x00FF00FF00FF00FFu);
}

// One picture row filtered across into a destination-wide row.
template <typename Tap>
void FilterAcross(const std::uint32_t* row, const Tap* columns, std::int32_t count,
                  std::uint32_t* out) {
  for (std::int32_t x = 0; x < count; ++x) {
    const Tap t = columns[x];
    // A zero weight may stand at the last pixel, whose next one is outside.
    out[x] = Blend(row[t.index], row[t.index + (t.weight != 0)], t.weight);
  }
}

// Two filtered rows blended down, channel by channel (bytes, so that the compiler can do many at
// once).
void BlendDown(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight,
               std::uint32_t* out, std::int32_t count) {
  const auto* a = reinterpret_cast<const std::uint8_t*>(upper);
  const auto* b = reinterpret_cast<const std::uint8_t*>(lower);
  auto* o = reinterpret_cast<std::uint8_t*>(out);
  const std::uint16_t wa = static_cast<std::uint16_t>(kWeightOne - weight);
  const std::uint16_t wb = static_cast<std::uint16_t>(weight);
  const std::size_t bytes = static_cast<std::size_t>(count) * 4;
  for (std::size_t i = 0; i < bytes; ++i)
    o[i] = static_cast<std::uint8_t>(
        static_cast<std::uint16_t>(a[i] * wa + b[i] * wb + kWeightOne / 2) >> kWeightBits);
}

}  // namespace

TZoomScaler::TZoomScaler(gui::Point dstSize) {
  const std::size_t w = static_cast<std::size_t>(std::max(dstSize.x, 0));
  columns_.resize(w);
  rows_.resize(static_cast<std::size_t>(std::max(dstSize.y, 0)));
  for (auto& row : filtered_) row.resize(w);
}

namespace {

// Destination pixel i of `taps.size()` samples the picture at start + (i + 0.5) * length / count
// - 0.5, clamped to its first and last pixel, in fixed point.
template <typename Tap>
void FillTaps(double start, double length, std::int32_t sourceSize, std::vector<Tap>& taps) {
  const double step = length / static_cast<double>(taps.size());
  const double last = sourceSize - 1;
  for (std::size_t i = 0; i < taps.size(); ++i) {
    double at = start + (static_cast<double>(i) + 0.5) * step - 0.5;
    if (!(at > 0)) at = 0;  // not a number too
    if (at > last) at = last;
    const auto fixed = static_cast<std::int64_t>(at * kWeightOne + 0.5);
    taps[i].index = static_cast<std::int32_t>(fixed >> kWeightBits);
    taps[i].weight = static_cast<std::uint32_t>(fixed & (kWeightOne - 1));
  }
}

}  // namespace

bool TZoomScaler::Prepare(TConstPixelView src, const TZoomSource& view, TPixelView dst) {
  if (!src.bits || src.width <= 0 || src.height <= 0) return false;
  if (!dst.bits || dst.width <= 0 || dst.height <= 0) return false;
  const std::size_t w = static_cast<std::size_t>(dst.width);
  // Only a frame of another size than the last allocates.
  columns_.resize(w);
  rows_.resize(static_cast<std::size_t>(dst.height));
  for (auto& row : filtered_) row.resize(w);
  FillTaps(view.left, view.width, src.width, columns_);
  FillTaps(view.top, view.height, src.height, rows_);
  return true;
}

int TZoomScaler::Filtered(TConstPixelView src, std::int32_t y, int keep) {
  for (int slot = 0; slot < 2; ++slot)
    if (filteredRow_[slot] == y) return slot;
  // Rows come top down: the earlier row is the one no later destination row needs.
  const int slot = keep >= 0 ? 1 - keep : (filteredRow_[0] <= filteredRow_[1] ? 0 : 1);
  FilterAcross(src.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(src.width),
               columns_.data(), static_cast<std::int32_t>(columns_.size()), filtered_[slot].data());
  filteredRow_[slot] = y;
  return slot;
}

void TZoomScaler::Scale(TConstPixelView src, const TZoomSource& view, TPixelView dst) {
  if (!Prepare(src, view, dst)) return;
  // Another frame: the picture may have changed.
  filteredRow_[0] = filteredRow_[1] = -1;
  const std::size_t w = static_cast<std::size_t>(dst.width);
  for (std::int32_t y = 0; y < dst.height; ++y) {
    const TTap tap = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* out = dst.bits + static_cast<std::size_t>(y) * w;
    const std::int32_t lower = tap.index + 1;
    const int keep = filteredRow_[0] == lower ? 0 : (filteredRow_[1] == lower ? 1 : -1);
    const int upper = Filtered(src, tap.index, tap.weight != 0 ? keep : -1);
    if (tap.weight == 0) {
      std::memcpy(out, filtered_[upper].data(), w * sizeof(std::uint32_t));
      continue;
    }
    const int below = Filtered(src, lower, upper);
    BlendDown(filtered_[upper].data(), filtered_[below].data(), tap.weight, out, dst.width);
  }
}

void TZoomScaler::ScaleNearest(TConstPixelView src, const TZoomSource& view, TPixelView dst) {
  if (!Prepare(src, view, dst)) return;
  // The nearer of the two pixels; at the last pixel the weight is 0, so this never passes it.
  for (auto* taps : {&columns_, &rows_})
    for (TTap& t : *taps) t.index += static_cast<std::int32_t>(t.weight >> (kWeightBits - 1));
  const std::size_t w = static_cast<std::size_t>(dst.width);
  for (std::int32_t y = 0; y < dst.height; ++y) {
    const std::uint32_t* row =
        src.bits + static_cast<std::size_t>(rows_[static_cast<std::size_t>(y)].index) *
                       static_cast<std::size_t>(src.width);
    std::uint32_t* out = dst.bits + static_cast<std::size_t>(y) * w;
    for (std::size_t x = 0; x < w; ++x) out[x] = row[columns_[x].index];
  }
}
