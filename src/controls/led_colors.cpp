/*
 * Picks an LED lamp's face and fill colours, from a constant table for the preset schemes and from
 * the caller's colours otherwise.
 */
#include "controls/led_colors.h"

namespace controls {
namespace {

struct SchemeRow {
  gui::Color onFace;
  LedFace onFilled;
  gui::Color offFace;
  LedFace offFilled;
};

// Indexed by TColorLed; lcdCustom is built from the custom colours.
constexpr SchemeRow kSchemes[] = {
    {0x0000FF, {0x0000E8, 0x0000FF, 0x9BCDFF}, 0x000080, {0x000080, 0x000000, 0x000080}},
    {0x00FF00, {0x00C100, 0x5BB700, 0x80FF80}, 0x008000, {0x006600, 0x002B00, 0x008000}},
    {0x00FFFF, {0x00FFFF, 0x00D7D7, 0xCAFFFF}, 0x008080, {0x002D2D, 0x002D2D, 0x008080}},
    {0xC0C0C0, {0xC0C0C0, 0xC0C0C0, 0xF2F2F2}, 0x808080, {0x808080, 0x333333, 0x808080}},
    {0x0080FF, {0x0080FF, 0x4080FF, 0xA4D1FF}, 0x004E9B, {0x003871, 0x000040, 0x0060BF}},
    {0xFFFF00, {0xC08000, 0xFF8000, 0xFFFF00}, 0x800000, {0x800000, 0x400000, 0xFF0000}},
};

}  // namespace

LedFace LedColorsFor(TColorLed scheme, bool on, bool filled, const LedCustomColors& c) {
  // This range check also guards the table: an out-of-range value falls back to the custom colours
  // instead of indexing past the last row. A new preset needs its enum value before lcdCustom and
  // its row at the same position.
  if (scheme < lcdRed || scheme >= lcdCustom) {
    const gui::Color first = on ? c.color1On : c.color1Off;
    const gui::Color second = on ? c.color2On : c.color2Off;
    return filled ? LedFace{first, first, second} : LedFace{first, 0, 0};
  }
  const SchemeRow& row = kSchemes[scheme];
  if (filled) return on ? row.onFilled : row.offFilled;
  return {on ? row.onFace : row.offFace, 0, 0};
}

}  // namespace controls
