// The spotlight: the paint area's monitor dimmed to half black but for a soft-edged circle round
// the pointer. Radius rules, the dim's alpha at a distance from the centre, and the pixels and
// rectangles the spotlight's windows are made of.
//
// A pixel lies in the circle's hole when its distance from the centre pixel is below the radius,
// counted in whole pixels (dx^2 + dy^2 < r^2), so the rim's pixels and the dim window's region
// agree exactly on every pixel. Pixels are premultiplied BGRA words; the dim is black, so a pixel
// is its alpha in the high byte alone.
#pragma once

#include <cstdint>
#include <vector>

#include "core/pixel_view.h"
#include "gui/types.h"

inline constexpr std::int32_t kSpotlightMinRadius = 40;
// 50 % black.
inline constexpr std::uint8_t kSpotlightDimAlpha = 128;

// 10 % of the monitor's width, rounded; never below the smallest radius.
std::int32_t DefaultSpotlightRadius(std::int32_t monitorWidth);
// The largest radius: half the monitor's height, never below the smallest radius.
std::int32_t MaxSpotlightRadius(std::int32_t monitorHeight);
// A stored or asked-for radius made usable: 0 or negative gives the default, anything else is
// clamped to [kSpotlightMinRadius, MaxSpotlightRadius].
std::int32_t ClampSpotlightRadius(std::int64_t radius, std::int32_t monitorWidth,
                                  std::int32_t monitorHeight);
// The radius after wheel notches: each notch up 10 % larger, each down 10 % smaller, compounding,
// rounded, at least 1 px a notch, clamped after every notch.
std::int32_t StepSpotlightRadius(std::int32_t radius, std::int32_t wheelSteps,
                                 std::int32_t monitorHeight);

// Width of the soft edge inside the radius: max(8, r / 8).
std::int32_t SpotlightSoftEdge(std::int32_t radius);
// Alpha of the dim at `distance` from the centre: 0 up to r - soft, 128 from r on, a smoothstep
// ramp between.
std::uint8_t SpotlightDimAlpha(double distance, std::int32_t radius);
// Whether a pixel at this offset from the centre pixel lies in the hole.
bool InSpotlightHole(std::int64_t dx, std::int64_t dy, std::int32_t radius);
// The box holding every pixel of the hole round `centre`: 2r + 1 square.
gui::Rect SpotlightBox(gui::Point centre, std::int32_t radius);

// What a pixel outside the hole gets: the dim (one layer over the monitor) or nothing (the rim
// alone, over a window that dims the rest).
enum class TSpotlightOutside { Dimmed, Clear };

// Fills the part of `box` inside the view: in the hole the ramp's alpha as premultiplied black,
// outside it as `outside` says. Coordinates are the view's.
void FillSpotlight(TPixelView view, gui::Rect box, gui::Point centre, std::int32_t radius,
                   TSpotlightOutside outside);

// The dimmed part of a width x height area with the hole round `centre` (area coordinates), as
// rectangles in bands top to bottom, left to right, as a region wants them; rows with the same
// spans share one band. A centre outside the area: the whole area, no hole.
std::vector<gui::Rect> SpotlightDimRects(std::int32_t width, std::int32_t height, gui::Point centre,
                                         std::int32_t radius);
