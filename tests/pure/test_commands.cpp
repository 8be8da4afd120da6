// Commands as text: every command reads back from its own text, and a request the program does
// not know is refused whole instead of half taken.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/commands.h"
#include "core/drawing_state.h"
#include "core/hotkey_flags.h"

namespace {

// CommandText and ParseCommand are tested against each other: the whole command must come back,
// its value included. The exact wording of the text is left to the tests below.
TEST(Commands, EveryCommandReadsBackFromItsText) {
  // The list is kept by hand, so a new command or tool is covered only once it is added here. Area
  // 1 and 99 are the ends of the range of monitor numbers, since 0 and 100 are refused further
  // down. The colour 0x00336699 has red 99, green 66 and blue 33, three different parts, so a swap
  // of red and blue would show.
  const TCommand commands[] = {
      {TCommandId::Paint},
      {TCommandId::Clear},
      {TCommandId::ClearAndPaint},
      {TCommandId::Toolbar},
      {TCommandId::Tool, dptFree},
      {TCommandId::Tool, dptRectangle},
      {TCommandId::Tool, dptEllipse},
      {TCommandId::Tool, dptText},
      {TCommandId::Tool, dptPoint},
      {TCommandId::Tool, dptLine},
      {TCommandId::Tool, dptEraser},
      {TCommandId::Width, kPenFine},
      {TCommandId::Width, kPenThin},
      {TCommandId::Width, kPenBold},
      {TCommandId::Width, kPenExtraBold},
      {TCommandId::ColorFill},
      {TCommandId::Hole},
      {TCommandId::Highlighter},
      {TCommandId::Undo},
      {TCommandId::Redo},
      {TCommandId::Save},
      {TCommandId::Laser},
      {TCommandId::Spotlight},
      {TCommandId::Whiteboard},
      {TCommandId::Blackboard},
      {TCommandId::SmoothInk},
      {TCommandId::FadingInk, 0},
      {TCommandId::FadingInk, 15},
      {TCommandId::Screenshot},
      {TCommandId::Exit},
      {TCommandId::Color, static_cast<std::int32_t>(gui::clRed)},
      {TCommandId::Color, static_cast<std::int32_t>(gui::clYellow)},
      {TCommandId::Color, 0x00336699},
      {TCommandId::Area, 1},
      {TCommandId::Area, 99},
      {TCommandId::Area, msAllMonitors},
      {TCommandId::Area, msArea},
      {TCommandId::Settings},
      {TCommandId::About},
      {TCommandId::HelpWindow},
  };
  for (const TCommand& c : commands) {
    const std::string text = CommandText(c);
    SCOPED_TRACE(text);
    // An empty text stops the test here, which puts the fault on the writing side; a mismatch in
    // the next line lets the remaining commands run.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(ParseCommand(text), c);
  }
}

TEST(Commands, TextIsReadInAnyCaseAndSpacing) {
  // Spaces, tabs and a line end may stand around and between the words. For the web colour, FF is
  // red, 80 green and 00 blue; with red in the lowest byte that makes 0x000080FF.
  const struct {
    const char* text;
    TCommand want;
  } cases[] = {
      {"PAINT", {TCommandId::Paint}},
      {"  tool   Rectangle \r\n", {TCommandId::Tool, dptRectangle}},
      {"\twidth\t6", {TCommandId::Width, 6}},
      {"Fading-Ink 4", {TCommandId::FadingInk, 4}},
      // A colour as the web writes it: red first, stored as the platform keeps colours.
      {"color #FF8000", {TCommandId::Color, 0x000080FF}},
      {"COLOR Lime", {TCommandId::Color, static_cast<std::int32_t>(gui::clLime)}},
      {"area ALL", {TCommandId::Area, msAllMonitors}},
      {"area 2", {TCommandId::Area, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseCommand(c.text), c.want);
  }
}

TEST(Commands, AnythingElseIsRefused) {
  using namespace std::string_view_literals;
  // The views carry their length, which matters for "clear\0paint": as a plain C string it would
  // end after "clear" and be a good command, but as a view it has 11 characters and must be
  // refused. The others lack a value, have a word too many, or give a value outside the accepted
  // ones. A width of 99999999999 does not fit into 32 bits and must not wrap round to something
  // valid, and a colour needs exactly six hex digits after the "#".
  for (const std::string_view text : {""sv,
                                      "   "sv,
                                      "paint on"sv,
                                      "tool"sv,
                                      "tool brush"sv,
                                      "tool 1"sv,
                                      "width"sv,
                                      "width 5"sv,
                                      "width 6 7"sv,
                                      "width 6x"sv,
                                      "width -1"sv,
                                      "width 99999999999"sv,
                                      "fading-ink 3"sv,
                                      "fading-ink"sv,
                                      "undo undo"sv,
                                      "painting"sv,
                                      "p aint"sv,
                                      "clear\0paint"sv,
                                      "color"sv,
                                      "color pink"sv,
                                      "color #12345"sv,
                                      "color #1234567"sv,
                                      "color #12345g"sv,
                                      "color 255"sv,
                                      "area"sv,
                                      "area 0"sv,
                                      "area 100"sv,
                                      "area 200"sv,
                                      "area -1"sv,
                                      "area everywhere"sv,
                                      "settings now"sv}) {
    SCOPED_TRACE(std::string(text));
    EXPECT_FALSE(ParseCommand(text));
  }
}

// Two ids may ask for the same command, as both redo keys do, so the id cannot be worked back from
// the command.
TEST(Commands, EveryRegisteredHotKeyAsksForOne) {
  const struct {
    int id;
    TCommandId want;
  } cases[] = {
      {kHotKeyToggle, TCommandId::Toolbar},
      {kHotKeyClear, TCommandId::Clear},
      {kHotKeyPaint, TCommandId::Paint},
      {kHotKeyClearAndPaint, TCommandId::ClearAndPaint},
      {kHotKeyUndo, TCommandId::Undo},
      {kHotKeyRedo, TCommandId::Redo},
      {kHotKeyRedoShift, TCommandId::Redo},
      {kHotKeySave, TCommandId::Save},
      {kHotKeyLaser, TCommandId::Laser},
      {kHotKeySpotlight, TCommandId::Spotlight},
      {kHotKeyWhiteboard, TCommandId::Whiteboard},
      {kHotKeyBlackboard, TCommandId::Blackboard},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto command = HotKeyCommand(c.id);
    // Without this stop, an id that has no command would make the next line read an empty result.
    ASSERT_TRUE(command);
    EXPECT_EQ(command->id, c.want);
  }
  // Ids outside the table give no command at all, not some default one.
  EXPECT_FALSE(HotKeyCommand(0));
  EXPECT_FALSE(HotKeyCommand(99));
}

// The second argument is the item's value. Only the fading ink has one here, its delay, and it
// must arrive in the command unchanged; the other items are asked with 0.
TEST(Commands, TheExtrasMenusItemsAskForTheirCommands) {
  EXPECT_EQ(ExtrasMenuCommand(TExtraItem::Laser, 0), TCommand{TCommandId::Laser});
  EXPECT_EQ(ExtrasMenuCommand(TExtraItem::Spotlight, 0), TCommand{TCommandId::Spotlight});
  EXPECT_EQ(ExtrasMenuCommand(TExtraItem::Whiteboard, 0), TCommand{TCommandId::Whiteboard});
  EXPECT_EQ(ExtrasMenuCommand(TExtraItem::Blackboard, 0), TCommand{TCommandId::Blackboard});
  EXPECT_EQ(ExtrasMenuCommand(TExtraItem::SmoothInk, 0), TCommand{TCommandId::SmoothInk});
  // The extra parentheses are needed because the preprocessor would otherwise split the macro's
  // arguments at the comma inside the braces.
  EXPECT_EQ(ExtrasMenuCommand(TExtraItem::FadingInk, 8), (TCommand{TCommandId::FadingInk, 8}));
}

}  // namespace
