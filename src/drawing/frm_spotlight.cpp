#include "drawing/frm_spotlight.h"

#include <algorithm>
#include <cstring>

#include "core/spotlight_rules.h"
#include "gui/gdi.h"
#include "drawing/layer_window.h"

namespace {

constexpr wchar_t kClassName[] = L"TSpotlight_Form";

// Posted to the dim window when the pointer or the radius changed.
constexpr UINT kUpdateMessage = WM_APP + 1;

constexpr UINT kQuietMove = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

// One region of the rectangles (already banded, as regions keep them).
gui::Region RegionOf(const std::vector<gui::Rect>& rects) {
  if (rects.empty()) return gui::MakeRectRegion(0, 0, 0, 0);
  std::vector<unsigned char> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  RGNDATAHEADER header{};
  header.dwSize = sizeof(header);
  header.iType = RDH_RECTANGLES;
  header.nCount = static_cast<DWORD>(rects.size());
  header.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  header.rcBound = {rects.front().Left, rects.front().Top, rects.front().Right,
                    rects.back().Bottom};
  for (const gui::Rect& r : rects) {
    header.rcBound.left = std::min<LONG>(header.rcBound.left, r.Left);
    header.rcBound.right = std::max<LONG>(header.rcBound.right, r.Right);
  }
  std::memcpy(data.data(), &header, sizeof(header));
  RECT* out = reinterpret_cast<RECT*>(data.data() + sizeof(header));
  for (std::size_t i = 0; i < rects.size(); ++i)
    out[i] = {rects[i].Left, rects[i].Top, rects[i].Right, rects[i].Bottom};
  return gui::Region(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                     reinterpret_cast<const RGNDATA*>(data.data())));
}

}  // namespace

void TSpotlight_Form::DestroyWindowHandle::operator()(HWND wnd) const {
  // A message still on its way finds no spotlight.
  SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
  DestroyWindow(wnd);
}

LRESULT CALLBACK TSpotlight_Form::WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (msg == kUpdateMessage) {
    if (auto* spot = reinterpret_cast<TSpotlight_Form*>(GetWindowLongPtrW(wnd, GWLP_USERDATA))) {
      spot->posted_ = false;
      // Out of memory for a region or the rim: the screen keeps its last picture.
      try {
        spot->Apply();
      } catch (...) {
      }
    }
    return 0;
  } else if (msg == WM_ERASEBKGND) {
    return 1;
  } else if (msg == WM_PAINT) {
    // The rim shows pixels handed over whole, the dim is drawn straight (see PaintDim).
    ValidateRect(wnd, nullptr);
    return 0;
  }
  return DefWindowProcW(wnd, msg, wp, lp);
}

TSpotlight_Form::TSpotlight_Form() {
  // The dim window is black wherever its region lets it show.
  const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  dim_.Reset(
      CreateLayerWindow(kClassName, &TSpotlight_Form::WindowProc, L"Spotlight_Form", this, black));
  SetLayeredWindowAttributes(dim_.get(), 0, kSpotlightDimAlpha, LWA_ALPHA);
  // Made second, so it starts above the dim.
  rim_.Reset(
      CreateLayerWindow(kClassName, &TSpotlight_Form::WindowProc, L"Spotlight_Rim", this, black));
}

TSpotlight_Form::~TSpotlight_Form() = default;

std::vector<HWND> TSpotlight_Form::Windows() const {
  return {dim_.get(), rim_.get()};
}

void TSpotlight_Form::Place(gui::Rect monitorScreenBounds) {
  bounds_ = monitorScreenBounds;
  radius_ = ClampSpotlightRadius(radius_, bounds_.Width(), bounds_.Height());
  SetWindowPos(dim_.get(), nullptr, bounds_.Left, bounds_.Top, bounds_.Width(), bounds_.Height(),
               kQuietMove);
  holeRadius_ = -1;  // the region is the window's own: made anew for the new size
  dimSize_ = {};     // and its pixels
  PostUpdate();
}

void TSpotlight_Form::SetRadius(int r) {
  const bool placed = bounds_.Width() > 0 && bounds_.Height() > 0;
  radius_ = placed ? ClampSpotlightRadius(r, bounds_.Width(), bounds_.Height()) : std::max(r, 0);
  PostUpdate();
}

void TSpotlight_Form::PointerAt(gui::Point screenPoint) {
  pointer_ = screenPoint;
  hasPointer_ = true;
  PostUpdate();
}

void TSpotlight_Form::Show(bool on) {
  shown_ = on;
  if (!on) {
    HideRim();
    ShowWindow(dim_.get(), SW_HIDE);
    return;
  }
  // Both at the top of the topmost windows, the rim above the dim; the caller restacks them.
  SetWindowPos(dim_.get(), HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  SetWindowPos(rim_.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Apply();
  if (onShown) onShown();
}

void TSpotlight_Form::PostUpdate() {
  if (!shown_ || posted_) return;
  posted_ = PostMessageW(dim_.get(), kUpdateMessage, 0, 0) != FALSE;
  // A full message queue: followed at once rather than lost.
  if (!posted_) Apply();
}

void TSpotlight_Form::Apply() {
  if (!shown_ || bounds_.Width() <= 0 || bounds_.Height() <= 0) return;
  if (radius_ <= 0) radius_ = ClampSpotlightRadius(0, bounds_.Width(), bounds_.Height());
  if (dimSize_ != gui::Point{bounds_.Width(), bounds_.Height()}) {
    PaintDim({0, 0, bounds_.Width(), bounds_.Height()});
    dimSize_ = {bounds_.Width(), bounds_.Height()};
  }
  const bool inside = hasPointer_ && bounds_.Contains(pointer_);
  if (!inside) {
    if (holeRadius_ != 0) {
      // The whole window: no hole.
      SetWindowRgn(dim_.get(), nullptr, TRUE);
      holeRadius_ = 0;
    }
    HideRim();
    return;
  }
  CutHole({pointer_.x - bounds_.Left, pointer_.y - bounds_.Top});
  MoveRim();
}

void TSpotlight_Form::PaintDim(const RECT& box) {
  // Drawn straight onto the window, never in WM_PAINT: under Wine every paint through the
  // message puts the window above every top-most window, the toolbar too.
  if (HDC dc = GetDC(dim_.get())) {
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(dim_.get(), dc);
  }
}

void TSpotlight_Form::CutHole(gui::Point local) {
  if (holeRadius_ == radius_ && holeCentre_ == pointer_) return;
  gui::Region region =
      RegionOf(SpotlightDimRects(bounds_.Width(), bounds_.Height(), local, radius_));
  if (!region) return;
  const bool wasHole = holeRadius_ > 0;
  // The window owns the region once it took it, and only then.
  if (!SetWindowRgn(dim_.get(), region.get(), FALSE)) return;
  region.Release();
  // Only the old hole, which the new region dims again, is painted anew: the whole window
  // costs several times the rest of a move.
  if (wasHole) {
    const gui::Rect old =
        SpotlightBox({holeCentre_.x - bounds_.Left, holeCentre_.y - bounds_.Top}, holeRadius_);
    PaintDim({old.Left, old.Top, old.Right, old.Bottom});
  }
  holeCentre_ = pointer_;
  holeRadius_ = radius_;
}

void TSpotlight_Form::MoveRim() {
  if (!rimImage_ || rimImageRadius_ != radius_) {
    const int side = 2 * radius_ + 1;
    auto image = std::make_unique<gui::Bitmap>(side, side);
    GdiFlush();
    FillSpotlight({image->Bits(), side, side}, {0, 0, side, side}, {radius_, radius_}, radius_,
                  TSpotlightOutside::Clear);
    rimImage_ = std::move(image);
    rimImageRadius_ = radius_;
    rimImageShown_ = false;
  }
  // The circle's box clipped to the monitor: the rim never shows on a neighbouring monitor.
  const gui::Rect whole = SpotlightBox(pointer_, radius_);
  const gui::Rect box{std::max(whole.Left, bounds_.Left), std::max(whole.Top, bounds_.Top),
                      std::min(whole.Right, bounds_.Right), std::min(whole.Bottom, bounds_.Bottom)};
  const POINT from{box.Left - whole.Left, box.Top - whole.Top};
  const bool sameCut = rimImageShown_ && box.Width() == rimBox_.Width() &&
                       box.Height() == rimBox_.Height() && from.x == rimFrom_.x &&
                       from.y == rimFrom_.y;
  if (sameCut) {
    // Only moved: no pixels handed over.
    SetWindowPos(rim_.get(), nullptr, box.Left, box.Top, 0, 0,
                 kQuietMove | SWP_NOSIZE | (rimVisible_ ? 0 : SWP_SHOWWINDOW));
  } else {
    if (!UpdateLayer(rim_.get(), rimImage_->DC(), {box.Left, box.Top}, {box.Width(), box.Height()},
                     from))
      return;
    rimImageShown_ = true;
    if (!rimVisible_)
      SetWindowPos(rim_.get(), nullptr, 0, 0, 0, 0,
                   kQuietMove | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  }
  rimBox_ = box;
  rimFrom_ = from;
  rimVisible_ = true;
}

void TSpotlight_Form::HideRim() {
  if (!rimVisible_) return;
  ShowWindow(rim_.get(), SW_HIDE);
  rimVisible_ = false;
}
