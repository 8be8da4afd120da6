// Painting steps shared by the canvas panel, the LED label and the bevel label: shape regions
// and outlines, the 3-D frame, captions, and the copy of a composed picture through a shape.
#pragma once

#include <string>

#include "controls/caption_layout.h"
#include "controls/ctrl_props.h"
#include "gui/bitmap.h"
#include "gui/control.h"
#include "gui/gdi.h"

namespace controls {

// A pen colour of exactly black is drawn as 0x000001, so that a colour key of black never
// makes an outline see-through.
constexpr Color OutlineColor(Color c) {
  return c == 0 ? 1 : c;
}

// Rectangle r, or the round rectangle or ellipse in (r.Left, r.Top, r.Right + 1, r.Bottom + 1).
gui::Region ShapeRegion(TPanelShape shape, const Rect& r, int edgeX, int edgeY);

// Outlines the shape on r with a clear brush and a solid pen of the given width and colour;
// the pen width goes back to 1 afterwards.
void OutlineShape(gui::Canvas& canvas, TPanelShape shape, const Rect& r, int edgeX, int edgeY,
                  int width, Color color);

struct BackgroundFill {
  TFillKind kind;
  TGradStyle style;
  Color solid;           // fkNone
  Color color1, color2;  // gradient or rings
  int ringCount;         // gs3D
};

// Fills the shape on r: solid through the region, rings for gs3D, else the gradient over r.
void FillBackground(gui::Canvas& canvas, TPanelShape shape, const Rect& r, int edgeX, int edgeY,
                    const BackgroundFill& fill);

// Nested one-pixel rings: left and top in topLeft, right and bottom in bottomRight, drawn with
// the canvas pen's current width. Returns r shrunk by the rings drawn.
Rect Frame3D(gui::Canvas& canvas, Rect r, Color topLeft, Color bottomRight, int width);

// A bevel in its style (raised: color1 top-left) on r; returns r shrunk by its rings.
Rect DrawBevel(gui::Canvas& canvas, const Rect& r, TBevelStyle style, Color color1, Color color2,
               int width);

struct CaptionShadow {
  bool on;
  Color color;
  int dx, dy;
};

struct CaptionLook {
  const gui::FontSpec* font;
  bool enabled;
  TCaptionStyle style;
  CaptionShadow shadow;
};

// Draws the caption with a transparent background; grey while disabled, with a white relief
// copy in the one-line style.
void DrawCaption(gui::Canvas& canvas, const std::string& text, const CaptionBox& box,
                 const CaptionLook& look);

// The same for a control's caption group (alignments, offsets, style and cpShadow).
template <class CaptionProps>
void DrawCaptionOf(gui::Canvas& canvas, const std::string& text, const Rect& r, int inset,
                   const CaptionProps& p, const gui::FontSpec& font, bool enabled) {
  const auto& sh = p.cpShadow;
  DrawCaption(canvas, text, {r, inset, p.cpAlignment, p.cpVertAlign, p.cpXpos, p.cpYpos},
              {&font, enabled, p.cpStyle, {sh.spShadow, sh.spColor, sh.spDx, sh.spDy}});
}

// A composition bitmap covering `area` (in the coordinates the control draws in).
class Composition {
 public:
  explicit Composition(const Rect& area);
  gui::Canvas& GetCanvas() { return bitmap_.GetCanvas(); }
  bool Empty() const { return bitmap_.Empty(); }
  // Draws a bitmap with its top-left at (x, y), leaving out its transparent colour; straight
  // on the pixels, which is far cheaper than the platform's transparent blit.
  void DrawTransparent(int x, int y, const gui::Bitmap& picture);
  // Copies the picture to `dest` of dc, only inside `shape` (logical coordinates of dc); the
  // rest of dc stays as it is.
  void CopyThrough(HDC dc, gui::Point dest, const gui::Region& shape) const;
  // Copies the whole picture to `dest` of dc.
  void CopyTo(HDC dc, gui::Point dest) const;

 private:
  Rect area_;
  gui::Bitmap bitmap_;
};

// The parent exists, has its window and shows it: painting makes sense.
bool CanPaintOnParent(const gui::Control& control);

// Paints a windowless control onto its parent's window now, not at the next WM_PAINT.
void PaintGraphicNow(gui::GraphicControl& control);

}  // namespace controls
