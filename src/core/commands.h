// What the program can be asked to do, whichever way the request comes: a hot key, a menu item,
// the tray icon's menu, and later a script. A command is a plain value, a name and for some an
// argument, with a text form ("tool rectangle", "width 6", "fading-ink 4") that reads back as
// the same command. One table names every command; the ways in map onto it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/extras_menu.h"

enum class TCommandId : std::int32_t {
  Paint,          // painting on or off
  Clear,          // the drawing cleared, one step to undo
  ClearAndPaint,  // cleared, then painting on or off
  Toolbar,        // the toolbar shown or hidden
  Tool,           // argument: a TDeskPaintType
  Width,          // argument: one of the four pen widths
  ColorFill,      // "Color Fill" on or off
  Hole,           // "Transparent Fill" on or off
  Highlighter,    // marker ink on or off
  Undo,
  Redo,
  Save,  // the Save As dialog
  Laser,
  Spotlight,
  Whiteboard,
  Blackboard,
  SmoothInk,
  FadingInk,  // argument: the delay in seconds, 0 off
  Screenshot,
  Exit,
  Color,       // argument: the pen colour, 0x00BBGGRR
  Area,        // argument: the paint area, a monitor (1-based), msAllMonitors or msArea
  Settings,    // the settings dialog, while painting is off
  About,       // the about box, while painting is off
  HelpWindow,  // the help window, while painting is off
};

struct TCommand {
  TCommandId id = TCommandId::Paint;
  std::int32_t arg = 0;
  friend bool operator==(const TCommand&, const TCommand&) = default;
};

// "paint", "tool rectangle", "width 6": a name and at most one argument, separated by blanks,
// in any case. Nothing for an unknown name, a missing, extra or unknown argument.
std::optional<TCommand> ParseCommand(std::string_view text);
// The text that ParseCommand reads back as the command.
std::string CommandText(const TCommand& command);

// The command a registered hot key asks for (hotkey_flags.h); nothing for an unknown one.
std::optional<TCommand> HotKeyCommand(int hotKeyId);
// The command an item of the "Extras" menu asks for; `value` is a submenu item's (the delay).
TCommand ExtrasMenuCommand(TExtraItem item, std::int32_t value);
