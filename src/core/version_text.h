// The version record of an executable file and the pure rules for reading it.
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
