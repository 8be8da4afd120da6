// Start-up of the real program (process start to the toolbar shown, to its first painted pixel,
// to the tray icon and to the deferred monitor choice placing the overlay) next to a bare
// program that shows one window of the toolbar's size, started and watched the same way, the
// two taking turns, over a backdrop of a colour neither paints; the program's
// working set once placed; and one full repaint of the toolbar (in one pass, and with a paint per
// window) next to the same tree of windows painting nothing but a fill, and a plain BitBlt of
// the same area.
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_plain_window.h"
#include "bench_timing.h"
#include "gui/application.h"
#include "gui/gdi.h"
#include "shell/frm_main.h"
#include "toolbar_probe.h"

namespace {

std::wstring BesideUs(const wchar_t* file) {
  wchar_t buf[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  std::wstring path(buf, n);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + file;
}

// A window of the given class, visible and at least minWidth wide.
HWND VisibleWindow(const wchar_t* cls, int minWidth) {
  HWND w = FindWindowW(cls, nullptr);
  RECT r{};
  return w && IsWindowVisible(w) && GetWindowRect(w, &r) && r.right - r.left >= minWidth ? w
                                                                                         : nullptr;
}

// What lies below both programs' windows: a plain window of a colour neither of them paints, so
// a pixel that is no longer this colour is one the started program painted.
constexpr COLORREF kBackdrop = RGB(40, 120, 200);

LRESULT CALLBACK BackdropProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcW(wnd, msg, wp, lp);
}

HWND ShowBackdrop() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = BackdropProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = CreateSolidBrush(kBackdrop);
  wc.lpszClassName = L"BenchBackdrop";
  RegisterClassExW(&wc);
  const HWND wnd =
      CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP, 0, 0,
                      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                      nullptr, wc.hInstance, nullptr);
  ShowWindow(wnd, SW_SHOWNOACTIVATE);
  UpdateWindow(wnd);
  return wnd;
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The window's middle shows something other than the backdrop.
bool Painted(HWND w) {
  RECT r{};
  if (!w || !IsWindowVisible(w) || !GetWindowRect(w, &r)) return false;
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ReleaseDC(nullptr, screen);
  return c != CLR_INVALID && c != kBackdrop;
}

// The shell holds the program's tray icon: an empty change succeeds only for an icon it holds.
bool TrayIconUp(DWORD pid) {
  for (HWND w = FindWindowW(L"GlasswriterUtility", nullptr); w;
       w = FindWindowExW(nullptr, w, L"GlasswriterUtility", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner != pid) continue;
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof(nid);
    nid.hWnd = w;
    nid.uID = 1;
    return Shell_NotifyIconW(NIM_MODIFY, &nid);
  }
  return false;
}

double WorkingSetMiB(HANDLE process) {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof(m);
  return GetProcessMemoryInfo(process, &m, sizeof(m)) ? double(m.WorkingSetSize) / (1 << 20) : -1;
}

// Microseconds from the start to each moment; -1 when it did not come within ten seconds.
struct Started {
  double shown = -1, painted = -1, tray = -1, placed = -1, workingSet = -1;
};

struct Program {
  const wchar_t* file;
  const wchar_t* cls;
  const wchar_t* overlay;  // the program's overlay class, or null
  bool hasTray;
};

// Starts the program and watches, in one loop, for each moment it asks for; then ends it.
Started StartOnce(const Program& program) {
  Started r;
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  std::wstring exe = BesideUs(program.file), cmd = L"\"" + exe + L"\"";
  const double start = bench::NowUs();
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    std::printf("cannot start %ls\n", exe.c_str());
    return r;
  }
  auto note = [start](double& at, bool reached) {
    if (at < 0 && reached) at = bench::NowUs() - start;
    return at >= 0;
  };
  for (;;) {
    const HWND w = VisibleWindow(program.cls, 300);
    bool done = note(r.shown, w != nullptr);
    done &= note(r.painted, Painted(w));
    if (program.hasTray) done &= note(r.tray, TrayIconUp(pi.dwProcessId));
    if (program.overlay) done &= note(r.placed, VisibleWindow(program.overlay, 2) != nullptr);
    if (done || bench::NowUs() - start > 10e6) break;
    PumpMessages();
    Sleep(1);
  }
  r.workingSet = WorkingSetMiB(pi.hProcess);
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return r;
}

void PrintLine(const char* what, std::vector<double> us, double against = 0) {
  const bench::Stats s = bench::Summarize(std::move(us));
  std::printf("%-30s median %9.0f us  p99 %9.0f us", what, s.median, s.p99);
  if (against > 0) std::printf("  | ratio to bare painted %5.2f", s.median / against);
  std::printf("\n");
}

void StartUp(int runs) {
  const HWND backdrop = ShowBackdrop();
  const Program glasswriter{L"Glasswriter.exe", L"TMain_Form", L"TPaint_Form", true};
  const Program bareWindow{L"bare_window.exe", L"TBare_Form", nullptr, false};
  std::vector<Started> program, bare;
  for (int i = 0; i < runs; ++i) {
    program.push_back(StartOnce(glasswriter));
    bare.push_back(StartOnce(bareWindow));
  }
  auto column = [](const std::vector<Started>& all, double Started::*field) {
    std::vector<double> v;
    for (const Started& s : all) v.push_back(s.*field);
    return v;
  };
  const double barePainted = bench::Summarize(column(bare, &Started::painted)).median;
  std::printf("%d alternating starts each; from process start to:\n", runs);
  PrintLine("bare window shown", column(bare, &Started::shown));
  PrintLine("bare window painted", column(bare, &Started::painted), barePainted);
  PrintLine("toolbar shown", column(program, &Started::shown), barePainted);
  PrintLine("toolbar painted", column(program, &Started::painted), barePainted);
  PrintLine("tray icon up", column(program, &Started::tray));
  PrintLine("overlay placed", column(program, &Started::placed));
  std::printf("working set once placed        median %9.1f MiB | bare window %7.1f MiB\n",
              bench::Summarize(column(program, &Started::workingSet)).median,
              bench::Summarize(column(bare, &Started::workingSet)).median);
  DestroyWindow(backdrop);
}

// Gives `to` a plain window for every child window of `from`, in the same places, nested alike.
void MirrorChildren(HWND from, gui::WinControl& to) {
  for (HWND c = GetWindow(from, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, from, reinterpret_cast<POINT*>(&r), 2);
    bench::PlainWindow& twin = to.Make<bench::PlainWindow>();
    twin.SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    MirrorChildren(c, twin);
  }
}

bench::Stats FullRepaint(HWND w) {
  return bench::Time(200, [w](int) {
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  });
}

void Repaint() {
  TMain_Form toolbar;
  toolbar.Show();
  // Its show step runs before the timing, not in it.
  while (!ShowStepRan(toolbar)) {
    gui::App().ProcessMessages();
    Sleep(10);
  }
  gui::FormParams params;
  params.className = L"BenchPlainTwin";
  params.border = gui::BorderStyle::None;
  params.left = toolbar.Left();
  params.top = toolbar.Top() + toolbar.Height() + 10;
  params.width = toolbar.Width();
  params.height = toolbar.Height();
  gui::Form twin(params);
  MirrorChildren(toolbar.Handle(), twin);
  twin.Show();
  gui::App().ProcessMessages();
  const bench::Stats paint = FullRepaint(toolbar.Handle());
  toolbar.paintsTreeAtOnce = false;
  const double perWindow = FullRepaint(toolbar.Handle()).median;
  toolbar.paintsTreeAtOnce = true;
  const double floor = FullRepaint(twin.Handle()).median;
  gui::WindowDC screen(nullptr);
  gui::MemoryDC mem(screen.get());
  gui::BitmapHandle bmp(CreateCompatibleBitmap(screen.get(), toolbar.Width(), toolbar.Height()));
  gui::SelectGuard sel(mem.get(), bmp.get());
  const bench::Stats blit = bench::Time(200, [&](int) {
    BitBlt(screen.get(), toolbar.Left(), toolbar.Top(), toolbar.Width(), toolbar.Height(),
           mem.get(), 0, 0, SRCCOPY);
    GdiFlush();
  });
  std::printf(
      "toolbar repaint %dx%d       median %9.1f us  p99 %9.1f us  | BitBlt median %7.1f us  "
      "p99 %7.1f us  | ratio %5.1f\n",
      toolbar.Width(), toolbar.Height(), paint.median, paint.p99, blit.median, blit.p99,
      paint.median / blit.median);
  std::printf("  a paint per window         median %9.1f us  | one pass to that: ratio %5.2f\n",
              perWindow, paint.median / perWindow);
  std::printf("  same windows, plain fills  median %9.1f us  | toolbar to that: ratio %5.2f\n",
              floor, paint.median / floor);
}

}  // namespace

int main() {
  StartUp(9);
  Repaint();
  return 0;
}
