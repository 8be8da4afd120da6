/*
 * Pumps the thread's messages, owns the forms and provides the hidden window that receives timer
 * and private messages. Run repeats HandleMessage until the terminated flag is set, while
 * ProcessMessages empties the queue without waiting. Both offer a message to PreTranslate before
 * dispatching it. Exceptions caught by Guarded end up in HandleException.
 */
#include "gui/application.h"

#include <algorithm>

#include "gui/form.h"
#include "gui/strings.h"
#include "gui/timer.h"
#include "gui/window_class.h"

namespace gui {
namespace {

LRESULT CALLBACK UtilityProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Timers are handled first, so a utilityHandlers entry for WM_TIMER is never reached.
  if (msg == WM_TIMER) {
    Timer::Dispatch(wp);
    return 0;
  }
  auto& handlers = App().utilityHandlers;
  if (auto it = handlers.find(msg); it != handlers.end() && it->second) {
    return Guarded([&] { return it->second(wp, lp); }, LRESULT{0});
  }
  return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

Application& Application::Instance() {
  static Application app;
  return app;
}

std::string Application::ExeName() const {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    // A result equal to the buffer size means the path was cut off. A path of 300 characters fills
    // the first 260, then fits into 520 on the second pass.
    if (n < buf.size()) {
      buf.resize(n);
      return Narrow(buf);
    }
    buf.resize(buf.size() * 2);
  }
}

std::string Application::ExeFolder() const {
  std::string exe = ExeName();
  const auto slash = exe.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

HWND Application::UtilityWindow() {
  // The title is read only when the window is created, so later changes to it do not reach the
  // window.
  if (utility_) return utility_;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = UtilityProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"GlasswriterUtility";
  RegisterWindowClass(wc);
  utility_ =
      RequireWindow(CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, Widen(title).c_str(),
                                    WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr),
                    wc.lpszClassName);
  return utility_;
}

void Application::Adopt(std::unique_ptr<Form> form) {
  // A form arrives here after its constructor has run, so a form which that constructor makes
  // through CreateForm is adopted earlier.
  if (!mainForm_) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

void Application::DestroyForms() {
  // Last created first, as owners outlive what they own.
  while (!forms_.empty()) forms_.pop_back();
  mainForm_ = nullptr;
}

bool Application::PreTranslate(MSG& msg) {
  // A filter must not add or remove entries in messageFilters, because this loop is iterating over
  // the vector.
  for (auto& filter : messageFilters)
    if (filter && filter(msg)) return true;
  if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
    if (Form* f = FormOf(msg.hwnd)) return f->PreviewKey(msg);
  }
  return false;
}

bool Application::HandleMessage() {
  MSG msg;
  const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
  // GetMessageW returns -1 on an error; being non-zero, it would otherwise pass for a message.
  if (got == 0 || got == -1) {
    terminated_ = true;
    return false;
  }
  if (!PreTranslate(msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

void Application::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      terminated_ = true;
      // PM_REMOVE has taken WM_QUIT off the queue, so it is posted again, with the same exit code,
      // for the outer loop to see.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (!PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

void Application::Run() {
  while (!terminated_ && HandleMessage()) {
  }
}

void Application::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  PostQuitMessage(0);
}

int Application::ShowMessage(const std::string& text, const std::string& caption, UINT flags) {
  HWND owner = GetActiveWindow();
  return ::MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), flags);
}

void Application::HandleException(const std::exception* e) {
  const std::string text = e ? e->what() : "Unknown error";
  if (onException) {
    // The callback must not throw: Guarded is noexcept, so an exception leaving here would end the
    // program.
    onException(text);
    return;
  }
  if (showingError_) return;  // one box at a time, even if painting keeps failing
  // The message box runs its own message loop, so handlers can fail again while it is open. Those
  // later errors are dropped.
  showingError_ = true;
  ShowMessage(text, title, MB_OK | MB_ICONERROR);
  showingError_ = false;
}

}  // namespace gui
