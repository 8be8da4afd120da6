// Text for multi-line controls: lines in and out, and the bytes of a text file turned into
// UTF-8 that a memo can show whatever the file holds. No <windows.h> here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gui {

// Splits at CR LF, lone LF and lone CR. A final line end adds no empty line; "" has no lines.
std::vector<std::string> SplitLines(std::string_view text);
// Joins with CR LF, the line end the platform's edit controls need.
std::string JoinLines(const std::vector<std::string>& lines);

// UTF-8 (with or without byte-order mark), UTF-16 with a byte-order mark, or else the Western
// Windows code page. Line ends become CR LF; other control characters, and bytes that
// are not text, become U+FFFD so that nothing cuts the text short. When `cut` is set the
// bytes are the head of a longer file: the last, partial line is dropped and "[...]" ends
// the text.
std::string DecodeText(std::string_view bytes, bool cut = false);

}  // namespace gui
