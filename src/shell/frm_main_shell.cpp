// The toolbar's life: creation steps, show and close, the tray icon with the visibility
// toggle, the global hot keys and the end of the program.
#include <windows.h>

#include <optional>
#include <string>

#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "controls/LedLabel.h"
#include "drawing/frm_paint.h"
#include "app/instance_guard.h"
#include "app/utils_monitors.h"
#include "gui/application.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"
#include "core/commands.h"
#include "core/hotkey_flags.h"
#include "gui/screen.h"
#include "app/settings_store.h"

int SavedLeft = 0;

namespace {

std::string WindowPosPrefix() {
  return InstanceName("glasswriter_");
}

}  // namespace

void TMain_Form::FormShow() {
  std::int32_t left = 0, top = 0;
  if (ReadWindowPos(WindowPosPrefix(), left, top)) {
    SetLeft(left);
    SetTop(top);
  } else {
    SetTop(100);
    SetLeft(100);
  }
  SelectStoredWidth();
  if (FCanvasProps.cpFill == fmColorFill && !IsSelected(*Fill_TB)) Fill_TBClick();
  cyColorGrid1->SetSelection(FCanvasProps.cpPenColor);
  LayoutToolbar();
  // A place on a monitor that is gone comes up within reach; the stored one stays until Exit.
  PlaceReachable(gui::ReadScreen());
  Show_Timer.SetEnabled(true);
}

void TMain_Form::KeepAboveOverlay() {
  // The overlay never rises above the toolbar, whatever raises it (a focused text frame, a
  // resize, a dialog, a desktop change), or presses on the buttons would land on the overlay.
  // Setting the rule raises the toolbar at once, as a newly placed overlay needs.
  if (Paint_Form) Paint_Form->KeepBelow(Handle());
}

void TMain_Form::Show_TimerTimer() {
  Show_Timer.SetEnabled(false);
  SelectMonitor(FCanvasProps.cpMonitor);
  KeepAboveOverlay();
  SelectStoredTool();
  ApplyExtraSettings();
}

void TMain_Form::FormClose(gui::CloseAction&) {
  StoreSettingsAndPlace();
}

void TMain_Form::StoreSettingsAndPlace() {
  SaveSettings(FCanvasProps, FEditProps);
  WriteHighlighter(FEngine.Highlighter());
  WriteExtraSettings(CurrentExtraSettings());
  if (Left() == GetDesktopWidth()) SetLeft(SavedLeft);  // store the visible place
  WriteWindowPos(WindowPosPrefix(), Left(), Top());
}

void TMain_Form::Exit_TBClick() {
  // Asked for while the Save As dialog is open (the tray menu works meanwhile): the dialog
  // ends unsaved, and the program ends once the save has returned, not under it.
  if (FSaver.Saving()) {
    FExitAfterSave = true;
    FSaver.Cancel();
    return;
  }
  // A file still being written is finished first (its failure shown): none is left half-written.
  FSaver.FinishWrites();
  Close();
  if (gui::Form* main = gui::App().MainForm(); main && main != this) main->Close();
}

void TMain_Form::CreateTrayIcon() {
  TrayIcon1.hint = "Glasswriter";
  PopupMenu2.Add("Show / Hide").onClick = [this](gui::MenuItem&) { MenuItem1Click(); };
  PopupMenu2.Add("-");
  PopupMenu2.Add("Save Drawing...").onClick = [this](gui::MenuItem&) { Run({TCommandId::Save}); };
  PopupMenu2.Add("Exit").onClick = [this](gui::MenuItem&) { MenuItem2Click(); };
  TrayIcon1.popupMenu = &PopupMenu2;
  TrayIcon1.onDblClick = [this](gui::TrayIcon&) { Run({TCommandId::Toolbar}); };
}

void TMain_Form::ShowTrayIcon() {
  if (!FTrayIcon)
    FTrayIcon.Reset(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"TRAYICON1", IMAGE_ICON, 48, 48, 0)));
  TrayIcon1.icon = FTrayIcon.get();
  TrayIcon1.Show();
}

void TMain_Form::ToggleVisibility() {
  const int parked = GetDesktopWidth();
  if (Left() == parked) {
    SetLeft(SavedLeft);
  } else {
    SavedLeft = Left();
    SetLeft(parked);
  }
  if (IsWindowVisible(Handle())) {
    Hide();
  } else {
    // The show step places the window before it becomes visible; the restore after it only
    // undoes a minimize, so the toolbar never shows at its old place first.
    Show();  // runs the show step: stored position, buttons, layout, timer
    ShowWindow(Handle(), SW_RESTORE);
    SetForegroundWindow(Handle());
  }
}

void TMain_Form::MenuItem1Click() {
  Run({TCommandId::Toolbar});
}

void TMain_Form::MenuItem2Click() {
  Run({TCommandId::Exit});
}

void TMain_Form::SaveDrawing() {
  if (FSaver.Saving()) return FSaver.BringDialogToFront();
  // The dialog's fields take Ctrl+Z and Ctrl+Y for their typing meanwhile; the drawing stays
  // as the saved picture took it.
  UnregisterHistoryHotKeys();
  // The toolbar owns the dialog: it stands above the overlay, and so does what it owns.
  FSaver.Save(FEngine, Paint_Form, Handle());
  if (FEngine.PaintingOn()) RegisterPaintingHotKeys();
  if (FExitAfterSave) {
    FExitAfterSave = false;
    Exit_TBClick();
  }
}

void TMain_Form::UnregisterHotKeys() {
  for (int id : kHotKeyIds) UnregisterHotKey(Handle(), id);
  UnregisterHotKey(Handle(), kHotKeySpotlight);
}

void TMain_Form::RegisterHotKeys() {
  UnregisterHotKeys();
  // A combination another program holds fails silently; the others still work.
  for (const HotKeyBinding& k : HotKeysFor(kpCtrl, kpAlt, kpShift, kpScroll).keys)
    RegisterHotKey(Handle(), k.id, k.modifiers, k.vk);
  const HotKeyBinding spotlight = SpotlightHotKeyFor(kpCtrl, kpAlt, kpShift);
  RegisterHotKey(Handle(), spotlight.id, spotlight.modifiers, spotlight.vk);
}

void TMain_Form::RegisterPaintingHotKeys() {
  // Held by another program, a key fails silently: the toolbar buttons still do the job. A
  // key this window holds already stays as it is.
  for (const HotKeyBinding& k : kPaintingHotKeys) {
    if (FSaver.Saving() && IsHistoryHotKey(k.id)) continue;  // the dialog's, until it closes
    RegisterHotKey(Handle(), k.id, k.modifiers, k.vk);
  }
  const HotKeyBinding laser = LaserHotKeyFor(kpCtrl, kpAlt, kpShift);
  RegisterHotKey(Handle(), laser.id, laser.modifiers, laser.vk);
  for (const HotKeyBinding& k : kBoardHotKeys) RegisterHotKey(Handle(), k.id, k.modifiers, k.vk);
}

void TMain_Form::UnregisterHistoryHotKeys() {
  for (const HotKeyBinding& k : kPaintingHotKeys)
    if (IsHistoryHotKey(k.id)) UnregisterHotKey(Handle(), k.id);
}

void TMain_Form::UnregisterPaintingHotKeys() {
  for (const HotKeyBinding& k : kPaintingHotKeys) UnregisterHotKey(Handle(), k.id);
  UnregisterHotKey(Handle(), kHotKeyLaser);
  for (const HotKeyBinding& k : kBoardHotKeys) UnregisterHotKey(Handle(), k.id);
}

void TMain_Form::HotKeyAction(int id) {
  if (const std::optional<TCommand> command = HotKeyCommand(id)) Run(*command);
}

void TMain_Form::Run(const TCommand& command) {
  switch (command.id) {
    case TCommandId::Paint:
      return Paint_TBClick();
    case TCommandId::Clear:
      return Clear_TBClick();
    case TCommandId::ClearAndPaint:
      Clear_TBClick();
      return Paint_TBClick();
    case TCommandId::Toolbar:
      return ToggleVisibility();
    case TCommandId::Tool:
      return ChooseTool(static_cast<TDeskPaintType>(command.arg));
    case TCommandId::Width:
      return ChooseWidth(command.arg);
    case TCommandId::ColorFill:
      return Fill_TBClick();
    case TCommandId::Hole:
      return Transp_TBClick();
    case TCommandId::Highlighter:
      return Marker_TBClick();
    case TCommandId::Undo:
      // With the text field's keyboard, the key was meant for the typing, as in any edit field.
      if (TextFieldHasKeys()) return UndoTyping();
      return Undo_TBClick();
    case TCommandId::Redo:
      if (!TextFieldHasKeys()) Redo_TBClick();
      return;
    case TCommandId::Save:
      return SaveDrawing();
    case TCommandId::Laser:
      return ToggleLaser();
    case TCommandId::Spotlight:
      return ToggleSpotlight();
    case TCommandId::Whiteboard:
      return ChooseBoard(TBoard::White);
    case TCommandId::Blackboard:
      return ChooseBoard(TBoard::Black);
    case TCommandId::SmoothInk:
      return SetSmoothInk(!FEngine.SmoothInk());
    case TCommandId::FadingInk:
      return SetFadeDelay(command.arg);
    case TCommandId::Screenshot:
      return Screenshot_TBClick();
    case TCommandId::Exit:
      return Exit_TBClick();
  }
}
