#include "drawing/frm_marker.h"

#include <algorithm>
#include <cstring>

#include "core/stroke_logic.h"
#include "gui/window_class.h"

namespace {

constexpr wchar_t kClassName[] = L"TMarker_Form";

// Clicks pass through (WS_EX_TRANSPARENT), it is never activated, has no task-bar entry and
// stays above ordinary windows; the overlay keeps it above itself and below the toolbar.
constexpr DWORD kExStyle =
    WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

HWND CreateLayerWindow() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  gui::RegisterWindowClass(wc);
  return gui::RequireWindow(CreateWindowExW(kExStyle, kClassName, L"Marker_Form", WS_POPUP, 0, 0, 0,
                                            0, nullptr, nullptr, wc.hInstance, nullptr),
                            kClassName);
}

}  // namespace

TMarker_Form::TMarker_Form() : hwnd_(CreateLayerWindow()) {}

TMarker_Form::~TMarker_Form() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void TMarker_Form::Place(gui::Rect bounds) {
  bounds_ = bounds;
  if (image_) Present({0, 0, image_->Width(), image_->Height()});
}

gui::Bitmap& TMarker_Form::Image(int width, int height) {
  if (!image_ || image_->Width() != width || image_->Height() != height) {
    image_ = std::make_unique<gui::Bitmap>(width, height);  // all zero: see-through
    ink_.Attach({image_->Bits(), image_->Width(), image_->Height()});
  }
  return *image_;
}

void TMarker_Form::Present(gui::Rect box) {
  if (!image_) return;
  const int width = std::min(bounds_.Width(), image_->Width());
  const int height = std::min(bounds_.Height(), image_->Height());
  // The first picture a layered window gets must be whole.
  box = ClipToImage(shown_ ? box : gui::Rect{0, 0, width, height}, width, height);
  lastDirty_ = box;
  if (width <= 0 || height <= 0 || IsEmptyBox(box)) return;
  GdiFlush();
  POINT at{bounds_.Left, bounds_.Top};
  SIZE size{width, height};
  POINT from{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  RECT dirty{box.Left, box.Top, box.Right, box.Bottom};
  UPDATELAYEREDWINDOWINFO info{};
  info.cbSize = sizeof(info);
  info.pptDst = &at;
  info.psize = &size;
  info.hdcSrc = image_->DC();
  info.pptSrc = &from;
  info.pblend = &blend;
  info.dwFlags = ULW_ALPHA;
  info.prcDirty = &dirty;
  UpdateLayeredWindowIndirect(hwnd_, &info);
  if (!shown_) {
    shown_ = true;
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  }
}

void TMarker_Form::Clear() {
  if (!image_) return;
  GdiFlush();
  std::memset(image_->Bits(), 0,
              sizeof(std::uint32_t) * static_cast<std::size_t>(image_->Width()) *
                  static_cast<std::size_t>(image_->Height()));
  const gui::Rect whole{0, 0, image_->Width(), image_->Height()};
  ink_.Commit(whole);
  Present(whole);
}
