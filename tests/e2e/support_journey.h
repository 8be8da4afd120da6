// What the journeys share: where the toolbar's controls are, and a fixture that starts the
// program for a first run and ends it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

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
};
// The grid's colours in their boxes.
enum class Pen { Black, Blue, Red, White, Lime, Yellow };

// Screen point of a place inside a button (default: its centre).
POINT ButtonPoint(HWND toolbar, Tb b, int dx = 13, int dy = 11);
POINT ColorBoxCentre(HWND toolbar, Pen c);
// Clicks a control and moves the pointer off the toolbar again, so no hover look stays.
void ClickButton(HWND toolbar, Tb b);
void ClickColor(HWND toolbar, Pen c);
// A place on the desktop far from the toolbar, for the pointer to rest.
void ParkPointer();

// Starts the program; SetUp gives a first run unless a test stores settings beforehand in
// PrepareSettings().
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  virtual void PrepareSettings() {}
  // Ends the program through its "Exit" button and waits for the process to go.
  void ExitThroughButton();
  // Ctrl+F9 and waits for the hook to take effect (the green LED).
  void StartPainting();

  AppProcess app;
  ProgramWindows wins;
};

// 0x00BBGGRR of the On LED's centre, relative to the toolbar.
COLORREF OnLedPixel(HWND toolbar);
bool OnLedLit(HWND toolbar);

}  // namespace e2e
