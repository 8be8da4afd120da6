// The toolbar window. It owns the drawing state, the backing image, the monitor table and
// the stroke engine that the low-level mouse hook feeds while painting is on.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "drawing/drawing_state.h"
#include "drawing/monitor_table.h"
#include "gui/bitmap.h"
#include "gui/form.h"
#include "gui/mouse_hook.h"

namespace controls {
class TBevelLabel;
class TCanvasPanelEx;
class TLedLabel;
}  // namespace controls
class TEdit_Frame;

// The toolbar's private posted message; the first parameter is a command code.
inline constexpr UINT WM_PAINTCMD = 0xAB34;
// Finish a clear: redraw the area frame once the desktop has repainted.
inline constexpr WPARAM kPaintCmdFinishClear = 3;

class TMain_Form : public gui::Form {
 public:
  TMain_Form();
  ~TMain_Form() override;

  // Drawing state.
  TCanvasProperties FCanvasProps;
  TEditPrperties FEditProps;
  std::unique_ptr<gui::Bitmap> FPaintBitmap;  // everything drawn so far, in overlay coordinates
  bool FMouseDown = false;
  bool FInPaintArea = false;
  bool FOverToolbar = false;
  bool FTextFrameShown = false;
  TMonitorList MonitorList;

  // Controls the engine reads and sets; the selected flag of a button is its tag.
  controls::TCanvasPanelEx* Drag_Panel = nullptr;
  controls::TCanvasPanelEx* PaintArea_TB = nullptr;
  controls::TCanvasPanelEx* Paint_TB = nullptr;
  controls::TCanvasPanelEx* Text_TB = nullptr;
  controls::TLedLabel* On_Led = nullptr;
  controls::TLedLabel* Paint_Led = nullptr;
  controls::TBevelLabel* Coord_Label = nullptr;

  void UpdateFillMode(bool colorFillSelected, bool transparentFillSelected);
  // Reads the monitors anew into MonitorList.
  void RebuildMonitorList();

  // Painting on installs the mouse hook and draws the area frame; off removes the hook.
  void SetPainting(bool on);
  // Stroke steps, in screen coordinates.
  void PaintMouseMove(int x, int y);
  void PaintMouseDraw(int x, int y);
  void PaintMouseDown(int x, int y);
  void PaintMouseUp(int x, int y);
  // Restores the overlay from the backing image.
  void RefreshPaint();
  // Replaces the backing image with an empty one of the primary screen's size.
  void ClearPaint();
  void Clear_TBClick();
  void DrawAreaFrame();
  void Screenshot_TBClick();

  // Text tool: the entry frame shows exactly while the text tool and painting are both on.
  void UpdateTextFrame();
  // Takes the frame's content over, switches to free-hand and, when Draw, draws the text.
  void PlaceText(bool Draw);
  // The pen colour chosen in the grid, which is the text's colour too.
  void SetPenColor(gui::Color color);

  // One event of the low-level hook: maps, draws and decides whether to withhold it.
  LRESULT HookEvent(int nCode, WPARAM wParam, MSLLHOOKSTRUCT& event);

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void CreateEngineControls();
  void UpdateCoordLabel(gui::Point p);
  bool PaintLedLit() const;
  void FinishClear();
  TEdit_Frame* TextFrame() const;
  void SelectFreeHandTool();
  // Box, shadow and text, each step shown at once.
  void DrawPlacedText(gui::Point at);

  std::string FCoordText;  // reused, so the hook path does not allocate
};

// The one toolbar of the program, while it exists; the hook reaches the engine through it.
extern TMain_Form* Main_Form;
// The installed low-level mouse hook; empty while painting is off.
extern gui::LowLevelMouseHook HookHandle;

LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
