// Version texts of an executable file, and the major version of the running program.
#pragma once

#include <string>

#include "core/version_text.h"

// True when the file has a version resource; then every field is filled from the first
// translation's string table (a key it lacks gives an empty field). Otherwise info stays as
// it was. fileName is UTF-8.
bool GetFileInfo(const std::string& fileName, TMyFileInfo& info);

// The running program's FileVersion up to its first full stop; empty when unknown.
std::string GetMajorVersion();
