#include "drawing/board_page.h"

#include "drawing/layer_window.h"

namespace {
constexpr wchar_t kClassName[] = L"TBoard_Page";
}  // namespace

TBoardPage::TBoardPage()
    : brush_(CreateSolidBrush(color_)),
      window_(OwnedPopup(kClassName, L"Board_Page", WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW),
              [this](UINT msg, WPARAM wp, LPARAM) { return OnMessage(msg, wp); }) {}

std::optional<LRESULT> TBoardPage::OnMessage(UINT msg, WPARAM wp) const {
  return PageMessage(Handle(), msg, wp, [this](HDC dc) { Fill(dc); });
}

void TBoardPage::Fill(HDC dc) const {
  RECT all{};
  GetClientRect(Handle(), &all);
  FillRect(dc, &all, brush_.get());
}

void TBoardPage::Place(gui::Rect bounds) {
  bounds_ = bounds;
  SetWindowPos(Handle(), nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TBoardPage::Show(gui::Color color) {
  if (color != color_ || !brush_) {
    color_ = color;
    brush_.Reset(CreateSolidBrush(color_));
  }
  SetWindowPos(Handle(), HWND_TOP, bounds_.Left, bounds_.Top, bounds_.Width(), bounds_.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  shown_ = true;
}

void TBoardPage::Hide() {
  if (!shown_) return;
  ShowWindow(Handle(), SW_HIDE);
  shown_ = false;
}
