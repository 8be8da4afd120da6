// The help text for every way the hot keys can be configured.
#include <gtest/gtest.h>

#include "core/help_text.h"

namespace {

// The last line is given whole instead of as a prefix, because with Scroll Lock it drops the
// modifiers while the lines above keep them.
struct Case {
  HotKeyChoice keys;
  std::string prefix;
  std::string last;
  // GoogleTest finds this by argument lookup and names a failing case by its last line.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.last << '"'; }
};

class HelpText : public testing::TestWithParam<Case> {};

TEST_P(HelpText, ListsTheFourKeysWithTheirModifiersInOrder) {
  const Case& c = GetParam();
  // Comparing whole vectors also fixes the order, the blank line and the number of lines.
  const std::vector<std::string> expected = {
      c.prefix + "F4     = show/hide application",
      c.prefix + "F8     = clear painting",
      c.prefix + "F9     = painting on/off",
      "",
      c.last,
  };
  EXPECT_EQ(HelpLines(c.keys), expected);
}

// A flag left out of a case counts as off. Modifiers appear as CTRL, Alt, Shift, whichever of them
// are set.
INSTANTIATE_TEST_SUITE_P(
    Flags, HelpText,
    testing::Values(
        Case{{.ctrl = true}, "CTRL+", "CTRL+F10 = clear + painting on/off"},
        Case{{}, "", "F10 = clear + painting on/off"},
        Case{{.alt = true}, "Alt+", "Alt+F10 = clear + painting on/off"},
        Case{{.ctrl = true, .alt = true, .shift = true},
             "CTRL+Alt+Shift+",
             "CTRL+Alt+Shift+F10 = clear + painting on/off"},
        Case{{.ctrl = true, .shift = true},
             "CTRL+Shift+",
             "CTRL+Shift+F10 = clear + painting on/off"},
        // Scroll Lock needs no modifier, whatever the boxes say.
        Case{{.ctrl = true, .scroll = true}, "CTRL+", "Scroll = clear + painting on/off"},
        Case{{.scroll = true}, "", "Scroll = clear + painting on/off"},
        Case{{.alt = true, .shift = true, .scroll = true},
             "Alt+Shift+",
             "Scroll = clear + painting on/off"}));

}  // namespace
