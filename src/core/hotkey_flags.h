// The hot-key settings: which modifiers the four hot keys need, and whether Scroll Lock alone
// replaces the clear-and-switch key. Loaded and saved with the settings, changed by the
// hot-key dialog, read by the registration and the help text.
#pragma once

#include <cstdint>

extern bool kpAlt;
extern bool kpCtrl;
extern bool kpShift;
extern bool kpScroll;

inline constexpr bool kDefaultKpAlt = false;
inline constexpr bool kDefaultKpCtrl = true;
inline constexpr bool kDefaultKpShift = false;
inline constexpr bool kDefaultKpScroll = false;

// The platform's modifier bits (MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4) for the flags.
constexpr std::uint32_t HotKeyModifiers(bool ctrl, bool alt, bool shift) {
  return (ctrl ? 2u : 0u) | (alt ? 1u : 0u) | (shift ? 4u : 0u);
}

// Hot-key identifiers.
inline constexpr int kHotKeyClear = 1;
inline constexpr int kHotKeyPaint = 2;
inline constexpr int kHotKeyToggle = 3;
inline constexpr int kHotKeyClearAndPaint = 4;
// Every identifier the program registers, for releasing them all.
inline constexpr int kHotKeyIds[] = {kHotKeyClear, kHotKeyPaint, kHotKeyToggle,
                                     kHotKeyClearAndPaint};

// One registration: identifier, modifier bits and virtual-key code.
struct HotKeyBinding {
  int id;
  std::uint32_t modifiers;
  std::uint32_t vk;
};

// The four registrations in the order they are made: show/hide (F4), clear (F8), painting
// (F9), then clear-and-painting on F10 or on Scroll Lock alone.
struct HotKeyTable {
  HotKeyBinding keys[4];
};

constexpr HotKeyTable HotKeysFor(bool ctrl, bool alt, bool shift, bool scroll) {
  const std::uint32_t mods = HotKeyModifiers(ctrl, alt, shift);
  return HotKeyTable{{{kHotKeyToggle, mods, 0x73},
                      {kHotKeyClear, mods, 0x77},
                      {kHotKeyPaint, mods, 0x78},
                      scroll ? HotKeyBinding{kHotKeyClearAndPaint, 0, 0x91}
                             : HotKeyBinding{kHotKeyClearAndPaint, mods, 0x79}}};
}

// Undo (Ctrl+Z), redo (Ctrl+Y, Ctrl+Shift+Z) and saving the drawing (Ctrl+S): held only while
// painting is on, so that other programs keep these keys the rest of the time.
inline constexpr int kHotKeyUndo = 5;
inline constexpr int kHotKeyRedo = 6;
inline constexpr int kHotKeyRedoShift = 7;
inline constexpr int kHotKeySave = 8;
inline constexpr HotKeyBinding kPaintingHotKeys[] = {
    {kHotKeyUndo, HotKeyModifiers(true, false, false), 'Z'},
    {kHotKeyRedo, HotKeyModifiers(true, false, false), 'Y'},
    {kHotKeyRedoShift, HotKeyModifiers(true, false, true), 'Z'},
    {kHotKeySave, HotKeyModifiers(true, false, false), 'S'}};
// The keys of the drawing's history, which an open dialog's fields take for their own typing.
constexpr bool IsHistoryHotKey(int id) {
  return id == kHotKeyUndo || id == kHotKeyRedo || id == kHotKeyRedoShift;
}

// The extras' keys take the hot keys' modifiers, on function keys that common programs leave
// alone with them: the laser pointer (F7) only while painting is on, the spotlight (F11) always.
inline constexpr int kHotKeyLaser = 9;
inline constexpr int kHotKeySpotlight = 10;
inline constexpr std::uint32_t kLaserKey = 0x76;      // F7
inline constexpr std::uint32_t kSpotlightKey = 0x7A;  // F11
constexpr HotKeyBinding LaserHotKeyFor(bool ctrl, bool alt, bool shift) {
  return {kHotKeyLaser, HotKeyModifiers(ctrl, alt, shift), kLaserKey};
}
constexpr HotKeyBinding SpotlightHotKeyFor(bool ctrl, bool alt, bool shift) {
  return {kHotKeySpotlight, HotKeyModifiers(ctrl, alt, shift), kSpotlightKey};
}

// The boards' keys, held only while painting is on, as the history's are: Ctrl+W for the
// whiteboard, Ctrl+B for the blackboard.
inline constexpr int kHotKeyWhiteboard = 11;
inline constexpr int kHotKeyBlackboard = 12;
inline constexpr HotKeyBinding kBoardHotKeys[] = {
    {kHotKeyWhiteboard, HotKeyModifiers(true, false, false), 'W'},
    {kHotKeyBlackboard, HotKeyModifiers(true, false, false), 'B'}};
