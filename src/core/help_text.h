// The help window's text: the four hot keys as the flags configure them.
#pragma once

#include <string>
#include <vector>

struct HotKeyChoice {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool scroll = false;  // Scroll Lock alone replaces the fourth key
};

// Five lines: the F4, F8 and F9 keys, an empty line, and the clear-and-switch key.
std::vector<std::string> HelpLines(const HotKeyChoice& keys);
