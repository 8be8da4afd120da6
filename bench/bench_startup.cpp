// Start-up of the real program (process start to the toolbar shown, and to the deferred
// monitor choice placing the overlay) next to a bare program that shows one window of the
// toolbar's size, started and waited for the same way, the two taking turns; the program's
// working set once placed; and one full repaint of the toolbar (in one pass, and with a paint per
// window) next to the same tree of windows painting nothing but a fill, and a plain BitBlt of
// the same area.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_plain_window.h"
#include "bench_timing.h"
#include "gui/application.h"
#include "gui/gdi.h"
#include "shell/frm_main.h"

namespace {

std::wstring BesideUs(const wchar_t* file) {
  wchar_t buf[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  std::wstring path(buf, n);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + file;
}

bool Visible(const wchar_t* cls, int minWidth) {
  HWND w = FindWindowW(cls, nullptr);
  RECT r{};
  return w && IsWindowVisible(w) && GetWindowRect(w, &r) && r.right - r.left >= minWidth;
}

// Polls until pred holds or ten seconds passed; returns the microseconds since start.
template <class F>
double WaitUs(double start, F pred) {
  while (!pred()) {
    if (bench::NowUs() - start > 10e6) return -1;
    Sleep(1);
  }
  return bench::NowUs() - start;
}

double WorkingSetMiB(HANDLE process) {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof(m);
  return GetProcessMemoryInfo(process, &m, sizeof(m)) ? double(m.WorkingSetSize) / (1 << 20) : -1;
}

struct Started {
  double shown = -1, placed = -1, workingSet = -1;
};

// Starts exe, waits for its window of class `cls` (and the overlay, when given), then ends it.
Started StartOnce(const wchar_t* file, const wchar_t* cls, const wchar_t* overlay) {
  Started r;
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  std::wstring exe = BesideUs(file), cmd = L"\"" + exe + L"\"";
  const double start = bench::NowUs();
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    std::printf("cannot start %ls\n", exe.c_str());
    return r;
  }
  r.shown = WaitUs(start, [cls] { return Visible(cls, 300); });
  if (overlay) r.placed = WaitUs(start, [overlay] { return Visible(overlay, 2); });
  r.workingSet = WorkingSetMiB(pi.hProcess);
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return r;
}

void StartUp(int runs) {
  std::vector<double> shown, placed, bare, workingSet, bareSet;
  for (int i = 0; i < runs; ++i) {
    const Started p = StartOnce(L"Glasswriter.exe", L"TMain_Form", L"TPaint_Form");
    const Started b = StartOnce(L"bare_window.exe", L"TBare_Form", nullptr);
    shown.push_back(p.shown);
    placed.push_back(p.placed);
    workingSet.push_back(p.workingSet);
    bare.push_back(b.shown);
    bareSet.push_back(b.workingSet);
  }
  const bench::Stats s = bench::Summarize(shown), p = bench::Summarize(placed),
                     b = bench::Summarize(bare);
  std::printf("start to toolbar shown      median %9.0f us  p99 %9.0f us  (%d runs)\n", s.median,
              s.p99, runs);
  std::printf("start to bare window shown  median %9.0f us  p99 %9.0f us  | ratio %5.2f\n",
              b.median, b.p99, s.median / b.median);
  std::printf("start to overlay placed     median %9.0f us  p99 %9.0f us\n", p.median, p.p99);
  std::printf("working set once placed     median %9.1f MiB  | bare window %7.1f MiB\n",
              bench::Summarize(workingSet).median, bench::Summarize(bareSet).median);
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
  toolbar.Show_Timer.SetEnabled(false);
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
