// The LED lamp's colours for each scheme, lit or dark, flat or filled.
#pragma once

#include <cstdint>

#include "gui/types.h"

namespace controls {

enum TColorLed : std::int32_t {
  lcdRed,
  lcdGreen,
  lcdYellow,
  lcdGray,
  lcdOrange,
  lcdBlue,
  lcdCustom
};

struct LedCustomColors {
  gui::Color color1Off, color2Off, color1On, color2On;
};

struct LedFace {
  gui::Color face;
  gui::Color fill1, fill2;  // meaningful for a filled lamp only
};

LedFace LedColorsFor(TColorLed scheme, bool on, bool filled, const LedCustomColors& custom);

}  // namespace controls
