// What the journeys share: where the toolbar's controls are, and a fixture that starts the
// program for a first run and ends it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support_driver.h"

namespace e2e {

// The toolbar's buttons in their rows: painting row 1 and 2, then the system rows.
enum class Tb {
  Paint,
  Clear,
  Fill,
  Free,
  Rect,
  Circle,
  Line,
  Point,
  PaintArea,
  Erase,
  Transp,
  Fine,
  Thin,
  Bold,
  ExtBold,
  Text,
  Screenshot,
  Min,
  Exit,
  Config,
  Help,
  Info,
  // In the bottom row, right of the coordinate label.
  Undo,
  Redo,
  // The highlighter toggle, in the bottom row below the system buttons.
  Marker,
  // The extras' menu, right of it.
  Extras,
};
// The grid's colours in their boxes.
enum class Pen { Black, Blue, Red, White, Lime, Yellow };

const char* ButtonName(Tb b);
const char* PenName(Pen c);

// Screen point of a place inside a button (default: its centre).
POINT ButtonPoint(HWND toolbar, Tb b, int dx = 13, int dy = 11);
POINT ColorBoxCentre(HWND toolbar, Pen c);
// Whether a button shows the selected look (green), as the screen shows it.
bool ButtonShowsSelected(HWND toolbar, Tb b);
// Whether the grid's box of that colour shows the selection frame.
bool ColorShowsSelected(HWND toolbar, Pen c);

// Waits (bounded) until the toolbar has been the window at p for a few looks of the toolbar's
// own 50 ms check in a row. Under Wine the desktop may stack the overlay above the toolbar for
// a moment after a move, resize or activation, and the display's stacking, which decides where
// a press lands, can follow the window list a moment later; a press then lands on the overlay.
bool WaitToolbarAt(HWND toolbar, POINT p);

// Clicks a place, waits with the pointer resting there until done() holds, then moves the
// pointer off the toolbar, so no hover look stays.
::testing::AssertionResult ClickUntil(POINT p, const std::function<bool()>& done,
                                      const std::string& state);
// Clicks a button and waits until done() holds.
::testing::AssertionResult ClickButton(HWND toolbar, Tb b, const std::function<bool()>& done,
                                       const std::string& state);
// Clicks a tool, width or fill button and waits until it shows selected.
::testing::AssertionResult ChooseButton(HWND toolbar, Tb b);
// Clicks a colour box and waits until the grid shows it selected.
::testing::AssertionResult ChooseColor(HWND toolbar, Pen c);
// A place on the desktop far from the toolbar, for the pointer to rest.
void ParkPointer();

// Starts the program; SetUp gives a first run unless a test stores settings beforehand in
// PrepareSettings().
class ProgramTest : public ::testing::Test {
 protected:
  // StartProgram(), then the toolbar must become the active window.
  void SetUp() override;
  // The settings, the start, and the toolbar and the placed overlay shown.
  void StartProgram();
  virtual void PrepareSettings() {}
  // Ends the program through its "Exit" button and waits for the process to go.
  void ExitThroughButton();
  // Ctrl+F9 and waits for the hook to take effect (the green LED).
  void StartPainting();

  AppProcess app;
  ProgramWindows wins;
};

// Opens the "Extras" menu with the toolbar's button and chooses the item `steps` from `end` with
// the pointer; `shown` is the menu it chose in.
::testing::AssertionResult ChooseInExtrasMenu(HWND toolbar, DWORD pid, MenuEnd end, int steps = 0,
                                              HWND* shown = nullptr);

// The screen's column x from top to bottom (exclusive).
std::vector<COLORREF> ScreenColumn(int x, int top, int bottom);
// Whether what was drawn across the column since it read `before` (ScreenColumn from top) is a
// stroke of the first run's blue pen with smooth edges: two or more of its pixels changed to a
// blend, neither the blue nor what was there.
bool BlendedBlueEdges(int x, int top, const std::vector<COLORREF>& before);

// The tray icon's mouse messages, as the shell sends them for the program's one icon.
void TrayEvent(DWORD pid, UINT mouseMessage);
// The tray icon's menu, open and with the keyboard; null on time-out.
HWND OpenTrayMenu(DWORD pid);

// 0x00BBGGRR of the On LED's centre, relative to the toolbar.
COLORREF OnLedPixel(HWND toolbar);
bool OnLedLit(HWND toolbar);

}  // namespace e2e
