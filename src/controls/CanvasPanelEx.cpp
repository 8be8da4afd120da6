/*
 * Paints a panel from its property groups, with composed pictures kept in a cache whose key holds
 * the look but not the glyph's pixels. Paint looks up the current key, composes only on a miss and
 * copies the result to the window through the panel's shape. Most property changes only invalidate
 * the panel, while a change of glyph or of PanelMain paints at once. For the pointer, an enter
 * starts a timer whose ticks notice when the pointer has gone.
 */
#include "controls/CanvasPanelEx.h"

#include "controls/ctrl_paint.h"
#include "controls/gengraf_gdi.h"
#include "gui/color.h"

namespace controls {
namespace canvaspanel {

TCaptionProperty::TCaptionProperty() {
  cpShadow.OnChange = [this](TPropGroup&) { Changed(); };
}

}  // namespace canvaspanel

TCanvasPanelEx::TCanvasPanelEx(gui::WinControl* parent) : TBevelControl(parent) {
  SetBounds(left_, top_, 185, 40);
  gui::FontSpec font = font_;
  font.color = gui::clBlack;
  SetFont(font);
  FPicture.transparent = true;
  FGrayPicture.transparent = true;
  PanelMain.bmBkgndColor = gui::clActiveBorder;
  PanelMain.bmBorderLineColor = gui::clBlack;
  PanelMain.bmBorderLineWidth = 1;
  BevelProp.bpColor1 = gui::clGray;
  BevelProp.bpColor2 = gui::clWhite;
  BevelProp.bpWidth = 1;
  // Bound only now, so that the defaults raise nothing.
  auto invalidate = [this](TPropGroup&) { Invalidate(); };
  ImageProp.OnChange = invalidate;
  CaptionProp.OnChange = invalidate;
  Shape.OnChange = invalidate;
  Fill.OnChange = invalidate;
  PanelMain.OnChange = [this](TPropGroup&) { PanelMainChanged(); };
  BevelProp.OnChange = invalidate;
  onResize = [this](gui::Control&) { Invalidate(); };
  FLeaveTimer.SetInterval(200);
  FLeaveTimer.onTimer = [this](gui::Timer&) { LeaveTimerTick(); };
}

// The timer's handler uses this, so the ticks stop before the members are destroyed.
TCanvasPanelEx::~TCanvasPanelEx() {
  FLeaveTimer.SetEnabled(false);
}

void TCanvasPanelEx::SetPicture(const gui::Bitmap& glyph) {
  // Passing the panel's own Picture() skips the copy but still rebuilds the grey version and
  // repaints.
  if (&glyph != &FPicture) FPicture.Assign(glyph);
  FPicture.transparent = true;
  RebuildGrayPicture();
  PaintNow();
}

void TCanvasPanelEx::SetBkgndPicture(const gui::Bitmap& picture) {
  if (&picture == &FBkgndPicture) return;
  FBkgndPicture.Assign(picture);
  FBkgndPicture.transparent = false;
  Invalidate();
}

void TCanvasPanelEx::RebuildGrayPicture() {
  FFaces.Clear();  // the glyph is no part of the faces' keys
  // Starts again from the coloured glyph each time, because the grey conversion works in place on
  // its argument.
  FGrayPicture.Assign(FPicture);
  gengraf::GrayScaleBitmap(FGrayPicture);
  FGrayPicture.transparent = true;
  Invalidate();
}

void TCanvasPanelEx::SetCaption(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  Invalidate();
}

void TCanvasPanelEx::PanelMainChanged() {
  // The control's own colour follows the background first, so the immediate paint already finds
  // both equal.
  SetColor(PanelMain.bmBkgndColor);
  PaintNow();
}

void TCanvasPanelEx::PaintNow() {
  if (!hwnd_ || !IsWindowVisible(hwnd_)) return;  // off the screen: painted when it shows
  // FALSE leaves out the erase, since Paint covers the whole client area itself. UpdateWindow then
  // has the paint handled before it returns.
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
}

Rect TCanvasPanelEx::AlignRect() const {
  Rect r = ClientRect();
  // Aligned children stay clear of the border line only; the bevel's width is not taken off.
  if (PanelMain.bmBorderLineWidth > 0) gengraf::ShrinkRect(r, PanelMain.bmBorderLineWidth);
  return r;
}

// Every property that Compose reads must also be in this key, or a change to it would bring back
// an old picture from the cache. Resolving the colours makes a changed system colour give a new
// key. The values are matched to TPanelFace by position, so a new field needs the same place in
// both lists.
canvaspanel::TPanelFace TCanvasPanelEx::FaceNow(const Rect& client) const {
  using gui::ColorToRGB;
  const TShadowProperty& sh = CaptionProp.cpShadow;
  return {client.Width(),
          client.Height(),
          Shape.shShape,
          Shape.shEdgeX,
          Shape.shEdgeY,
          ColorToRGB(PanelMain.bmBkgndColor),
          ColorToRGB(PanelMain.bmBorderLineColor),
          PanelMain.bmBorderLineWidth,
          Fill.fpKind,
          Fill.fpStyle,
          ColorToRGB(Fill.fpColor1),
          ColorToRGB(Fill.fpColor2),
          ColorToRGB(BevelProp.bpColor1),
          ColorToRGB(BevelProp.bpColor2),
          BevelProp.bpWidth,
          caption_,
          CaptionProp.cpAlignment,
          CaptionProp.cpStyle,
          CaptionProp.cpVertAlign,
          CaptionProp.cpXpos,
          CaptionProp.cpYpos,
          sh.spShadow,
          ColorToRGB(sh.spColor),
          sh.spDx,
          sh.spDy,
          font_,
          enabled_,
          ImageProp.ipImage,
          ImageProp.ipLeft,
          ImageProp.ipTop,
          ImageProp.ipGrayScale};
}

void TCanvasPanelEx::Compose(Composition& buffer, const Rect& client) {
  gui::Canvas& c = buffer.GetCanvas();
  const TPanelShape shape = Shape.shShape;
  const int edgeX = Shape.shEdgeX, edgeY = Shape.shEdgeY;
  const int border = PanelMain.bmBorderLineWidth;

  // Round shapes with a border line fill one pixel inside it.
  Rect r = client;
  if (shape != psRect && border > 0) gengraf::ShrinkRect(r, 1);
  const int h = client.Height();
  // The last value is half the height rounded up: 40 gives 20, 41 gives 21.
  FillBackground(c, shape, r, edgeX, edgeY,
                 {Fill.fpKind, Fill.fpStyle, PanelMain.bmBkgndColor, Fill.fpColor1, Fill.fpColor2,
                  h / 2 + h % 2});
  // Back to the full client area: the one-pixel shrink was for the fill alone, and the outline
  // belongs at the edge.
  r = client;
  if (border > 0) {
    OutlineShape(c, shape, r, edgeX, edgeY, border, PanelMain.bmBorderLineColor);
    gengraf::ShrinkRect(r, border);
  }
  if (BevelProp.bpWidth > 0)
    Frame3D(c, r, BevelProp.bpColor1, BevelProp.bpColor2, BevelProp.bpWidth);
  if (!caption_.empty()) {
    DrawCaptionOf(c, caption_, r, BevelProp.bpWidth + border, CaptionProp, font_, enabled_);
  }
  // Drawn last, so the glyph lies over the caption where they overlap.
  if (ImageProp.ipImage)
    buffer.DrawTransparent(ImageProp.ipLeft, ImageProp.ipTop,
                           ImageProp.ipGrayScale ? FGrayPicture : FPicture);
}

void TCanvasPanelEx::Paint() {
  if (!CanPaintOnParent(*this)) return;
  const Rect client = ClientRect();
  // A look shown before is copied out as it was composed; a new one is composed and kept.
  canvaspanel::TPanelFace key = FaceNow(client);
  const Composition* face = FFaces.Find(key);
  std::unique_ptr<Composition> fresh;
  if (!face) {
    fresh = std::make_unique<Composition>(client);
    // An empty composition is neither shown nor kept, so the next paint tries again.
    if (fresh->Empty()) return;
    Compose(*fresh, client);
    face = fresh.get();
  }
  if (Shape.shShape == psRect) {
    face->CopyTo(canvas_.Handle(), {0, 0});  // the shape covers the whole panel
  } else {
    // Outside the shape the parent's colour shows.
    canvas_.Brush().SetColor(parent_->GetColor());
    canvas_.FillRect(client);
    face->CopyThrough(canvas_.Handle(), {0, 0},
                      ShapeRegion(Shape.shShape, client, Shape.shEdgeX, Shape.shEdgeY));
  }
  // Comes after the copying because face points at the composition that is moved away here. The
  // last argument is the picture's area in pixels, 185 * 40 = 7400 at the default size.
  if (fresh) FFaces.Keep(std::move(key), std::move(fresh), long(client.Width()) * client.Height());
}

// Asks for the cursor's current position, as a timer tick brings no mouse coordinates. Only the
// rectangle counts, so the corners outside a round shape are inside too.
bool TCanvasPanelEx::PointerInside() const {
  POINT pt{};
  GetCursorPos(&pt);
  return ClientRect().Contains(ScreenToClient({pt.x, pt.y}));
}

void TCanvasPanelEx::CMMouseEnter() {
  // Further enter notices are dropped until a timer tick has cleared the flag.
  if (FMouseInside) return;
  FMouseInside = true;
  FLeaveTimer.SetEnabled(true);
  if (OnMouseEnter) OnMouseEnter(*this);
}

void TCanvasPanelEx::CMMouseLeave() {
  // A leave notice that arrives while the pointer is still over the client rectangle is ignored.
  if (PointerInside()) return;
  if (OnMouseLeave) OnMouseLeave(*this);
  TBevelControl::CMMouseLeave();
}

void TCanvasPanelEx::LeaveTimerTick() {
  if (PointerInside()) return;
  // Runs before the flag is cleared, so an OnMouseLeave handler called from here still gets true
  // from MouseIsInside().
  CMMouseLeave();
  FLeaveTimer.SetEnabled(false);
  FMouseInside = false;
  // The pointer is gone even if the platform's own leave notice is still to come: the next
  // move over the panel is an enter again.
  mouseInside_ = false;
}

}  // namespace controls
