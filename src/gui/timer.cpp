/*
 * Restart enters the timer in a map under a new id, Dispatch finds it there when the message
 * arrives, and Stop, also run on destruction, removes it.
 */
#include "gui/timer.h"

#include <unordered_map>

#include "gui/application.h"

namespace gui {
namespace {
std::unordered_map<UINT_PTR, Timer*>& Timers() {
  static std::unordered_map<UINT_PTR, Timer*> timers;
  return timers;
}
UINT_PTR g_nextId = 1;
}  // namespace

Timer::~Timer() {
  Stop();
}

void Timer::SetInterval(unsigned ms) {
  if (interval_ == ms) return;
  interval_ = ms;
  if (enabled_) Restart();
}

void Timer::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (on)
    Restart();
  else
    Stop();
}

void Timer::Restart() {
  Stop();
  // Set onTimer before enabling: without a handler nothing starts.
  if (interval_ == 0 || !onTimer) return;
  // A new id each time, so that a WM_TIMER still queued for the old one finds no entry.
  id_ = g_nextId++;
  Timers()[id_] = this;
  SetTimer(App().UtilityWindow(), id_, interval_, nullptr);
}

void Timer::Stop() {
  if (!id_) return;
  KillTimer(App().UtilityWindow(), id_);
  Timers().erase(id_);
  id_ = 0;
}

void Timer::Dispatch(UINT_PTR id) {
  auto it = Timers().find(id);
  if (it == Timers().end()) return;
  Timer* t = it->second;
  if (t->enabled_ && t->onTimer) Guarded([&] { t->onTimer(*t); });
}

}  // namespace gui
