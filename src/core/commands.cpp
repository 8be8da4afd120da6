/*
 * Turns one-line text into TCommand values and back, and maps hotkey ids and extras-menu items to
 * the same values. Reading and writing share the kCommands table, so a command's name and its kind
 * of argument are stated once for both directions. ParseCommand lowers the text, cuts it into
 * words, finds the row by name and has ArgumentOf convert the argument; CommandText finds the row
 * by id and goes the other way. No command is carried out here and no state is kept between calls.
 */
#include "core/commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include "core/drawing_state.h"
#include "core/fade_rules.h"
#include "core/hotkey_flags.h"

namespace {

// Decides both which words ArgumentOf accepts and how CommandText writes the value. With None, a
// word after the name makes parsing fail.
enum class TArgument { None, Tool, Width, FadeDelay, Color, Area };

struct TCommandName {
  TCommandId id;
  const char* name;
  TArgument argument;
};

// Names must be single lower-case words: ParseCommand compares them with lowered text that was cut
// at blanks. Lookups go by name or id, so the order of the rows is free.
constexpr TCommandName kCommands[] = {
    {TCommandId::Paint, "paint", TArgument::None},
    {TCommandId::Clear, "clear", TArgument::None},
    {TCommandId::ClearAndPaint, "clear-paint", TArgument::None},
    {TCommandId::Toolbar, "toolbar", TArgument::None},
    {TCommandId::Tool, "tool", TArgument::Tool},
    {TCommandId::Width, "width", TArgument::Width},
    {TCommandId::ColorFill, "fill", TArgument::None},
    {TCommandId::Hole, "hole", TArgument::None},
    {TCommandId::Highlighter, "highlighter", TArgument::None},
    {TCommandId::Undo, "undo", TArgument::None},
    {TCommandId::Redo, "redo", TArgument::None},
    {TCommandId::Save, "save", TArgument::None},
    {TCommandId::Laser, "laser", TArgument::None},
    {TCommandId::Spotlight, "spotlight", TArgument::None},
    {TCommandId::Whiteboard, "whiteboard", TArgument::None},
    {TCommandId::Blackboard, "blackboard", TArgument::None},
    {TCommandId::SmoothInk, "smooth-ink", TArgument::None},
    {TCommandId::FadingInk, "fading-ink", TArgument::FadeDelay},
    {TCommandId::Screenshot, "screenshot", TArgument::None},
    {TCommandId::Exit, "exit", TArgument::None},
    {TCommandId::Color, "color", TArgument::Color},
    {TCommandId::Area, "area", TArgument::Area},
    {TCommandId::Settings, "settings", TArgument::None},
    {TCommandId::About, "about", TArgument::None},
    {TCommandId::HelpWindow, "help-window", TArgument::None},
};

// The pen colours of the toolbar's grid by name.
struct TColorName {
  const char* name;
  gui::Color color;
};
// Searched in both directions, so a colour listed here is written by its name even if it was given
// in hex.
constexpr TColorName kColorNames[] = {
    {"black", gui::clBlack}, {"blue", gui::clBlue}, {"red", gui::clRed},
    {"white", gui::clWhite}, {"lime", gui::clLime}, {"yellow", gui::clYellow},
};
// The monitor numbers the monitor menu can offer.
constexpr std::int32_t kMaxMonitorChoice = 99;

// In the order of TDeskPaintType.
constexpr std::array<const char*, 7> kToolNames = {"free",  "rectangle", "ellipse", "text",
                                                   "point", "line",      "eraser"};
constexpr std::int32_t kWidths[] = {kPenFine, kPenThin, kPenBold, kPenExtraBold};

const TCommandName* NameOf(TCommandId id) {
  for (const TCommandName& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

// Changes only A to Z, whatever the locale; the bytes of UTF-8 characters pass through untouched.
std::string Lowered(std::string_view text) {
  std::string s(text);
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// The next word of `rest`, which then starts after it.
std::string_view NextWord(std::string_view& rest) {
  std::size_t start = 0;
  while (start < rest.size() && IsBlank(rest[start])) ++start;
  std::size_t end = start;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  // With only blanks left, start and end both equal the size, which substr still allows. The word
  // is then empty, and ParseCommand takes that as the end of the text.
  const std::string_view word = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return word;
}

std::optional<std::int32_t> Number(std::string_view word) {
  std::int32_t n = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
  // from_chars stops quietly at the first character that is no digit, so without the test of end
  // "12px" would pass as 12. An empty word and a number too large for 32 bits come back as errors.
  if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return n;
}

template <class Range>
bool Contains(const Range& range, std::int32_t value) {
  return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// "#rrggbb" as a colour; the word is lowered already.
std::optional<std::int32_t> HexColor(std::string_view word) {
  // Exactly six digits follow the #, so rgb stays within 24 bits and the multiplication below
  // cannot overflow.
  if (word.size() != 7 || word[0] != '#') return std::nullopt;
  std::int32_t rgb = 0;
  for (char ch : word.substr(1)) {
    const int digit = HexDigit(ch);
    if (digit < 0) return std::nullopt;
    // "#ff8000" builds up to 0xFF8000, and exchanging its outer bytes then gives 0x0080FF.
    rgb = rgb * 16 + digit;
  }
  // Stored as the platform keeps colours: red in the low byte.
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

std::string ColorText(std::int32_t color) {
  for (const TColorName& c : kColorNames)
    if (static_cast<std::int32_t>(c.color) == color) return c.name;
  static constexpr char kHex[] = "0123456789abcdef";
  const auto u = static_cast<std::uint32_t>(color);
  // Exchanging the outer bytes undoes the same exchange in HexColor: 0x0080FF becomes 0xFF8000
  // again. The highest byte is dropped.
  const std::uint32_t rgb = ((u & 0xFF) << 16) | (u & 0xFF00) | ((u >> 16) & 0xFF);
  std::string text = "#";
  // Starts at the top digit and keeps leading zeros, since HexColor takes no shorter form.
  for (int shift = 20; shift >= 0; shift -= 4) text += kHex[(rgb >> shift) & 0xF];
  return text;
}

// A missing argument arrives as an empty word, which fits no kind and so gives nothing, like a
// wrong one.
std::optional<std::int32_t> ArgumentOf(TArgument kind, std::string_view word) {
  switch (kind) {
    case TArgument::None:
      return std::nullopt;
    case TArgument::Tool:
      // The position in kToolNames is the argument itself: "ellipse" gives 2. Reordering the names
      // would change what each one selects.
      for (std::size_t i = 0; i < kToolNames.size(); ++i)
        if (word == kToolNames[i]) return static_cast<std::int32_t>(i);
      return std::nullopt;
    case TArgument::Width:
      if (const auto n = Number(word); n && Contains(kWidths, *n)) return n;
      return std::nullopt;
    case TArgument::FadeDelay:
      if (const auto n = Number(word); n && Contains(kFadeDelays, *n)) return n;
      return std::nullopt;
    case TArgument::Color:
      for (const TColorName& c : kColorNames)
        if (word == c.name) return static_cast<std::int32_t>(c.color);
      return HexColor(word);
    case TArgument::Area:
      if (word == "all") return msAllMonitors;
      if (word == "frame") return msArea;
      if (const auto n = Number(word); n && *n >= 1 && *n <= kMaxMonitorChoice) return n;
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TCommand> ParseCommand(std::string_view text) {
  // name, argument and rest are views into this string, so it has to live until the function
  // returns.
  const std::string lowered = Lowered(text);
  std::string_view rest = lowered;
  const std::string_view name = NextWord(rest);
  const std::string_view argument = NextWord(rest);
  // A third word rejects the whole text instead of being ignored.
  if (!NextWord(rest).empty()) return std::nullopt;
  for (const TCommandName& c : kCommands) {
    if (name != c.name) continue;
    // Settled before ArgumentOf is called, because its empty result for None would look like a bad
    // argument.
    if (c.argument == TArgument::None)
      return argument.empty() ? std::optional<TCommand>(TCommand{c.id}) : std::nullopt;
    const std::optional<std::int32_t> arg = ArgumentOf(c.argument, argument);
    if (!arg) return std::nullopt;
    return TCommand{c.id, *arg};
  }
  return std::nullopt;
}

// Text that parsed comes back in its plain form: "Tool  ELLIPSE" is read as Tool with 2 and
// written as "tool ellipse".
std::string CommandText(const TCommand& command) {
  const TCommandName* c = NameOf(command.id);
  if (!c) return {};
  std::string text = c->name;
  switch (c->argument) {
    case TArgument::None:
      break;
    case TArgument::Tool:
      // A number outside the table must not index it. The name then stands alone, which
      // ParseCommand does not accept for a tool.
      if (command.arg >= 0 && command.arg < static_cast<std::int32_t>(kToolNames.size()))
        text += std::string(" ") + kToolNames[static_cast<std::size_t>(command.arg)];
      break;
    case TArgument::Width:
    case TArgument::FadeDelay:
      // Written without a check against kWidths or kFadeDelays; only a value from those lists can
      // be read back.
      text += " " + std::to_string(command.arg);
      break;
    case TArgument::Color:
      text += " " + ColorText(command.arg);
      break;
    case TArgument::Area:
      // The two special values are tested first, so that they appear as words and not as monitor
      // numbers.
      text += command.arg == msAllMonitors ? std::string(" all")
              : command.arg == msArea      ? std::string(" frame")
                                           : " " + std::to_string(command.arg);
      break;
  }
  return text;
}

std::optional<TCommand> HotKeyCommand(int hotKeyId) {
  switch (hotKeyId) {
    case kHotKeyToggle:
      return TCommand{TCommandId::Toolbar};
    case kHotKeyClear:
      return TCommand{TCommandId::Clear};
    case kHotKeyPaint:
      return TCommand{TCommandId::Paint};
    case kHotKeyClearAndPaint:
      return TCommand{TCommandId::ClearAndPaint};
    case kHotKeyUndo:
      return TCommand{TCommandId::Undo};
    // Two hotkeys lead to the same command, so an id cannot be recovered from its command.
    case kHotKeyRedo:
    case kHotKeyRedoShift:
      return TCommand{TCommandId::Redo};
    case kHotKeySave:
      return TCommand{TCommandId::Save};
    case kHotKeyLaser:
      return TCommand{TCommandId::Laser};
    case kHotKeySpotlight:
      return TCommand{TCommandId::Spotlight};
    case kHotKeyWhiteboard:
      return TCommand{TCommandId::Whiteboard};
    case kHotKeyBlackboard:
      return TCommand{TCommandId::Blackboard};
    default:
      // An id with no command here gives nothing, which the caller can tell apart from a command.
      return std::nullopt;
  }
}

// value matters for FadingInk alone and is passed on as given, without the check against
// kFadeDelays that parsed text goes through.
TCommand ExtrasMenuCommand(TExtraItem item, std::int32_t value) {
  switch (item) {
    case TExtraItem::Laser:
      return {TCommandId::Laser};
    case TExtraItem::Spotlight:
      return {TCommandId::Spotlight};
    case TExtraItem::FadingInk:
      return {TCommandId::FadingInk, value};
    case TExtraItem::Whiteboard:
      return {TCommandId::Whiteboard};
    case TExtraItem::Blackboard:
      return {TCommandId::Blackboard};
    case TExtraItem::SmoothInk:
      return {TCommandId::SmoothInk};
  }
  // Reached only by an item that no case names; the return type, unlike that of HotKeyCommand,
  // cannot express "no command".
  return {TCommandId::SmoothInk};
}
