#include "gui/clipboard.h"

#include "gui/bitmap.h"

namespace gui {
namespace {

// Another program may hold the clipboard for a moment: try a few times before giving up.
bool OpenClipboardSoon(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(10);
  }
  return false;
}

}  // namespace

bool CopyBitmapToClipboard(const Bitmap& bitmap, HWND owner) {
  BitmapHandle copy = bitmap.CopyHandle();
  if (!copy) return false;
  if (!OpenClipboardSoon(owner)) return false;
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_BITMAP, copy.get()) != nullptr;
  if (placed) copy.Release();  // the clipboard owns it now
  CloseClipboard();
  return placed;
}

}  // namespace gui
