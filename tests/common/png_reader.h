// Reads a PNG file back with the platform's imaging component, as any image viewer would.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// 0xAARRGGBB per pixel (straight alpha), rows from the top.
struct DecodedPng {
  UINT width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// Empty when the file is missing or no PNG.
DecodedPng DecodePng(const std::wstring& path);
