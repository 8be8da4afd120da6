/*
 * Packs 32-bit pixels into header-led runs and unpacks them again. The encoder holds back one
 * pending repeat (value_, count_) and writes it only when a different value arrives, so equal
 * pixels merge across rows and across separate Append calls. Finish comes last, because until then
 * the pending repeat is not in the words. The decoder steps through the same words and points into
 * them, so the runs must stay alive and unchanged while it reads.
 */
#include "core/pixel_runs.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::uint32_t kStretch = 0x80000000u;
// The count shares its header with the stretch bit, which leaves it 31 bits.
constexpr std::size_t kMaxCount = 0x7fffffffu;
// Shorter repeats go into a stretch: a repeat takes two words, as two pixels of a stretch do, and
// a stretch broken by it needs a new header after.
constexpr std::size_t kMinRepeat = 3;

// How many of the first `count` pixels equal `value`.
std::size_t SameRun(const std::uint32_t* p, std::size_t count, std::uint32_t value) {
  if (count == 0 || p[0] != value) return 0;
  std::size_t i = 0;
  // Blocks with no early way out inside, which the compiler turns into vector compares: an
  // empty screen is scanned at memory speed.
  constexpr std::size_t kBlock = 8;
  while (i + kBlock <= count) {
    // The XORs are ORed together, so diff stays 0 only if all eight pixels equal the value. The
    // loop after this one finds the exact pixel where a differing block breaks off.
    std::uint32_t diff = 0;
    for (std::size_t k = 0; k < kBlock; ++k) diff |= p[i + k] ^ value;
    if (diff != 0) break;
    i += kBlock;
  }
  while (i < count && p[i] == value) ++i;
  return i;
}

bool IsEmpty(const gui::Rect& box) {
  return box.Width() <= 0 || box.Height() <= 0;
}

bool WholeRows(TPixelView image, const gui::Rect& box) {
  // Full-width rows touch in memory, so such a box can be handled as one span.
  return box.Left == 0 && box.Right == image.width;
}

std::uint32_t* At(TPixelView image, std::int32_t x, std::int32_t y) {
  return image.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x;
}

std::size_t BoxPixels(const gui::Rect& box) {
  return static_cast<std::size_t>(box.Width()) * static_cast<std::size_t>(box.Height());
}

}  // namespace

TRunEncoder::TRunEncoder(std::size_t bytes) {
  runs_.words_.reserve(bytes / sizeof(std::uint32_t));
}

// For 5 5 5 7 the 5s are counted up to 3 and written when 7 arrives; 7 stays pending with count 1,
// ready to merge with the next span.
void TRunEncoder::Append(const std::uint32_t* pixels, std::size_t count) {
  runs_.pixels_ += count;
  std::size_t i = 0;
  while (i < count) {
    if (count_ > 0) {
      const std::size_t same = SameRun(pixels + i, count - i, value_);
      count_ += same;
      i += same;
      if (i == count) break;
      FlushRepeat();
    }
    value_ = pixels[i];
    count_ = 1;
    ++i;
  }
}

void TRunEncoder::AppendRepeat(std::uint32_t value, std::size_t count) {
  if (count == 0) return;
  runs_.pixels_ += count;
  if (count_ > 0 && value == value_) {
    count_ += count;
    return;
  }
  FlushRepeat();
  value_ = value;
  count_ = count;
}

// Ends early if the source runs out. A repeat is taken over in one step, however long, and may
// merge with the pending one.
void TRunEncoder::Append(TRunDecoder& from, std::size_t count) {
  while (count > 0 && from.Next()) {
    const std::size_t n = std::min(count, from.left_);
    if (from.stretch_) {
      Append(from.pixels_, n);
      from.pixels_ += n;
    } else {
      AppendRepeat(from.value_, n);
    }
    from.left_ -= n;
    count -= n;
  }
}

void TRunEncoder::AppendBox(TPixelView image, gui::Rect box) {
  if (IsEmpty(box)) return;
  if (WholeRows(image, box)) {
    Append(At(image, 0, box.Top), BoxPixels(box));
    return;
  }
  for (std::int32_t y = box.Top; y < box.Bottom; ++y)
    Append(At(image, box.Left, y), static_cast<std::size_t>(box.Width()));
}

// Writes the pending repeat and leaves count_ at 0; with nothing pending it does nothing. Three 7s
// become the words 3, 7. Two 7s after an open stretch of three pixels are added to it, and its
// header goes from 0x80000003 to 0x80000005.
void TRunEncoder::FlushRepeat() {
  std::vector<std::uint32_t>& words = runs_.words_;
  if (count_ >= kMinRepeat) {
    stretchOpen_ = false;
    while (count_ > 0) {
      const std::size_t n = std::min(count_, kMaxCount);
      words.push_back(static_cast<std::uint32_t>(n));
      words.push_back(value_);
      count_ -= n;
    }
    return;
  }
  for (; count_ > 0; --count_) {
    // One more pixel in a full stretch would wrap its header from 0xffffffff to 0, losing both
    // mark and count.
    if (!stretchOpen_ || (words[stretch_] & ~kStretch) == kMaxCount) {
      stretch_ = words.size();
      words.push_back(kStretch);
      stretchOpen_ = true;
    }
    words.push_back(value_);
    ++words[stretch_];
  }
}

TPixelRuns TRunEncoder::Finish() {
  FlushRepeat();
  // stretch_ indexes the words being handed over, so it must not be used for the next sequence.
  stretchOpen_ = false;
  runs_.words_.shrink_to_fit();  // kept for long: only what it holds
  return std::exchange(runs_, TPixelRuns{});
}

bool TRunDecoder::Next() {
  const std::vector<std::uint32_t>& words = runs_.words_;
  while (left_ == 0) {
    if (word_ >= words.size()) return false;
    const std::uint32_t head = words[word_++];
    left_ = head & ~kStretch;
    stretch_ = (head & kStretch) != 0;
    if (stretch_) {
      pixels_ = words.data() + word_;
      // word_ already stands at the next header, while pixels_ moves through the stretch.
      word_ += left_;
    } else {
      value_ = words[word_++];
    }
  }
  return true;
}

std::size_t TRunDecoder::Read(std::uint32_t* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count && Next()) {
    const std::size_t n = std::min(count - done, left_);
    if (stretch_) {
      std::copy_n(pixels_, n, out + done);
      pixels_ += n;
    } else {
      std::fill_n(out + done, n, value_);
    }
    left_ -= n;
    done += n;
  }
  return done;
}

void TRunDecoder::Skip(std::size_t count) {
  while (count > 0 && Next()) {
    const std::size_t n = std::min(count, left_);
    if (stretch_) pixels_ += n;
    left_ -= n;
    count -= n;
  }
}

TPixelRuns EncodeBox(TPixelView image, gui::Rect box) {
  TRunEncoder encoder;
  encoder.AppendBox(image, box);
  return encoder.Finish();
}

void DecodeBox(const TPixelRuns& runs, TPixelView image, gui::Rect box) {
  if (IsEmpty(box)) return;
  TRunDecoder decoder(runs);
  if (WholeRows(image, box)) {
    // If the runs hold too few pixels, the rest of the box keeps its old ones.
    decoder.Read(At(image, 0, box.Top), BoxPixels(box));
    return;
  }
  for (std::int32_t y = box.Top; y < box.Bottom; ++y)
    decoder.Read(At(image, box.Left, y), static_cast<std::size_t>(box.Width()));
}

void SwapBox(TPixelRuns& runs, TPixelView image, gui::Rect box) {
  if (IsEmpty(box)) return;
  // The box's pixels will mostly take about the room the runs took: one allocation, no growing.
  TRunEncoder encoder(runs.Bytes());
  {
    TRunDecoder decoder(runs);
    // Row by row, so each row is read and written while in the cache.
    for (std::int32_t y = box.Top; y < box.Bottom; ++y) {
      std::uint32_t* row = At(image, box.Left, y);
      // The old row must be encoded before Read overwrites it.
      encoder.Append(row, static_cast<std::size_t>(box.Width()));
      decoder.Read(row, static_cast<std::size_t>(box.Width()));
    }
  }
  // Replaced only once the decoder, which reads from these runs, is done.
  runs = encoder.Finish();
}
