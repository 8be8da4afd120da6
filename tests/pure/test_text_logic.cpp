// The text tool's arithmetic and the spin field's value rules.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "core/text_logic.h"
#include "gui/spin_value.h"

namespace {

// The height is the negated points * ppi / 72, rounded to the nearest pixel after the points are
// limited to 1 to 500: 20 * 96 / 72 = 26.7 gives -27, and 500 * 144 / 72 gives -1000.
TEST(TextFontHeight, PointsBecomePixelsAndSizesOutsideAreShownAtTheNearerLimit) {
  struct Case {
    std::int32_t points;
    int ppi;
    std::int32_t height;
  } const cases[] = {
      {20, 96, -27},                        // the default size
      {10, 120, -17},                       // 16.7 pixels round up
      {9, 96, -12},                         //
      {0, 96, -1},                          // 0 and below are shown at one point
      {-40, 96, -1},                        //
      {INT_MIN, 96, -1},                    //
      {100000, 96, -667},                   // at most 500 points
      {INT_MAX, 144, -1000}, {20, 0, -27},  // an unknown resolution counts as 96
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " pt at " << c.ppi << " ppi");
    EXPECT_EQ(TextFontHeight(c.points, c.ppi), c.height);
  }
}

TEST(TextBoxRect, GrowsByTheShadowDistanceOnlyWithAShadowAndNeverOverflows) {
  EXPECT_EQ(TextBoxRect({10, 20}, {50, 30}, false, 3), (gui::Rect{10, 20, 60, 50}));
  EXPECT_EQ(TextBoxRect({10, 20}, {50, 30}, true, 3), (gui::Rect{10, 20, 63, 53}));
  // A negative distance pulls the right and bottom edges in: 60 - 5 = 55 and 50 - 5 = 45.
  EXPECT_EQ(TextBoxRect({10, 20}, {50, 30}, true, -5), (gui::Rect{10, 20, 55, 45}));
  EXPECT_EQ(TextBoxRect({INT_MAX - 10, 0}, {50, 30}, true, INT_MAX),
            (gui::Rect{INT_MAX - 10, 0, INT_MAX, INT_MAX}));
  EXPECT_EQ(ShadowOrigin({10, 20}, 3), (gui::Point{13, 23}));
  // Each coordinate is limited on its own: INT_MAX + INT_MIN is exactly -1, while INT_MIN +
  // INT_MIN stops at INT_MIN.
  EXPECT_EQ(ShadowOrigin({INT_MAX, INT_MIN}, INT_MIN), (gui::Point{-1, INT_MIN}));
  EXPECT_EQ(ShadowOrigin({5, 5}, INT_MAX), (gui::Point{INT_MAX, INT_MAX}));
}

// Letter case is ignored but a mere prefix does not match. The result 0 can mean the first entry,
// no match or an empty list, so it does not prove that an entry exists.
TEST(FontNameIndex, PicksTheEqualEntryOrElseTheFirst) {
  constexpr std::array<std::string_view, 3> items = {"Arial", "Courier New", "Verdana"};
  EXPECT_EQ(FontNameIndex(items, "Courier New"), 1);
  EXPECT_EQ(FontNameIndex(items, "verdana"), 2);
  EXPECT_EQ(FontNameIndex(items, "Courier"), 0);
  EXPECT_EQ(FontNameIndex(items, ""), 0);
  EXPECT_EQ(FontNameIndex(items, std::string(1000, 'V')), 0);
  EXPECT_EQ(FontNameIndex({}, "Arial"), 0);
}

// Numbers too long for 32 bits stop at the type's limits even when min and max make no range. Text
// that is not wholly a number, such as "4x", keeps the previous value.
TEST(SpinValue, TextIsReadAsAWholeNumberAndLimitedOnlyWhenTheLimitsMakeARange) {
  struct Case {
    const char* text;
    std::int32_t min, max, value;
  } const cases[] = {
      {"12", 1, 9, 9},        // the nearer limit
      {"0", 1, 9, 1},         //
      {"5", 10, 0, 5},        // upper limit below the lower: no limits
      {"-300", 10, 0, -300},  //
      {" 7 ", 1, 9, 7},       // spaces around
      {"+4", 1, 9, 4},        //
      {"99999999999999999999999", 10, 0, INT_MAX},
      {"-99999999999999999999999", 10, 0, INT_MIN},
      {"99999999999999999999999", 1, 9, 9},
      {"abc", 1, 9, 6},  // no number: the previous value, 6
      {"", 1, 9, 6},
      {"-", 1, 9, 6},
      {"4x", 1, 9, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(gui::SpinValueFromText(c.text, 6, c.min, c.max), c.value);
  }
  EXPECT_EQ(gui::ClampSpinValue(12, 1, 9), 9);
  // Equal limits make no range either, so 0 and 0 leave the value to the 32-bit limit instead of
  // forcing it to 0.
  EXPECT_EQ(gui::ClampSpinValue(std::int64_t{INT_MAX} + 5, 0, 0), INT_MAX);
}

}  // namespace
