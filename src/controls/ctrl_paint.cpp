/*
 * Draws the parts of a control's face and brings the finished picture to the screen. A control
 * typically fills, outlines and bevels on the canvas of a Composition, then copies that bitmap to
 * its target in one step, which avoids showing half-drawn states. DrawBevel and Frame3D return the
 * rectangle left inside, so that the next part can nest in it. PaintGraphicNow starts such a paint
 * directly on the parent's window.
 */
#include "controls/ctrl_paint.h"

#include <algorithm>

#include "controls/gengraf_gdi.h"
#include "gui/color.h"

namespace controls {

gui::Region ShapeRegion(TPanelShape shape, const Rect& r, int edgeX, int edgeY) {
  switch (shape) {
    case psRoundRect:
      return gui::MakeRoundRectRegion(r.Left, r.Top, r.Right + 1, r.Bottom + 1, edgeX, edgeY);
    case psEllipse:
      return gui::MakeEllipticRegion(r.Left, r.Top, r.Right + 1, r.Bottom + 1);
    default:
      return gui::MakeRectRegion(r.Left, r.Top, r.Right, r.Bottom);
  }
}

void OutlineShape(gui::Canvas& canvas, TPanelShape shape, const Rect& r, int edgeX, int edgeY,
                  int width, Color color) {
  // The clear brush keeps the interior, so an outline can go over a background that is already
  // filled.
  canvas.Brush().SetStyle(gui::BrushStyle::Clear);
  canvas.Pen().SetStyle(gui::PenStyle::Solid);
  canvas.Pen().SetColor(OutlineColor(color));
  // A pen twice as wide as the shape already covers all of it; wider ones only cost (and
  // some drivers fail on them).
  canvas.Pen().SetWidth(std::min(width, 2 * std::max(r.Width(), r.Height()) + 2));
  switch (shape) {
    case psRoundRect:
      canvas.RoundRect(r, edgeX, edgeY);
      break;
    case psEllipse:
      canvas.Ellipse(r);
      break;
    default:
      canvas.Rectangle(r);
  }
  // Frame3D draws with whatever pen width is current, so a wide outline must not leave its width
  // behind.
  canvas.Pen().SetWidth(1);
}

void FillBackground(gui::Canvas& canvas, TPanelShape shape, const Rect& r, int edgeX, int edgeY,
                    const BackgroundFill& f) {
  // The kind is tested before the style, so fkNone gives a solid fill even with gs3D. DrawGradient
  // is not given the shape, so a caller wanting round edges has to clip the result, as CopyThrough
  // does.
  if (f.kind == fkNone) {
    const gui::Region region = ShapeRegion(shape, r, edgeX, edgeY);
    gui::Brush solid(CreateSolidBrush(gui::ColorToRGB(f.solid)));
    FillRgn(canvas.Handle(), region.get(), solid.get());
  } else if (f.style == gs3D) {
    gengraf::DrawColorRings(canvas, r, f.color1, f.color2, f.ringCount, edgeX, shape, 0, false);
  } else {
    gengraf::DrawGradient(canvas, r, f.color1, f.color2, f.style, f.kind == fkSym);
  }
}

Rect DrawBevel(gui::Canvas& canvas, const Rect& r, TBevelStyle style, Color color1, Color color2,
               int width) {
  if (width <= 0 || (style != bsRaised && style != bsLowered)) return r;
  // Lowered is the same frame with the two colours swapped.
  const bool raised = style == bsRaised;
  return Frame3D(canvas, r, raised ? color1 : color2, raised ? color2 : color1, width);
}

Rect Frame3D(gui::Canvas& canvas, Rect r, Color topLeft, Color bottomRight, int width) {
  const int smaller = std::min(r.Width(), r.Height());
  // Caps the rings for oversized widths: a 10 by 6 rectangle with width 20 gets 6 rings, and a
  // negative width gets none.
  const int rings = std::max(0, width > smaller + 1 ? smaller : width);
  for (int i = 0; i < rings; ++i) {
    canvas.Pen().SetColor(topLeft);
    // Right and bottom are exclusive, hence the - 1. GDI lines leave out their end point, so the
    // top-right pixel takes bottomRight and the bottom-left one keeps topLeft.
    canvas.MoveTo(r.Left, r.Bottom - 1);
    canvas.LineTo(r.Left, r.Top);
    canvas.LineTo(r.Right - 1, r.Top);
    canvas.Pen().SetColor(bottomRight);
    canvas.LineTo(r.Right - 1, r.Bottom - 1);
    canvas.LineTo(r.Left, r.Bottom - 1);
    ++r.Left;
    ++r.Top;
    --r.Right;
    --r.Bottom;
  }
  return r;
}

namespace {
void TextIn(gui::Canvas& canvas, int x, int y, std::string_view text, Color c) {
  canvas.Font().SetColor(c);
  canvas.TextOut(x, y, text);
}
}  // namespace

void DrawCaption(gui::Canvas& canvas, const std::string& text, const CaptionBox& box,
                 const CaptionLook& look) {
  canvas.Font().Assign(*look.font);
  canvas.Brush().SetStyle(gui::BrushStyle::Clear);
  const Color textColor = look.enabled ? look.font->color : gui::clGray;
  const bool shadow = look.shadow.on && look.enabled;
  // Despite its name, cdVertical is the one-line layout; the other style stacks the characters.
  if (look.style == cdVertical) {
    const gui::Point ext = canvas.TextExtent(text);
    const int x = CaptionX(box, ext.x), y = CaptionY(box, ext.y);
    if (shadow)
      TextIn(canvas, x + look.shadow.dx, y + look.shadow.dy, text, look.shadow.color);
    else if (!look.enabled)
      TextIn(canvas, x + 1, y + 1, text, gui::clWhite);
    // The text comes last so that it covers the shadow or the white copy where they overlap.
    TextIn(canvas, x, y, text, textColor);
    return;
  }
  const std::vector<std::string_view> chars = SplitCharacters(text);
  std::vector<gui::Point> extents;
  extents.reserve(chars.size());
  int total = 0;
  // All characters are measured before any is drawn, because StackTop needs the total height to
  // centre the stack.
  for (std::string_view c : chars) {
    extents.push_back(canvas.TextExtent(c));
    total += extents.back().y;
  }
  int y = StackTop(box, total);
  for (size_t i = 0; i < chars.size(); ++i) {
    const int x = CaptionX(box, extents[i].x);
    if (shadow) TextIn(canvas, x + look.shadow.dx, y + look.shadow.dy, chars[i], look.shadow.color);
    TextIn(canvas, x, y, chars[i], textColor);
    y += extents[i].y;
  }
}

Composition::Composition(const Rect& area) : area_(area), bitmap_(area.Width(), area.Height()) {
  // Shifts the origin so that callers draw in the control's own coordinates: with area.Left at 30,
  // a point at x = 30 lands in bitmap column 0.
  if (!bitmap_.Empty()) SetViewportOrgEx(bitmap_.DC(), -area.Left, -area.Top, nullptr);
}

void Composition::DrawTransparent(int x, int y, const gui::Bitmap& picture) {
  if (bitmap_.Empty() || picture.Empty()) return;
  GdiFlush();  // earlier drawing must be in the bits first
  const gui::Color key = gui::ColorToRGB(picture.TransparentColor());
  // DIB pixels are 0x00RRGGBB.
  const std::uint32_t rawKey = ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
  const int w = bitmap_.Width(), h = bitmap_.Height();
  const int left = x - area_.Left, top = y - area_.Top;
  // Limits the loops to the pixels that both bitmaps have. With left = -3, a picture 10 wide on a
  // bitmap 20 wide is read from column 3 up to 10.
  const int x0 = std::max(0, -left), x1 = std::min(picture.Width(), w - left);
  const int y0 = std::max(0, -top), y1 = std::min(picture.Height(), h - top);
  std::uint32_t* dst = bitmap_.Bits();
  const std::uint32_t* src = picture.Bits();
  for (int py = y0; py < y1; ++py) {
    const std::uint32_t* from = src + static_cast<size_t>(py) * picture.Width();
    std::uint32_t* to = dst + static_cast<size_t>(top + py) * w + left;
    for (int px = x0; px < x1; ++px) {
      // The top byte is masked off, so it cannot keep a pixel from matching the key.
      const std::uint32_t v = from[px] & 0xFFFFFF;
      if (!picture.transparent || v != rawKey) to[px] = v;
    }
  }
}

void Composition::CopyThrough(HDC dc, gui::Point dest, const gui::Region& shape) const {
  if (bitmap_.Empty() || !dc || !shape) return;
  POINT viewport{}, window{};
  GetViewportOrgEx(dc, &viewport);
  GetWindowOrgEx(dc, &window);
  // Clip regions are in device coordinates; the shape is in the control's own.
  gui::Region clip = gui::MakeRectRegion(0, 0, 0, 0);
  // CombineRgn needs an existing region to write to. The offset is applied to this copy, so the
  // caller's shape stays where it was.
  CombineRgn(clip.get(), shape.get(), nullptr, RGN_COPY);
  OffsetRgn(clip.get(), viewport.x - window.x, viewport.y - window.y);
  const int saved = SaveDC(dc);
  // RGN_AND narrows the clipping already set on dc instead of replacing it, and RestoreDC brings
  // the former clipping back.
  ExtSelectClipRgn(dc, clip.get(), RGN_AND);
  CopyTo(dc, dest);
  RestoreDC(dc, saved);
}

void Composition::CopyTo(HDC dc, gui::Point dest) const {
  if (bitmap_.Empty() || !dc) return;
  // GDI may batch its calls, so pending drawing is finished before the bits are copied.
  GdiFlush();
  // The source point is the area's corner, not 0, 0, because the bitmap's DC has the shifted
  // origin set in the constructor.
  BitBlt(dc, dest.x, dest.y, area_.Width(), area_.Height(), bitmap_.DC(), area_.Left, area_.Top,
         SRCCOPY);
}

bool CanPaintOnParent(const gui::Control& control) {
  const gui::WinControl* parent = control.Parent();
  return parent && parent->Handle() && IsWindowVisible(parent->Handle());
}

void PaintGraphicNow(gui::GraphicControl& control) {
  // Without a visible parent window nothing is drawn, so setters that repaint can run before the
  // window exists.
  if (!CanPaintOnParent(control)) return;
  gui::WindowDC dc(control.Parent()->Handle());
  control.PaintOn(dc.get());
}

}  // namespace controls
