#include "core/zoom_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr std::uint32_t kWeightBits = 8;
constexpr std::uint32_t kWeightOne = 1u << kWeightBits;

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

// a and b blended channel by channel (bytes, so that the compiler does many at once), the weight
// of b at byte i weightAt(i) in 1/256, rounded to nearest: weight 0 gives a exactly, and a blend
// of equal pixels is that pixel. Premultiplied colour stays within its alpha, as each channel is
// weighed alike.
template <typename WeightAt>
void BlendBytes(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t* out,
                std::size_t count, WeightAt weightAt) {
  const auto* pa = reinterpret_cast<const std::uint8_t*>(a);
  const auto* pb = reinterpret_cast<const std::uint8_t*>(b);
  auto* po = reinterpret_cast<std::uint8_t*>(out);
  for (std::size_t i = 0; i < count * 4; ++i) {
    const std::uint16_t w = weightAt(i);
    // At most 255 * 256 + 128: 16 bits are enough.
    po[i] = static_cast<std::uint8_t>(
        static_cast<std::uint16_t>(pa[i] * (kWeightOne - w) + pb[i] * w + kWeightOne / 2) >>
        kWeightBits);
  }
}

const std::uint32_t* RowOf(TConstPixelView src, std::int32_t y) {
  return src.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(src.width);
}

}  // namespace

TZoomScaler::TZoomScaler(gui::Point dstSize) {
  SizeFor(dstSize);
}

void TZoomScaler::SizeFor(gui::Point dstSize) {
  const std::size_t w = static_cast<std::size_t>(std::max(dstSize.x, 0));
  columns_.resize(w);
  rows_.resize(static_cast<std::size_t>(std::max(dstSize.y, 0)));
  secondColumn_.resize(w);
  channelWeights_.resize(4 * w);
  for (auto* row : {&left_, &right_, &filtered_[0], &filtered_[1]}) row->resize(w);
}

bool TZoomScaler::Prepare(TConstPixelView src, const TZoomSource& view, TPixelView dst) {
  if (!src.bits || src.width <= 0 || src.height <= 0) return false;
  if (!dst.bits || dst.width <= 0 || dst.height <= 0) return false;
  // Allocates only for a frame of another size than the last.
  SizeFor({dst.width, dst.height});
  FillTaps(view.left, view.width, src.width, columns_);
  FillTaps(view.top, view.height, src.height, rows_);
  return true;
}

void TZoomScaler::PrepareAcross() {
  acrossIsCopy_ = true;
  for (std::size_t x = 0; x < columns_.size(); ++x) {
    const TTap t = columns_[x];
    // A zero weight may stand at the last pixel, whose next one is outside.
    secondColumn_[x] = t.index + (t.weight != 0);
    std::fill_n(&channelWeights_[4 * x], 4, static_cast<std::uint16_t>(t.weight));
    acrossIsCopy_ = acrossIsCopy_ && t.weight == 0 &&
                    t.index == columns_[0].index + static_cast<std::int32_t>(x);
  }
}

int TZoomScaler::Filtered(TConstPixelView src, std::int32_t y, int keep) {
  for (int slot = 0; slot < 2; ++slot)
    if (filteredRow_[slot] == y) return slot;
  // Rows come top down: the earlier row is the one no later destination row needs.
  const int slot = keep >= 0 ? 1 - keep : (filteredRow_[0] <= filteredRow_[1] ? 0 : 1);
  const std::uint32_t* row = RowOf(src, y);
  const std::size_t w = columns_.size();
  // Gathered first, so that the blend runs over contiguous bytes. Plain pointers: the blend's byte
  // stores could alias a vector's own, which would keep the compiler from blending many at once.
  const TTap* columns = columns_.data();
  const std::int32_t* second = secondColumn_.data();
  std::uint32_t* left = left_.data();
  std::uint32_t* right = right_.data();
  for (std::size_t x = 0; x < w; ++x) {
    left[x] = row[columns[x].index];
    right[x] = row[second[x]];
  }
  const std::uint16_t* weights = channelWeights_.data();
  BlendBytes(left, right, filtered_[slot].data(), w,
             [weights](std::size_t i) { return weights[i]; });
  filteredRow_[slot] = y;
  return slot;
}

void TZoomScaler::Scale(TConstPixelView src, const TZoomSource& view, TPixelView dst) {
  if (!Prepare(src, view, dst)) return;
  PrepareAcross();
  // Another frame: the picture may have changed.
  filteredRow_[0] = filteredRow_[1] = -1;
  const std::size_t w = static_cast<std::size_t>(dst.width);
  for (std::int32_t y = 0; y < dst.height; ++y) {
    const TTap tap = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* out = dst.bits + static_cast<std::size_t>(y) * w;
    if (tap.weight == 0 && acrossIsCopy_) {  // 1x at a whole offset
      std::memcpy(out, RowOf(src, tap.index) + columns_[0].index, w * sizeof(std::uint32_t));
      continue;
    }
    const std::int32_t lower = tap.index + 1;
    const int keep = filteredRow_[0] == lower ? 0 : (filteredRow_[1] == lower ? 1 : -1);
    const int upper = Filtered(src, tap.index, tap.weight != 0 ? keep : -1);
    if (tap.weight == 0) {
      std::memcpy(out, filtered_[upper].data(), w * sizeof(std::uint32_t));
      continue;
    }
    const int below = Filtered(src, lower, upper);
    BlendBytes(filtered_[upper].data(), filtered_[below].data(), out, w,
               [weight = static_cast<std::uint16_t>(tap.weight)](std::size_t) { return weight; });
  }
}

void TZoomScaler::ScaleNearest(TConstPixelView src, const TZoomSource& view, TPixelView dst) {
  if (!Prepare(src, view, dst)) return;
  // The nearer of the two pixels; at the last pixel the weight is 0, so this never passes it.
  for (auto* taps : {&columns_, &rows_})
    for (TTap& t : *taps) t.index += static_cast<std::int32_t>(t.weight >> (kWeightBits - 1));
  const std::size_t w = static_cast<std::size_t>(dst.width);
  for (std::int32_t y = 0; y < dst.height; ++y) {
    const std::uint32_t* row = RowOf(src, rows_[static_cast<std::size_t>(y)].index);
    std::uint32_t* out = dst.bits + static_cast<std::size_t>(y) * w;
    for (std::size_t x = 0; x < w; ++x) out[x] = row[columns_[x].index];
  }
}
