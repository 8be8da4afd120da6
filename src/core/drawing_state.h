// The drawing state: tool, width, colour, fill mode, monitor choice and text properties.
// Pure data, shared by the stroke engine, the text tool and the settings store.
#pragma once

#include <cstdint>
#include <string>

#include "gui/types.h"

// The one colour the overlay shows as see-through: an empty spot of the drawing.
inline constexpr gui::Color ColorKey = 0x0000FE;

enum TDeskPaintType : std::int32_t {
  dptFree = 0,
  dptRectangle = 1,
  dptEllipse = 2,
  dptText = 3,
  dptPoint = 4,
  dptLine = 5,
  dptEraser = 6,
};

enum TFillMode : std::int32_t {
  fmNone = 0,
  fmColorFill = 1,
  fmTransparentFill = 2,
};

// Monitor choices beyond the 1-based monitor numbers.
inline constexpr std::int32_t msAllMonitors = 100;
inline constexpr std::int32_t msArea = 200;

// The pen widths of the four width buttons.
inline constexpr std::int32_t kPenFine = 1;
inline constexpr std::int32_t kPenThin = 3;
inline constexpr std::int32_t kPenBold = 6;
inline constexpr std::int32_t kPenExtraBold = 9;

struct TCanvasProperties {
  std::int32_t cpDeskPaintType = 0;
  std::int32_t cpPenWidth = 0;
  gui::Color cpPenColor = 0;
  gui::Point cpLastPoint;
  gui::Point cpStartPoint;
  gui::Rect cpMonitorRect;
  std::int32_t cpFill = 0;
  std::int32_t cpMonitor = 0;

  friend bool operator==(const TCanvasProperties&, const TCanvasProperties&) = default;
};

struct TEditPrperties {
  std::int32_t epLeft = 0;
  std::int32_t epTop = 0;
  std::string epText;  // UTF-8
  gui::Color epColor = 0;
  gui::Color epBkgndColor = 0;
  gui::Color epShadowColor = 0;
  bool epBkgnd = false;
  std::string epFontName;  // UTF-8
  bool epBold = false;
  bool epShadow = false;
  std::int32_t epFontSize = 0;
  std::int32_t epShadowDist = 0;

  friend bool operator==(const TEditPrperties&, const TEditPrperties&) = default;
};

// Defaults when nothing is stored.
inline constexpr std::int32_t kDefaultPenWidth = kPenThin;
inline constexpr std::int32_t kDefaultDeskPaintType = dptFree;
inline constexpr gui::Color kDefaultPenColor = gui::clBlue;
inline constexpr std::int32_t kDefaultMonitor = 1;
inline constexpr std::int32_t kDefaultFill = fmNone;
inline constexpr const char* kDefaultEditText = "Text";
inline constexpr gui::Color kDefaultEditBkgndColor = gui::clNavy;
inline constexpr gui::Color kDefaultEditShadowColor = gui::clBlack;
inline constexpr const char* kDefaultEditFontName = "Arial";
inline constexpr std::int32_t kDefaultEditFontSize = 20;
inline constexpr std::int32_t kDefaultEditShadowDist = 1;

// Fill mode from the two fill toggles: transparent fill, overridden by colour fill.
constexpr TFillMode FillModeFor(bool colorFillSelected, bool transparentFillSelected) {
  TFillMode mode = fmNone;
  if (transparentFillSelected) mode = fmTransparentFill;
  if (colorFillSelected) mode = fmColorFill;
  return mode;
}
