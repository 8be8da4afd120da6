// The "Extras" menu: its items in order, what each shows (a tick, its key) and whether it can
// be used in the present state. Plain data, so the rule is tested without windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/hotkey_flags.h"

enum class TExtraItem : std::int32_t { Laser = 1, Spotlight = 2 };

struct TExtrasState {
  bool painting = false;
  bool laser = false;
  bool spotlight = false;
};

struct TExtrasMenuEntry {
  std::string caption;  // "-" is a separator; the key follows a tab, shown right-aligned
  TExtraItem item = TExtraItem::Laser;
  bool checked = false;
  bool enabled = true;
};

// "Ctrl+Alt+Shift+F7" and shorter, from a binding's modifier bits and function key.
std::string HotKeyCaption(const HotKeyBinding& key);

// The menu's items for the hot keys' modifiers and the present state. The laser draws only
// while painting is on: grey before, its tick kept.
std::vector<TExtrasMenuEntry> ExtrasMenuEntries(const TExtrasState& state, bool ctrl, bool alt,
                                                bool shift);
