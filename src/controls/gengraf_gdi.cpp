/*
 * Carries the gradient, ring and grey-scale routines onto GDI canvases and bitmaps. The free
 * functions wrap their target in an adapter for one call and run the surface-based routine on it.
 * CanvasSurface sends fills and lines straight to the device context with stock objects coloured
 * per call, while outlines go through the canvas's own pen, the only one SetPenWidth and
 * SetPenColor change. The current position belongs to the canvas, so LineTo copies it to the
 * device context first and stores the end point afterwards.
 */
#include "controls/gengraf_gdi.h"

#include <windows.h>

#include "gui/color.h"
#include "gui/gdi.h"

namespace gengraf {

Color CanvasSurface::ResolveColor(Color c) {
  return gui::ColorToRGB(c);
}

void CanvasSurface::FillPolygon(const Point* points, int count, Color c) {
  HDC dc = canvas_.Handle();
  if (!dc) return;
  // The stock DC brush and null pen: a band costs no object of its own.
  gui::SelectGuard selBrush(dc, GetStockObject(DC_BRUSH));
  // Without the null pen, Polygon would also outline each band with whatever pen the device
  // context holds.
  gui::SelectGuard selPen(dc, GetStockObject(NULL_PEN));
  SetDCBrushColor(dc, c);
  SetPolyFillMode(dc, WINDING);
  // The cast needs gui::Point to keep the layout of POINT: two 32-bit integers, x then y.
  Polygon(dc, reinterpret_cast<const POINT*>(points), count);
}

void CanvasSurface::FillRect(const Rect& r, Color c) {
  HDC dc = canvas_.Handle();
  if (!dc) return;
  // FillRect takes the brush as an argument, so only its colour is set and nothing has to be
  // selected.
  SetDCBrushColor(dc, c);
  const RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  ::FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void CanvasSurface::MoveTo(Point p) {
  canvas_.MoveTo(p.x, p.y);
}

void CanvasSurface::LineTo(Point p, Color c) {
  HDC dc = canvas_.Handle();
  if (!dc) return;
  gui::SelectGuard sel(dc, GetStockObject(DC_PEN));
  SetDCPenColor(dc, c);
  const Point from = canvas_.PenPos();
  MoveToEx(dc, from.x, from.y, nullptr);
  ::LineTo(dc, p.x, p.y);
  // The next line starts here unless MoveTo comes first; DrawPyramidLines depends on that when it
  // skips a move.
  canvas_.MoveTo(p.x, p.y);
}

void CanvasSurface::SetPenWidth(int width) {
  canvas_.Pen().SetWidth(width);
}
void CanvasSurface::SetPenColor(Color c) {
  canvas_.Pen().SetColor(c);
}
void CanvasSurface::Polyline(const Point* points, int count) {
  canvas_.Polyline(points, count);
}
void CanvasSurface::RoundRect(const Rect& r, int ew, int eh) {
  canvas_.RoundRect(r, ew, eh);
}
void CanvasSurface::Ellipse(const Rect& r) {
  canvas_.Ellipse(r);
}

void DrawGradient(gui::Canvas& canvas, const Rect& r, Color color1, Color color2, TGradStyle style,
                  bool symmetric) {
  CanvasSurface s(canvas);
  // Passing s, not canvas, selects the Surface overload; with canvas this function would call
  // itself.
  DrawGradient(s, r, color1, color2, style, symmetric);
}

void DrawGradientBands(gui::Canvas& canvas, const Rect& r, Color color1, Color color2,
                       TGradStyle style) {
  CanvasSurface s(canvas);
  DrawGradientBands(s, r, color1, color2, style);
}

void DrawColorRings(gui::Canvas& canvas, const Rect& r, Color color1, Color color2, int count,
                    int edge, TPanelShape shape, int offset, bool shrinkRightBottom) {
  CanvasSurface s(canvas);
  DrawColorRings(s, r, color1, color2, count, edge, shape, offset, shrinkRightBottom);
}

namespace {
// Pixels straight from the DIB: the same values as the canvas reads, far faster.
class BitmapPixels : public PixelSurface {
 public:
  explicit BitmapPixels(gui::Bitmap& b) : b_(b) {}
  int Width() const override { return b_.Width(); }
  int Height() const override { return b_.Height(); }
  Color ResolveColor(Color c) override { return gui::ColorToRGB(c); }
  Color GetPixel(int x, int y) override { return b_.Pixel(x, y); }
  void SetPixel(int x, int y, Color c) override { b_.SetPixel(x, y, c); }

 private:
  // Held by reference, so the bitmap must outlive the adapter, and grey pixels are written into
  // the caller's own bitmap.
  gui::Bitmap& b_;
};
}  // namespace

gui::Bitmap& GrayScaleBitmap(gui::Bitmap& bitmap) {
  BitmapPixels pixels(bitmap);
  GrayScalePixels(pixels);
  return bitmap;
}

}  // namespace gengraf
