/*
 * Keeps the program's settings in the registry, under a root that a ScopedSettingsRoot can replace
 * for its lifetime. Key paths are derived from Current(), so the readers and writers for the
 * drawing, extra and window settings follow the installed root together. The drawing settings go
 * through one visitor list, which LoadSettings and SaveSettings walk with different actions, so
 * names and fields cannot drift apart. Window positions and sizes have a key of their own and are
 * fitted to the present screen when read. InstanceNumber must be set before the window key's path
 * is first asked for.
 */
#include "app/settings_store.h"

#include <algorithm>

#include "gui/registry.h"
#include "gui/screen.h"
#include "core/hotkey_flags.h"
#include "core/fade_rules.h"
#include "core/monitor_bounds.h"
#include "core/settings_rules.h"

namespace {

// The program's own root, built on first use so that code running before main may use it.
ScopedSettingsRoot::State& ProgramRoot() {
  static ScopedSettingsRoot::State root;
  return root;
}

// Null means the program's own root. Points into the ScopedSettingsRoot object itself, which
// therefore has to stay in place while installed.
ScopedSettingsRoot::State* g_installed = nullptr;  // by a ScopedSettingsRoot

ScopedSettingsRoot::State& Current() {
  return g_installed ? *g_installed : ProgramRoot();
}

// The word comes first: leftPos_ with the prefix Main gives leftPos_Main.
std::string ValueName(std::string_view word, std::string_view prefix) {
  std::string name(word);
  name += prefix;
  return name;
}

// The twenty values of the settings key in load and save order, each with its field and
// default: the drawing state and text properties, then the hot-key choices. The one place
// that names them. Records may be const (saving) or not (loading).
template <class Visit>
void ForEachHotKeyValue(Visit&& visit) {
  // These four live outside the canvas and edit records, which is why they have a list of their
  // own that SaveHotKeySettings can walk without either record.
  visit("kpAlt", kpAlt, kDefaultKpAlt);
  visit("kpCtrl", kpCtrl, kDefaultKpCtrl);
  visit("kpShift", kpShift, kDefaultKpShift);
  visit("kpScroll", kpScroll, kDefaultKpScroll);
}

// Canvas and Edit are deduced, const when saving, so one list serves both directions. The visitor
// gets the field by reference, and the field's type then picks the Load or Save overload. A new
// setting needs only a line here, as long as its type has both overloads.
template <class Canvas, class Edit, class Visit>
void ForEachStoredValue(Canvas& c, Edit& e, Visit&& visit) {
  visit("cpPenWidth", c.cpPenWidth, kDefaultPenWidth);
  visit("cpDeskPaintType", c.cpDeskPaintType, kDefaultDeskPaintType);
  visit("cpPenColor", c.cpPenColor, kDefaultPenColor);
  visit("cpMonitor", c.cpMonitor, kDefaultMonitor);
  visit("cpFill", c.cpFill, kDefaultFill);
  // Spelled as std::int32_t to match the field; the other defaults bring their own types.
  visit("epLeft", e.epLeft, std::int32_t{0});
  visit("epTop", e.epTop, std::int32_t{0});
  visit("epText", e.epText, kDefaultEditText);
  visit("epBkgndColor", e.epBkgndColor, kDefaultEditBkgndColor);
  visit("epShadowColor", e.epShadowColor, kDefaultEditShadowColor);
  visit("epBkgnd", e.epBkgnd, false);
  visit("epFontName", e.epFontName, kDefaultEditFontName);
  visit("epBold", e.epBold, false);
  visit("epShadow", e.epShadow, false);
  visit("epFontSize", e.epFontSize, kDefaultEditFontSize);
  visit("epShadowDist", e.epShadowDist, kDefaultEditShadowDist);
  ForEachHotKeyValue(visit);
}

// Names of the window records: the word, then the record's prefix.
constexpr const char* kLeftPos = "leftPos_";
constexpr const char* kTopPos = "topPos_";
constexpr const char* kRectTop = "PosTop_";
constexpr const char* kRectLeft = "PosLeft_";
constexpr const char* kRectWidth = "DimWidth_";
constexpr const char* kRectHeight = "DimHeight_";

// One overload for each type of field in the list. A value that cannot be read gives the field its
// default, so loading leaves no field with what it held before.
void Load(const std::string& key, const char* name, std::int32_t& field, std::int32_t fallback) {
  field = ReadRegInteger(key, name, fallback);
}
// Colours are stored as the integer of the same bits.
void Load(const std::string& key, const char* name, gui::Color& field, gui::Color fallback) {
  field = static_cast<gui::Color>(ReadRegInteger(key, name, static_cast<std::int32_t>(fallback)));
}
void Load(const std::string& key, const char* name, std::string& field, const char* fallback) {
  field = ReadRegString(key, name, fallback);
}
void Load(const std::string& key, const char* name, bool& field, bool fallback) {
  field = ReadRegBool(key, name, fallback);
}

void Save(const std::string& key, const char* name, std::int32_t value) {
  WriteRegInteger(key, name, value);
}
void Save(const std::string& key, const char* name, gui::Color value) {
  WriteRegInteger(key, name, static_cast<std::int32_t>(value));
}
void Save(const std::string& key, const char* name, const std::string& value) {
  WriteRegString(key, name, value);
}
void Save(const std::string& key, const char* name, bool value) {
  WriteRegBool(key, name, value);
}

}  // namespace

std::string ReadRegString(std::string_view keyPath, std::string_view name,
                          std::string_view fallback) {
  // The fallback is only returned, not written to the registry, so a later change of a default
  // reaches users who never stored the value.
  if (auto value = gui::RegKey::Open(keyPath).ReadString(name)) return std::move(*value);
  return std::string(fallback);
}

std::int32_t ReadRegInteger(std::string_view keyPath, std::string_view name,
                            std::int32_t fallback) {
  return gui::RegKey::Open(keyPath).ReadInteger(name).value_or(fallback);
}

// Booleans are kept as integers: the fallback goes through as 1 or 0, and any stored number but 0,
// such as 2, reads as true.
bool ReadRegBool(std::string_view keyPath, std::string_view name, bool fallback) {
  return ReadRegInteger(keyPath, name, fallback ? 1 : 0) != 0;
}

void WriteRegString(std::string_view keyPath, std::string_view name, std::string_view value) {
  gui::RegKey::Create(keyPath).WriteString(name, value);
}

void WriteRegInteger(std::string_view keyPath, std::string_view name, std::int32_t value) {
  gui::RegKey::Create(keyPath).WriteInteger(name, value);
}

void WriteRegBool(std::string_view keyPath, std::string_view name, bool value) {
  WriteRegInteger(keyPath, name, value ? 1 : 0);
}

// Starts with an empty window path, so WindowPosKeyPath builds one for this root rather than using
// the path cached for another. The root installed before is remembered, which lets these objects
// nest; they must end in the reverse order, or the pointer would be set back to the wrong state.
ScopedSettingsRoot::ScopedSettingsRoot(SettingsRoot root)
    : own_{std::move(root), {}}, previous_(g_installed) {
  g_installed = &own_;
}

ScopedSettingsRoot::~ScopedSettingsRoot() {
  g_installed = previous_;
}

// The reference belongs to the current root's state. Use it at once, as LoadSettings does, and do
// not keep it past the end of a ScopedSettingsRoot.
const std::string& SettingsKeyPath() {
  return Current().root.key;
}

// A subkey of the current root, built anew on each call, so it follows a change of root without a
// cache to reset.
std::string ExtraSettingsKeyPath() {
  return SettingsKeyPath() + "\\" + ExtraSettingsSubKey;
}

namespace {
constexpr const char* kHighlighterValue = "Highlighter";
}

bool ReadHighlighter() {
  return ReadRegBool(ExtraSettingsKeyPath(), kHighlighterValue, false);
}

void WriteHighlighter(bool on) {
  WriteRegBool(ExtraSettingsKeyPath(), kHighlighterValue, on);
}

namespace {
constexpr const char* kLaserValue = "Laser";
constexpr const char* kSpotlightValue = "Spotlight";
constexpr const char* kSpotlightRadiusValue = "SpotlightRadius";
constexpr const char* kFadingInkValue = "FadingInk";
constexpr const char* kSmoothInkValue = "SmoothInk";
}  // namespace

// Each value is read on its own, so a missing one falls back to off or 0 without affecting the
// others. A stored radius of -5 becomes 0.
TExtraSettings ReadExtraSettings() {
  const std::string key = ExtraSettingsKeyPath();
  TExtraSettings s;
  s.laser = ReadRegBool(key, kLaserValue, false);
  s.spotlight = ReadRegBool(key, kSpotlightValue, false);
  // Nonsense reads as none chosen; the monitor's bounds clamp the rest where it is used.
  s.spotlightRadius = std::max(0, ReadRegInteger(key, kSpotlightRadiusValue, 0));
  // The fade delay passes ValidFadeDelay here and again in WriteExtraSettings, so a value changed
  // in the registry by hand is checked as well as one set by the program.
  s.fadeDelay = ValidFadeDelay(ReadRegInteger(key, kFadingInkValue, 0));
  s.smoothInk = ReadRegBool(key, kSmoothInkValue, false);
  return s;
}

// The radius is written as it stands; the lower limit of 0 is applied in ReadExtraSettings.
void WriteExtraSettings(const TExtraSettings& settings) {
  const std::string key = ExtraSettingsKeyPath();
  WriteRegBool(key, kLaserValue, settings.laser);
  WriteRegBool(key, kSpotlightValue, settings.spotlight);
  WriteRegInteger(key, kSpotlightRadiusValue, settings.spotlightRadius);
  WriteRegInteger(key, kFadingInkValue, ValidFadeDelay(settings.fadeDelay));
  WriteRegBool(key, kSmoothInkValue, settings.smoothInk);
}

// Built on the first call for each root and then kept in its state, so the version is asked for
// once a usable path exists no more. A later change of InstanceNumber does not alter a path
// already built. A root without a majorVersion function gets an empty path unless one is already
// stored.
std::string WindowPosKeyPath() {
  ScopedSettingsRoot::State& state = Current();
  if (state.windowPosKeyPath.empty() && state.root.majorVersion)
    state.windowPosKeyPath =
        WindowPosKeyPathFor(state.root.key, state.root.majorVersion(), InstanceNumber);
  return state.windowPosKeyPath;
}

void WriteWindowPos(std::string_view prefix, std::int32_t left, std::int32_t top) {
  const gui::RegKey key = gui::RegKey::Create(WindowPosKeyPath());
  key.WriteInteger(ValueName(kLeftPos, prefix), left);
  key.WriteInteger(ValueName(kTopPos, prefix), top);
}

// Returns true only when both values are stored, and clamps them as a pair. Callers should not
// count on left after false: if only the top value is missing, left already holds the stored
// number, unclamped, while top is untouched.
bool ReadWindowPos(std::string_view prefix, std::int32_t& left, std::int32_t& top) {
  const gui::RegKey key = gui::RegKey::Create(WindowPosKeyPath());
  if (!key) return false;
  const auto storedLeft = key.ReadInteger(ValueName(kLeftPos, prefix));
  if (!storedLeft) return false;
  left = *storedLeft;
  const auto storedTop = key.ReadInteger(ValueName(kTopPos, prefix));
  if (!storedTop) return false;
  // The monitors may have changed since the position was saved, so it is fitted to the bounds of
  // the present desktop.
  const gui::Point pos = ClampWindowPos({left, *storedTop}, DesktopBounds(gui::ReadScreen()).rect);
  left = pos.x;
  top = pos.y;
  return true;
}

void WriteWindowRect(std::string_view prefix, std::int32_t top, std::int32_t left,
                     std::int32_t width, std::int32_t height) {
  const gui::RegKey key = gui::RegKey::Create(WindowPosKeyPath());
  key.WriteInteger(ValueName(kRectTop, prefix), top);
  key.WriteInteger(ValueName(kRectLeft, prefix), left);
  key.WriteInteger(ValueName(kRectWidth, prefix), width);
  key.WriteInteger(ValueName(kRectHeight, prefix), height);
}

// Stops at the first missing value. Those before it have then been written to the caller's
// variables: with no stored width, top and left are replaced while width and height keep their old
// numbers. Clamping waits until all four are there.
bool ReadWindowRect(std::string_view prefix, std::int32_t& top, std::int32_t& left,
                    std::int32_t& width, std::int32_t& height) {
  const gui::RegKey key = gui::RegKey::Open(WindowPosKeyPath());
  if (!key) return false;
  // This order matches the parameters, top before left; the rectangle clamped below takes left
  // first.
  const std::pair<const char*, std::int32_t*> values[] = {
      {kRectTop, &top}, {kRectLeft, &left}, {kRectWidth, &width}, {kRectHeight, &height}};
  for (const auto& [word, out] : values) {
    const auto stored = key.ReadInteger(ValueName(word, prefix));
    if (!stored) return false;
    *out = *stored;
  }
  const FrameBounds r = ClampWindowRect({left, top, width, height}, gui::ReadScreen());
  top = r.top;
  left = r.left;
  width = r.width;
  height = r.height;
  return true;
}

// Fills both records and the four hot-key choices. The fill value goes through LoadedFill only
// after the walk, because the list treats it as a plain value.
void LoadSettings(TCanvasProperties& canvas, TEditPrperties& edit) {
  const std::string& key = SettingsKeyPath();
  ForEachStoredValue(canvas, edit, [&](const char* name, auto& field, auto fallback) {
    Load(key, name, field, fallback);
  });
  canvas.cpFill = LoadedFill(canvas.cpFill);
}

void SaveSettings(const TCanvasProperties& canvas, const TEditPrperties& edit) {
  const std::string& key = SettingsKeyPath();
  ForEachStoredValue(canvas, edit,
                     [&](const char* name, const auto& field, auto) { Save(key, name, field); });
}

// Writes the hot-key choices alone, so the stored drawing and text settings stay as they were.
void SaveHotKeySettings() {
  const std::string& key = SettingsKeyPath();
  ForEachHotKeyValue([&](const char* name, bool value, bool) { Save(key, name, value); });
}
