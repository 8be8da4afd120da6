// What the toolbar's start costs before its first frame, piece by piece, next to the same number
// of bare child windows made in the same run: the twenty-two tool buttons made as the toolbar
// makes them, then parts of that alone (the windows, the glyphs), and the first paint of the
// whole toolbar.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench_timing.h"
#include "controls/CanvasPanelEx.h"
#include "gui/application.h"
#include "gui/bitmap.h"
#include "gui/form.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"

namespace {

constexpr int kButtons = 22;

LRESULT CALLBACK BareChildProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefWindowProcW(w, m, wp, lp);
}

std::unique_ptr<gui::Form> HiddenForm() {
  gui::FormParams p{.className = L"BenchCreateForm"};
  p.border = gui::BorderStyle::None;
  p.width = 385;
  p.height = 66;
  return std::make_unique<gui::Form>(p);
}

void Row(const char* what, bench::Stats s, double base) {
  std::printf("%-34s median %8.0f us  p99 %8.0f us  | ratio to bare windows %5.1f\n", what,
              s.median, s.p99, s.median / base);
}

}  // namespace

int main() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = BareChildProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"BenchBareChild";
  RegisterClassExW(&wc);

  const bench::Stats bare = bench::Time(30, [](int) {
    auto form = HiddenForm();
    for (int i = 0; i < kButtons; ++i)
      CreateWindowExW(0, L"BenchBareChild", L"", WS_CHILD | WS_VISIBLE, i * 27, 0, 27, 22,
                      form->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  });
  const bench::Stats windows = bench::Time(30, [](int) {
    auto form = HiddenForm();
    for (int i = 0; i < kButtons; ++i) form->Make<controls::TCanvasPanelEx>();
  });
  const bench::Stats buttons = bench::Time(30, [](int) {
    auto form = HiddenForm();
    for (int i = 0; i < kButtons; ++i)
      MakeToolButton(form->Make<controls::TCanvasPanelEx>(), L"PAINT_TB", "Paint", 5, 3, 27, 22);
  });
  const bench::Stats glyphs = bench::Time(30, [](int) {
    for (int i = 0; i < kButtons; ++i) {
      gui::Bitmap glyph;
      glyph.LoadFromResource(L"PAINT_TB");
    }
  });
  const bench::Stats toolbar = bench::Time(10, [](int) { TMain_Form form; });
  std::printf("%d child windows, made on a hidden form (form included):\n", kButtons);
  Row("bare child windows", bare, bare.median);
  Row("our panels, nothing set", windows, bare.median);
  Row("tool buttons as the toolbar makes", buttons, bare.median);
  Row("  glyphs loaded alone", glyphs, bare.median);
  Row("the whole toolbar made (hidden)", toolbar, bare.median);
  return 0;
}
