// Text files for memos: read whole when small, only their head when large, so that a huge
// or odd file can neither freeze a window nor break it.
#pragma once

#include <cstddef>
#include <string>

namespace gui {

// More than any licence or help text needs, and little enough for an edit control to lay
// out at once.
inline constexpr std::size_t kTextFileLimit = 256 * 1024;

// True for an existing file (not a folder). Paths are UTF-8.
bool FileExists(const std::string& path);

// Reads and decodes the file (see DecodeText); false, with text untouched, when it cannot be
// opened or read.
bool LoadTextFile(const std::string& path, std::string& text, std::size_t limit = kTextFileLimit);

}  // namespace gui
