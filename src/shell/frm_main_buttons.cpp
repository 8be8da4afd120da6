// What each toolbar button does to the drawing state and to the other buttons.
#include <windows.h>

#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "dialogs/frm_about.h"
#include "dialogs/frm_help.h"
#include "dialogs/frm_settings.h"
#include "drawing/fr_edit.h"
#include "drawing/frm_paint.h"
#include "gui/application.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"

namespace {

// Each tool button and the tool it selects: read one way by the clicks, the other way when
// the stored tool is restored.
struct ToolButtonEntry {
  controls::TCanvasPanelEx* TMain_Form::*button;
  TDeskPaintType tool;
};
constexpr ToolButtonEntry kToolButtons[] = {
    {&TMain_Form::Free_TB, dptFree},      {&TMain_Form::Rect_TB, dptRectangle},
    {&TMain_Form::Circle_TB, dptEllipse}, {&TMain_Form::Line_TB, dptLine},
    {&TMain_Form::Erase_TB, dptEraser},   {&TMain_Form::Point_TB, dptPoint},
    {&TMain_Form::Text_TB, dptText},
};

// Each width button and its pen width, the same way.
struct WidthButtonEntry {
  controls::TCanvasPanelEx* TMain_Form::*button;
  std::int32_t width;
};
constexpr WidthButtonEntry kWidthButtons[] = {
    {&TMain_Form::Fine_TB, kPenFine},
    {&TMain_Form::Thin_TB, kPenThin},
    {&TMain_Form::Bold_TB, kPenBold},
    {&TMain_Form::ExtBold_TB, kPenExtraBold},
};

}  // namespace

void TMain_Form::ChooseTool(TDeskPaintType tool) {
  // A hole cut by a free-hand line or the eraser makes no sense: transparent fill goes.
  if ((tool == dptFree || tool == dptEraser) && IsSelected(*Transp_TB)) {
    DeselectButton(*Transp_TB);
    UpdateFillMode(IsSelected(*Fill_TB), false);
  }
  FCanvasProps.cpDeskPaintType = tool;
  for (const ToolButtonEntry& e : kToolButtons) DeselectButton(*(this->*e.button));
  for (const ToolButtonEntry& e : kToolButtons) {
    if (e.tool == tool) SelectButton(*(this->*e.button));
  }
  UpdateTextFrame();
}

void TMain_Form::ChooseWidth(std::int32_t width) {
  for (const WidthButtonEntry& e : kWidthButtons) DeselectButton(*(this->*e.button));
  for (const WidthButtonEntry& e : kWidthButtons) {
    if (e.width == width) SelectButton(*(this->*e.button));
  }
  FCanvasProps.cpPenWidth = width;
}

void TMain_Form::SelectStoredWidth() {
  // Another width is kept, with no width button selected.
  for (const WidthButtonEntry& e : kWidthButtons) {
    if (e.width == FCanvasProps.cpPenWidth) ChooseWidth(e.width);
  }
}

void TMain_Form::Paint_TBClick() {
  SetPainting(!FEngine.PaintingOn());
  UpdateTextFrame();
}

void TMain_Form::ToggleFill(controls::TCanvasPanelEx& pressed, controls::TCanvasPanelEx& other) {
  // The two fills exclude each other; pressing a selected one turns fill off.
  if (!IsSelected(pressed)) {
    SelectButton(pressed);
    DeselectButton(other);
  } else {
    DeselectButton(pressed);
  }
  UpdateFillMode(IsSelected(*Fill_TB), IsSelected(*Transp_TB));
}

void TMain_Form::Fill_TBClick() {
  ToggleFill(*Fill_TB, *Transp_TB);
}

void TMain_Form::Transp_TBClick() {
  // A hole cut by a free-hand line or the eraser makes no sense: refuse quietly.
  const bool holeTool =
      FCanvasProps.cpDeskPaintType == dptFree || FCanvasProps.cpDeskPaintType == dptEraser;
  if (!IsSelected(*Transp_TB) && holeTool) return;
  ToggleFill(*Transp_TB, *Fill_TB);
}

void TMain_Form::Free_TBClick() {
  ChooseTool(dptFree);
}

void TMain_Form::Erase_TBClick() {
  ChooseTool(dptEraser);
}

void TMain_Form::Rect_TBClick() {
  ChooseTool(dptRectangle);
}

void TMain_Form::Circle_TBClick() {
  ChooseTool(dptEllipse);
}

void TMain_Form::Text_TBClick() {
  ChooseTool(dptText);
}

void TMain_Form::Point_TBClick() {
  ChooseTool(dptPoint);
}

void TMain_Form::Line_TBClick() {
  ChooseTool(dptLine);
}

void TMain_Form::Fine_TBClick() {
  ChooseWidth(kPenFine);
}

void TMain_Form::Thin_TBClick() {
  ChooseWidth(kPenThin);
}

void TMain_Form::Bold_TBClick() {
  ChooseWidth(kPenBold);
}

void TMain_Form::ExtBold_TBClick() {
  ChooseWidth(kPenExtraBold);
}

void TMain_Form::SelectStoredTool() {
  // Free-hand, the eraser and anything unknown start as free-hand.
  TDeskPaintType tool = dptFree;
  for (const ToolButtonEntry& e : kToolButtons) {
    if (e.tool == FCanvasProps.cpDeskPaintType && e.tool != dptEraser) tool = e.tool;
  }
  ChooseTool(tool);
}

void TMain_Form::Min_TBClick() {
  ToggleVisibility();
}

void TMain_Form::Help_TBClick() {
  if (FEngine.PaintingOn()) return;
  gui::App().FormOnDemand(Help_Form).Show();
}

void TMain_Form::Info_TBClick() {
  if (FEngine.PaintingOn()) return;
  gui::App().FormOnDemand(About_Form).ShowModal();
  PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdButtonNormal, reinterpret_cast<LPARAM>(Info_TB));
}

void TMain_Form::Config_TBClick() {
  if (FEngine.PaintingOn()) return;
  if (gui::App().FormOnDemand(Settings_Form).Execute()) RegisterHotKeys();
  PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdButtonNormal, reinterpret_cast<LPARAM>(Config_TB));
}

void TMain_Form::HandlePaintCmd(WPARAM code, LPARAM arg) {
  switch (code) {
    case kPaintCmdAreaMenuClosed:
      DeselectButton(*PaintArea_TB);
      break;
    case kPaintCmdButtonNormal:
      // Any process can post to this window: only our own buttons are taken.
      for (controls::TCanvasPanelEx* b : {Info_TB, Config_TB, Extras_TB}) {
        if (reinterpret_cast<LPARAM>(b) == arg) DeselectButton(*b);
      }
      break;
    case kPaintCmdFinishClear:
      FinishClear();
      break;
    case kPaintCmdFinishStart:
      FinishStart();
      break;
    case kPaintCmdDisplayChanged:
      FDisplayChangePosted = false;
      DisplayChanged();
      break;
    case kPaintCmdHookEvents:
      TakeHookEvents();
      break;
    default:
      break;  // unknown codes are ignored
  }
}
