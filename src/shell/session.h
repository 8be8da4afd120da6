// The session: the one truth of what is switched on and chosen (painting, tool, width, colour,
// fill, the highlighter and every extra, the paint area, the board), and the owner of what that
// state drives: the stroke engine, the fader, the saver, the mouse hook's lifetime. It changes
// only through commands (Run) and the few steps the toolbar's life asks for; it tells the
// toolbar what to show through TSessionView, and never reads a widget.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/board_rules.h"
#include "core/commands.h"
#include "core/drawing_state.h"
#include "core/monitor_table.h"
#include "app/settings_store.h"
#include "drawing/drawing_saver.h"
#include "drawing/ink_fader.h"
#include "drawing/stroke_engine.h"
#include "gui/mouse_hook.h"
#include "gui/types.h"

namespace gui {
struct ScreenDesc;
}
struct MonitorChoice;
class TEdit_Frame;
class TPointerExtras;

// What the session asks of the window that shows it: each call says what to show now, or asks
// for a step only the window can take (its dialogs, its visibility, its end).
class TSessionView {
 public:
  virtual ~TSessionView() = default;
  // The window that owns the session's dialogs and messages, and whose presses are its own.
  virtual HWND Window() const = 0;
  virtual gui::Rect Bounds() const = 0;
  virtual void ShowPainting(bool on, bool hookInstalled) = 0;
  virtual void ShowTool(TDeskPaintType tool) = 0;
  // No width button for a width none of them stands for.
  virtual void ShowWidth(std::int32_t width) = 0;
  virtual void ShowFill(TFillMode fill) = 0;
  virtual void ShowPenColor(gui::Color color) = 0;
  virtual void ShowHighlighter(bool on) = 0;
  virtual void ShowHistory(bool canUndo, bool canRedo) = 0;
  virtual void ShowPaintLed(bool on) = 0;
  // Called inside the hook's drain: shown with the window's next paint.
  virtual void ShowCoordCaption(const std::string& text) = 0;
  virtual void ShowAreaCaption(const std::string& text) = 0;
  // The undo and redo keys are the Save As dialog's while it is open.
  virtual void HoldHistoryKeys(bool held) = 0;
  virtual void ToggleShown() = 0;
  virtual void OpenSettings() = 0;
  virtual void OpenHelp() = 0;
  virtual void OpenAbout() = 0;
  // The program ends.
  virtual void CloseProgram() = 0;
};

class TSession : private TStrokeObserver {
 public:
  explicit TSession(TSessionView& view);
  ~TSession() override;
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // Every way in (buttons, hot keys, the tray, the menus) asks through here.
  void Run(const TCommand& command);
  // A global hot key's command: the undo and redo keys type in the text field that has them.
  void RunHotKey(const TCommand& command);

  const TCanvasProperties& CanvasProps() const { return FCanvasProps; }
  const TEditPrperties& EditProps() const { return FEditProps; }
  const TMonitorList& Monitors() const { return MonitorList; }
  const TStrokeEngine& Engine() const { return FEngine; }
  bool PaintingOn() const { return FEngine.PaintingOn(); }
  TBoard Board() const { return FBoard; }
  bool SpotlightOn() const;
  bool TextFrameShown() const { return FTextFrameShown; }
  TExtraSettings CurrentExtraSettings() const;
  // Whether a file is still being written, and the Save As dialog's state.
  TDrawingSaver& Saver() { return FSaver; }

  // The toolbar's life.
  // Once the toolbar's window exists: the hook's thread wakes it for its events.
  void Start();
  // Once the toolbar has painted: the empty backing image.
  void FinishStart() { PaintBitmap(); }
  // The toolbar is shown: it shows the stored width, fill and colour.
  void ShowStoredLooks();
  // A moment after a show: the stored paint area, then the stored tool and the extras, taken
  // over once.
  void ApplyStoredArea();
  void ApplyStoredToolAndExtras();
  // What Exit stores (and a session end): the settings, the highlighter and the extras.
  void StoreSettings() const;
  // The toolbar moved, was parked or shown: the hook judges presses by its new place.
  void ToolbarMoved() { FEngine.SetToolbarBounds(view_.Bounds()); }
  // The overlay exists (start-up makes it after the toolbar): the engine draws on it.
  void OverlayMade();
  // A menu of the program opened or closed: its clicks are the menu's, painting on or not.
  void MenuShown(bool shown);
  // The monitors changed: the table and the overlay follow them. A paint area on a monitor
  // that went becomes the primary monitor, its drawing one undo away.
  void DisplayChanged(const gui::ScreenDesc& screen);
  // Draws what the mouse hook's thread queued, and hands it the state as it stands now.
  void TakeHookEvents() { FEngine.DrainHookEvents(); }
  // After a clear, once the desktop has repainted: the area frame again.
  void FinishClear();

  // Steps the commands take, for the toolbar's own controls too.
  void SetPainting(bool on);
  // A value no tool stands for draws nothing, as a stored one would.
  void ChooseTool(std::int32_t tool);
  void ChooseWidth(std::int32_t width);
  void SetFill(std::int32_t fill);
  // The colour grid's choice; an open text frame keeps its typing, in the new colour.
  void SetPenColor(gui::Color color);
  void SelectMonitor(int N);
  void ChooseBoard(TBoard asked);
  void SetHighlighter(bool on);
  void SetSmoothInk(bool on);
  void SetFadeDelay(std::int32_t seconds);

  // The drawing.
  gui::Bitmap& PaintBitmap() { return FEngine.PaintBitmap(); }
  void RefreshPaint() { FEngine.RefreshPaint(); }
  void ClearPaint() { FEngine.ClearPaint(); }
  void DrawAreaFrame() { FEngine.DrawAreaFrame(); }
  void UseEmptyImage(int width, int height) { FEngine.UseEmptyImage(width, height); }

  // Takes the text frame's content over, switches to free-hand and, when Draw, draws the text.
  void PlaceText(bool Draw);

 private:
  void Paint_TBClick();
  void Clear_TBClick();
  void Fill_TBClick();
  void Transp_TBClick();
  void Undo_TBClick() { FEngine.Undo(); }
  void Redo_TBClick() { FEngine.Redo(); }
  void Screenshot_TBClick();
  void Exit_TBClick();
  void SaveDrawing();
  void ToggleLaser();
  void ToggleSpotlight();
  // Off first and the key's settings: a dialog that only opens while painting is off.
  void OpenWhilePaintingOff(void (TSessionView::*open)());
  // A new paint area ends a board: its drawing goes and the desktop's shows again.
  void EndBoard();
  // The paint area's origin moved by -by: the drawing shown and the one waiting move with it.
  void MoveDrawings(gui::Point by);
  // The tool that stands for a stored tool; free-hand for anything unknown.
  void SelectStoredTool();
  void ApplyExtraSettings();
  // The hook is there while painting or the spotlight is on; returns whether it is.
  bool UpdateHook();
  void UpdateFillMode(bool colorFillSelected, bool transparentFillSelected);
  // Shows or hides the text entry frame: shown exactly while text tool and painting are on.
  void UpdateTextFrame();
  bool TextFieldHasKeys() const;
  void UndoTyping();
  TEdit_Frame* TextFrame() const;
  void DrawPlacedText(gui::Point at) { FEngine.DrawPlacedText(at, FEditProps); }
  // The overlay on a monitor or the whole desktop, its images fitted and the caption set.
  void PlaceOverlay(const MonitorChoice& choice);
  void ShowAreaCaption(const MonitorChoice& choice);
  TPointerExtras* OverlayExtras() const;

  bool TextToolOn() const { return FCanvasProps.cpDeskPaintType == dptText; }
  // What the stroke engine tells the session.
  void PaintLedChanged(bool on) override { view_.ShowPaintLed(on); }
  void CoordCaptionChanged(const std::string& text) override { view_.ShowCoordCaption(text); }
  void HistoryChanged() override { view_.ShowHistory(FEngine.CanUndo(), FEngine.CanRedo()); }
  void StrokeBegan() override { FFader.StrokeBegan(); }
  void StrokeEnded() override { FFader.StrokeEnded(); }
  void DrawingReplaced() override { FFader.Forget(); }
  // Fading ink's hold on the drawing: what it may fade, and the fade's own clear.
  TInkFaderHost FaderHost();

  TSessionView& view_;
  TCanvasProperties FCanvasProps;
  TEditPrperties FEditProps;
  bool FTextFrameShown = false;
  TMonitorList MonitorList;
  TStrokeEngine FEngine;
  TDrawingSaver FSaver;
  bool FExitAfterSave = false;  // Exit was asked for while the Save As dialog was open
  // As read at creation (and as switched before the overlay took them over): from the first
  // show step on, the overlay, the fader and the engine hold them.
  TExtraSettings FExtraSettings;
  bool FExtrasTakenOver = false;
  TInkFader FFader{FaderHost(), NewInkFaderClock()};
  TBoard FBoard = TBoard::Off;
  TDrawingDocument FHiddenDrawing;  // the drawing not shown: the desktop's while a board shows
  int FMenusShown = 0;
  bool FHookPausedBeforeMenu = false;
};

// The low-level mouse hook on its own thread; installed while painting or the spotlight is on.
// Its events go through the stroke engine's gate to the toolbar's thread.
extern gui::MouseHookThread HookHandle;
