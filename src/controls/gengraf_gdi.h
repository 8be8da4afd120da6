// The gradient, ring and grey routines on real canvases and bitmaps.
#pragma once

#include "controls/gengraf.h"
#include "gui/bitmap.h"
#include "gui/canvas.h"

namespace gengraf {

// Draws through a canvas's DC: a fresh brush and null pen per band, released at once.
class CanvasSurface : public Surface {
 public:
  explicit CanvasSurface(gui::Canvas& canvas) : canvas_(canvas) {}
  Color ResolveColor(Color c) override;
  void FillPolygon(const Point* points, int count, Color c) override;
  void FillRect(const Rect& r, Color c) override;
  void MoveTo(Point p) override;
  void LineTo(Point p, Color c) override;
  void SetPenWidth(int width) override;
  void SetPenColor(Color c) override;
  void Polyline(const Point* points, int count) override;
  void RoundRect(const Rect& r, int ellipseWidth, int ellipseHeight) override;
  void Ellipse(const Rect& r) override;

 private:
  gui::Canvas& canvas_;
};

void DrawGradient(gui::Canvas& canvas, const Rect& r, Color color1, Color color2, TGradStyle style,
                  bool symmetric);
void DrawGradientBands(gui::Canvas& canvas, const Rect& r, Color color1, Color color2,
                       TGradStyle style);
void DrawColorRings(gui::Canvas& canvas, const Rect& r, Color color1, Color color2, int count,
                    int edge, TPanelShape shape, int offset, bool shrinkRightBottom);
// Turns the bitmap grey in place and returns it.
gui::Bitmap& GrayScaleBitmap(gui::Bitmap& bitmap);

}  // namespace gengraf
