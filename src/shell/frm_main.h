// The toolbar window: it shows the session's state (buttons' looks, LEDs, captions, menu ticks,
// grey items) and turns clicks, hot keys and menu choices into the session's commands.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/drawing_state.h"
#include "gui/bitmap.h"
#include "gui/form.h"
#include "gui/gdi.h"
#include "gui/hints.h"
#include "gui/menu.h"
#include "gui/presence.h"
#include "gui/timer.h"
#include "gui/trayicon.h"
#include "shell/session.h"
#include "shell/toolbar_messages.h"

namespace controls {
class TBevelLabel;
class TCanvasPanelEx;
class TColorGrid;
class TLedLabel;
}  // namespace controls
namespace gui {
class Panel;
struct ScreenDesc;
}  // namespace gui

class TMain_Form : public gui::Form, private TSessionView {
 public:
  TMain_Form();
  ~TMain_Form() override;

  // What the toolbar shows and asks for; its own steps only show it and ask.
  TSession& Session() { return FSession; }
  const TSession& Session() const { return FSession; }

  // Lifecycle.
  void FormClose(gui::CloseAction& action);
  // What Exit stores: the settings and the toolbar's visible place. Also when Windows ends
  // the session, which ends the program without closing it.
  void StoreSettingsAndPlace();
  // Keeps the overlay below the toolbar in every state, from now on.
  void KeepAboveOverlay();

  // The buttons' and the colour grid's handlers: each asks the session for its command.
  void Paint_TBClick();
  void Clear_TBClick();
  void Fill_TBClick();
  void Transp_TBClick();
  void Free_TBClick();
  void Erase_TBClick();
  void Rect_TBClick();
  void Circle_TBClick();
  void Line_TBClick();
  void Point_TBClick();
  void Text_TBClick();
  void Fine_TBClick();
  void Thin_TBClick();
  void Bold_TBClick();
  void ExtBold_TBClick();
  void PaintArea_TBClick();
  void Screenshot_TBClick();
  void Min_TBClick();
  void Exit_TBClick();
  void Config_TBClick();
  void Help_TBClick();
  void Info_TBClick();
  void Undo_TBClick();
  void Redo_TBClick();
  void Marker_TBClick();
  void Extras_TBClick();
  void cyColorGrid1Change();
  // The tray's "Show / Hide" and "Exit".
  void MenuItem1Click();
  void MenuItem2Click();
  // A registered hot key.
  void HotKeyAction(int id);
  // The global hot keys as the settings name them now (at creation and after the settings).
  void RegisterHotKeys();
  void UnregisterHotKeys();

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 protected:
  void BoundsChanged() override;

 private:
  // TSessionView: what the session shows and asks of the toolbar.
  HWND Window() const override { return Handle(); }
  gui::Rect Bounds() const override { return BoundsRect(); }
  void ShowPainting(bool on, bool hookInstalled) override;
  void ShowTool(TDeskPaintType tool) override;
  void ShowWidth(std::int32_t width) override;
  void ShowFill(TFillMode fill) override;
  void ShowPenColor(gui::Color color) override;
  void ShowHighlighter(bool on) override;
  void ShowHistory(bool canUndo, bool canRedo) override;
  void ShowPaintLed(bool on) override;
  void ShowCoordCaption(const std::string& text) override;
  void ShowAreaCaption(const std::string& text) override;
  void HoldHistoryKeys(bool held) override;
  void ToggleShown() override;
  void OpenSettings() override;
  void OpenHelp() override;
  void OpenAbout() override;
  void CloseProgram() override;

  // The show step: the stored place and looks, then a moment later the stored area and tool.
  void FormShow();
  void Show_TimerTimer();
  void CreateToolbar();
  void LayoutToolbar();
  void CreateTrayIcon();
  void ShowTrayIcon();
  void HandlePaintCmd(WPARAM code, LPARAM arg);
  void FinishStart();
  void BuildExtrasMenu();
  // "Monitor 1" ... for the monitors there are now.
  void BuildMonitorMenu(int count);
  void InitMonitorMenu();
  void PopupMenu1Popup();
  void PopupMenu1Close();
  void MonitorItemClick(gui::MenuItem& item);
  // While a menu of the program is open its clicks are the menu's, painting on or not.
  void PauseHookForMenus();
  // The monitors changed: the menu and the session follow them, the toolbar comes back within
  // reach.
  void DisplayChanged();
  // Moves the toolbar fully onto the nearest work area when no monitor shows enough of it.
  void PlaceReachable(const gui::ScreenDesc& screen);

  // Undo and redo keys, held while painting is on.
  void RegisterPaintingHotKeys();
  void UnregisterPaintingHotKeys();
  void UnregisterHistoryHotKeys();

  TSession FSession{*this};

  // Containers.
  controls::TCanvasPanelEx* Main_Panel = nullptr;
  controls::TCanvasPanelEx* Drag_Panel = nullptr;
  gui::Panel* Action_Panel = nullptr;
  gui::Panel* Led_Panel = nullptr;
  gui::Panel* Sys_Panel = nullptr;

  // Buttons; the selected look of a button is its tag.
  controls::TCanvasPanelEx* Paint_TB = nullptr;
  controls::TCanvasPanelEx* Clear_TB = nullptr;
  controls::TCanvasPanelEx* Fill_TB = nullptr;
  controls::TCanvasPanelEx* Free_TB = nullptr;
  controls::TCanvasPanelEx* Rect_TB = nullptr;
  controls::TCanvasPanelEx* Circle_TB = nullptr;
  controls::TCanvasPanelEx* Line_TB = nullptr;
  controls::TCanvasPanelEx* Point_TB = nullptr;
  controls::TCanvasPanelEx* PaintArea_TB = nullptr;
  controls::TCanvasPanelEx* Erase_TB = nullptr;
  controls::TCanvasPanelEx* Transp_TB = nullptr;
  controls::TCanvasPanelEx* Fine_TB = nullptr;
  controls::TCanvasPanelEx* Thin_TB = nullptr;
  controls::TCanvasPanelEx* Bold_TB = nullptr;
  controls::TCanvasPanelEx* ExtBold_TB = nullptr;
  controls::TCanvasPanelEx* Text_TB = nullptr;
  controls::TCanvasPanelEx* Screenshot_TB = nullptr;
  controls::TCanvasPanelEx* Min_TB = nullptr;
  controls::TCanvasPanelEx* Exit_TB = nullptr;
  controls::TCanvasPanelEx* Config_TB = nullptr;
  controls::TCanvasPanelEx* Help_TB = nullptr;
  controls::TCanvasPanelEx* Info_TB = nullptr;
  controls::TCanvasPanelEx* Undo_TB = nullptr;
  controls::TCanvasPanelEx* Redo_TB = nullptr;
  controls::TCanvasPanelEx* Marker_TB = nullptr;
  controls::TCanvasPanelEx* Extras_TB = nullptr;

  // Indicators and the pen colour.
  controls::TLedLabel* On_Led = nullptr;
  controls::TLedLabel* Paint_Led = nullptr;
  controls::TBevelLabel* Mon_Label = nullptr;
  controls::TBevelLabel* Coord_Label = nullptr;
  controls::TColorGrid* cyColorGrid1 = nullptr;

  // Non-visual parts.
  gui::PresenceMarker SimpleIPCServer1;
  gui::Timer Show_Timer;
  gui::TrayIcon TrayIcon1;
  gui::PopupMenu PopupMenu1;  // the monitor menu
  gui::PopupMenu PopupMenu2;  // the tray's
  gui::PopupMenu Extras_Menu;
  gui::HintWindow Hints;

  gui::Icon FTrayIcon;
  bool FDisplayChangePosted = false;
  bool FHistoryKeysHeld = false;  // the Save As dialog's meanwhile
};

// The one toolbar of the program, while it exists.
extern TMain_Form* Main_Form;
// The toolbar's Left when it was last parked off-screen.
extern int SavedLeft;
