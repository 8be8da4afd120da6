// The window below the marker ink: one colour with a few lines of dark text on its left, at
// the given screen bounds. Prints "ready" once it has painted, then "below X Y" for every left
// press that reaches it (client coordinates), until the given number of seconds have passed.
// Arguments: left top width height RRGGBB seconds.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

COLORREF g_fill = RGB(255, 255, 255);
bool g_painted = false;

constexpr const wchar_t* kLines[] = {
    L"Marker ink over a window:",
    L"the text below it stays readable,",
    L"and a click on it reaches this window.",
};

void PaintBackdrop(HWND wnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(wnd, &ps);
  RECT client;
  GetClientRect(wnd, &client);
  HBRUSH fill = CreateSolidBrush(g_fill);
  FillRect(dc, &client, fill);
  DeleteObject(fill);
  HFONT font =
      CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Arial");
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(16, 16, 16));
  int y = 16;
  for (const wchar_t* line : kLines) {
    TextOutW(dc, 16, y, line, static_cast<int>(wcslen(line)));
    y += 32;
  }
  SelectObject(dc, old);
  DeleteObject(font);
  EndPaint(wnd, &ps);
  g_painted = true;
}

LRESULT CALLBACK BackdropProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      PaintBackdrop(wnd);
      return 0;
    case WM_LBUTTONDOWN:
      std::printf("below %d %d\n", static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
      std::fflush(stdout);
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wp, lp);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: marker_backdrop LEFT TOP WIDTH HEIGHT RRGGBB SECONDS\n");
    return 2;
  }
  const int left = std::atoi(argv[1]), top = std::atoi(argv[2]);
  const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
  const unsigned long rgb = std::strtoul(argv[5], nullptr, 16);
  g_fill = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  const DWORD bound = static_cast<DWORD>(std::atoi(argv[6])) * 1000;

  WNDCLASSW wc{};
  wc.lpfnWndProc = BackdropProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"MarkerBackdrop";
  RegisterClassW(&wc);
  HWND wnd = CreateWindowExW(0, L"MarkerBackdrop", L"Marker backdrop", WS_POPUP | WS_VISIBLE, left,
                             top, width, height, nullptr, nullptr, wc.hInstance, nullptr);
  if (!wnd) return 1;
  UpdateWindow(wnd);

  const DWORD start = GetTickCount();
  bool announced = false;
  while (GetTickCount() - start < bound) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!announced && g_painted) {
      std::printf("ready\n");
      std::fflush(stdout);
      announced = true;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  DestroyWindow(wnd);
  return 0;
}
