#include "drawing/frm_spotlight.h"

#include <algorithm>
#include <cstring>

#include "core/spotlight_rules.h"
#include "drawing/layer_window.h"
#include "gui/gdi.h"
#include "gui/messages.h"

namespace {

constexpr wchar_t kClassName[] = L"TSpotlight_Form";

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

gui::OwnWindowParams SpotlightWindow(const wchar_t* caption) {
  gui::OwnWindowParams params = OwnedPopup(kClassName, caption);
  // Black wherever the dim's region lets it show.
  params.background = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  return params;
}

}  // namespace

// The rim is made second, so it starts above the dim.
TSpotlight_Form::TSpotlight_Form()
    : dim_(SpotlightWindow(L"Spotlight_Form"),
           [this](UINT msg, WPARAM, LPARAM) { return OnMessage(dim_, msg); }),
      rim_(SpotlightWindow(L"Spotlight_Rim"),
           [this](UINT msg, WPARAM, LPARAM) { return OnMessage(rim_, msg); }) {
  SetLayeredWindowAttributes(dim_.Handle(), 0, kSpotlightDimAlpha, LWA_ALPHA);
}

std::optional<LRESULT> TSpotlight_Form::OnMessage(const gui::OwnWindow& window, UINT msg) {
  switch (msg) {
    case gui::kDueMessage:
      // Out of memory for a region or the rim: the screen keeps its last picture, and the next
      // move tries again. A message box here would stop the presenter at every move.
      try {
        Apply();
      } catch (...) {
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      // The rim shows pixels handed over whole, the dim is drawn straight (see PaintDim).
      ValidateRect(window.Handle(), nullptr);
      return 0;
    default:
      return std::nullopt;
  }
}

std::vector<HWND> TSpotlight_Form::Windows() const {
  return {dim_.Handle(), rim_.Handle()};
}

void TSpotlight_Form::Place(gui::Rect monitorScreenBounds) {
  bounds_ = monitorScreenBounds;
  radius_ = ClampSpotlightRadius(radius_, bounds_.Width(), bounds_.Height());
  SetWindowPos(dim_.Handle(), nullptr, bounds_.Left, bounds_.Top, bounds_.Width(), bounds_.Height(),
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
    ShowWindow(dim_.Handle(), SW_HIDE);
    return;
  }
  // Both at the top of the topmost windows, the rim above the dim; the caller restacks them.
  SetWindowPos(dim_.Handle(), HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  SetWindowPos(rim_.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Apply();
  if (onShown) onShown();
}

void TSpotlight_Form::PostUpdate() {
  if (!shown_) return;
  // A full message queue: followed at once rather than lost.
  if (!dim_.PostDue()) Apply();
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
      SetWindowRgn(dim_.Handle(), nullptr, TRUE);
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
  if (HDC dc = GetDC(dim_.Handle())) {
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(dim_.Handle(), dc);
  }
}

void TSpotlight_Form::CutHole(gui::Point local) {
  if (holeRadius_ == radius_ && holeCentre_ == pointer_) return;
  gui::Region region =
      RegionOf(SpotlightDimRects(bounds_.Width(), bounds_.Height(), local, radius_));
  if (!region) return;
  const bool wasHole = holeRadius_ > 0;
  // The window owns the region once it took it, and only then.
  if (!SetWindowRgn(dim_.Handle(), region.get(), FALSE)) return;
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
    SetWindowPos(rim_.Handle(), nullptr, box.Left, box.Top, 0, 0,
                 kQuietMove | SWP_NOSIZE | (rimVisible_ ? 0 : SWP_SHOWWINDOW));
  } else {
    if (!UpdateLayer(rim_.Handle(), rimImage_->DC(), {box.Left, box.Top},
                     {box.Width(), box.Height()}, from))
      return;
    rimImageShown_ = true;
    if (!rimVisible_)
      SetWindowPos(rim_.Handle(), nullptr, 0, 0, 0, 0,
                   kQuietMove | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  }
  rimBox_ = box;
  rimFrom_ = from;
  rimVisible_ = true;
}

void TSpotlight_Form::HideRim() {
  if (!rimVisible_) return;
  ShowWindow(rim_.Handle(), SW_HIDE);
  rimVisible_ = false;
}
