// The toolbar's life: show and close, the tray icon with the visibility toggle, the global hot
// keys and the end of the program.
#include <windows.h>

#include <optional>
#include <string>

#include "app/instance_guard.h"
#include "app/settings_store.h"
#include "core/commands.h"
#include "core/hotkey_flags.h"
#include "drawing/frm_paint.h"
#include "gui/application.h"
#include "gui/screen.h"
#include "app/utils_monitors.h"
#include "shell/frm_main.h"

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
  FSession.ShowStoredLooks();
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
  FSession.OverlayMade();  // the overlay exists by the first call
}

void TMain_Form::Show_TimerTimer() {
  Show_Timer.SetEnabled(false);
  FSession.ApplyStoredArea();
  KeepAboveOverlay();
  FSession.ApplyStoredToolAndExtras();
}

void TMain_Form::FormClose(gui::CloseAction&) {
  StoreSettingsAndPlace();
}

void TMain_Form::StoreSettingsAndPlace() {
  FSession.StoreSettings();
  if (Left() == GetDesktopWidth()) SetLeft(SavedLeft);  // store the visible place
  WriteWindowPos(WindowPosPrefix(), Left(), Top());
}

void TMain_Form::CloseProgram() {
  Close();
  if (gui::Form* main = gui::App().MainForm(); main && main != this) main->Close();
}

void TMain_Form::CreateTrayIcon() {
  TrayIcon1.hint = "Glasswriter";
  PopupMenu2.Add("Show / Hide").onClick = [this](gui::MenuItem&) { MenuItem1Click(); };
  PopupMenu2.Add("-");
  PopupMenu2.Add("Save Drawing...").onClick = [this](gui::MenuItem&) {
    FSession.Run({TCommandId::Save});
  };
  PopupMenu2.Add("Exit").onClick = [this](gui::MenuItem&) { MenuItem2Click(); };
  TrayIcon1.popupMenu = &PopupMenu2;
  TrayIcon1.onDblClick = [this](gui::TrayIcon&) { FSession.Run({TCommandId::Toolbar}); };
}

void TMain_Form::ShowTrayIcon() {
  if (!FTrayIcon)
    FTrayIcon.Reset(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"TRAYICON1", IMAGE_ICON, 48, 48, 0)));
  TrayIcon1.icon = FTrayIcon.get();
  TrayIcon1.Show();
}

void TMain_Form::ToggleShown() {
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
  FSession.Run({TCommandId::Toolbar});
}

void TMain_Form::MenuItem2Click() {
  FSession.Run({TCommandId::Exit});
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
    if (FHistoryKeysHeld && IsHistoryHotKey(k.id)) continue;  // the dialog's, until it closes
    RegisterHotKey(Handle(), k.id, k.modifiers, k.vk);
  }
  const HotKeyBinding laser = LaserHotKeyFor(kpCtrl, kpAlt, kpShift);
  RegisterHotKey(Handle(), laser.id, laser.modifiers, laser.vk);
  for (const HotKeyBinding& k : kBoardHotKeys) RegisterHotKey(Handle(), k.id, k.modifiers, k.vk);
}

void TMain_Form::HoldHistoryKeys(bool held) {
  FHistoryKeysHeld = held;
  if (held) {
    UnregisterHistoryHotKeys();
  } else if (FSession.PaintingOn()) {
    RegisterPaintingHotKeys();
  }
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
  if (const std::optional<TCommand> command = HotKeyCommand(id)) FSession.RunHotKey(*command);
}
