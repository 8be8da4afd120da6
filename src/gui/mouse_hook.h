// A system-wide low-level mouse hook that is removed when its owner goes, and the one receiver
// its events go to.
#pragma once

#include <windows.h>

#include "gui/handle.h"

namespace gui {

// Takes the hook's events. Runs inside the hook, on the thread that installed it: returns
// quickly and waits on nothing.
class MouseHookReceiver {
 public:
  // Non-zero withholds the event from later hooks and the window below and is the hook's
  // answer; zero hands it on. The point may be rewritten for those later.
  virtual LRESULT MouseHookEvent(WPARAM message, MSLLHOOKSTRUCT& event) = 0;

 protected:
  ~MouseHookReceiver() = default;
};

// The receiver of every hook event from now on; nullptr hands every event on untouched. Set
// before a hook is installed and cleared (or changed) only after it is removed: the hook's
// thread reads it at every event and holds no claim on the object.
void SetMouseHookReceiver(MouseHookReceiver* receiver);
MouseHookReceiver* CurrentMouseHookReceiver();

// The hook procedure: hands each event to the receiver, and on what it does not withhold.
LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);

class LowLevelMouseHook {
 public:
  LowLevelMouseHook() = default;
  LowLevelMouseHook(const LowLevelMouseHook&) = delete;
  LowLevelMouseHook& operator=(const LowLevelMouseHook&) = delete;

  // Installs proc for every mouse event of the desktop (a present hook is removed first). The
  // platform calls it on this thread while it waits for messages.
  bool Install(HOOKPROC proc = &MouseHookProc);
  // Harmless when nothing is installed.
  void Remove();
  HHOOK Handle() const { return hook_.get(); }
  bool Installed() const { return static_cast<bool>(hook_); }

 private:
  struct Unhook {
    void operator()(HHOOK h) const { UnhookWindowsHookEx(h); }
  };
  Owned<HHOOK, Unhook> hook_;
};

// A low-level mouse hook on a thread of its own that owns no window and does nothing else, so
// the desktop's pointer never waits on the thread that paints, saves or shows dialogs. The
// procedure runs on that thread.
class MouseHookThread {
 public:
  MouseHookThread() = default;
  MouseHookThread(const MouseHookThread&) = delete;
  MouseHookThread& operator=(const MouseHookThread&) = delete;
  ~MouseHookThread();

  // Starts the thread, which installs proc, and returns once it did (true) or failed. A
  // present hook is removed first.
  bool Install(HOOKPROC proc = &MouseHookProc);
  // Removes the hook and ends the thread; events already in the procedure finish first.
  void Remove();
  bool Installed() const { return installed_; }
  // The hook's thread while installed, 0 otherwise.
  DWORD ThreadId() const { return threadId_; }

 private:
  KernelHandle thread_;
  DWORD threadId_ = 0;
  bool installed_ = false;
};

}  // namespace gui
