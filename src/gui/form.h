// Top-level windows: border styles, stay-on-top, no task-bar button, alpha blending, key
// preview, placement, show/hide/close and modal showing with a nested message loop.
#pragma once

#include "gui/control.h"

namespace gui {

enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWindow };
enum class FormPosition { Designed, ScreenCenter, MainFormCenter };
enum class CloseAction { None, Hide, Free, Minimize };

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

struct FormParams {
  const wchar_t* className = L"GlasswriterForm";  // e2e tests find windows by class
  std::string caption{};
  BorderStyle border = BorderStyle::Sizeable;
  bool stayOnTop = false;
  bool layered = false;  // WS_EX_LAYERED from the start
  int left = 0, top = 0, width = 320, height = 240;
};

class Form : public WinControl {
 public:
  explicit Form(const FormParams& params);
  ~Form() override;

  void SetClientSize(int width, int height);
  BorderStyle Border() const { return border_; }

  FormPosition position = FormPosition::Designed;
  bool keyPreview = false;
  Control* defaultControl = nullptr;  // clicked by Enter
  Control* cancelControl = nullptr;   // clicked by Escape

  void SetAlphaBlend(bool on, int alpha);
  void SetStayOnTop(bool on);
  // Whatever raises this form (activation, a focused child, a resize, the window manager),
  // `upper` comes back above it at once; null lifts the rule. Both may be top-most.
  void KeepBelow(HWND upper);

  void Show();
  void Hide();
  void Close();
  int ShowModal();
  bool Modal() const { return modal_; }
  int modalResult = mrNone;
  bool Active() const;

  NotifyEvent onCreate, onShow, onHide, onActivate, onDeactivate, onDestroy;
  std::function<void(Form& sender, CloseAction& action)> onClose;

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

  // Key preview and default/cancel handling; true when the message was used up.
  bool PreviewKey(MSG& msg);

 protected:
  // Derived forms call this at the end of their constructor, once their controls exist.
  void DoCreate();

 private:
  void PlaceForShow();
  void RestoreBelowUpper();
  void RaiseUpper();
  void RaiseUpperSoon();

  BorderStyle border_;
  bool modal_ = false;
  bool placed_ = false;
  bool inClose_ = false;
  HWND keepBelow_ = nullptr;  // a window this form never rises above; checked before use
  bool upperRaisePosted_ = false;
};

// The form whose window is wnd or holds wnd, or nullptr.
Form* FormOf(HWND wnd);

}  // namespace gui
