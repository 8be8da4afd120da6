// Plain value types shared by the gui layer and the pure modules. No <windows.h> here.
#pragma once

#include <cstdint>

namespace gui {

// 0x00BBGGRR; a high byte of 0x80 names a system colour (its index in the low byte).
using Color = std::uint32_t;

inline constexpr Color clBlack = 0x000000;
inline constexpr Color clMaroon = 0x000080;
inline constexpr Color clGreen = 0x008000;
inline constexpr Color clOlive = 0x008080;
inline constexpr Color clNavy = 0x800000;
inline constexpr Color clPurple = 0x800080;
inline constexpr Color clTeal = 0x808000;
inline constexpr Color clGray = 0x808080;
inline constexpr Color clSilver = 0xC0C0C0;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clLime = 0x00FF00;
inline constexpr Color clYellow = 0x00FFFF;
inline constexpr Color clBlue = 0xFF0000;
inline constexpr Color clFuchsia = 0xFF00FF;
inline constexpr Color clAqua = 0xFFFF00;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clCream = 0xF0FBFF;
inline constexpr Color clMedGray = 0xA4A0A0;
inline constexpr Color clMoneyGreen = 0xC0DCC0;
inline constexpr Color clSkyBlue = 0xF0CAA6;
inline constexpr Color clNone = 0x1FFFFFFF;
inline constexpr Color clDefault = 0x20000000;

inline constexpr Color kSystemColorFlag = 0x80000000;
inline constexpr Color clScrollBar = 0x80000000;
inline constexpr Color clBackground = 0x80000001;
inline constexpr Color clActiveCaption = 0x80000002;
inline constexpr Color clWindow = 0x80000005;
inline constexpr Color clWindowText = 0x80000008;
inline constexpr Color clActiveBorder = 0x8000000A;
inline constexpr Color clHighlight = 0x8000000D;
inline constexpr Color clHighlightText = 0x8000000E;
inline constexpr Color clBtnFace = 0x8000000F;
inline constexpr Color clBtnShadow = 0x80000010;
inline constexpr Color clGrayText = 0x80000011;
inline constexpr Color clBtnText = 0x80000012;
inline constexpr Color clBtnHighlight = 0x80000014;
inline constexpr Color clInfoText = 0x80000017;
inline constexpr Color clInfoBk = 0x80000018;

constexpr bool IsSystemColor(Color c) {
  return (c & 0xFF000000u) == kSystemColorFlag;
}
constexpr std::uint8_t RedOf(Color c) {
  return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GreenOf(Color c) {
  return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(Color c) {
  return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}
constexpr Color MakeColor(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

// v saturated to the 32-bit range: sums and products of stored values may be anything.
constexpr std::int32_t ClampTo32(std::int64_t v) {
  constexpr std::int64_t lo = -2147483647 - 1;
  constexpr std::int64_t hi = 2147483647;
  return static_cast<std::int32_t>(v < lo ? lo : v > hi ? hi : v);
}

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Right and Bottom lie just outside the area, as on the platform.
struct Rect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  constexpr std::int32_t Width() const { return Right - Left; }
  constexpr std::int32_t Height() const { return Bottom - Top; }
  constexpr bool Contains(Point p) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Half-open containment of p in the rectangle at (left, top) of the given size; 64-bit so that
// bounds and points near the 32-bit edges cannot wrap.
constexpr bool InsideBounds(Point p, std::int64_t left, std::int64_t top, std::int64_t width,
                            std::int64_t height) {
  return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
}

constexpr bool Rect::Contains(Point p) const {
  return InsideBounds(p, Left, Top, std::int64_t{Right} - Left, std::int64_t{Bottom} - Top);
}

constexpr Rect Bounds(std::int32_t left, std::int32_t top, std::int32_t width,
                      std::int32_t height) {
  return Rect{left, top, left + width, top + height};
}

}  // namespace gui
