#include "gui/hints.h"

#include <commctrl.h>

#include <string>

#include "gui/control.h"
#include "gui/strings.h"

namespace gui {

HintWindow::~HintWindow() {
  if (tip_) DestroyWindow(tip_);
}

void HintWindow::AddControls(WinControl& root) {
  if (root.showHint && !root.hint.empty() && root.Handle()) Add(root);
  for (const auto& child : root.Children()) {
    if (auto* w = dynamic_cast<WinControl*>(child.get())) AddControls(*w);
  }
}

void HintWindow::Add(WinControl& c) {
  if (!tip_) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    HWND top = GetAncestor(c.Handle(), GA_ROOT);
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, top, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    if (!tip_) return;
  }
  std::wstring text = Widen(c.hint);
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = GetParent(c.Handle()) ? GetParent(c.Handle()) : c.Handle();
  ti.uId = reinterpret_cast<UINT_PTR>(c.Handle());
  ti.lpszText = text.data();
  if (SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti))) ++count_;
}

}  // namespace gui
