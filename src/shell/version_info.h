// Version texts of an executable file, and the major version of the running program.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct TMyFileInfo {
  std::string CompanyName;
  std::string FileDescription;
  std::string FileVersion;
  std::string InternalName;
  std::string LegalCopyright;
  std::string LegalTrademarks;
  std::string OriginalFilename;
  std::string ProductName;
  std::string ProductVersion;
  std::string Comments;
};

// True when the file has a version resource; then every field is filled from the first
// translation's string table (a key it lacks gives an empty field). Otherwise info stays as
// it was. fileName is UTF-8.
bool GetFileInfo(const std::string& fileName, TMyFileInfo& info);

// The running program's FileVersion up to its first full stop; empty when unknown.
std::string GetMajorVersion();

// --- Pure helpers (version_text.cpp) ---

struct VersionKey {
  const char* name;
  std::string TMyFileInfo::*field;
};
// The ten keys in the order the record is filled.
extern const std::array<VersionKey, 10> kVersionKeys;

// The part before the first full stop; empty when there is none.
std::string MajorVersionOf(std::string_view fileVersion);

// "StringFileInfo\LLLLCCCC\" for a translation entry (language in the low 16 bits, code page
// in the high 16 bits).
std::string StringTablePath(std::uint32_t translation);
