// Gradient, ring and grey-scale painting for the program's own controls.
// Pure arithmetic: everything is drawn through the small surfaces below, so the exact band
// geometry can be checked without a window system.
#pragma once

#include <cstdint>

#include "gui/types.h"

namespace gengraf {

using gui::Color;
using gui::Point;
using gui::Rect;

// Stored as an ordinal by the controls: keep the order.
enum TGradStyle : std::int32_t {
  gsCornerTopLeft,
  gsCornerTopRight,
  gsCornerBottomRight,
  gsCornerBottomLeft,
  gsDiagonalRising,
  gsDiagonalFalling,
  gsSymmetric,
  gsHorizontal,
  gsPyramid,
  gsVertical,
  gs3D,
};

enum TPanelShape : std::int32_t { psRect, psRoundRect, psEllipse };

struct Channels {
  std::int32_t r = 0;
  std::int32_t g = 0;
  std::int32_t b = 0;
  friend bool operator==(const Channels&, const Channels&) = default;
};

struct ChannelSteps {
  float r = 0;
  float g = 0;
  float b = 0;
};

// A device context as the gradient and ring routines see it.
class Surface {
 public:
  virtual ~Surface() = default;
  // System colours (high byte 0x80) to plain RGB.
  virtual Color ResolveColor(Color c) = 0;
  // Filled in one colour with no outline; the polygon uses the winding rule.
  virtual void FillPolygon(const Point* points, int count, Color c) = 0;
  virtual void FillRect(const Rect& r, Color c) = 0;
  virtual void MoveTo(Point p) = 0;
  // A one-pixel solid line in colour c from the current point; the end point is not drawn.
  virtual void LineTo(Point p, Color c) = 0;
  // Canvas pen, outlines and fills with the canvas's current brush.
  virtual void SetPenWidth(int width) = 0;
  virtual void SetPenColor(Color c) = 0;
  virtual void Polyline(const Point* points, int count) = 0;
  virtual void RoundRect(const Rect& r, int ellipseWidth, int ellipseHeight) = 0;
  virtual void Ellipse(const Rect& r) = 0;
};

// A bitmap as the grey conversion sees it.
class PixelSurface {
 public:
  virtual ~PixelSurface() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual Color ResolveColor(Color c) = 0;
  virtual Color GetPixel(int x, int y) = 0;
  virtual void SetPixel(int x, int y, Color c) = 0;
};

// Channels of a colour that is already plain RGB.
Channels SplitColor(Color rgb);
ChannelSteps GradientSteps(int steps, Color rgb1, Color rgb2);
// Colour k (0..255) of the 255-step gradient whose increments are `steps`.
Color StepColor(int k, Channels first, ChannelSteps steps);
Channels InterpolateColor(int steps, int index, Color rgb1, Color rgb2);
// Moves each side inwards by d, or collapses the axis to its middle when it is too small.
void ShrinkRect(Rect& r, int d);

void DrawGradientBands(Surface& s, const Rect& r, Color color1, Color color2, TGradStyle style);
void DrawGradient(Surface& s, const Rect& r, Color color1, Color color2, TGradStyle style,
                  bool symmetric);
void DrawColorRings(Surface& s, const Rect& r, Color color1, Color color2, int count, int edge,
                    TPanelShape shape, int offset, bool shrinkRightBottom);
void GrayScalePixels(PixelSurface& bitmap);

}  // namespace gengraf
