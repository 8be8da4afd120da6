// The paint-area frame: a borderless, translucent dark-blue window that the user moves with
// the mouse, sizes by its edge strips or the arrow keys, and closes by a double-click or
// Escape. The toolbar shows it modally and then gives the overlay the frame's bounds. The
// bounds are remembered in the settings store from one show to the next.
#pragma once

#include <cstdint>
#include <string>

#include "core/wndarea_logic.h"
#include "gui/form.h"
#include "gui/stdctrls.h"
#include "gui/timer.h"

namespace controls {
class TCanvasPanelEx;
}

namespace frm_wndarea {

// The frame's edge strips: a drag with any button moves or sizes by the pointer's delta since
// the last event, as SizeMode says.
class TPanel : public gui::Panel {
 public:
  explicit TPanel(gui::WinControl* parent);

  std::uint8_t SizeMode = smMoveSelf;
  bool Dragging = false;
  gui::Point LastMousePos;  // screen coordinates

  void MouseDown(gui::MouseButton b, gui::ShiftState s, int x, int y) override;
  void MouseMove(gui::ShiftState s, int x, int y) override;
  void MouseUp(gui::MouseButton b, gui::ShiftState s, int x, int y) override;
};

}  // namespace frm_wndarea

class TWndArea_Form : public gui::Form {
 public:
  TWndArea_Form();
  ~TWndArea_Form() override;

  frm_wndarea::TPanel* RT_Panel = nullptr;
  frm_wndarea::TPanel* RB_Panel = nullptr;
  frm_wndarea::TPanel* RR_Panel = nullptr;
  frm_wndarea::TPanel* RL_Panel = nullptr;
  controls::TCanvasPanelEx* CanvasPanelEx1 = nullptr;
  controls::TCanvasPanelEx* Main_Panel = nullptr;
  gui::Label* L_Label = nullptr;
  gui::Label* T_Label = nullptr;
  gui::Label* W_Label = nullptr;
  gui::Label* H_Label = nullptr;
  gui::Label* Label1 = nullptr;
  gui::Timer Pos_Timer;

  void FormCreate();
  void FormShow();
  void FormClose(gui::CloseAction& action);
  void FormResize();
  void FormKeyDown(WORD& key, gui::ShiftState shift);
  void FormKeyPress(wchar_t& key);
  void Pos_TimerTimer();
  void Main_PanelDblClick();
  void CanvasPanelEx1DblClick();
  void T_LabelDblClick();

 private:
  void CreateControls();
  void CenterMainPanel();
  FrameBounds Bounds() const { return {Left(), Top(), Width(), Height()}; }
  void SetFrameBounds(const FrameBounds& b) { SetBounds(b.left, b.top, b.width, b.height); }
};

// The one paint-area frame of the program, while it exists.
extern TWndArea_Form* WndArea_Form;

// Name of the frame's record in the settings store, after the instance number.
std::string WndAreaRecordName();
