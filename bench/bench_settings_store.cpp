// Loading and saving the twenty settings values, each through its own key open as the store
// does, against one open key that reads or writes the same values (the baseline).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "gui/registry.h"
#include "gui/strings.h"
#include "app/settings_store.h"

namespace {

// The baseline loops take each name from here, so a value added to the store must be added here
// too or the two sides no longer do equal work.
const char* const kNames[] = {"cpPenWidth",   "cpDeskPaintType", "cpPenColor", "cpMonitor",
                              "cpFill",       "epLeft",          "epTop",      "epText",
                              "epBkgndColor", "epShadowColor",   "epBkgnd",    "epFontName",
                              "epBold",       "epShadow",        "epFontSize", "epShadowDist",
                              "kpAlt",        "kpCtrl",          "kpShift",    "kpScroll"};

// Picks the string or integer call in both baseline loops; a new text value must be named here or
// it is handled as an integer.
bool IsText(std::string_view name) {
  return name == "epText" || name == "epFontName";
}

struct Stats {
  double median, p99;
};

// Sorts the samples and picks by index: 400 runs give us[200] as median and us[396] as p99. Needs
// at least one run, since an empty vector has no element to index.
template <class F>
Stats Time(F f, int runs = 400) {
  std::vector<double> us;
  us.reserve(runs);
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    us.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  return {us[us.size() / 2], us[us.size() * 99 / 100]};
}

// The last column divides medians, so 300 us against a base of 100 prints 3.00x.
void Row(const char* what, Stats s, Stats base) {
  std::printf("%-34s %9.1f %9.1f %9.1f %9.1f %7.2fx\n", what, s.median, s.p99, base.median,
              base.p99, s.median / base.median);
}

}  // namespace

int main() {
  const std::string root = "Software\\GlasswriterBench";
  ScopedSettingsRoot scoped(SettingsRoot{root, [] { return std::string("1"); }});
  TCanvasProperties c;
  TEditPrperties e;
  LoadSettings(c, e);
  // Saved once before timing, so that the timed loads have stored values to read.
  SaveSettings(c, e);

  std::printf("%-34s %9s %9s %9s %9s %8s\n", "operation (us)", "median", "p99", "base med",
              "base p99", "ratio");
  const Stats load = Time([&] { LoadSettings(c, e); });
  // The key is local to the lambda, so every sample includes one open and one close.
  const Stats loadBase = Time([&] {
    const gui::RegKey key = gui::RegKey::Open(root);
    for (const char* name : kNames) {
      if (IsText(name))
        key.ReadString(name);
      else
        key.ReadInteger(name);
    }
  });
  Row("load twenty values", load, loadBase);

  const Stats save = Time([&] { SaveSettings(c, e); });
  // Overwrites the saved values with placeholders, which is harmless only because the loads were
  // timed earlier.
  const Stats saveBase = Time([&] {
    const gui::RegKey key = gui::RegKey::Create(root);
    for (const char* name : kNames) {
      if (IsText(name))
        key.WriteString(name, "Text");
      else
        key.WriteInteger(name, 1);
    }
  });
  Row("save twenty values", save, saveBase);

  RegDeleteTreeW(HKEY_CURRENT_USER, gui::Widen(root).c_str());
  return 0;
}
