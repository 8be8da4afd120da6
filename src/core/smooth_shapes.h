// Smooth ink for the pen's shapes: the anti-aliased coverage of the rectangle, the ellipse and
// the filled polygon, with the geometry of the platform's aliased drawing of the same call, so a
// shape drawn smooth sits where the aliased one did, within a pixel.
//
// Coordinates follow marker_ink.h: pixel (x, y) covers [x, x + 1) x [y, y + 1), and a point at a
// pixel stands at its centre. A box is the rectangle handed to the platform's Rectangle or
// Ellipse call (corners in any order): it covers the pixels [Left, Right) x [Top, Bottom), and
// the program's pen is an inside-frame pen, which keeps the whole outline within that box: its
// centre line runs half a pen in from the box's edges. A pen wider than the box allows fills it.
// A width below one pixel draws one pixel wide, as the platform's thinnest pen does.
//
// Each function adds its coverage (0 to 255 a pixel) to the mask, every pixel keeping the larger
// of its old and the new value, and returns the pixels that may have changed, clipped to the
// mask (empty when none lie inside). With `rows`, also which pixels of each of that box's rows
// changed, top first, as TCoverageMask::AddSegment gives them. Edges are exact across each of 16
// sub-rows of a pixel row (a rectangle's exactly), work is done only where coverage arises, and
// the arithmetic is plain IEEE double without library functions that builds may round
// differently, so the native and the Windows build give the same masks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/marker_ink.h"
#include "gui/types.h"

// Rectangle(box) with a pen `penWidth` wide and no brush: the band between the box's edges and
// the box shrunk by the pen's width, with square outer and inner corners.
gui::Rect AddRectangleOutline(TCoverageMask& mask, gui::Rect box, std::int32_t penWidth,
                              std::vector<TRowSpan>* rows = nullptr);
// Rectangle(box) with a pen and a brush: the pen and the fill together cover the box whatever the
// pen's width. Adding the outline as well changes nothing.
gui::Rect AddFilledRectangle(TCoverageMask& mask, gui::Rect box,
                             std::vector<TRowSpan>* rows = nullptr);

// Ellipse(box) with a pen `penWidth` wide and no brush: every point within half a pen of the
// pen's path, the ellipse inscribed in the box shrunk by half a pen on every side. (Not the band
// between two ellipses: on a long thin ellipse with a wide pen that would be thinner than the
// pen by pixels.)
gui::Rect AddEllipseOutline(TCoverageMask& mask, gui::Rect box, std::int32_t penWidth,
                            std::vector<TRowSpan>* rows = nullptr);
// Ellipse(box) with a pen `penWidth` wide and a brush: the path's inside and the outline
// together. A point is AddFilledEllipse(mask, PointBox(s, width), width). Adding the outline as
// well changes nothing.
gui::Rect AddFilledEllipse(TCoverageMask& mask, gui::Rect box, std::int32_t penWidth,
                           std::vector<TRowSpan>* rows = nullptr);

// The polygon through the centres of the given pixels, filled by the nonzero winding rule as the
// canvas fills it (the arrow's head). No pen: the platform's one-pixel outline reaches half a
// pixel further. Fewer than three points, or no area, cover nothing.
gui::Rect AddFilledPolygon(TCoverageMask& mask, const gui::Point* points, std::size_t count,
                           std::vector<TRowSpan>* rows = nullptr);
