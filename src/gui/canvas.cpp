/*
 * Draws on a DC with pen, brush and font settings that become GDI objects on demand. Each shape or
 * text call first runs the Require methods it depends on; these rebuild an object whose settings
 * changed and select it into the DC. SelectInto records what the DC held at first, so that
 * RestoreOriginals can put it back when SetHandle switches or drops the DC. Without a DC nothing
 * is drawn. The pen position is kept in penPos_ and is not read back from the DC.
 */
#include "gui/canvas.h"

#include <climits>

#include "gui/bitmap.h"
#include "gui/color.h"
#include "gui/strings.h"

namespace gui {

Font CreateFontFor(const FontSpec& spec) {
  LOGFONTW lf{};
  lf.lfHeight = spec.height;
  lf.lfWeight = spec.style.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = spec.style.italic;
  lf.lfUnderline = spec.style.underline;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  switch (spec.quality) {
    case FontQuality::NonAntialiased:
      lf.lfQuality = NONANTIALIASED_QUALITY;
      break;
    case FontQuality::Antialiased:
      lf.lfQuality = ANTIALIASED_QUALITY;
      break;
    default:
      lf.lfQuality = DEFAULT_QUALITY;
  }
  const std::wstring face = Widen(spec.name);
  // At most 31 characters are copied, so for a longer name the zeroed structure still supplies the
  // terminator.
  wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return Font(CreateFontIndirectW(&lf));
}

void Canvas::BrushProps::SetPattern(const Bitmap& pattern) {
  // An empty bitmap yields no pattern, and RequireBrush then falls back to a solid brush in the
  // current colour.
  pattern_ = pattern.CopyHandle();
  style_ = BrushStyle::Pattern;
  // Set without comparing, since a new pattern needs a new brush even if the style was Pattern
  // already.
  dirty_ = true;
}

void Canvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  // This must come before the assignment, while dc_ still names the old DC, and that DC must still
  // exist.
  RestoreOriginals();
  dc_ = dc;
  if (dc_) penPos_ = Point{};
}

void Canvas::RestoreOriginals() {
  if (!dc_) return;
  // Only the pen, brush and font go back; text colour, background mode and polygon fill mode stay
  // as last set. The canvas keeps its own objects and can select them into the next DC.
  if (origPen_) SelectObject(dc_, origPen_);
  if (origBrush_) SelectObject(dc_, origBrush_);
  if (origFont_) SelectObject(dc_, origFont_);
  origPen_ = origBrush_ = origFont_ = nullptr;
}

namespace {
// Selects `fresh`, remembering what the DC had first.
void SelectInto(HDC dc, HGDIOBJ obj, HGDIOBJ& original) {
  HGDIOBJ old = SelectObject(dc, obj);
  // Only the first selection finds the DC's own object. Later ones return an object of this
  // canvas, which may be deleted soon after and must not be recorded as the original.
  if (!original) original = old;
}
}  // namespace

void Canvas::RequirePen() {
  // A missing handle counts as a change, so a failed creation is tried again at the next drawing
  // call.
  if (pen_.dirty_ || !pen_.handle_) {
    gui::Pen fresh;
    const COLORREF c = ColorToRGB(pen_.color_);
    if (pen_.style_ == PenStyle::Clear) {
      fresh = gui::Pen(CreatePen(PS_NULL, 0, 0));
    } else if (pen_.miter_ || (pen_.style_ == PenStyle::Dot && pen_.width_ > 1)) {
      // CreatePen makes dotted lines only for thin pens and offers no choice of join. A Dot pen of
      // width 3 therefore becomes a geometric pen here, while one of width 1 without a miter join
      // takes the branch below.
      LOGBRUSH lb{BS_SOLID, c, 0};
      DWORD style = PS_GEOMETRIC | (pen_.roundCap_ ? PS_ENDCAP_ROUND : PS_ENDCAP_FLAT) |
                    (pen_.miter_ ? PS_JOIN_MITER : PS_JOIN_ROUND);
      style |= pen_.style_ == PenStyle::Dot           ? PS_DOT
               : pen_.style_ == PenStyle::InsideFrame ? PS_INSIDEFRAME
                                                      : PS_SOLID;
      fresh = gui::Pen(ExtCreatePen(style, pen_.width_ < 1 ? 1 : pen_.width_, &lb, 0, nullptr));
    } else {
      const int style = pen_.style_ == PenStyle::Dot           ? PS_DOT
                        : pen_.style_ == PenStyle::InsideFrame ? PS_INSIDEFRAME
                                                               : PS_SOLID;
      fresh = gui::Pen(CreatePen(style, pen_.width_, c));
    }
    SelectInto(dc_, fresh.get(), origPen_);
    pen_.handle_ = std::move(fresh);  // the old pen is deselected now and may go
    pen_.dirty_ = false;
    return;
  }
  // An unchanged pen is selected again because SetHandle may have moved the canvas to another DC
  // since it was last used.
  SelectInto(dc_, pen_.handle_.get(), origPen_);
}

void Canvas::RequireBrush() {
  if (brush_.dirty_ || !brush_.handle_) {
    gui::Brush fresh;
    if (brush_.style_ == BrushStyle::Clear) {
      LOGBRUSH lb{BS_NULL, 0, 0};
      fresh = gui::Brush(CreateBrushIndirect(&lb));
    } else if (brush_.style_ == BrushStyle::Pattern && brush_.pattern_) {
      fresh = gui::Brush(CreatePatternBrush(brush_.pattern_.get()));
    } else {
      fresh = gui::Brush(CreateSolidBrush(ColorToRGB(brush_.color_)));
    }
    SelectInto(dc_, fresh.get(), origBrush_);
    brush_.handle_ = std::move(fresh);
    brush_.dirty_ = false;
  } else {
    SelectInto(dc_, brush_.handle_.get(), origBrush_);
  }
  // The brush also decides the text background and the gaps in dotted lines: a clear brush leaves
  // what is beneath visible, others fill with the brush colour. This is set on every call because
  // it belongs to the DC and not to the brush object.
  if (brush_.style_ == BrushStyle::Clear) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, ColorToRGB(brush_.color_));
  }
}

void Canvas::RequireFont() {
  if (font_.dirty_ || !font_.handle_) {
    gui::Font fresh = CreateFontFor(font_.spec_);
    SelectInto(dc_, fresh.get(), origFont_);
    font_.handle_ = std::move(fresh);
    font_.dirty_ = false;
  } else {
    SelectInto(dc_, font_.handle_.get(), origFont_);
  }
  SetTextColor(dc_, ColorToRGB(font_.spec_.color));
}

void Canvas::MoveTo(int x, int y) {
  penPos_ = {x, y};
  if (dc_) MoveToEx(dc_, x, y, nullptr);
}

void Canvas::LineTo(int x, int y) {
  if (!dc_) return;
  RequirePen();
  // The start comes from penPos_, whatever position the DC holds. GDI leaves out the end point: a
  // thin line from (0,0) to (5,0) paints x 0 to 4, and the next segment begins at 5.
  MoveToEx(dc_, penPos_.x, penPos_.y, nullptr);
  ::LineTo(dc_, x, y);
  penPos_ = {x, y};
}

void Canvas::Rectangle(const Rect& r) {
  if (!dc_) return;
  RequirePen();
  RequireBrush();
  ::Rectangle(dc_, r.Left, r.Top, r.Right, r.Bottom);
}

void Canvas::FillRect(const Rect& r) {
  if (!dc_) return;
  RequireBrush();
  // Right and Bottom are exclusive: a span from 0 to 10 fills pixels 0 to 9.
  const RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  ::FillRect(dc_, &rc, brush_.handle_.get());
}

void Canvas::FrameRect(const Rect& r) {
  if (!dc_) return;
  RequireBrush();
  const RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  ::FrameRect(dc_, &rc, brush_.handle_.get());
}

void Canvas::Ellipse(const Rect& r) {
  if (!dc_) return;
  RequirePen();
  RequireBrush();
  ::Ellipse(dc_, r.Left, r.Top, r.Right, r.Bottom);
}

void Canvas::RoundRect(const Rect& r, int ew, int eh) {
  if (!dc_) return;
  RequirePen();
  RequireBrush();
  ::RoundRect(dc_, r.Left, r.Top, r.Right, r.Bottom, ew, eh);
}

// Polyline and Polygon cast Point arrays to POINT. This checks the size only, so the order of the
// fields has to match as well.
static_assert(sizeof(Point) == sizeof(POINT), "Point and POINT share a layout");

void Canvas::Polyline(const Point* points, int count) {
  if (!dc_ || count < 2) return;
  RequirePen();
  ::Polyline(dc_, reinterpret_cast<const POINT*>(points), count);
  // GDI's Polyline does not move the current position, so the end is recorded here for a following
  // LineTo.
  penPos_ = points[count - 1];
}

void Canvas::Polygon(const Point* points, int count) {
  if (!dc_ || count < 2) return;
  RequirePen();
  RequireBrush();
  // Winding mode also fills the centre of a five-pointed star drawn in one stroke, which alternate
  // mode would leave open.
  SetPolyFillMode(dc_, WINDING);
  ::Polygon(dc_, reinterpret_cast<const POINT*>(points), count);
}

void Canvas::TextOut(int x, int y, std::string_view utf8) {
  if (!dc_) return;
  RequireFont();
  RequireBrush();
  const std::wstring text = Widen(utf8);
  // The length counts UTF-16 units, not UTF-8 bytes: an accented é can take two bytes in the input
  // but one unit here.
  ExtTextOutW(dc_, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  penPos_ = {x, y};
}

Point Canvas::TextExtent(std::string_view utf8) {
  if (!dc_) return {};
  RequireFont();
  const std::wstring text = Widen(utf8);
  SIZE sz{};
  GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &sz);
  return {sz.cx, sz.cy};
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) {
  if (!dc_ || bitmap.Empty()) return;
  // The transparent path leaves out only pixels that equal the colour exactly, so blended edge
  // pixels are still drawn.
  if (bitmap.transparent) {
    // The graphics library's own entry: the small library that forwards to it stays unloaded.
    GdiTransparentBlt(dc_, x, y, bitmap.Width(), bitmap.Height(), bitmap.DC(), 0, 0, bitmap.Width(),
                      bitmap.Height(), ColorToRGB(bitmap.TransparentColor()));
  } else {
    BitBlt(dc_, x, y, bitmap.Width(), bitmap.Height(), bitmap.DC(), 0, 0, SRCCOPY);
  }
}

void Canvas::CopyRect(const Rect& dest, HDC source, const Rect& src) {
  if (!dc_ || !source) return;
  // Equal sizes need no scaling. Copying 16 by 16 onto 32 by 32 goes through StretchBlt, which
  // uses whatever stretch mode the DC has.
  if (dest.Width() == src.Width() && dest.Height() == src.Height()) {
    BitBlt(dc_, dest.Left, dest.Top, dest.Width(), dest.Height(), source, src.Left, src.Top,
           SRCCOPY);
  } else {
    StretchBlt(dc_, dest.Left, dest.Top, dest.Width(), dest.Height(), source, src.Left, src.Top,
               src.Width(), src.Height(), SRCCOPY);
  }
}

Color Canvas::GetPixel(int x, int y) const {
  if (!dc_) return clNone;
  const COLORREF c = ::GetPixel(dc_, x, y);
  // CLR_INVALID is what the platform returns for a point outside the clipping region.
  return c == CLR_INVALID ? clNone : static_cast<Color>(c);
}

void Canvas::SetPixel(int x, int y, Color c) {
  if (dc_) SetPixelV(dc_, x, y, ColorToRGB(c));
}

}  // namespace gui
