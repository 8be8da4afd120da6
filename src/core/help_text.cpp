/*
 * Builds the help lines from the configured keys, with one modifier prefix shared by the function
 * keys; Scroll Lock is shown without it.
 */
#include "core/help_text.h"

std::vector<std::string> HelpLines(const HotKeyChoice& keys) {
  std::string prefix;
  if (keys.ctrl) prefix += "CTRL+";
  if (keys.alt) prefix += "Alt+";
  if (keys.shift) prefix += "Shift+";
  return {
      prefix + "F4     = show/hide application",
      prefix + "F8     = clear painting",
      prefix + "F9     = painting on/off",
      "",
      keys.scroll ? "Scroll = clear + painting on/off" : prefix + "F10 = clear + painting on/off",
  };
}
