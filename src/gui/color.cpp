/*
 * Resolves system colours to their current RGB value and strips the top byte from others.
 */
#include "gui/color.h"

#include <windows.h>

namespace gui {

Color ColorToRGB(Color c) {
  if (IsSystemColor(c)) return static_cast<Color>(GetSysColor(static_cast<int>(c & 0xFF)));
  return c & 0x00FFFFFF;
}

}  // namespace gui
