// A window timer on the application's utility window.
#pragma once

#include <functional>

#include "gui/control.h"

namespace gui {

class Timer {
 public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);

  std::function<void(Timer&)> onTimer;

  // Called from the utility window's WM_TIMER.
  static void Dispatch(UINT_PTR id);

 private:
  void Restart();
  void Stop();

  unsigned interval_ = 1000;
  bool enabled_ = false;
  UINT_PTR id_ = 0;
};

}  // namespace gui
