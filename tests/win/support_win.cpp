#include "win_support.h"

#include "gui/application.h"
#include "gui/gdi.h"
#include "shell/frm_main.h"
#include "screen_reader.h"

bool PumpUntil(const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > 5000) return false;
    gui::App().ProcessMessages();
    Sleep(1);
  }
  return true;
}

void Settle(int milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < static_cast<DWORD>(milliseconds)) {
    gui::App().ProcessMessages();
    Sleep(5);
  }
}

gui::Color ScreenPixel(int x, int y) {
  return static_cast<gui::Color>(ReadScreenPixel(x, y));
}

void ShowToolbarAt(TMain_Form& toolbar, int left, int top, int width, int height) {
  toolbar.Show();
  toolbar.Show_Timer.SetEnabled(false);
  toolbar.SetBounds(left, top, width, height);
}

bool Above(HWND upper, HWND lower) {
  for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (w == upper) return true;
  return false;
}
