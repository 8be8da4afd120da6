/*
 * Checks the entries built for the extras menu from a state and the hot keys' modifiers: captions,
 * ticks, and which entries can be used. Nothing is displayed, as each test calls ExtrasMenuEntries
 * and reads the returned list by position. The order is therefore part of what is checked: laser,
 * spotlight, separator, the two boards, fading ink, separator, smooth ink. Moving or inserting an
 * entry means changing the indexes throughout.
 */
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
    // The empty state will do here, since captions depend on the modifiers and not on what is
    // switched on.
    const auto entries = ExtrasMenuEntries({}, c.ctrl, c.alt, c.shift);
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[0].caption, c.laser);
    EXPECT_EQ(entries[1].caption, c.spotlight);
    // The boards' keys are the history's kind: Ctrl and a letter, whatever the modifiers.
    EXPECT_EQ(entries[3].caption, "Whiteboard\tCtrl+W");
    EXPECT_EQ(entries[4].caption, "Blackboard\tCtrl+B");
  }
}

TEST(ExtrasMenu, TheLaserAndTheBoardsAreGreyWhilePaintingIsOffAndKeepTheirTicks) {
  // The state lists painting, laser, spotlight, fade delay and board. With painting off, the laser
  // is grey but still ticked, while the spotlight stays usable.
  const auto off = ExtrasMenuEntries({false, true, true, 0, TBoard::White}, true, false, false);
  EXPECT_FALSE(off[0].enabled);
  EXPECT_TRUE(off[0].checked);
  EXPECT_TRUE(off[1].enabled);
  EXPECT_TRUE(off[1].checked);
  EXPECT_FALSE(off[3].enabled);
  EXPECT_TRUE(off[3].checked);
  EXPECT_FALSE(off[4].enabled);
  EXPECT_FALSE(off[4].checked);
  const auto on = ExtrasMenuEntries({true, false, false, 0, TBoard::Black}, true, false, false);
  EXPECT_TRUE(on[0].enabled);
  EXPECT_FALSE(on[0].checked);
  EXPECT_FALSE(on[1].checked);
  EXPECT_TRUE(on[3].enabled);
  EXPECT_FALSE(on[3].checked);
  EXPECT_TRUE(on[4].enabled);
  EXPECT_TRUE(on[4].checked);
}

TEST(ExtrasMenu, FadingInkIsASubmenuOfItsDelaysWithTheChosenOneTicked) {
  struct Case {
    std::int32_t stored;
    std::size_t ticked;
  };
  // Each case pairs a stored delay with the position that should be ticked. The delay 15 is the
  // fifth choice, index 4; 7 is not on offer, so the tick falls back to Off at index 0.
  for (const Case c : {Case{0, 0}, Case{2, 1}, Case{15, 4}, Case{7, 0}}) {
    const auto entries = ExtrasMenuEntries({false, false, false, c.stored}, true, false, false);
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[2].caption, "-");
    const TExtrasMenuEntry& fading = entries[5];
    EXPECT_EQ(fading.caption, "Fading Ink");
    ASSERT_EQ(fading.items.size(), 5u);
    const char* const captions[] = {"Off", "2 seconds", "4 seconds", "8 seconds", "15 seconds"};
    const std::int32_t values[] = {0, 2, 4, 8, 15};
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(fading.items[i].caption, captions[i]);
      EXPECT_EQ(fading.items[i].value, values[i]);
      EXPECT_TRUE(fading.items[i].enabled);
      // Comparing every item, not just the chosen one, also proves that no second item is ticked.
      EXPECT_EQ(fading.items[i].checked, i == c.ticked) << c.stored << " " << i;
    }
  }
}

TEST(ExtrasMenu, SmoothInkComesLastAfterASeparatorTickedWhileOnAndAlwaysUsable) {
  // All four combinations run, so the tick is shown to follow smoothInk alone and the entry stays
  // enabled with painting off, unlike the laser and the boards.
  for (const bool painting : {false, true})
    for (const bool on : {false, true}) {
      TExtrasState state;
      state.painting = painting;
      state.smoothInk = on;
      const auto entries = ExtrasMenuEntries(state, true, false, false);
      ASSERT_EQ(entries.size(), 8u);
      EXPECT_EQ(entries[6].caption, "-");
      EXPECT_EQ(entries[7].caption, "Smooth Ink");
      EXPECT_EQ(entries[7].checked, on);
      EXPECT_TRUE(entries[7].enabled);
    }
}
