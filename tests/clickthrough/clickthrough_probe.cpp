// Click-through as a user meets it: a plain window, the overlay over it with one red block,
// and the toolbar elsewhere. Prints "ready", then every left press that reaches the plain
// window or the overlay, for a few seconds; at the end what the backing image holds at the
// probe points. Driven by run.sh with real X input, outside Wine's virtual desktop.
// Argument: "on" switches painting on (point tool), anything else leaves it off.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "controls/CanvasPanelEx.h"
#include "drawing/frm_paint.h"
#include "gui/application.h"
#include "shell/frm_main.h"
#include "toolbar_probe.h"

namespace {

LRESULT CALLBACK BelowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONDOWN) {
    std::printf("below %d %d\n", static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
    std::fflush(stdout);
  }
  return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
  const bool paintingOn = argc > 1 && std::strcmp(argv[1], "on") == 0;
  WNDCLASSW wc{};
  wc.lpfnWndProc = BelowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"ClickProbeBelow";
  RegisterClassW(&wc);
  HWND below = CreateWindowExW(0, L"ClickProbeBelow", L"below", WS_POPUP | WS_VISIBLE, 300, 300,
                               400, 300, nullptr, nullptr, wc.hInstance, nullptr);

  TPaint_Form overlay;
  overlay.SetBounds(300, 300, 400, 300);
  overlay.Show();
  overlay.onMouseDown = [](gui::Control&, gui::MouseButton, gui::ShiftState, int x, int y) {
    std::printf("overlay %d %d\n", x, y);
    std::fflush(stdout);
  };
  TMain_Form toolbar;
  toolbar.SetBounds(1000, 300, 40, 320);
  toolbar.Show();
  // The show step places the overlay on the stored monitor; then it goes where the probe wants it.
  const DWORD shown = GetTickCount();
  while (!ShowStepRan(toolbar) && GetTickCount() - shown < 10000) {
    gui::App().ProcessMessages();
    Sleep(10);
  }
  overlay.SetBounds(300, 300, 400, 300);
  toolbar.SetBounds(1000, 300, toolbar.Width(), toolbar.Height());
  toolbar.Session().ChooseWidth(3);
  toolbar.Session().SetPenColor(gui::clBlue);
  toolbar.Session().ChooseTool(dptPoint);
  // One red block on the overlay, kept in the backing image too.
  gui::Canvas& c = toolbar.Session().PaintBitmap().GetCanvas();
  c.Brush().SetColor(gui::clRed);
  c.FillRect({0, 0, 100, 100});
  toolbar.Session().RefreshPaint();
  if (paintingOn) toolbar.Session().SetPainting(true);
  SetWindowPos(overlay.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  // Pump for a fixed time, keeping the drawing on the overlay.
  const DWORD start = GetTickCount();
  bool announced = false;
  while (GetTickCount() - start < 7000) {
    gui::App().ProcessMessages();
    if (!announced && GetTickCount() - start > 1000) {
      toolbar.Session().RefreshPaint();
      std::printf("ready\n");
      std::fflush(stdout);
      announced = true;
    }
    Sleep(5);
  }
  std::printf("backing-seethrough %06x\n", toolbar.Session().PaintBitmap().Pixel(250, 150));
  std::fflush(stdout);
  toolbar.Session().SetPainting(false);
  DestroyWindow(below);
  return 0;
}
