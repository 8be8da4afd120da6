#include "core/commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include "core/drawing_state.h"
#include "core/fade_rules.h"
#include "core/hotkey_flags.h"

namespace {

enum class TArgument { None, Tool, Width, FadeDelay };

struct TCommandName {
  TCommandId id;
  const char* name;
  TArgument argument;
};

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
};

// In the order of TDeskPaintType.
constexpr std::array<const char*, 7> kToolNames = {"free",  "rectangle", "ellipse", "text",
                                                   "point", "line",      "eraser"};
constexpr std::int32_t kWidths[] = {kPenFine, kPenThin, kPenBold, kPenExtraBold};

const TCommandName* NameOf(TCommandId id) {
  for (const TCommandName& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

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
  const std::string_view word = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return word;
}

std::optional<std::int32_t> Number(std::string_view word) {
  std::int32_t n = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return n;
}

template <class Range>
bool Contains(const Range& range, std::int32_t value) {
  return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

std::optional<std::int32_t> ArgumentOf(TArgument kind, std::string_view word) {
  switch (kind) {
    case TArgument::None:
      return std::nullopt;
    case TArgument::Tool:
      for (std::size_t i = 0; i < kToolNames.size(); ++i)
        if (word == kToolNames[i]) return static_cast<std::int32_t>(i);
      return std::nullopt;
    case TArgument::Width:
      if (const auto n = Number(word); n && Contains(kWidths, *n)) return n;
      return std::nullopt;
    case TArgument::FadeDelay:
      if (const auto n = Number(word); n && Contains(kFadeDelays, *n)) return n;
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TCommand> ParseCommand(std::string_view text) {
  const std::string lowered = Lowered(text);
  std::string_view rest = lowered;
  const std::string_view name = NextWord(rest);
  const std::string_view argument = NextWord(rest);
  if (!NextWord(rest).empty()) return std::nullopt;
  for (const TCommandName& c : kCommands) {
    if (name != c.name) continue;
    if (c.argument == TArgument::None)
      return argument.empty() ? std::optional<TCommand>(TCommand{c.id}) : std::nullopt;
    const std::optional<std::int32_t> arg = ArgumentOf(c.argument, argument);
    if (!arg) return std::nullopt;
    return TCommand{c.id, *arg};
  }
  return std::nullopt;
}

std::string CommandText(const TCommand& command) {
  const TCommandName* c = NameOf(command.id);
  if (!c) return {};
  std::string text = c->name;
  switch (c->argument) {
    case TArgument::None:
      break;
    case TArgument::Tool:
      if (command.arg >= 0 && command.arg < static_cast<std::int32_t>(kToolNames.size()))
        text += std::string(" ") + kToolNames[static_cast<std::size_t>(command.arg)];
      break;
    case TArgument::Width:
    case TArgument::FadeDelay:
      text += " " + std::to_string(command.arg);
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
      return std::nullopt;
  }
}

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
  return {TCommandId::SmoothInk};
}
