// Writes a picture as a PNG file with the platform's imaging component, completely or not at
// all: into a temporary file in the target's folder, then renamed over the target.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/drawing_image.h"

// Makes the empty file a write goes into first, with a name no other file has, in `folder`
// (ending in a separator, or "." for the current folder), and names it in `temp`.
using TTempFileMaker = std::function<HRESULT(const std::wstring& folder, std::wstring& temp)>;
// The temporary file beside the target, as every save makes it.
HRESULT MakeTempFileIn(const std::wstring& folder, std::wstring& temp);

// Empty on success, otherwise the platform's reason. The calling thread needs a COM apartment.
// Written into a temporary file from `makeTemp`, then renamed over the target; a failure leaves
// the target as it was and no temporary file behind.
std::string WritePngFile(const std::wstring& path, const TBgraImage& image,
                         const TTempFileMaker& makeTemp);

// The platform's text for an error code or HRESULT, without the line break at its end.
std::string SystemErrorText(HRESULT hr);
