// Lines of multi-line controls and text files of any content.
#include <gtest/gtest.h>

#include <string>

#include "gui/text_lines.h"

namespace {

using Lines = std::vector<std::string>;

TEST(TextLines, SplitTakesEveryKindOfLineEndAndJoinWritesCrLf) {
  EXPECT_EQ(gui::SplitLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(gui::SplitLines("a\r\n\r\nb\r\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(gui::SplitLines(""), Lines{});
  EXPECT_EQ(gui::JoinLines({"x", "", "y"}), "x\r\n\r\ny");
  const Lines five = {"CTRL+F4", "CTRL+F8", "", "", "last"};
  EXPECT_EQ(gui::SplitLines(gui::JoinLines(five)), five);
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string text;
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class DecodeText : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeText, ShowsWhatTheFileHolds) {
  EXPECT_EQ(gui::DecodeText(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DecodeText,
    testing::Values(DecodeCase{"Empty", "", ""},
                    DecodeCase{"Utf8",
                               "Gr\xC3\xBC\xC3\x9F"
                               "e\n\xE2\x82\xAC",
                               "Gr\xC3\xBC\xC3\x9F"
                               "e\r\n\xE2\x82\xAC"},
                    DecodeCase{"Utf8Bom", "\xEF\xBB\xBFok\r\n", "ok\r\n"},
                    DecodeCase{"LoneCarriageReturns", "a\rb\r", "a\r\nb\r\n"},
                    // Not UTF-8: the Western code page, with its own letters in 0x80..0x9F.
                    DecodeCase{"Western", "caf\xE9 \x80 \x93x\x94",
                               "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
                    DecodeCase{"Utf16LittleEndian", std::string("\xFF\xFEh\0i\0\n\0\xAC\x20", 10),
                               "hi\r\n\xE2\x82\xAC"},
                    DecodeCase{"Utf16BigEndianSurrogates",
                               std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80"},
                    DecodeCase{"Utf16OddLastByte", std::string("\xFF\xFEz\0\x01", 5), "z"},
                    // A NUL would end the text in an edit control; control bytes show as U+FFFD.
                    DecodeCase{"Binary",
                               std::string("\x7F"
                                           "ELF\0\x01\t",
                                           7),
                               "\x7F"
                               "ELF\xEF\xBF\xBD\xEF\xBF\xBD\t"},
                    DecodeCase{"Overlong", "\xC0\xAF", "\xC3\x80\xC2\xAF"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(DecodeTextCut, DropsThePartialLastLineAndSaysSo) {
  EXPECT_EQ(gui::DecodeText("one\ntwo\nthr", true), "one\r\ntwo\r\n[...]");
  // A character split by the cut does not turn the whole text into the Western code page.
  EXPECT_EQ(gui::DecodeText("\xC3\xBC\n\xE2\x82", true), "\xC3\xBC\r\n[...]");
  EXPECT_EQ(gui::DecodeText("no line end at all", true), "[...]");
}

}  // namespace
