// Top-level windows: border styles, stay-on-top, no task-bar button, alpha blending, key
// preview, the keyboard of the platform's dialogs, scaling for the screen's resolution,
// placement, show/hide/close and modal showing with a nested message loop.
#pragma once

#include <vector>

#include "gui/control.h"

namespace gui {

enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWindow };
enum class FormPosition { Designed, ScreenCenter, MainFormCenter };
enum class CloseAction { None, Hide, Free, Minimize };

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// Forms are laid out in pixels at this resolution.
inline constexpr int kDesignPixelsPerInch = 96;
// The screen's resolution in pixels per inch, as this process sees it.
int ScreenPixelsPerInch();

struct FormParams {
  const wchar_t* className = L"GlasswriterForm";  // e2e tests find windows by class
  UINT classStyle = CS_DBLCLKS;                   // the class's first registration decides
  std::string caption{};
  BorderStyle border = BorderStyle::Sizeable;
  bool stayOnTop = false;
  bool layered = false;  // WS_EX_LAYERED from the start
  // Sizes, positions and font heights follow the screen's resolution (as designed at
  // kDesignPixelsPerInch); an unscaled form stays in pixels.
  bool scaled = false;
  int left = 0, top = 0, width = 320, height = 240;
};

class Bitmap;

class Form : public WinControl {
 public:
  explicit Form(const FormParams& params);
  ~Form() override;

  void SetClientSize(int width, int height);
  BorderStyle Border() const { return border_; }
  bool Scaled() const { return scaled_; }
  // The client area scales; the place on the screen does not.
  void ChangeScale(int multiplier, int divider) override;

  FormPosition position = FormPosition::Designed;
  bool keyPreview = false;
  // A paint of the form draws its whole tree of controls in one pass and one copy to the
  // screen, instead of a paint per window (each costs a device context); a control invalidated
  // alone still paints itself. For trees whose windows do not overlap.
  bool paintsTreeAtOnce = false;
  Control* defaultControl = nullptr;  // clicked by Enter
  Control* cancelControl = nullptr;   // clicked by Escape

  void SetAlphaBlend(bool on, int alpha);
  void SetStayOnTop(bool on);
  // Whatever raises this form (activation, a focused child, a resize, the window manager),
  // `upper` comes back above it at once; null lifts the rule. Both may be top-most.
  void KeepBelow(HWND upper);
  // Windows that come back between this form and `upper`, in this order bottom to top,
  // whenever `upper` does; empty for none.
  void KeepBetween(std::vector<HWND> middle) { keepBetween_ = std::move(middle); }
  // A middle window put itself on top when it showed: the order comes back once this form
  // handles its messages.
  void KeepOrderSoon() { RaiseUpperSoon(); }

  void Show();
  // Shows the form and paints its whole tree at once, so its first frame on screen is the
  // finished form; activates it only after that frame.
  void ShowPainted();
  // Shows the form and leaves the active window as it is.
  void ShowInactive();
  void Hide();
  void Close();
  int ShowModal();
  bool Modal() const { return modal_; }
  int modalResult = mrNone;
  bool Active() const;

  NotifyEvent onCreate, onShow, onHide, onActivate, onDeactivate, onDestroy;
  std::function<void(Form& sender, CloseAction& action)> onClose;

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

  // Key preview, then the keys of the platform's dialogs where the focused control does not
  // take them: Tab and Shift+Tab through the tab stops, arrows within a group, Enter for the
  // focused or else the default button, Escape for the cancel button. True when used up.
  bool PreviewKey(MSG& msg);

 protected:
  // Derived forms call this at the end of their constructor, once their controls exist: a
  // scaled form scales to the screen's resolution here, before onCreate.
  void DoCreate();

 private:
  void PlaceForShow();
  // Places the form and, when it was hidden, runs the show event.
  void PrepareShow();
  // The application's icon, set on the window before it first shows (after, for ShowPainted).
  void GiveIconOnce();
  void RestoreBelowUpper();
  void RaiseUpper();
  void RaiseUpperSoon();
  bool DialogKey(WORD key);
  // The control of this form that has the keyboard, or nullptr.
  WinControl* FocusedControl() const;
  bool FocusTabStop(HWND control);
  void RestoreFocus();
  // The form's paint when paintsTreeAtOnce; false when the tree cannot be drawn that way.
  bool PaintTreeAtOnce();

  BorderStyle border_;
  bool iconGiven_ = false;
  bool modal_ = false;
  bool placed_ = false;
  bool inClose_ = false;
  std::vector<HWND> keepBetween_;
  HWND keepBelow_ = nullptr;  // a window this form never rises above; checked before use
  bool upperRaisePosted_ = false;
  bool scaled_ = false;
  HWND lastFocus_ = nullptr;  // the control that had the keyboard when the form went inactive
  std::unique_ptr<Bitmap> treeBuffer_;  // where the tree is drawn before its one copy
};

// The form whose window is wnd or holds wnd, or nullptr.
Form* FormOf(HWND wnd);

}  // namespace gui
