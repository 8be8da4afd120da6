#include "app/version_info.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "gui/application.h"
#include "gui/late_bound.h"
#include "gui/strings.h"

namespace {

// Read only for the about box: the library loads then, not at start.
struct VersionCalls {
  decltype(GetFileVersionInfoSizeW)* size =
      gui::LateBound<decltype(GetFileVersionInfoSizeW)>(L"version.dll", "GetFileVersionInfoSizeW");
  decltype(GetFileVersionInfoW)* read =
      gui::LateBound<decltype(GetFileVersionInfoW)>(L"version.dll", "GetFileVersionInfoW");
  decltype(VerQueryValueW)* query =
      gui::LateBound<decltype(VerQueryValueW)>(L"version.dll", "VerQueryValueW");
  bool Loaded() const { return size && read && query; }
};

const VersionCalls& Version() {
  static const VersionCalls calls;
  return calls;
}

// The text at a string-table entry, or empty when the entry is missing.
std::string QueryText(std::vector<std::byte>& data, const std::wstring& path) {
  void* value = nullptr;
  UINT length = 0;  // in characters
  if (!Version().query(data.data(), path.c_str(), &value, &length) || !value) return {};
  const auto* text = static_cast<const wchar_t*>(value);
  return gui::Narrow(std::wstring_view(text, wcsnlen(text, length)));
}
}  // namespace

bool GetFileInfo(const std::string& fileName, TMyFileInfo& info) {
  const std::wstring file = gui::Widen(fileName);
  if (!Version().Loaded()) return false;
  DWORD handle = 0;
  const DWORD size = Version().size(file.c_str(), &handle);
  if (size == 0) return false;
  std::vector<std::byte> data(size);
  if (!Version().read(file.c_str(), 0, size, data.data())) return false;

  // Without a translation table there is no string table to name: every field stays empty.
  TMyFileInfo read;
  void* table = nullptr;
  UINT tableBytes = 0;
  if (Version().query(data.data(), L"\\VarFileInfo\\Translation", &table, &tableBytes) && table &&
      tableBytes >= sizeof(std::uint32_t)) {
    std::uint32_t first = 0;
    std::memcpy(&first, table, sizeof first);
    const std::wstring prefix = L"\\" + gui::Widen(StringTablePath(first));
    for (const VersionKey& key : kVersionKeys)
      read.*key.field = QueryText(data, prefix + gui::Widen(key.name));
  }
  info = std::move(read);
  return true;
}

std::string GetMajorVersion() {
  TMyFileInfo info;
  GetFileInfo(gui::App().ExeName(), info);
  return MajorVersionOf(info.FileVersion);
}
