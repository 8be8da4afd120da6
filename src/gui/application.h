// The application object: message loop, main form, message boxes and the one place where an
// exception that escaped an event handler is caught and shown.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

namespace gui {

class Form;

class Application {
 public:
  static Application& Instance();

  std::string title;
  HICON icon = nullptr;  // large icon for forms; loaded from resource 1 when present

  std::string ExeName() const;    // full path, UTF-8
  std::string ExeFolder() const;  // with a trailing backslash

  // Hidden top-level window that owns every form (so no form gets a task-bar button) and
  // receives timer, tray and utility messages.
  HWND UtilityWindow();

  // Forms created through here are kept alive until the program ends; the first one becomes
  // the main form, and closing the main form ends Run.
  template <class T, class... Args>
  T& CreateForm(Args&&... args) {
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *form;
    Adopt(std::move(form));
    return ref;
  }
  // The form held by `slot`, created through CreateForm on its first use.
  template <class T>
  T& FormOnDemand(T*& slot) {
    if (!slot) slot = &CreateForm<T>();
    return *slot;
  }
  void Adopt(std::unique_ptr<Form> form);
  Form* MainForm() const { return mainForm_; }

  void Run();
  // Handles every pending message, then returns.
  void ProcessMessages();
  // Handles one message (waiting for it); false when WM_QUIT arrived.
  bool HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }

  int ShowMessage(const std::string& text, const std::string& caption, UINT flags);

  // Called for an exception caught at a window procedure or timer; shows its message.
  void HandleException(const std::exception* e);
  std::function<void(const std::string&)> onException;  // replaces the message box

  // Handlers for private messages sent to the utility window (tray icon callbacks).
  std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> utilityHandlers;

  // Called for every message before dispatch; true swallows it.
  std::vector<std::function<bool(MSG&)>> messageFilters;

  // Releases all forms; called at the end of Run and at program exit.
  void DestroyForms();

 private:
  Application() = default;
  bool PreTranslate(MSG& msg);

  std::vector<std::unique_ptr<Form>> forms_;
  Form* mainForm_ = nullptr;
  HWND utility_ = nullptr;
  bool terminated_ = false;
  bool showingError_ = false;
};

inline Application& App() {
  return Application::Instance();
}

// Runs f; an escaping exception goes to the application's handler instead of unwinding
// through the platform. Returns fallback in that case.
template <class F, class R>
R Guarded(F&& f, R fallback) noexcept {
  try {
    return f();
  } catch (const std::exception& e) {
    App().HandleException(&e);
  } catch (...) {
    App().HandleException(nullptr);
  }
  return fallback;
}

template <class F>
void Guarded(F&& f) noexcept {
  try {
    f();
  } catch (const std::exception& e) {
    App().HandleException(&e);
  } catch (...) {
    App().HandleException(nullptr);
  }
}

}  // namespace gui
