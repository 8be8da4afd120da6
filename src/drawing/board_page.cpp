/*
 * Keeps a plain popup window filled with one colour. The constructor passes the object to window
 * creation, WindowProc stores it in the window's user data at WM_NCCREATE, and both erasing and
 * painting then reach Fill through that pointer. Place records the bounds that Show uses again, so
 * it belongs before Show.
 */
#include "drawing/board_page.h"

#include "drawing/layer_window.h"

namespace {
constexpr wchar_t kClassName[] = L"TBoard_Page";
}  // namespace

LRESULT CALLBACK TBoardPage::WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Null before WM_NCCREATE has stored the pointer and again after the destructor has cleared it,
  // hence the checks below.
  const auto* page = reinterpret_cast<const TBoardPage*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  switch (msg) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      if (page) page->Fill(reinterpret_cast<HDC>(wp));
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (HDC dc = BeginPaint(wnd, &ps)) {
        if (page) page->Fill(dc);
        EndPaint(wnd, &ps);
      }
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(wnd, msg, wp, lp);
}

TBoardPage::TBoardPage()
    : hwnd_(CreateOwnedPopup(kClassName, &TBoardPage::WindowProc, L"Board_Page", this,
                             WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW)),
      brush_(CreateSolidBrush(color_)) {}

TBoardPage::~TBoardPage() {
  if (!hwnd_) return;
  // DestroyWindow still sends messages to WindowProc; with the pointer cleared they find no page.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

void TBoardPage::Fill(HDC dc) const {
  RECT all{};
  GetClientRect(hwnd_, &all);
  FillRect(dc, &all, brush_.get());
}

void TBoardPage::Place(gui::Rect bounds) {
  bounds_ = bounds;
  SetWindowPos(hwnd_, nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TBoardPage::Show(gui::Color color) {
  // The brush is remade for a new colour, or when there is none to paint with.
  if (color != color_ || !brush_) {
    color_ = color;
    brush_.Reset(CreateSolidBrush(color_));
  }
  SetWindowPos(hwnd_, HWND_TOP, bounds_.Left, bounds_.Top, bounds_.Width(), bounds_.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // A page already on screen would otherwise keep its old colour until its next paint.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  shown_ = true;
}

void TBoardPage::Hide() {
  if (!shown_) return;
  ShowWindow(hwnd_, SW_HIDE);
  shown_ = false;
}
