/*
 * Ties each version-string key to the record member that receives its value, cuts a version number
 * at its first full stop, and builds the path prefix under which a translation's strings are
 * found.
 */
#include <cstdio>

#include "core/version_text.h"

const std::array<VersionKey, 10> kVersionKeys = {{
    {"CompanyName", &TMyFileInfo::CompanyName},
    {"FileDescription", &TMyFileInfo::FileDescription},
    {"FileVersion", &TMyFileInfo::FileVersion},
    {"InternalName", &TMyFileInfo::InternalName},
    {"LegalCopyright", &TMyFileInfo::LegalCopyright},
    {"LegalTrademarks", &TMyFileInfo::LegalTrademarks},
    {"OriginalFilename", &TMyFileInfo::OriginalFilename},
    {"ProductName", &TMyFileInfo::ProductName},
    {"ProductVersion", &TMyFileInfo::ProductVersion},
    {"Comments", &TMyFileInfo::Comments},
}};

std::string MajorVersionOf(std::string_view fileVersion) {
  const size_t dot = fileVersion.find('.');
  if (dot == std::string_view::npos) return {};
  return std::string(fileVersion.substr(0, dot));
}

std::string StringTablePath(std::uint32_t translation) {
  // Eight hex digits plus the terminating zero.
  char hex[9];
  // The low word is printed first: 0x04E40409 gives 040904E4.
  std::snprintf(hex, sizeof hex, "%04X%04X", static_cast<unsigned>(translation & 0xFFFFu),
                static_cast<unsigned>(translation >> 16));
  return std::string("StringFileInfo\\") + hex + "\\";
}
