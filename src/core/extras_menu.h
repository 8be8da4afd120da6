// The "Extras" menu: its items in order, what each shows (a tick, its key) and whether it can
// be used in the present state. Plain data, so the rule is tested without windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/board_rules.h"
#include "core/hotkey_flags.h"

enum class TExtraItem : std::int32_t {
  Laser = 1,
  Spotlight = 2,
  FadingInk = 3,
  Whiteboard = 4,
  Blackboard = 5,
  SmoothInk = 6
};

struct TExtrasState {
  bool painting = false;
  bool laser = false;
  bool spotlight = false;
  std::int32_t fadeDelay = 0;  // seconds; 0 is off
  TBoard board = TBoard::Off;
  bool smoothInk = false;
};

struct TExtrasMenuEntry {
  std::string caption;  // "-" is a separator; the key follows a tab, shown right-aligned
  TExtraItem item = TExtraItem::Laser;
  bool checked = false;
  bool enabled = true;
  std::int32_t value = 0;               // for a choice among several: the one this item makes
  std::vector<TExtrasMenuEntry> items;  // a submenu's
};

// "Ctrl+Alt+Shift+F7" and shorter, from a binding's modifier bits and function key.
std::string HotKeyCaption(const HotKeyBinding& key);

// The menu's items for the hot keys' modifiers and the present state. The laser and the boards
// work only while painting is on: grey before, their ticks kept. "Fading Ink" is a submenu of
// its delays, the chosen one ticked.
std::vector<TExtrasMenuEntry> ExtrasMenuEntries(const TExtrasState& state, bool ctrl, bool alt,
                                                bool shift);
