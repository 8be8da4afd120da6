// A window's place and size as the program stores and moves it: left, top, width, height.
#pragma once

#include <cstdint>

struct FrameBounds {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const FrameBounds&, const FrameBounds&) = default;
};
