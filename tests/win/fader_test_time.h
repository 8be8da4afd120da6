// Fading ink's time for the Windows tests: it stands still until the test moves it on, and then
// every call a fader armed for a moment passed runs at that moment, in order, with the
// messages it leads to handled after it. Installed for the lifetime of the object, so a toolbar
// made after it fades by this time (`SetInkFaderClockSource`).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/ink_fader.h"
#include "gui/application.h"

class FaderTestTime : public TInkFaderClockSource {
 public:
  FaderTestTime() { SetInkFaderClockSource(this); }
  ~FaderTestTime() override { SetInkFaderClockSource(nullptr); }
  FaderTestTime(const FaderTestTime&) = delete;
  FaderTestTime& operator=(const FaderTestTime&) = delete;

  std::unique_ptr<TInkFaderClock> NewClock() override { return std::make_unique<Clock>(*this); }

  std::int64_t Now() const { return now_; }

  void Advance(std::int64_t ms) {
    const std::int64_t until = now_ + ms;
    for (;;) {
      Clock* next = nullptr;
      for (Clock* c : clocks_)
        if (c->due >= 0 && c->due <= until && (!next || c->due < next->due)) next = c;
      if (!next) break;
      now_ = std::max(now_, next->due);
      next->due = -1;
      if (next->onDue) next->onDue();
      gui::App().ProcessMessages();
    }
    now_ = until;
  }

 private:
  struct Clock final : TInkFaderClock {
    explicit Clock(FaderTestTime& t) : time(t) { time.clocks_.push_back(this); }
    ~Clock() override { std::erase(time.clocks_, this); }
    std::int64_t NowMs() const override { return time.now_; }
    void Arm(std::int64_t afterMs) override {
      due = time.now_ + std::max<std::int64_t>(afterMs, 1);
    }
    void Disarm() override { due = -1; }
    FaderTestTime& time;
    std::int64_t due = -1;
  };

  std::int64_t now_ = 1'000'000;
  std::vector<Clock*> clocks_;
};
