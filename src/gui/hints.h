// Tooltips: shows each windowed control's hint while the pointer rests on it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "gui/handle.h"

namespace gui {

class WinControl;

class HintWindow {
 public:
  HintWindow() = default;
  HintWindow(const HintWindow&) = delete;
  HintWindow& operator=(const HintWindow&) = delete;

  // Takes every windowed control below root that has showHint set and a hint. Until Open, the
  // controls only wait: the tooltip window needs the common-controls library, slow to load.
  void AddControls(WinControl& root);
  // Makes the tooltip window and hands it the controls taken so far; later ones go straight in.
  void Open();
  // The controls that show a hint, or will once open.
  int Count() const { return count_; }
  HWND Handle() const { return tip_.get(); }

 private:
  struct Tool {
    HWND control;
    std::wstring text;
  };
  void Add(WinControl& c);
  bool Register(const Tool& tool);

  WindowHandle tip_;
  bool opened_ = false;
  std::vector<Tool> waiting_;
  int count_ = 0;
};

}  // namespace gui
