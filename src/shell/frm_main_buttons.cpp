// What each toolbar button asks for, and how the buttons show what the session chose.
#include <windows.h>

#include "controls/CanvasPanelEx.h"
#include "dialogs/frm_about.h"
#include "dialogs/frm_help.h"
#include "dialogs/frm_settings.h"
#include "gui/application.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"

namespace {

// Each tool button and the tool it stands for.
struct ToolButtonEntry {
  // A pointer to member rather than a button, so the table can be one constexpr constant;
  // this->*e.button finds the button in the form at hand.
  controls::TCanvasPanelEx* TMain_Form::*button;
  TDeskPaintType tool;
};

// Each width button and its pen width.
struct WidthButtonEntry {
  controls::TCanvasPanelEx* TMain_Form::*button;
  std::int32_t width;
};

}  // namespace

// Clears all seven tool buttons before selecting the match, so at most one looks selected; a tool
// missing from the table leaves none selected. The buttons are dereferenced unchecked and must
// have been created by then.
void TMain_Form::ShowTool(TDeskPaintType tool) {
  static constexpr ToolButtonEntry kToolButtons[] = {
      {&TMain_Form::Free_TB, dptFree},      {&TMain_Form::Rect_TB, dptRectangle},
      {&TMain_Form::Circle_TB, dptEllipse}, {&TMain_Form::Line_TB, dptLine},
      {&TMain_Form::Erase_TB, dptEraser},   {&TMain_Form::Point_TB, dptPoint},
      {&TMain_Form::Text_TB, dptText},
  };
  for (const ToolButtonEntry& e : kToolButtons) DeselectButton(*(this->*e.button));
  for (const ToolButtonEntry& e : kToolButtons) {
    if (e.tool == tool) SelectButton(*(this->*e.button));
  }
}

void TMain_Form::ShowWidth(std::int32_t width) {
  static constexpr WidthButtonEntry kWidthButtons[] = {
      {&TMain_Form::Fine_TB, kPenFine},
      {&TMain_Form::Thin_TB, kPenThin},
      {&TMain_Form::Bold_TB, kPenBold},
      {&TMain_Form::ExtBold_TB, kPenExtraBold},
  };
  // Another width is kept as it stands, with the buttons as they are.
  bool offered = false;
  // Settled before any button is touched: clearing first would lose the old selection when the
  // width matches no entry.
  for (const WidthButtonEntry& e : kWidthButtons) offered = offered || e.width == width;
  if (!offered) return;
  for (const WidthButtonEntry& e : kWidthButtons) DeselectButton(*(this->*e.button));
  for (const WidthButtonEntry& e : kWidthButtons) {
    if (e.width == width) SelectButton(*(this->*e.button));
  }
}

// Each button is compared with the mode on its own, so one call both selects the new button and
// clears the other; a fill that is neither mode clears both.
void TMain_Form::ShowFill(TFillMode fill) {
  for (auto [button, mode] :
       {std::pair{Fill_TB, fmColorFill}, std::pair{Transp_TB, fmTransparentFill}}) {
    if (fill == mode) {
      SelectButton(*button);
    } else {
      DeselectButton(*button);
    }
  }
}

// Like the other click handlers, this touches no button look: the session decides, and the look
// follows when it calls back, here through ShowPainting.
void TMain_Form::Paint_TBClick() {
  FSession.Run({TCommandId::Paint});
}

void TMain_Form::Clear_TBClick() {
  FSession.Run({TCommandId::Clear});
}

void TMain_Form::Fill_TBClick() {
  FSession.Run({TCommandId::ColorFill});
}

void TMain_Form::Transp_TBClick() {
  FSession.Run({TCommandId::Hole});
}

void TMain_Form::Free_TBClick() {
  // The tool goes along as the command's value; the width buttons pass their pen width the same
  // way.
  FSession.Run({TCommandId::Tool, dptFree});
}

void TMain_Form::Erase_TBClick() {
  FSession.Run({TCommandId::Tool, dptEraser});
}

void TMain_Form::Rect_TBClick() {
  FSession.Run({TCommandId::Tool, dptRectangle});
}

void TMain_Form::Circle_TBClick() {
  FSession.Run({TCommandId::Tool, dptEllipse});
}

void TMain_Form::Text_TBClick() {
  FSession.Run({TCommandId::Tool, dptText});
}

void TMain_Form::Point_TBClick() {
  FSession.Run({TCommandId::Tool, dptPoint});
}

void TMain_Form::Line_TBClick() {
  FSession.Run({TCommandId::Tool, dptLine});
}

void TMain_Form::Fine_TBClick() {
  FSession.Run({TCommandId::Width, kPenFine});
}

void TMain_Form::Thin_TBClick() {
  FSession.Run({TCommandId::Width, kPenThin});
}

void TMain_Form::Bold_TBClick() {
  FSession.Run({TCommandId::Width, kPenBold});
}

void TMain_Form::ExtBold_TBClick() {
  FSession.Run({TCommandId::Width, kPenExtraBold});
}

void TMain_Form::Undo_TBClick() {
  FSession.Run({TCommandId::Undo});
}

void TMain_Form::Redo_TBClick() {
  FSession.Run({TCommandId::Redo});
}

void TMain_Form::Marker_TBClick() {
  FSession.Run({TCommandId::Highlighter});
}

void TMain_Form::Screenshot_TBClick() {
  FSession.Run({TCommandId::Screenshot});
}

void TMain_Form::Min_TBClick() {
  FSession.Run({TCommandId::Toolbar});
}

void TMain_Form::Exit_TBClick() {
  FSession.Run({TCommandId::Exit});
}

void TMain_Form::Help_TBClick() {
  FSession.Run({TCommandId::HelpWindow});
}

void TMain_Form::Info_TBClick() {
  FSession.Run({TCommandId::About});
}

void TMain_Form::Config_TBClick() {
  FSession.Run({TCommandId::Settings});
}

void TMain_Form::OpenHelp() {
  // Not modal, unlike the other two windows: the call returns with the window open, and no button
  // look is reset afterwards.
  gui::App().FormOnDemand(Help_Form).Show();
}

void TMain_Form::OpenAbout() {
  gui::App().FormOnDemand(About_Form).ShowModal();
  // Reached once the modal window has closed. Posted, so the look changes only after the running
  // handler has returned to the message loop.
  PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdButtonNormal, reinterpret_cast<LPARAM>(Info_TB));
}

void TMain_Form::OpenSettings() {
  // The hot keys are registered anew only when Execute returns true; otherwise the present ones
  // stay. The button's look is reset either way.
  if (gui::App().FormOnDemand(Settings_Form).Execute()) RegisterHotKeys();
  PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdButtonNormal, reinterpret_cast<LPARAM>(Config_TB));
}

// Runs for every WM_PAINTCMD that WndProc receives; arg has a meaning only for
// kPaintCmdButtonNormal.
void TMain_Form::HandlePaintCmd(WPARAM code, LPARAM arg) {
  switch (code) {
    case kPaintCmdAreaMenuClosed:
      DeselectButton(*PaintArea_TB);
      break;
    case kPaintCmdButtonNormal:
      // Any process can post to this window: only our own buttons are taken.
      for (controls::TCanvasPanelEx* b : {Info_TB, Config_TB, Extras_TB}) {
        // arg is compared as a number and never turned back into a pointer, so a value matching
        // none of the three does nothing.
        if (reinterpret_cast<LPARAM>(b) == arg) DeselectButton(*b);
      }
      break;
    case kPaintCmdFinishClear:
      FSession.FinishClear();
      break;
    case kPaintCmdFinishStart:
      FinishStart();
      break;
    case kPaintCmdDisplayChanged:
      // Cleared before the work: a display change arriving during DisplayChanged can then post a
      // new message, where clearing afterwards would drop it. Three changes before this point
      // still give one call.
      FDisplayChangePosted = false;
      DisplayChanged();
      break;
    case kPaintCmdHookEvents:
      FSession.TakeHookEvents();
      break;
    default:
      break;  // unknown codes are ignored
  }
}
