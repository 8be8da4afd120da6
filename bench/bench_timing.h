// Timing helpers shared by the benchmarks: median and 99th percentile of repeated runs.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

struct Stats {
  double median, p99;
};

inline double NowUs() {
  LARGE_INTEGER freq, t;
  QueryPerformanceFrequency(&freq);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) * 1e6 / double(freq.QuadPart);
}

inline Stats Summarize(std::vector<double> us) {
  std::sort(us.begin(), us.end());
  return {us[us.size() / 2], us[std::min(us.size() - 1, us.size() * 99 / 100)]};
}

// Runs op a few times to warm up, then `runs` times, timing each run.
inline Stats Time(int runs, const std::function<void(int)>& op) {
  std::vector<double> us;
  us.reserve(runs);
  for (int i = 0; i < 10; ++i) op(i);
  for (int i = 0; i < runs; ++i) {
    const double a = NowUs();
    op(i);
    us.push_back(NowUs() - a);
  }
  return Summarize(std::move(us));
}

}  // namespace bench
