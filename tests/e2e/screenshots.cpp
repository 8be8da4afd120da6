// Drives Glasswriter through a few scenes and saves each as a BMP in the folder given as the
// first argument: the toolbar, a drawing in progress, the text frame, the area frame and the
// dialogs. scripts/screenshots turns them into PNG.
#include <windows.h>

#include <cstdio>
#include <string>

#include "support_journey.h"

using namespace e2e;

namespace {

std::wstring g_folder;

bool SaveScreen(const wchar_t* name, RECT area) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  const DWORD stride = ((w * 3 + 3) / 4) * 4, size = stride * h;
  BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof(fh) + sizeof(bi.bmiHeader) + size), 0, 0,
                      static_cast<DWORD>(sizeof(fh) + sizeof(bi.bmiHeader))};
  const std::wstring path = g_folder + L"\\" + name + L".bmp";
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (f) {
    fwrite(&fh, sizeof(fh), 1, f);
    fwrite(&bi.bmiHeader, sizeof(bi.bmiHeader), 1, f);
    fwrite(bits, size, 1, f);
    fclose(f);
  }
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  std::printf("%ls: %s\n", name, f ? "saved" : "not saved");
  return f != nullptr;
}

RECT Around(HWND wnd, int margin) {
  RECT r = WindowRect(wnd);
  InflateRect(&r, margin, margin);
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  return r;
}

void SaveWindow(DWORD pid, const wchar_t* cls, const wchar_t* name) {
  if (HWND w = WaitForWindow(pid, cls, L"", 3000)) {
    Pump(300);
    SaveScreen(name, Around(w, 8));
    Press(VK_ESCAPE);
    WaitFor([&] { return !IsWindowVisible(w); }, 3000);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  g_folder = argv[1];
  DeleteSettings();
  ParkPointer();
  AppProcess app;
  if (!app.Start()) return 1;
  const ProgramWindows wins = WaitStarted(app);
  if (!wins.toolbar) return 1;
  Pump(500);
  SaveScreen(L"toolbar", Around(wins.toolbar, 12));

  // A drawing in progress: a few strokes in three colours, a rectangle still being dragged.
  ClickColor(wins.toolbar, Pen::Red);
  ClickButton(wins.toolbar, Tb::Bold);
  Chord({VK_CONTROL}, VK_F9);
  WaitFor([&] { return OnLedLit(wins.toolbar); }, 3000);
  Drag(200, 320, 520, 300, 16);
  Drag(520, 300, 500, 420, 8);
  ClickButton(wins.toolbar, Tb::Circle);
  ClickColor(wins.toolbar, Pen::Yellow);
  Drag(260, 360, 460, 470, 8);
  ClickButton(wins.toolbar, Tb::Rect);
  ClickColor(wins.toolbar, Pen::Lime);
  MoveMouse(560, 250);
  MouseButton(true);
  for (int i = 1; i <= 8; ++i) MoveMouse(560 + 25 * i, 250 + 20 * i);
  Pump(300);
  SaveScreen(L"drawing", {60, 60, 860, 520});
  MouseButton(false);

  // The text frame, when the text tool is there.
  ClickButton(wins.toolbar, Tb::Text);
  Pump(500);
  if (HWND edit = FindChild(wins.overlay, L"Edit", L""); edit && IsWindowVisible(edit))
    SaveScreen(L"text", Around(GetParent(edit), 40));
  Chord({VK_CONTROL}, VK_F9);  // painting off for the dialogs
  ClickButton(wins.toolbar, Tb::Free);

  ClickButton(wins.toolbar, Tb::Help);
  SaveWindow(app.Pid(), L"THelp_Form", L"help");
  ClickButton(wins.toolbar, Tb::Info);
  SaveWindow(app.Pid(), L"TAbout_Form", L"about");
  ClickButton(wins.toolbar, Tb::Config);
  SaveWindow(app.Pid(), L"TSettings_Form", L"hotkeys");

  // The paint-area frame, when the monitor menu offers it.
  ClickButton(wins.toolbar, Tb::PaintArea);
  if (WaitForWindow(0, L"#32768", L"", 2000)) {
    Press(VK_UP);
    Press(VK_RETURN);
    SaveWindow(app.Pid(), L"TWndArea_Form", L"area");
  }
  app.Kill();
  return 0;
}
