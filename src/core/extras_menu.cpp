/*
 * Builds the Extras menu as plain data from a state snapshot and the hot keys' modifiers.
 * ExtrasMenuEntries lists the items in display order, HotKeyCaption supplies the key text after
 * each tab, and FadingInkEntries fills the one submenu. Nothing is stored between calls, so a
 * changed state needs a new list.
 */
#include "core/extras_menu.h"

#include "core/fade_rules.h"

std::string HotKeyCaption(const HotKeyBinding& key) {
  std::string text;
  if (key.modifiers & HotKeyModifiers(true, false, false)) text += "Ctrl+";
  if (key.modifiers & HotKeyModifiers(false, true, false)) text += "Alt+";
  if (key.modifiers & HotKeyModifiers(false, false, true)) text += "Shift+";
  constexpr std::uint32_t kF1 = 0x70, kF24 = 0x87;
  // F1 to F24 have consecutive codes, so 0x76 gives 0x76 - 0x70 + 1 = 7, "F7". Another code is
  // appended as a character, which suits letter keys such as 'W'.
  if (key.vk >= kF1 && key.vk <= kF24)
    text += "F" + std::to_string(key.vk - kF1 + 1);
  else
    text += static_cast<char>(key.vk);
  return text;
}

namespace {

std::vector<TExtrasMenuEntry> FadingInkEntries(std::int32_t chosen) {
  std::vector<TExtrasMenuEntry> entries;
  for (const std::int32_t delay : kFadeDelays) {
    const std::string caption = delay == 0 ? "Off" : std::to_string(delay) + " seconds";
    // The choice is normalised before comparing, so a stored 5, which is not offered, ticks "Off".
    entries.push_back(
        {caption, TExtraItem::FadingInk, delay == ValidFadeDelay(chosen), true, delay});
  }
  return entries;
}

}  // namespace

std::vector<TExtrasMenuEntry> ExtrasMenuEntries(const TExtrasState& state, bool ctrl, bool alt,
                                                bool shift) {
  return {
      {"Laser Pointer\t" + HotKeyCaption(LaserHotKeyFor(ctrl, alt, shift)), TExtraItem::Laser,
       state.laser, state.painting},
      {"Spotlight\t" + HotKeyCaption(SpotlightHotKeyFor(ctrl, alt, shift)), TExtraItem::Spotlight,
       state.spotlight, true},
      {"-", TExtraItem::FadingInk},
      {"Whiteboard\t" + HotKeyCaption(kBoardHotKeys[0]), TExtraItem::Whiteboard,
       state.board == TBoard::White, state.painting},
      {"Blackboard\t" + HotKeyCaption(kBoardHotKeys[1]), TExtraItem::Blackboard,
       state.board == TBoard::Black, state.painting},
      {"Fading Ink", TExtraItem::FadingInk, false, true, 0, FadingInkEntries(state.fadeDelay)},
      {"-", TExtraItem::SmoothInk},
      {"Smooth Ink", TExtraItem::SmoothInk, state.smoothInk, true},
  };
}
