#include "gui/hints.h"

#include <commctrl.h>

#include <string>

#include "gui/control.h"
#include "gui/common_controls.h"
#include "gui/strings.h"

namespace gui {

void HintWindow::AddControls(WinControl& root) {
  if (root.showHint && !root.hint.empty() && root.Handle()) Add(root);
  for (const auto& child : root.Children()) {
    if (auto* w = dynamic_cast<WinControl*>(child.get())) AddControls(*w);
  }
}

void HintWindow::Add(WinControl& c) {
  Tool tool{c.Handle(), Widen(c.hint)};
  if (!opened_) {
    waiting_.push_back(std::move(tool));
    ++count_;
    return;
  }
  if (Register(tool)) ++count_;
}

void HintWindow::Open() {
  if (opened_ || waiting_.empty()) return;
  opened_ = true;
  InitCommonControlClasses(ICC_WIN95_CLASSES);
  const HWND top = GetAncestor(waiting_.front().control, GA_ROOT);
  tip_.Reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, top,
                             nullptr, GetModuleHandleW(nullptr), nullptr));
  count_ = 0;
  for (const Tool& tool : waiting_)
    if (Register(tool)) ++count_;
  waiting_.clear();
}

bool HintWindow::Register(const Tool& tool) {
  if (!tip_) return false;
  std::wstring text = tool.text;
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = GetParent(tool.control) ? GetParent(tool.control) : tool.control;
  ti.uId = reinterpret_cast<UINT_PTR>(tool.control);
  ti.lpszText = text.data();
  return SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
}

}  // namespace gui
