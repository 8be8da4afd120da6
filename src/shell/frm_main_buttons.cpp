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

void TMain_Form::SelectToolButton(controls::TCanvasPanelEx& b) {
  for (controls::TCanvasPanelEx* t :
       {Free_TB, Rect_TB, Circle_TB, Line_TB, Erase_TB, Point_TB, Text_TB})
    DeselectButton(*t);
  SelectButton(b);
  UpdateTextFrame();
}

void TMain_Form::SelectWidthButton(controls::TCanvasPanelEx& b) {
  for (controls::TCanvasPanelEx* w : {Fine_TB, Thin_TB, Bold_TB, ExtBold_TB}) DeselectButton(*w);
  SelectButton(b);
}

void TMain_Form::Paint_TBClick() {
  if (!IsSelected(*Paint_TB))
    SelectButton(*Paint_TB);
  else
    DeselectButton(*Paint_TB);
  SetPainting(IsSelected(*Paint_TB));
  UpdateTextFrame();
}

void TMain_Form::Fill_TBClick() {
  if (!IsSelected(*Fill_TB)) {
    SelectButton(*Fill_TB);
    DeselectButton(*Transp_TB);
  } else {
    DeselectButton(*Fill_TB);
  }
  UpdateFillMode(IsSelected(*Fill_TB), IsSelected(*Transp_TB));
}

void TMain_Form::Transp_TBClick() {
  if (!IsSelected(*Transp_TB)) {
    // A hole cut by a free-hand line or the eraser makes no sense: refuse quietly.
    if (FCanvasProps.cpDeskPaintType == dptFree || FCanvasProps.cpDeskPaintType == dptEraser)
      return;
    SelectButton(*Transp_TB);
    DeselectButton(*Fill_TB);
  } else {
    DeselectButton(*Transp_TB);
  }
  UpdateFillMode(IsSelected(*Fill_TB), IsSelected(*Transp_TB));
}

void TMain_Form::Free_TBClick() {
  if (IsSelected(*Transp_TB)) {
    DeselectButton(*Transp_TB);
    UpdateFillMode(IsSelected(*Fill_TB), false);
  }
  SelectToolButton(*Free_TB);
  FCanvasProps.cpDeskPaintType = dptFree;
}

void TMain_Form::Erase_TBClick() {
  if (IsSelected(*Transp_TB)) {
    DeselectButton(*Transp_TB);
    UpdateFillMode(IsSelected(*Fill_TB), false);
  }
  FCanvasProps.cpDeskPaintType = dptEraser;
  SelectToolButton(*Erase_TB);
}

void TMain_Form::Rect_TBClick() {
  SelectToolButton(*Rect_TB);
  FCanvasProps.cpDeskPaintType = dptRectangle;
}

void TMain_Form::Circle_TBClick() {
  SelectToolButton(*Circle_TB);
  FCanvasProps.cpDeskPaintType = dptEllipse;
}

void TMain_Form::Text_TBClick() {
  SelectToolButton(*Text_TB);
  FCanvasProps.cpDeskPaintType = dptText;
}

void TMain_Form::Point_TBClick() {
  SelectToolButton(*Point_TB);
  FCanvasProps.cpDeskPaintType = dptPoint;
}

void TMain_Form::Line_TBClick() {
  SelectToolButton(*Line_TB);
  FCanvasProps.cpDeskPaintType = dptLine;
}

void TMain_Form::Fine_TBClick() {
  SelectWidthButton(*Fine_TB);
  FCanvasProps.cpPenWidth = kPenFine;
}

void TMain_Form::Thin_TBClick() {
  SelectWidthButton(*Thin_TB);
  FCanvasProps.cpPenWidth = kPenThin;
}

void TMain_Form::Bold_TBClick() {
  SelectWidthButton(*Bold_TB);
  FCanvasProps.cpPenWidth = kPenBold;
}

void TMain_Form::ExtBold_TBClick() {
  SelectWidthButton(*ExtBold_TB);
  FCanvasProps.cpPenWidth = kPenExtraBold;
}

void TMain_Form::SelectStoredTool() {
  switch (FCanvasProps.cpDeskPaintType) {
    case dptRectangle:
      Rect_TBClick();
      break;
    case dptEllipse:
      Circle_TBClick();
      break;
    case dptText:
      Text_TBClick();
      break;
    case dptPoint:
      Point_TBClick();
      break;
    case dptLine:
      Line_TBClick();
      break;
    default:  // free-hand, the eraser and anything unknown start as free-hand
      Free_TBClick();
      break;
  }
}

void TMain_Form::Min_TBClick() {
  ToggleVisibility();
}

void TMain_Form::Help_TBClick() {
  if (IsSelected(*Paint_TB)) return;
  gui::App().FormOnDemand(Help_Form).Show();
}

void TMain_Form::Info_TBClick() {
  if (IsSelected(*Paint_TB)) return;
  gui::App().FormOnDemand(About_Form).ShowModal();
  PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdButtonNormal, reinterpret_cast<LPARAM>(Info_TB));
}

void TMain_Form::Config_TBClick() {
  if (IsSelected(*Paint_TB)) return;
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
      for (controls::TCanvasPanelEx* b : {Info_TB, Config_TB}) {
        if (reinterpret_cast<LPARAM>(b) == arg) DeselectButton(*b);
      }
      break;
    case kPaintCmdFinishClear:
      FinishClear();
      break;
    default:
      break;  // unknown codes are ignored
  }
}
