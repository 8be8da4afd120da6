#include "gui/mouse_hook.h"

#include <atomic>

namespace gui {

namespace {
// Written by the thread that owns the receiver (the toolbar's), read by the hook's thread at
// every event: set before the hook is installed and cleared only after it is removed, so the
// hook never meets a receiver that is gone (docs/threads.md). The release store publishes the
// receiver's construction to the hook's acquire load.
std::atomic<MouseHookReceiver*> g_receiver{nullptr};
}  // namespace

void SetMouseHookReceiver(MouseHookReceiver* receiver) {
  g_receiver.store(receiver, std::memory_order_release);
}

MouseHookReceiver* CurrentMouseHookReceiver() {
  return g_receiver.load(std::memory_order_acquire);
}

LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
  // The platform passes negative codes only to be handed on untouched.
  MouseHookReceiver* const receiver = g_receiver.load(std::memory_order_acquire);
  if (code >= 0 && lParam && receiver) {
    try {
      if (const LRESULT withheld =
              receiver->MouseHookEvent(wParam, *reinterpret_cast<MSLLHOOKSTRUCT*>(lParam)))
        return withheld;
    } catch (...) {
      // Nothing may wait for the user inside the hook: the event just goes on.
    }
  }
  // The hook handle is ignored here by every supported Windows.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool LowLevelMouseHook::Install(HOOKPROC proc) {
  Remove();
  hook_.Reset(SetWindowsHookExW(WH_MOUSE_LL, proc, GetModuleHandleW(nullptr), 0));
  return Installed();
}

void LowLevelMouseHook::Remove() {
  hook_.Reset();
}

namespace {

struct HookThreadStart {
  HOOKPROC proc;
  HANDLE ready;  // set once the hook is installed or failed
  bool installed = false;
};

DWORD WINAPI HookThreadMain(void* param) {
  auto* start = static_cast<HookThreadStart*>(param);
  MSG msg;
  // The queue exists before Install learns the thread id, so the quit message is never lost.
  PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  LowLevelMouseHook hook;
  start->installed = hook.Install(start->proc);
  const bool installed = start->installed;
  SetEvent(start->ready);  // `start` belongs to Install from here on
  if (!installed) return 1;
  // The platform calls the hook from inside this wait.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
  }
  return 0;
}

}  // namespace

MouseHookThread::~MouseHookThread() {
  Remove();
}

bool MouseHookThread::Install(HOOKPROC proc) {
  Remove();
  KernelHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!ready) return false;
  HookThreadStart start{proc, ready.get()};
  thread_.Reset(CreateThread(nullptr, 0, &HookThreadMain, &start, 0, &threadId_));
  if (!thread_) {
    threadId_ = 0;
    return false;
  }
  // Waits on the hook's thread, never the other way round: it waits on nothing.
  const HANDLE both[] = {ready.get(), thread_.get()};
  WaitForMultipleObjects(2, both, FALSE, INFINITE);
  installed_ = start.installed;
  if (!installed_) Remove();
  return installed_;
}

void MouseHookThread::Remove() {
  if (!thread_) return;
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  WaitForSingleObject(thread_.get(), INFINITE);
  thread_.Reset();
  threadId_ = 0;
  installed_ = false;
}

}  // namespace gui
