// Boxes of 32-bit pixels kept as runs, for the undo history: a drawing is mostly one value (the
// colour key, or see-through ink), so a box of it shrinks to a few runs, however large.
//
// The runs hold a sequence of pixels in the order they were appended: a box row after row, so a
// run goes on across the end of a row. Two kinds: one value repeated, and a stretch of pixels that
// repeat too little to pay for a run (noise, smooth edges), kept as they are, so that no box ever
// costs much more than its raw pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/marker_ink.h"
#include "gui/types.h"

class TRunDecoder;

class TPixelRuns {
 public:
  // Pixels the runs hold.
  std::size_t Pixels() const { return pixels_; }
  // Memory the runs take.
  std::size_t Bytes() const { return words_.capacity() * sizeof(std::uint32_t); }

 private:
  friend class TRunEncoder;
  friend class TRunDecoder;
  // A header word, then the value of a repeat or the pixels of a stretch. The header's top bit
  // marks a stretch; the rest is the count.
  std::vector<std::uint32_t> words_;
  std::size_t pixels_ = 0;
};

// Turns pixels into runs, span after span; the spans may come from different places.
class TRunEncoder {
 public:
  TRunEncoder() = default;
  // With room for about this many bytes of runs.
  explicit TRunEncoder(std::size_t bytes);
  void Append(const std::uint32_t* pixels, std::size_t count);
  // `count` copies of one value.
  void AppendRepeat(std::uint32_t value, std::size_t count);
  // The next `count` pixels of other runs, without unpacking their repeats.
  void Append(TRunDecoder& from, std::size_t count);
  // The pixels of `box` (within the image), row after row.
  void AppendBox(TPixelView image, gui::Rect box);
  // The runs of everything appended; the encoder starts again empty.
  TPixelRuns Finish();

 private:
  void FlushRepeat();

  TPixelRuns runs_;
  std::uint32_t value_ = 0;
  std::size_t count_ = 0;    // repeats of value_ not yet written
  std::size_t stretch_ = 0;  // index of the open stretch's header
  bool stretchOpen_ = false;
};

// Reads runs back in order.
class TRunDecoder {
 public:
  explicit TRunDecoder(const TPixelRuns& runs) : runs_(runs) {}
  // Writes the next `count` pixels to `out`; past the end of the runs nothing is written.
  // Returns the pixels written.
  std::size_t Read(std::uint32_t* out, std::size_t count);
  // Passes over the next `count` pixels.
  void Skip(std::size_t count);

 private:
  friend class TRunEncoder;
  // Makes the current run one with pixels left, if any is.
  bool Next();

  const TPixelRuns& runs_;
  std::size_t word_ = 0;  // the next header
  std::size_t left_ = 0;  // pixels left of the current run
  bool stretch_ = false;  // the current run is a stretch
  std::uint32_t value_ = 0;
  const std::uint32_t* pixels_ = nullptr;  // a stretch's next pixel
};

// The pixels of `box` as runs; the box must lie within the image.
TPixelRuns EncodeBox(TPixelView image, gui::Rect box);
// Writes the runs into `box`, row after row; they hold the box's pixels.
void DecodeBox(const TPixelRuns& runs, TPixelView image, gui::Rect box);
// Exchanges `runs` with what `box` holds: the box gets the runs' pixels, and `runs` becomes the
// box's earlier pixels. One pass, no copy of the box.
void SwapBox(TPixelRuns& runs, TPixelView image, gui::Rect box);
