// Where the mouse hook's thread meets the drawing thread. The drawing thread publishes the
// state the hook judges by (THookState) whenever it changes; the hook's thread judges each
// event from the latest copy, queues what the drawing thread takes and wakes it with a posted
// message. Neither thread ever waits on the other.
#pragma once

#include <windows.h>

#include <atomic>

#include "core/hook_rules.h"
#include "gui/mouse_hook.h"
#include "gui/snapshot_slots.h"
#include "gui/spsc_queue.h"

class THookGate : public gui::MouseHookReceiver {
 public:
  THookGate();

  // Drawing thread: the state from now on.
  void Publish(const THookState& state);
  // Drawing thread: where the wake-up message goes (posted, never sent).
  void WakeWith(HWND window, UINT message, WPARAM code);
  // Drawing thread: the next queued event, in event order. Taking the first after a wake-up
  // lets the next event wake the thread again.
  bool Take(THookEvent& event);

  // The hook's thread.
  LRESULT MouseHookEvent(WPARAM message, MSLLHOOKSTRUCT& event) noexcept override;

 private:
  // The state as the hook's thread last read it whole.
  const THookState& Current();

  // Published states in turn: the hook's thread copies the newest whole, or keeps the copy it
  // had when the drawing thread came round to that slot meanwhile.
  gui::SnapshotSlots<THookState, 8> states_;

  gui::SpscQueue<THookEvent> queue_;
  std::atomic<bool> wakePending_{false};
  std::atomic<HWND> window_{nullptr};
  UINT message_ = 0;
  WPARAM code_ = 0;
  bool leftHeld_ = false;  // the hook's thread's view of the left button, for the modifiers
};
