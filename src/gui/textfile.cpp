#include "gui/textfile.h"

#include <windows.h>

#include <algorithm>

#include "gui/handle.h"
#include "gui/strings.h"
#include "gui/text_lines.h"

namespace gui {

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool LoadTextFile(const std::string& path, std::string& text, std::size_t limit) {
  if (!FileExists(path)) return false;
  const HANDLE opened = CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  const KernelHandle file(opened);
  // One byte past the limit tells a file of exactly the limit from a longer one.
  std::string bytes(limit + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1 << 20));
    if (!ReadFile(file.get(), bytes.data() + got, want, &n, nullptr)) return false;
    if (n == 0) break;
    got += n;
  }
  const bool cut = got > limit;
  bytes.resize(cut ? limit : got);
  text = DecodeText(bytes, cut);
  return true;
}

}  // namespace gui
