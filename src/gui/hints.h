// Tooltips: shows each windowed control's hint while the pointer rests on it.
#pragma once

#include <windows.h>

namespace gui {

class WinControl;

class HintWindow {
 public:
  HintWindow() = default;
  HintWindow(const HintWindow&) = delete;
  HintWindow& operator=(const HintWindow&) = delete;
  ~HintWindow();

  // Registers every windowed control below root that has showHint set and a hint.
  void AddControls(WinControl& root);
  int Count() const { return count_; }
  HWND Handle() const { return tip_; }

 private:
  void Add(WinControl& c);

  HWND tip_ = nullptr;
  int count_ = 0;
};

}  // namespace gui
