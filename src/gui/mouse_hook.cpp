#include "gui/mouse_hook.h"

namespace gui {

namespace {
MouseHookReceiver* g_receiver = nullptr;
}  // namespace

void SetMouseHookReceiver(MouseHookReceiver* receiver) {
  g_receiver = receiver;
}

MouseHookReceiver* CurrentMouseHookReceiver() {
  return g_receiver;
}

LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
  // The platform passes negative codes only to be handed on untouched.
  if (code >= 0 && lParam && g_receiver) {
    try {
      if (const LRESULT withheld =
              g_receiver->MouseHookEvent(wParam, *reinterpret_cast<MSLLHOOKSTRUCT*>(lParam)))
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
  hook_.Reset(SetWindowsHookExA(WH_MOUSE_LL, proc, GetModuleHandleA(nullptr), 0));
  return Installed();
}

void LowLevelMouseHook::Remove() {
  hook_.Reset();
}

}  // namespace gui
