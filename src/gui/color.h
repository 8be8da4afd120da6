// System-colour resolution.
#pragma once

#include "gui/types.h"

namespace gui {

// Plain RGB for any colour; system colours (high byte 0x80) ask the platform.
Color ColorToRGB(Color c);

}  // namespace gui
