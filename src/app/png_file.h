// Writes a picture as a PNG file with the platform's imaging component, completely or not at
// all: into a temporary file in the target's folder, then renamed over the target.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/drawing_image.h"

// Empty on success, otherwise the platform's reason. The calling thread needs a COM apartment.
// A failure leaves the target as it was and no temporary file behind. whileTempEmpty, when given,
// runs once the temporary file is made and before anything goes into it (where tests hold a
// write).
std::string WritePngFile(const std::wstring& path, const TBgraImage& image,
                         const std::function<void()>& whileTempEmpty = {});

// The platform's text for an error code or HRESULT, without the line break at its end.
std::string SystemErrorText(HRESULT hr);
