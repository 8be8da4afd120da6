// A 32-bit top-down DIB section with its own memory DC and canvas.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "gui/canvas.h"
#include "gui/gdi.h"
#include "gui/types.h"

namespace gui {

class Bitmap {
 public:
  Bitmap();
  Bitmap(int width, int height);
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  ~Bitmap();

  // New pixels are black; the old content is not kept.
  void SetSize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  Canvas& GetCanvas() { return canvas_; }
  HDC DC() const { return dc_.get(); }
  HBITMAP Handle() const { return handle_.get(); }

  // Loads a bitmap resource (RT_BITMAP) of the running module by name.
  bool LoadFromResource(const wchar_t* name);
  // Copies another bitmap's pixels and size.
  void Assign(const Bitmap& other);

  // Drawn with its transparent colour left out; by default the bottom-left pixel.
  bool transparent = false;
  bool transparentColorFromPixel = true;
  Color transparentColor = clNone;
  Color TransparentColor() const;

  // Direct pixel access (0x00BBGGRR in and out), for fast whole-image work.
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  std::uint32_t* Bits() { return bits_; }
  const std::uint32_t* Bits() const { return bits_; }

  // A copy of the DIB as a device-dependent bitmap, as the clipboard and patterns want it.
  BitmapHandle CopyHandle() const;

 private:
  void Release();

  int width_ = 0, height_ = 0;
  MemoryDC dc_;
  BitmapHandle handle_;
  HGDIOBJ oldBitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  Canvas canvas_;
};

}  // namespace gui
