// The settings that outlive a run, in the current user's registry: the drawing state, the
// text properties and the hot-key choices in one key, window positions in a sub key named
// after the major version and the instance number. No operation reports an error: reads fall
// back to their defaults, writes that fail write nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/drawing_state.h"
#include "app/instance_guard.h"
#include "app/version_info.h"

inline constexpr const char* SettingsKey = "SOFTWARE\\varnholt\\Glasswriter";

// One access each: open the key, read or write one value, close the key. A missing key or
// value, a value of another type or any error reads as the default.
std::string ReadRegString(std::string_view keyPath, std::string_view name,
                          std::string_view fallback);
std::int32_t ReadRegInteger(std::string_view keyPath, std::string_view name, std::int32_t fallback);
bool ReadRegBool(std::string_view keyPath, std::string_view name, bool fallback);
void WriteRegString(std::string_view keyPath, std::string_view name, std::string_view value);
void WriteRegInteger(std::string_view keyPath, std::string_view name, std::int32_t value);
void WriteRegBool(std::string_view keyPath, std::string_view name, bool value);

// Where the store keeps its keys. The program uses the defaults; tests install a scratch key
// (and, for the window-position key, a major version of their choice) with ScopedSettingsRoot.
struct SettingsRoot {
  std::string key = SettingsKey;
  std::function<std::string()> majorVersion = GetMajorVersion;
};

// Installs a root for the lifetime of the object; the one before comes back afterwards.
class ScopedSettingsRoot {
 public:
  explicit ScopedSettingsRoot(SettingsRoot root);
  ScopedSettingsRoot(const ScopedSettingsRoot&) = delete;
  ScopedSettingsRoot& operator=(const ScopedSettingsRoot&) = delete;
  ~ScopedSettingsRoot();

  // A root with its cached window-position key path.
  struct State {
    SettingsRoot root;
    std::string windowPosKeyPath;
  };

 private:
  State own_;
  State* previous_;
};

// The settings key of the current root.
const std::string& SettingsKeyPath();

// Every setting beyond the twenty values lives in this one sub key of the settings key, so the
// settings key itself keeps exactly those twenty.
inline constexpr const char* ExtraSettingsSubKey = "Extra";
std::string ExtraSettingsKeyPath();

// The highlighter's state, "Highlighter" in the extra key; off when nothing is stored.
bool ReadHighlighter();
void WriteHighlighter(bool on);

// The laser pointer and the spotlight, "Laser" and "Spotlight" in the extra key (off when
// nothing is stored), the spotlight's radius in pixels, "SpotlightRadius" (0: none chosen,
// a share of the monitor's width), and fading ink's delay in seconds, "FadingInk" (0: off;
// a delay not offered reads as off).
struct TExtraSettings {
  bool laser = false;
  bool spotlight = false;
  std::int32_t spotlightRadius = 0;
  std::int32_t fadeDelay = 0;
  bool smoothInk = false;
};
TExtraSettings ReadExtraSettings();
void WriteExtraSettings(const TExtraSettings& settings);

// The window-position key path; computed once, tried again while no major version is known
// (then empty).
std::string WindowPosKeyPath();

// Toolbar position: "leftPos_" + prefix and "topPos_" + prefix. Without a major version both
// do nothing (the read returns false). The read creates the key when missing and moves a
// position off the desktop back to 0.
void WriteWindowPos(std::string_view prefix, std::int32_t left, std::int32_t top);
bool ReadWindowPos(std::string_view prefix, std::int32_t& left, std::int32_t& top);

// Paint-area frame: "PosTop_", "PosLeft_", "DimWidth_", "DimHeight_" + prefix. The read needs
// all four values and keeps the rectangle on the nearest monitor; out values read before a
// missing one stay written.
void WriteWindowRect(std::string_view prefix, std::int32_t top, std::int32_t left,
                     std::int32_t width, std::int32_t height);
bool ReadWindowRect(std::string_view prefix, std::int32_t& top, std::int32_t& left,
                    std::int32_t& width, std::int32_t& height);

// The twenty values of the settings key, into the records and the hot-key flags, each with
// its default. Only a stored colour fill is taken over.
void LoadSettings(TCanvasProperties& canvas, TEditPrperties& edit);
// The same twenty values, in the same order.
void SaveSettings(const TCanvasProperties& canvas, const TEditPrperties& edit);
// Only the four hot-key choices, as the hot-key dialog confirms them.
void SaveHotKeySettings();
