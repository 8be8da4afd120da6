// The toolbar window. It owns the drawing state, the monitor table and the stroke engine that
// the low-level mouse hook feeds while painting is on.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "core/board_rules.h"
#include "core/commands.h"
#include "core/drawing_state.h"
#include "core/monitor_table.h"
#include "app/settings_store.h"
#include "drawing/ink_fader.h"
#include "drawing/drawing_saver.h"
#include "drawing/stroke_engine.h"
#include "gui/bitmap.h"
#include "gui/form.h"
#include "gui/gdi.h"
#include "gui/hints.h"
#include "gui/menu.h"
#include "gui/messages.h"
#include "gui/mouse_hook.h"
#include "gui/presence.h"
#include "gui/timer.h"
#include "gui/trayicon.h"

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
struct MonitorChoice;
class TEdit_Frame;

// The toolbar's private posted message; the first parameter is a command code. In the
// program's part of the private range, where no number of gui's lies.
inline constexpr UINT WM_PAINTCMD = 0xAB34;
static_assert(WM_PAINTCMD >= gui::kProgramMessageFirst && WM_PAINTCMD <= gui::kProgramMessageLast);
// Put the area button back to normal after the monitor menu.
inline constexpr WPARAM kPaintCmdAreaMenuClosed = 2;
// Finish a clear: redraw the area frame once the desktop has repainted.
inline constexpr WPARAM kPaintCmdFinishClear = 3;
// Put the button in the second parameter back to normal after its dialog.
inline constexpr WPARAM kPaintCmdButtonNormal = 4;
// Finish the start once the toolbar has painted: the tray icon, the empty backing image (a fill
// of the whole screen) and the hints (which load the common-controls library). Posted at
// creation, so that none of it costs the toolbar's first showing.
inline constexpr WPARAM kPaintCmdFinishStart = 5;
// The monitors changed (one plugged or unplugged, a new mode or scaling, a new work area):
// posted once for a burst of such messages.
inline constexpr WPARAM kPaintCmdDisplayChanged = 6;
// The mouse hook's thread queued pointer events: draw them (posted by the hook's thread).
inline constexpr WPARAM kPaintCmdHookEvents = 7;

class TMain_Form : public gui::Form, private TStrokeHost {
 public:
  TMain_Form();
  ~TMain_Form() override;

  // Drawing state.
  TCanvasProperties FCanvasProps;
  TEditPrperties FEditProps;
  bool FTextFrameShown = false;
  TMonitorList MonitorList;

 private:
  TStrokeEngine FEngine;

 public:
  // The stroke engine, to read its state; it changes only through the steps below.
  const TStrokeEngine& Engine() const { return FEngine; }

  // Containers.
  controls::TCanvasPanelEx* Main_Panel = nullptr;
  controls::TCanvasPanelEx* Drag_Panel = nullptr;
  gui::Panel* Action_Panel = nullptr;
  gui::Panel* Led_Panel = nullptr;
  gui::Panel* Sys_Panel = nullptr;

  // Buttons; the selected flag of a button is its tag.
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
  gui::PopupMenu PopupMenu1;  // monitor menu, built once from the monitors at creation
  gui::PopupMenu PopupMenu2;
  gui::PopupMenu Extras_Menu;  // the laser pointer and the spotlight
  gui::HintWindow Hints;

  // Lifecycle.
  void FormShow();
  void FormClose(gui::CloseAction& action);
  // What Exit stores: the settings and the toolbar's visible place. Also when Windows ends
  // the session, which ends the program without closing it.
  void StoreSettingsAndPlace();
  void Show_TimerTimer();
  void LayoutToolbar();

  // Buttons and indicators.
  // The tool or width and its button, the other buttons of the group deselected.
  void ChooseTool(TDeskPaintType tool);
  void ChooseWidth(std::int32_t width);
  void SelectStoredWidth();
  void ToggleFill(controls::TCanvasPanelEx& pressed, controls::TCanvasPanelEx& other);
  void Paint_TBClick();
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
  void Min_TBClick();
  void Exit_TBClick();
  void Config_TBClick();
  void Help_TBClick();
  void Info_TBClick();
  void Undo_TBClick();
  void Redo_TBClick();
  // The highlighter on or off: marker ink instead of pen ink for free-hand strokes and lines.
  void Marker_TBClick();
  void SetHighlighter(bool on);
  // The "Extras" menu and what it switches. The laser points instead of drawing while
  // painting is on; the spotlight dims the paint area's monitor but for a circle round the
  // pointer, painting on or off.
  void Extras_TBClick();
  void BuildExtrasMenu();
  void ToggleLaser();
  void ToggleSpotlight();
  bool SpotlightOn() const;
  // A board (White or Black) switched on, the other one's page taken, or the shown one switched
  // off; only while painting is on. The desktop's drawing waits whole while a board shows.
  void ChooseBoard(TBoard asked);
  // A new paint area ends a board: its drawing goes and the desktop's shows again.
  void EndBoard();
  TBoard Board() const { return FBoard; }
  // The paint area's origin moved by -by: the drawing shown and the one waiting move with it.
  void MoveDrawings(gui::Point by);
  // Smooth pen ink on or off, for what is drawn next.
  void SetSmoothInk(bool on);
  // Fading ink's delay in seconds, 0 off; one not offered is off.
  void SetFadeDelay(std::int32_t seconds);
  // The extras as stored, given to the overlay once it is placed.
  void ApplyExtraSettings();
  TExtraSettings CurrentExtraSettings() const;
  void cyColorGrid1Change();
  // The tool button that stands for a stored tool; free-hand for anything unknown.
  void SelectStoredTool();

  // Tray and visibility.
  void ToggleVisibility();
  void MenuItem1Click();
  void MenuItem2Click();
  // Ctrl+S and the tray's "Save Drawing...".
  void SaveDrawing();

  // Hot keys.
  void RegisterHotKeys();
  void UnregisterHotKeys();
  void HotKeyAction(int id);
  // What every way in asks for (hot keys, the tray's and the Extras menus' items): one table.
  void Run(const TCommand& command);
  // Whether the text frame's field has the keyboard: the hot keys arrive before it sees them.
  bool TextFieldHasKeys() const;
  void UndoTyping();
  // Undo and redo keys, held while painting is on.
  void RegisterPaintingHotKeys();
  void UnregisterPaintingHotKeys();
  void UnregisterHistoryHotKeys();

  // Shows or hides the text entry frame: shown exactly while text tool and painting are on.
  void UpdateTextFrame();
  // Monitor and paint-area choice. InitMonitorChoice lowers a stored choice above the monitor
  // count to the last monitor and builds the monitor menu; it runs once, after the settings
  // load. SelectMonitor places the overlay on monitor N (1-based), the whole desktop
  // (msAllMonitors) or the paint-area frame (msArea, shown modally first); a changed choice
  // clears the drawing.
  void InitMonitorChoice();
  // "Monitor 1" ... for the monitors there are now.
  void BuildMonitorMenu(int count);
  void PopupMenu1Popup();
  void PopupMenu1Close();
  void MonitorItemClick(gui::MenuItem& item);
  // Keeps the overlay below the toolbar in every state, from now on.
  void KeepAboveOverlay();
  void SelectMonitor(int N);
  // The monitors changed: the menu, the table and the overlay follow them. A paint area on a
  // monitor that went becomes the primary monitor, its drawing one undo away; the toolbar
  // comes back within reach.
  void DisplayChanged();
  // Moves the toolbar fully onto the nearest work area when no monitor shows enough of it.
  void PlaceReachable(const gui::ScreenDesc& screen);

  void UpdateFillMode(bool colorFillSelected, bool transparentFillSelected);
  // Reads the monitors anew into MonitorList.
  void RebuildMonitorList();

  // Painting on installs the mouse hook and draws the area frame; off removes the hook.
  void SetPainting(bool on);
  // The hook is there while painting or the spotlight is on; returns whether it is.
  bool UpdateHook();
  // While a menu of the program is open its clicks are the menu's, painting on or not: the hook
  // hands every event on.
  void PauseHookForMenus();
  // Draws what the mouse hook's thread queued, and hands it the state as it stands now.
  void TakeHookEvents() { FEngine.DrainHookEvents(); }
  void RefreshPaint();
  void ClearPaint();
  // The backing image, made empty if start-up has not made it yet.
  gui::Bitmap& PaintBitmap();
  // An empty image of this size in place of the drawing, with nothing to undo before it.
  void UseEmptyImage(int width, int height) { FEngine.UseEmptyImage(width, height); }
  void DrawAreaFrame();

  void Clear_TBClick();
  void Screenshot_TBClick();

  // Takes the text frame's content over, switches to free-hand and, when Draw, draws the text.
  void PlaceText(bool Draw);

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 protected:
  void BoundsChanged() override;

 private:
  void CreateToolbar();
  void CreateTrayIcon();
  void ShowTrayIcon();
  void HandlePaintCmd(WPARAM code, LPARAM arg);
  void FinishStart();
  // The overlay on a monitor or the whole desktop, its images fitted and the caption set.
  void PlaceOverlay(const MonitorChoice& choice);
  void ShowAreaCaption(const MonitorChoice& choice);
  // The stroke engine's view of the toolbar.
  gui::Rect ToolbarBounds() const override;
  bool PaintLedLit() const override;
  void SetPaintLed(bool on) override;
  void ShowCoordCaption(const std::string& text) override;
  bool TextToolOn() const override;
  void HistoryChanged() override;
  void StrokeBegan() override { FFader.StrokeBegan(); }
  void StrokeEnded() override { FFader.StrokeEnded(); }
  void DrawingReplaced() override { FFader.Forget(); }
  // Fading ink's hold on the drawing: what it may fade, and the fade's own clear.
  TInkFaderHost FaderHost();
  void FinishClear();
  TEdit_Frame* TextFrame() const;
  // Box, shadow and text, each step shown at once.
  void DrawPlacedText(gui::Point at);

  gui::Icon FTrayIcon;
  TDrawingSaver FSaver;
  bool FExitAfterSave = false;  // Exit was asked for while the Save As dialog was open
  bool FDisplayChangePosted = false;
  // As read at creation (and as switched before the overlay took them over): from the first
  // show step on, the overlay, the fader and the engine hold them.
  TExtraSettings FExtraSettings;
  bool FExtrasTakenOver = false;
  TInkFader FFader{FaderHost()};
  TBoard FBoard = TBoard::Off;
  TDrawingSurface FHiddenDrawing;  // the drawing not shown: the desktop's while a board shows
  int FMenusShown = 0;
  bool FHookPausedBeforeMenu = false;
};

// The one toolbar of the program, while it exists; the hook reaches the engine through it.
extern TMain_Form* Main_Form;
// The low-level mouse hook on its own thread; not installed while painting is off. Its events
// go through the stroke engine's gate to the toolbar's thread.
extern gui::MouseHookThread HookHandle;
// The toolbar's Left when it was last parked off-screen.
extern int SavedLeft;
