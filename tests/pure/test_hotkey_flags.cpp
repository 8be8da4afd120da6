/*
 * Checks the table of four hot keys built from the modifier flags: the ids in order, the key codes
 * and the modifier bits.
 */
#include "core/hotkey_flags.h"

#include <gtest/gtest.h>

TEST(HotKeys, RegistrationOrderKeysAndModifierSets) {
  struct Case {
    bool ctrl, alt, shift, scroll;
    std::uint32_t mods;
    std::uint32_t fourthMods, fourthKey;
  };
  // The modifiers add up as bits, Alt 1, Ctrl 2 and Shift 4, so Ctrl with Shift is 6.
  const Case cases[] = {
      {true, false, false, false, 2, 2, 0x79},   // the defaults: Ctrl, F10
      {false, false, false, false, 0, 0, 0x79},  // no modifier at all
      {true, true, true, false, 7, 7, 0x79},
      {true, false, true, false, 6, 6, 0x79},
      {false, true, false, false, 1, 1, 0x79},
      {true, true, false, true, 3, 0, 0x91},  // Scroll Lock ignores the modifiers
  };
  for (const Case& c : cases) {
    const HotKeyTable t = HotKeysFor(c.ctrl, c.alt, c.shift, c.scroll);
    // The ids do not follow the table's order: F4 comes first with id 3, then F8 and F9 with 1 and
    // 2.
    const int ids[] = {3, 1, 2, 4};
    const std::uint32_t keys[] = {0x73, 0x77, 0x78, c.fourthKey};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(t.keys[i].id, ids[i]);
      EXPECT_EQ(t.keys[i].vk, keys[i]);
      EXPECT_EQ(t.keys[i].modifiers, i < 3 ? c.mods : c.fourthMods)
          << c.ctrl << c.alt << c.shift << c.scroll << " key " << i;
    }
  }
}
