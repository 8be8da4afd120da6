// How long a save of a 3840 x 2160 drawing holds the UI thread, the Save As dialog left out:
// before, the pictures were taken and the chosen one encoded and written on the UI thread; now
// the pictures are taken there and the file goes to the writing thread. Both ways run here, on
// a drawing of a few strokes and a marker stroke, each file type, beside a full copy of the
// image between two bitmaps in the same run. "file ready" is from the request until the
// writer's result came back to this thread's loop.
//
// What the numbers show (Wine, 2 cores shared with other work, so read the ratios): after the
// dialog the UI thread was held 330 ms (drawing only) to 770 ms (over the screen) by the encode
// and the write; now 7 to 14 ms (the queue, and the unchosen picture freed), with the file ready
// as soon as before. Taking the pictures before the dialog stays on the UI thread, 0.9 to 1.6 s
// at this size here, about half of it the read of the screen.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/com_runtime.h"
#include "app/png_file.h"
#include "bench_engine.h"
#include "bench_timing.h"
#include "drawing/drawing_saver.h"
#include "gui/application.h"
#include "gui/bitmap.h"
#include "gui/gdi.h"

namespace {

constexpr int kW = 3840, kH = 2160;
constexpr int kRuns = 12, kWarm = 2;

struct Bench : bench::EngineRig {
  // A zigzag from (x, y) over a w x h box.
  void Stroke(int x, int y, int w, int h, int segments) {
    Feed(WM_MOUSEMOVE, x, y);
    Feed(WM_LBUTTONDOWN, x, y);
    for (int i = 1; i <= segments; ++i) Feed(WM_MOUSEMOVE, x + w * i / segments, y + (i % 2) * h);
    Feed(WM_LBUTTONUP, x + w, y);
  }
};

std::wstring BenchFolder() {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring folder = exe;
  folder.resize(folder.find_last_of(L'\\') + 1);
  folder += L"bench_save_files";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

void Row(const char* what, bench::Stats s, bench::Stats base) {
  std::printf("%-44s median %9.1f ms  p99 %9.1f ms  | ratio to full copy median %7.1f\n", what,
              s.median / 1000, s.p99 / 1000, s.median / base.median);
}

void WaitWriterIdle(TDrawingSaver& saver) {
  saver.FinishWrites();
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  Bench b;
  b.overlay.Show();
  b.props.cpDeskPaintType = dptFree;
  b.props.cpPenWidth = 3;
  b.props.cpPenColor = gui::clRed;
  b.props.cpMonitor = msAllMonitors;
  b.overlay.SetBounds(0, 0, kW, kH);
  b.engine.UseEmptyImage(kW, kH);
  b.engine.StartNewHistory();
  b.Stroke(100, 100, 1600, 800, 8);
  b.Stroke(300, 700, 1500, 300, 10);
  b.engine.SetHighlighter(true);
  b.Stroke(200, 500, 1000, 150, 6);
  b.engine.SetHighlighter(false);

  gui::Bitmap source(kW, kH), target(kW, kH);
  const bench::Stats fullCopy = bench::Time(50, [&](int) {
    BitBlt(target.DC(), 0, 0, kW, kH, source.DC(), 0, 0, SRCCOPY);
    GdiFlush();
  });
  std::printf("save of a %dx%d drawing, the dialog left out; full copy median %.2f ms\n", kW, kH,
              fullCopy.median / 1000);

  // What the pictures cost on their own: the screen below the overlay read into a bitmap.
  const bench::Stats capture = bench::Time(kRuns, [&](int) {
    gui::WindowDC screen(nullptr);
    BitBlt(target.DC(), 0, 0, kW, kH, screen.get(), 0, 0, SRCCOPY | CAPTUREBLT);
    GdiFlush();
  });
  Row("screen read into a bitmap (part of the pictures)", capture, fullCopy);

  const std::wstring folder = BenchFolder();
  const std::wstring path = folder + L"\\bench.png";
  UseThreadApartment();
  TDrawingSaver saver;
  for (TDrawingFileType type : {TDrawingFileType::DrawingOnly, TDrawingFileType::OverScreen}) {
    const char* name = type == TDrawingFileType::DrawingOnly ? "drawing only" : "over the screen";
    std::vector<double> pictures, before, after, ready;
    for (int i = 0; i < kWarm + kRuns; ++i) {
      // Before: everything on this thread.
      const double t0 = bench::NowUs();
      TDrawingPictures p = TakeDrawingPictures(b.engine, &b.overlay);
      const double t1 = bench::NowUs();
      const std::string reason =
          WritePngFile(path, type == TDrawingFileType::DrawingOnly ? p.drawingOnly : p.overScreen,
                       MakeTempFileIn);
      const double t2 = bench::NowUs();
      if (!reason.empty()) std::printf("write failed: %s\n", reason.c_str());
      // Now: the same pictures, the file on the writing thread.
      TDrawingPictures q = TakeDrawingPictures(b.engine, &b.overlay);
      const double t3 = bench::NowUs();
      saver.Write({path, type}, std::move(q), nullptr);
      const double t4 = bench::NowUs();
      WaitWriterIdle(saver);
      const double t5 = bench::NowUs();
      if (i < kWarm) continue;
      pictures.push_back(t1 - t0);
      before.push_back(t2 - t1);
      after.push_back(t4 - t3);
      ready.push_back(t5 - t3);
    }
    std::printf("-- %s\n", name);
    Row("  pictures, before the dialog (both ways)", bench::Summarize(pictures), fullCopy);
    Row("  after the dialog, UI held before (write)", bench::Summarize(before), fullCopy);
    Row("  after the dialog, UI held now (queue)", bench::Summarize(after), fullCopy);
    Row("  after the dialog, file ready now", bench::Summarize(ready), fullCopy);
  }
  DeleteFileW(path.c_str());
  RemoveDirectoryW(folder.c_str());
  return 0;
}
