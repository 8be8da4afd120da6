/*
 * Turns the raw bytes of a text file into UTF-8 that an edit control can show, and splits or joins
 * text by lines. DecodeText picks a decoder from the first bytes, and each decoder hands its code
 * points one by one to a Sink, which normalises line ends and control characters. UTF-8 is tried
 * strictly: its first wrong sequence sends the same bytes through the Western table instead, which
 * accepts every byte.
 */
#include "gui/text_lines.h"

#include <cstdint>

namespace gui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a valid code point, so callers replace lone surrogates first. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Collects code points, turning every kind of line end into CR LF and hiding control
// characters (a NUL would end the text in an edit control).
class Sink {
 public:
  // A CR is held back until the next code point shows whether an LF belongs to it, so CR LF gives
  // one line end and CR CR gives two.
  void Put(char32_t c) {
    if (pendingCr_) {
      pendingCr_ = false;
      out_ += "\r\n";
      if (c == '\n') return;
    }
    if (c == '\r') {
      pendingCr_ = true;
    } else if (c == '\n') {
      out_ += "\r\n";
    } else if (c < 0x20 && c != '\t') {
      AppendUtf8(out_, kReplacement);
    } else {
      AppendUtf8(out_, c);
    }
  }
  std::string Finish() {
    // A CR at the very end has no successor to release it.
    if (pendingCr_) out_ += "\r\n";
    pendingCr_ = false;
    return std::move(out_);
  }

 private:
  std::string out_;
  bool pendingCr_ = false;
};

// Length of the well-formed UTF-8 sequence at p, or 0. `incomplete` tells a sequence that
// only lacks bytes past the end from a wrong one.
size_t Utf8Sequence(std::string_view s, size_t p, char32_t& c, bool& incomplete) {
  incomplete = false;
  const auto b0 = static_cast<std::uint8_t>(s[p]);
  size_t n;
  char32_t min;
  if (b0 < 0x80) {
    c = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    n = 2, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  for (size_t i = 1; i < n; ++i) {
    // Bytes are checked in order, so E2 41 is wrong even at the end of the text, while E2 82 there
    // is incomplete.
    if (p + i >= s.size()) {
      incomplete = true;
      return 0;
    }
    const auto b = static_cast<std::uint8_t>(s[p + i]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  // Rejects overlong forms, surrogates and values past the end of Unicode: C0 80 decodes to 0,
  // below the two-byte minimum of 0x80.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

// Decodes all of s as UTF-8; false at the first wrong sequence. A sequence cut by the end
// of a file's head is dropped.
bool DecodeUtf8(std::string_view s, bool cut, Sink& sink) {
  for (size_t p = 0; p < s.size();) {
    char32_t c;
    bool incomplete;
    const size_t n = Utf8Sequence(s, p, c, incomplete);
    if (n == 0) {
      if (incomplete && cut) return true;
      return false;
    }
    sink.Put(c);
    p += n;
  }
  return true;
}

void DecodeUtf16(std::string_view s, bool bigEndian, Sink& sink) {
  auto unit = [&](size_t i) -> char32_t {
    const auto a = static_cast<std::uint8_t>(s[i]), b = static_cast<std::uint8_t>(s[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  // An odd last byte is ignored.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        sink.Put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    // A surrogate without its partner has no valid UTF-8 form.
    sink.Put(u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
  }
}

// The Western Windows code page: Latin-1 but for 0x80..0x9F.
void DecodeWestern(std::string_view s, Sink& sink) {
  static constexpr char16_t k80[32] = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  for (char ch : s) {
    const auto b = static_cast<std::uint8_t>(ch);
    sink.Put(b >= 0x80 && b < 0xA0 ? k80[b - 0x80] : b);
  }
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // Skips the LF of a pair, so that CR LF between two lines does not add an empty one.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\r\n";
    out += lines[i];
  }
  return out;
}

std::string DecodeText(std::string_view bytes, bool cut) {
  Sink sink;
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
    DecodeUtf16(bytes.substr(2), bytes[0] == '\xFE', sink);
  } else {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (!DecodeUtf8(bytes, cut, sink)) {
      // Drops what the failed attempt already collected; otherwise the text before the wrong
      // sequence would appear twice.
      sink = Sink();
      DecodeWestern(bytes, sink);
    }
  }
  std::string text = sink.Finish();
  if (cut) {
    // Keeps the text up to its last line end; with none, only the mark remains.
    const size_t lastEnd = text.rfind("\r\n");
    text.resize(lastEnd == std::string::npos ? 0 : lastEnd + 2);
    text += "[...]";
  }
  return text;
}

}  // namespace gui
