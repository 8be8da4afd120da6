// A drawing surface over a device context, with a pen, a brush and a font that are turned
// into GDI objects only when a drawing call needs them. A changed object is replaced only
// after its successor is selected, because the platform will not delete a selected object.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "gui/gdi.h"
#include "gui/types.h"

namespace gui {

class Bitmap;

enum class PenStyle { Solid, Dot, InsideFrame, Clear };
enum class BrushStyle { Solid, Clear, Pattern };
enum class FontQuality { Default, NonAntialiased, Antialiased };

struct FontStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

// Font description shared by controls and canvases.
struct FontSpec {
  std::string name = "Tahoma";
  int height = -11;  // negative: character height in pixels, as the platform takes it
  Color color = clWindowText;
  FontStyle style;
  FontQuality quality = FontQuality::Default;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Builds the platform font for a description.
Font CreateFontFor(const FontSpec& spec);

class Canvas {
 public:
  class PenProps {
   public:
    Color GetColor() const { return color_; }
    int GetWidth() const { return width_; }
    PenStyle GetStyle() const { return style_; }
    void SetColor(Color c) { Change(color_, c); }
    void SetWidth(int w) { Change(width_, w < 0 ? 0 : w); }
    void SetStyle(PenStyle s) { Change(style_, s); }
    void SetMiterJoin(bool miter) { Change(miter_, miter); }
    // Round line ends, so that a stroke drawn segment by segment has no notches.
    void SetRoundCap(bool round) { Change(roundCap_, round); }

   private:
    friend class Canvas;
    template <class T>
    void Change(T& field, T value) {
      if (field != value) {
        field = value;
        dirty_ = true;
      }
    }
    Color color_ = clBlack;
    int width_ = 1;
    PenStyle style_ = PenStyle::Solid;
    bool miter_ = false;
    bool roundCap_ = false;
    bool dirty_ = true;
    gui::Pen handle_;
  };

  class BrushProps {
   public:
    Color GetColor() const { return color_; }
    BrushStyle GetStyle() const { return style_; }
    // Setting a colour makes a clear brush solid again, as callers expect.
    void SetColor(Color c) {
      if (color_ != c || style_ == BrushStyle::Clear) {
        color_ = c;
        if (style_ == BrushStyle::Clear) style_ = BrushStyle::Solid;
        dirty_ = true;
      }
    }
    void SetStyle(BrushStyle s) {
      if (style_ != s) {
        style_ = s;
        dirty_ = true;
      }
    }
    // Fills with a copy of the bitmap's pattern; the bitmap may go away afterwards.
    void SetPattern(const Bitmap& pattern);

   private:
    friend class Canvas;
    Color color_ = clWhite;
    BrushStyle style_ = BrushStyle::Solid;
    bool dirty_ = true;
    gui::Brush handle_;
    gui::BitmapHandle pattern_;
  };

  class FontProps {
   public:
    const FontSpec& Spec() const { return spec_; }
    void Assign(const FontSpec& spec) {
      FontSpec a = spec_, b = spec;
      a.color = b.color = 0;
      spec_ = spec;
      if (!(a == b)) dirty_ = true;
    }
    void SetColor(Color c) { spec_.color = c; }  // applied at draw time, no new object

   private:
    friend class Canvas;
    FontSpec spec_;
    bool dirty_ = true;
    gui::Font handle_;
  };

  Canvas() = default;
  explicit Canvas(HDC dc) { SetHandle(dc); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() { SetHandle(nullptr); }

  // Attaches to a DC that the caller owns; the previous DC gets its own objects back.
  void SetHandle(HDC dc);
  HDC Handle() const { return dc_; }

  PenProps& Pen() { return pen_; }
  BrushProps& Brush() { return brush_; }
  FontProps& Font() { return font_; }

  Point PenPos() const { return penPos_; }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Rectangle(const Rect& r);
  void FillRect(const Rect& r);   // brush only
  void FrameRect(const Rect& r);  // one-pixel frame in the brush colour
  void Ellipse(const Rect& r);
  void RoundRect(const Rect& r, int ellipseWidth, int ellipseHeight);
  void Polyline(const Point* points, int count);
  void Polygon(const Point* points, int count);
  void TextOut(int x, int y, std::string_view utf8);
  Point TextExtent(std::string_view utf8);
  void Draw(int x, int y, const Bitmap& bitmap);  // transparent if the bitmap says so
  void CopyRect(const Rect& dest, HDC source, const Rect& src);
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

 private:
  void RequirePen();
  void RequireBrush();
  void RequireFont();
  void RestoreOriginals();

  HDC dc_ = nullptr;
  HGDIOBJ origPen_ = nullptr, origBrush_ = nullptr, origFont_ = nullptr;
  Point penPos_;
  PenProps pen_;
  BrushProps brush_;
  FontProps font_;
};

}  // namespace gui
