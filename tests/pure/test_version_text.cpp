/*
 * Checks how a version text is cut down to its major part and how a string table path is built
 * from one 32-bit number.
 */
#include <gtest/gtest.h>

#include "core/version_text.h"

TEST(VersionText, MajorVersionIsThePartBeforeTheFirstFullStop) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.1.1.2174", "1"}, {"12.0", "12"}, {"7", ""}, {"", ""}, {".5", ""}, {"3.", "3"}};
  for (const auto& [version, major] : cases) EXPECT_EQ(MajorVersionOf(version), major) << version;
}

TEST(VersionText, StringTableIsNamedByLanguageThenCodePageInUpperCaseHex) {
  // The halves swap: 0x04E40409 holds the language, 0409, in its low word.
  EXPECT_EQ(StringTablePath(0x04E40409u), "StringFileInfo\\040904E4\\");
  EXPECT_EQ(StringTablePath(0x04B00C0Au), "StringFileInfo\\0C0A04B0\\");
  EXPECT_EQ(StringTablePath(0u), "StringFileInfo\\00000000\\");
  EXPECT_EQ(StringTablePath(0xFFFFFFFFu), "StringFileInfo\\FFFFFFFF\\");
}
