#include "drawing/hook_gate.h"

#include "core/stroke_logic.h"

namespace {

// Seconds of events at the fastest pointers' rate: the drawing thread would have to stand
// still far longer than any step it takes before one is dropped.
constexpr std::size_t kQueueCapacity = 1 << 15;

}  // namespace

THookGate::THookGate() : queue_(kQueueCapacity) {}

void THookGate::Publish(const THookState& state) {
  states_.Publish(state);
}

void THookGate::WakeWith(HWND window, UINT message, WPARAM code) {
  message_ = message;
  code_ = code;
  window_.store(window, std::memory_order_release);
}

bool THookGate::Take(THookEvent& event) {
  wakePending_.store(false, std::memory_order_release);
  return queue_.Pop(event);
}

const THookState& THookGate::Current() {
  // Nothing new, or a publish that was not read whole: the last whole copy, and the next event
  // reads again.
  return states_.Latest();
}

LRESULT THookGate::MouseHookEvent(WPARAM message, MSLLHOOKSTRUCT& event) noexcept {
  const THookState& state = Current();
  // Ctrl is read only where it decides: a wheel turned while the spotlight is on.
  const bool wheel = message == WM_MOUSEWHEEL;
  const bool ctrl = wheel && state.spotlight && GetAsyncKeyState(VK_CONTROL) < 0;
  const THookVerdict verdict =
      JudgeHookEvent(state, static_cast<std::uint32_t>(message), {event.pt.x, event.pt.y}, ctrl);
  // Later hooks and the window below see the corrected point.
  event.pt = {verdict.point.x, verdict.point.y};
  if (!verdict.queued) return 0;

  if (message == WM_LBUTTONDOWN) leftHeld_ = true;
  THookEvent queued;
  queued.message = static_cast<std::uint32_t>(message);
  queued.point = verdict.point;
  // The hook sees no keys, and the program's own key state knows nothing while another
  // program has the focus: the modifiers are read as they are now, only while a shape is
  // dragged.
  if (leftHeld_ && state.outlineTool) {
    queued.shift = GetAsyncKeyState(VK_SHIFT) < 0;
    queued.ctrl = GetAsyncKeyState(VK_CONTROL) < 0;
  }
  if (wheel) queued.wheelDelta = static_cast<short>(HIWORD(event.mouseData));
  // The release still shapes: the drawn shape takes its modifiers.
  if (message == WM_LBUTTONUP) leftHeld_ = false;
  // A full queue (the drawing thread held for many seconds) drops the event.
  queue_.Push(queued);
  const HWND window = window_.load(std::memory_order_acquire);
  if (window && !wakePending_.exchange(true, std::memory_order_acq_rel)) {
    // A full message queue: the next event tries again.
    if (!PostMessageW(window, message_, code_, 0))
      wakePending_.store(false, std::memory_order_release);
  }
  return verdict.swallow ? kSwallowEvent : 0;
}
