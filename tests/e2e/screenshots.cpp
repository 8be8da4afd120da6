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

// Opens a window with a toolbar button, saves its picture and closes it with Escape.
void SaveWindow(HWND toolbar, Tb button, DWORD pid, const wchar_t* cls, const wchar_t* name) {
  const auto shown = [&] {
    HWND w = FindTopWindow(pid, cls);
    return w && IsWindowVisible(w);
  };
  if (!ClickButton(toolbar, button, shown, "the window shown")) return;
  HWND w = FindTopWindow(pid, cls);
  Pump(300);  // for the picture: the window's controls paint after it shows
  SaveScreen(name, Around(w, 8));
  WaitFor([&] { return HasKeyboard(pid, w); });
  Press(VK_ESCAPE);
  WaitFor([&] { return !IsWindowVisible(w); });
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
  // The stored tool is chosen by the deferred start step.
  WaitFor([&] { return ButtonShowsSelected(wins.toolbar, Tb::Free); });
  SaveScreen(L"toolbar", Around(wins.toolbar, 12));

  // A drawing in progress: a few strokes in three colours, a rectangle still being dragged.
  const auto ledLit = [&] { return OnLedLit(wins.toolbar); };
  ChooseColor(wins.toolbar, Pen::Red);
  ChooseButton(wins.toolbar, Tb::Bold);
  ChordUntil({VK_CONTROL}, VK_F9, ledLit, "painting on");
  Drag(200, 320, 520, 300, 16);
  Drag(520, 300, 500, 420, 8);
  ChooseButton(wins.toolbar, Tb::Circle);
  ChooseColor(wins.toolbar, Pen::Yellow);
  Drag(260, 360, 460, 470, 8);
  ChooseButton(wins.toolbar, Tb::Rect);
  ChooseColor(wins.toolbar, Pen::Lime);
  MoveMouse(560, 250);
  MouseButton(true);
  for (int i = 1; i <= 8; ++i) MoveMouse(560 + 25 * i, 250 + 20 * i);
  WaitForPixel(560, 330, RGB(0, 255, 0));  // the rectangle's preview
  SaveScreen(L"drawing", {60, 60, 860, 520});
  MouseButton(false);

  // The text frame, when the text tool is there.
  ChooseButton(wins.toolbar, Tb::Text);
  HWND edit = nullptr;
  if (WaitFor([&] {
        edit = FindChild(wins.overlay, L"Edit", L"");
        return edit && IsWindowVisible(edit);
      }))
    SaveScreen(L"text", Around(GetParent(edit), 40));
  // Painting off for the dialogs.
  ChordUntil(
      {VK_CONTROL}, VK_F9, [&] { return !ledLit(); }, "painting off");
  ChooseButton(wins.toolbar, Tb::Free);

  SaveWindow(wins.toolbar, Tb::Help, app.Pid(), L"THelp_Form", L"help");
  SaveWindow(wins.toolbar, Tb::Info, app.Pid(), L"TAbout_Form", L"about");
  SaveWindow(wins.toolbar, Tb::Config, app.Pid(), L"TSettings_Form", L"hotkeys");

  // The paint-area frame, when the monitor menu offers it: its last item.
  if (ClickButton(
          wins.toolbar, Tb::PaintArea, [&] { return FindTopWindow(0, L"#32768") != nullptr; },
          "the monitor menu")) {
    if (HWND menu = WaitForMenu(app.Pid()); menu && ChooseInMenu(menu, MenuEnd::Last)) {
      if (HWND frame = WaitForWindow(app.Pid(), L"TWndArea_Form")) {
        Pump(300);  // for the picture: the frame's label paints after it shows
        SaveScreen(L"area", Around(frame, 8));
      }
    }
  }
  app.Kill();
  return 0;
}
