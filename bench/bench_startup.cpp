// Start-up of the real program (process start to the toolbar shown, and to the deferred
// monitor choice placing the overlay), and one full repaint of the toolbar next to a plain
// BitBlt of the same area.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "gui/application.h"
#include "gui/gdi.h"
#include "shell/frm_main.h"

namespace {

std::wstring ProgramPath() {
  wchar_t buf[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  std::wstring path(buf, n);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"Glasswriter.exe";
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

void StartUp(int runs) {
  std::vector<double> shown, placed;
  for (int i = 0; i < runs; ++i) {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    std::wstring exe = ProgramPath(), cmd = L"\"" + exe + L"\"";
    const double start = bench::NowUs();
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi)) {
      std::printf("cannot start %ls\n", exe.c_str());
      return;
    }
    shown.push_back(WaitUs(start, [] { return Visible(L"TMain_Form", 300); }));
    placed.push_back(WaitUs(start, [] { return Visible(L"TPaint_Form", 2); }));
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  const bench::Stats s = bench::Summarize(shown), p = bench::Summarize(placed);
  std::printf("start to toolbar shown      median %9.0f us  p99 %9.0f us  (%d runs)\n", s.median,
              s.p99, runs);
  std::printf("start to overlay placed     median %9.0f us  p99 %9.0f us\n", p.median, p.p99);
}

void Repaint() {
  TMain_Form toolbar;
  toolbar.Show();
  toolbar.Show_Timer.SetEnabled(false);
  const bench::Stats paint = bench::Time(200, [&](int) {
    RedrawWindow(toolbar.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  });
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
}

}  // namespace

int main() {
  StartUp(5);
  Repaint();
  return 0;
}
