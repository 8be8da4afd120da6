/*
 * Turns a CaptionBox and measured text sizes into drawing positions, and cuts UTF-8 text into
 * characters. A stacked caption uses SplitCharacters, then StackTop for the first line and
 * CaptionX for each character.
 */
#include "controls/caption_layout.h"

namespace controls {

int CaptionX(const CaptionBox& b, int tw) {
  switch (b.align) {
    case caLeft:
      return b.r.Left + b.xpos + b.inset;
    case caRight:
      return b.r.Right - tw + b.xpos - b.inset;
    case caCenter:
      // The halves are cut separately: width 20 and text width 7 give 10 - 3 = 7, not 6.
      return b.r.Left + b.r.Width() / 2 - tw / 2 + b.xpos;
    default:
      return b.r.Left + b.xpos;
  }
}

int CaptionY(const CaptionBox& b, int th) {
  switch (b.valign) {
    case cvTop:
      return b.r.Top + b.ypos + b.inset;
    case cvBottom:
      return b.r.Bottom - th + b.ypos - b.inset;
    case cvMiddle:
      return b.r.Top + b.r.Height() / 2 - th / 2 + b.ypos;
    default:
      return b.r.Top + b.ypos;
  }
}

int StackTop(const CaptionBox& b, int total) {
  if (b.align == caCustom) return b.r.Top + 1 + b.ypos;
  const int y = b.r.Top + b.r.Height() / 2 - total / 2 + b.ypos;
  // A stack too tall for its box starts no higher than 0: top 0, height 40 and total 60 would
  // otherwise give -10.
  return y < 0 ? 0 : y;
}

namespace {
// Length of the UTF-8 sequence starting at s[i], or 1 when it is not a valid one.
size_t SequenceLength(std::string_view s, size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const size_t n = lead < 0x80           ? 1
                   : (lead >> 5) == 0x6  ? 2
                   : (lead >> 4) == 0xE  ? 3
                   : (lead >> 3) == 0x1E ? 4
                                         : 0;
  // Stray continuation bytes, bad leads and sequences cut off by the end count as one byte, so the
  // loop in SplitCharacters still advances.
  if (n <= 1 || i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}
}  // namespace

std::vector<std::string_view> SplitCharacters(std::string_view utf8) {
  // The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = SequenceLength(utf8, i);
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace controls
