#include "win_support.h"

#include "gui/application.h"
#include "gui/gdi.h"
#include "shell/frm_main.h"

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
  gui::WindowDC screen(nullptr);
  return static_cast<gui::Color>(GetPixel(screen.get(), x, y));
}

void ShowToolbarAt(TMain_Form& toolbar, int left, int top, int width, int height) {
  toolbar.Show();
  toolbar.Show_Timer.SetEnabled(false);
  toolbar.SetBounds(left, top, width, height);
}
