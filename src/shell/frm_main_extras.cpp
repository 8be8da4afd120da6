// The toolbar's "Extras" menu: the laser pointer, the spotlight, the boards, fading ink and smooth
// ink, their keys and settings.
#include "controls/CanvasPanelEx.h"
#include "core/commands.h"
#include "core/extras_menu.h"
#include "core/hotkey_flags.h"
#include "drawing/frm_paint.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"

namespace {

TPointerExtras* OverlayExtras() {
  return Paint_Form ? &Paint_Form->Extras() : nullptr;
}

}  // namespace

void TMain_Form::Extras_TBClick() {
  if (!IsSelected(*Extras_TB)) SelectButton(*Extras_TB);
  POINT pt{};
  GetCursorPos(&pt);
  Extras_Menu.Popup(pt.x, pt.y);
}

void TMain_Form::BuildExtrasMenu() {
  Extras_Menu.leftButtonOnly = true;
  Extras_Menu.onPopup = [this](gui::PopupMenu& menu) {
    const TExtraSettings now = CurrentExtraSettings();
    const auto entries = ExtrasMenuEntries(
        {FEngine.PaintingOn(), now.laser, now.spotlight, now.fadeDelay, FBoard, now.smoothInk},
        kpCtrl, kpAlt, kpShift);
    menu.Clear();
    for (const TExtrasMenuEntry& entry : entries) {
      gui::MenuItem& item = menu.Add(entry.caption, static_cast<std::intptr_t>(entry.item));
      item.checked = entry.checked;
      item.enabled = entry.enabled;
      // A submenu's item only opens it; a separator is no item.
      if (entry.items.empty() && entry.caption != "-")
        item.onClick = [this](gui::MenuItem& sender) {
          Run(ExtrasMenuCommand(static_cast<TExtraItem>(sender.tag), 0));
        };
      for (const TExtrasMenuEntry& choice : entry.items) {
        gui::MenuItem& sub = item.Add(choice.caption, choice.value);
        sub.checked = choice.checked;
        sub.enabled = choice.enabled;
        sub.onClick = [this](gui::MenuItem& sender) {
          Run(ExtrasMenuCommand(TExtraItem::FadingInk, static_cast<std::int32_t>(sender.tag)));
        };
      }
    }
  };
  // Posted: the button's look changes once the menu is gone and any choice has run.
  Extras_Menu.onClose = [this](gui::PopupMenu&) {
    PostMessageW(Handle(), WM_PAINTCMD, kPaintCmdButtonNormal, reinterpret_cast<LPARAM>(Extras_TB));
  };
}

TExtraSettings TMain_Form::CurrentExtraSettings() const {
  TPointerExtras* const extras = OverlayExtras();
  if (!extras) return FExtraSettings;
  return {extras->Laser(), extras->Spotlight(), extras->StoredSpotlightRadius(), FFader.Delay(),
          FEngine.SmoothInk()};
}

void TMain_Form::ApplyExtraSettings() {
  TPointerExtras* const extras = OverlayExtras();
  // Once: every later show step finds them as the person left them.
  if (!extras || FExtrasTakenOver) return;
  FExtrasTakenOver = true;
  extras->SetStoredSpotlightRadius(FExtraSettings.spotlightRadius);
  extras->SetLaser(FExtraSettings.laser);
  extras->SetSpotlight(FExtraSettings.spotlight);
  FFader.SetDelay(FExtraSettings.fadeDelay);
  FEngine.SetSmoothInk(FExtraSettings.smoothInk);
  FEngine.PublishHookState();
  UpdateHook();
  extras->SpotlightToPointer();
}

bool TMain_Form::SpotlightOn() const {
  TPointerExtras* const extras = OverlayExtras();
  return extras && extras->Spotlight();
}

void TMain_Form::ToggleLaser() {
  TPointerExtras* const extras = OverlayExtras();
  if (!extras || !FEngine.PaintingOn()) return;
  // A stroke held when the laser comes ends where it is, as a release would end it.
  if (!extras->Laser()) FEngine.EndHeldStroke();
  extras->SetLaser(!extras->Laser());
  FExtraSettings.laser = extras->Laser();
  FEngine.PublishHookState();
  // The dot shows at once, not at the pointer's next move.
  extras->LaserToPointer(FCanvasProps.cpPenColor, FCanvasProps.cpPenWidth);
}

void TMain_Form::ToggleSpotlight() {
  TPointerExtras* const extras = OverlayExtras();
  if (!extras) return;
  extras->SetSpotlight(!extras->Spotlight());
  FExtraSettings.spotlight = extras->Spotlight();
  FEngine.PublishHookState();  // before the hook comes: it judges by the state from its start
  UpdateHook();
  // The hook takes every move from here on; one made while it came is read back.
  extras->SpotlightToPointer();
}

void TMain_Form::PauseHookForMenus() {
  for (gui::PopupMenu* menu : {&PopupMenu1, &PopupMenu2, &Extras_Menu})
    menu->onShownChange = [this](bool shown) {
      // Counted: a second menu asked for while one is open does not open, yet it reports.
      if (shown) {
        if (FMenusShown++ == 0) FHookPausedBeforeMenu = FEngine.HookPaused();
        FEngine.SetHookPaused(true);
      } else if (FMenusShown > 0 && --FMenusShown == 0) {
        FEngine.SetHookPaused(FHookPausedBeforeMenu);
      }
    };
}

bool TMain_Form::UpdateHook() {
  if (!FEngine.PaintingOn() && !SpotlightOn()) {
    HookHandle.Remove();
    return false;
  }
  return HookHandle.Installed() || HookHandle.Install();
}

void TMain_Form::SetSmoothInk(bool on) {
  FEngine.SetSmoothInk(on);
  FExtraSettings.smoothInk = on;
}

void TMain_Form::SetFadeDelay(std::int32_t seconds) {
  FFader.SetDelay(seconds);
  FExtraSettings.fadeDelay = FFader.Delay();
}

TInkFaderHost TMain_Form::FaderHost() {
  TInkFaderHost host;
  host.canFade = [this] { return !FEngine.MouseDown() && !FEngine.HookPaused(); };
  host.takePicture = [this](TFadePicture& picture) {
    if (!Paint_Form || !FEngine.HasPaintBitmap()) return false;
    TMarker_Form& marker = Paint_Form->Marker();
    return TakeFadePicture(FEngine.PaintBitmap(), marker.ImageOrNull(),
                           {Paint_Form->Left(), Paint_Form->Top()}, picture);
  };
  host.clearDrawing = [this] {
    FEngine.ClearPaint();
    FEngine.RefreshPaint();
    if (FEngine.PaintingOn()) DrawAreaFrame();
  };
  host.layer = [] { return Paint_Form ? &Paint_Form->Fade() : nullptr; };
  return host;
}
