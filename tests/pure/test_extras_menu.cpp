#include "core/extras_menu.h"

#include <gtest/gtest.h>

TEST(ExtrasMenu, ItemsShowTheirKeysWithTheHotKeysModifiers) {
  struct Case {
    bool ctrl, alt, shift;
    const char* laser;
    const char* spotlight;
  };
  const Case cases[] = {
      {true, false, false, "Laser Pointer\tCtrl+F7", "Spotlight\tCtrl+F11"},
      {true, true, true, "Laser Pointer\tCtrl+Alt+Shift+F7", "Spotlight\tCtrl+Alt+Shift+F11"},
      {false, false, false, "Laser Pointer\tF7", "Spotlight\tF11"},
  };
  for (const Case& c : cases) {
    const auto entries = ExtrasMenuEntries({}, c.ctrl, c.alt, c.shift);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].caption, c.laser);
    EXPECT_EQ(entries[1].caption, c.spotlight);
  }
}

TEST(ExtrasMenu, TheLaserIsGreyWhilePaintingIsOffAndKeepsItsTick) {
  const auto off = ExtrasMenuEntries({false, true, true}, true, false, false);
  EXPECT_FALSE(off[0].enabled);
  EXPECT_TRUE(off[0].checked);
  EXPECT_TRUE(off[1].enabled);
  EXPECT_TRUE(off[1].checked);
  const auto on = ExtrasMenuEntries({true, false, false}, true, false, false);
  EXPECT_TRUE(on[0].enabled);
  EXPECT_FALSE(on[0].checked);
  EXPECT_FALSE(on[1].checked);
}
