// The clipboard: putting a bitmap there.
#pragma once

#include <windows.h>

namespace gui {

class Bitmap;

// Replaces the clipboard's content with a copy of the bitmap; false when the clipboard
// could not be opened (another program holds it) or the copy failed.
bool CopyBitmapToClipboard(const Bitmap& bitmap, HWND owner = nullptr);

}  // namespace gui
