/*
 * Keeps an image as a 32-bit DIB section selected into a memory DC, so that GDI calls and direct
 * pixel access work on the same memory. SetSize builds the surface and Release takes it down, and
 * the handle, the pixel pointer and the size change together there. The methods here that touch
 * the pixels call GdiFlush first, since GDI may still be holding batched drawing.
 */
#include "gui/bitmap.h"

#include <algorithm>
#include <cstring>

#include "gui/color.h"

namespace gui {
namespace {
// DIB pixels are 0x00RRGGBB; colours are 0x00BBGGRR.
std::uint32_t SwapRB(std::uint32_t v) {
  // 0x00112233 becomes 0x00332211. Swapping twice gives the value back, so one function serves
  // both reading and writing.
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}
}  // namespace

Bitmap::Bitmap() : dc_(nullptr) {}

Bitmap::Bitmap(int width, int height) : dc_(nullptr) {
  SetSize(width, height);
}

Bitmap::~Bitmap() {
  Release();
}

void Bitmap::Release() {
  // The canvas has to put the DC's own pen, brush and font back first. The DIB is then deselected
  // before Reset, because GDI does not delete a bitmap that is still selected.
  canvas_.SetHandle(nullptr);
  if (oldBitmap_) {
    SelectObject(dc_.get(), oldBitmap_);
    oldBitmap_ = nullptr;
  }
  handle_.Reset();
  bits_ = nullptr;
  width_ = height_ = 0;
}

void Bitmap::SetSize(int width, int height) {
  // A call with the current size returns here and leaves the existing pixels as they are.
  if (width == width_ && height == height_ && (handle_ || width <= 0 || height <= 0)) return;
  Release();
  if (width <= 0 || height <= 0) return;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  BitmapHandle h(CreateDIBSection(dc_.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  // After a failed creation the size stays 0 by 0, so Empty() reports true and bits_ is null.
  if (!h) return;
  handle_ = std::move(h);
  bits_ = static_cast<std::uint32_t*>(bits);
  width_ = width;
  height_ = height;
  oldBitmap_ = SelectObject(dc_.get(), handle_.get());
  canvas_.SetHandle(dc_.get());
}

bool Bitmap::LoadFromResource(const wchar_t* name) {
  BitmapHandle loaded(static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!loaded) return false;
  BITMAP info{};
  GetObjectW(loaded.get(), sizeof(info), &info);
  SetSize(info.bmWidth, std::abs(info.bmHeight));
  MemoryDC src(dc_.get());
  SelectGuard sel(src.get(), loaded.get());
  BitBlt(dc_.get(), 0, 0, width_, height_, src.get(), 0, 0, SRCCOPY);
  return true;
}

void Bitmap::Assign(const Bitmap& other) {
  SetSize(other.width_, other.height_);
  if (bits_ && other.bits_) {
    GdiFlush();
    // One block copy is enough: both images are top-down, and rows of 4-byte pixels have no
    // padding.
    std::memcpy(bits_, other.bits_, sizeof(std::uint32_t) * width_ * height_);
  }
  transparent = other.transparent;
  transparentColorFromPixel = other.transparentColorFromPixel;
  transparentColor = other.transparentColor;
}

Color Bitmap::TransparentColor() const {
  if (!transparentColorFromPixel || Empty()) return transparentColor;
  return Pixel(0, height_ - 1);
}

Color Bitmap::Pixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return clNone;
  GdiFlush();
  // The mask drops the top byte, which is not part of the colour.
  return SwapRB(bits_[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF);
}

void Bitmap::SetPixel(int x, int y, Color c) {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  GdiFlush();
  bits_[static_cast<size_t>(y) * width_ + x] = SwapRB(ColorToRGB(c));
}

BitmapHandle Bitmap::CopyHandle() const {
  // With an empty handle, CopyBitmapToClipboard gives up before it clears the clipboard.
  if (Empty()) return {};
  WindowDC screen(nullptr);
  BitmapHandle copy(CreateCompatibleBitmap(screen.get(), width_, height_));
  if (!copy) return {};
  MemoryDC dst(screen.get());
  SelectGuard sel(dst.get(), copy.get());
  BitBlt(dst.get(), 0, 0, width_, height_, dc_.get(), 0, 0, SRCCOPY);
  return copy;
}

}  // namespace gui
