// Control tree: Control (bounds, state, events), WinControl (owns a window), CustomControl
// (a window with its own canvas and Paint), GraphicControl (no window: painted by its parent).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/canvas.h"
#include "gui/types.h"

namespace gui {

class WinControl;
class PopupMenu;

enum class Align { None, Top, Bottom, Left, Right, Client };
enum class MouseButton { Left, Right, Middle };

struct ShiftState {
  bool shift = false, ctrl = false, alt = false;
  bool left = false, right = false, middle = false, dbl = false;
};

using NotifyEvent = std::function<void(class Control& sender)>;
using MouseEvent =
    std::function<void(Control& sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Control& sender, ShiftState shift, int x, int y)>;

class Control {
 public:
  explicit Control(WinControl* parent);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  WinControl* Parent() const { return parent_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  Rect ClientRect() const { return Rect{0, 0, ClientWidth(), ClientHeight()}; }
  virtual int ClientWidth() const { return width_; }
  virtual int ClientHeight() const { return height_; }
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  // Visible here and in every parent.
  bool Showing() const;

  Align GetAlign() const { return align_; }
  void SetAlign(Align a);

  Color GetColor() const { return color_; }
  virtual void SetColor(Color c);
  const FontSpec& GetFont() const { return font_; }
  virtual void SetFont(const FontSpec& f);
  const std::string& Caption() const { return caption_; }
  virtual void SetCaption(const std::string& text);

  std::intptr_t tag = 0;
  std::string hint;
  bool showHint = false;
  LPCWSTR cursor = IDC_ARROW;
  PopupMenu* popupMenu = nullptr;  // not owned; opens at the pointer on a right-button release

  virtual void Invalidate();
  void Repaint();
  Point ClientToScreen(Point p) const;
  Point ScreenToClient(Point p) const;
  // Position of this control's client origin inside the nearest window.
  virtual Point OriginInWindow() const;

  NotifyEvent onClick, onDblClick, onResize, onMouseEnter, onMouseLeave;
  MouseEvent onMouseDown, onMouseUp;
  MouseMoveEvent onMouseMove;

  // Input entry points, called by the window procedure (or by the parent for windowless
  // controls). Overrides call the base to keep the events.
  virtual void MouseDown(MouseButton b, ShiftState s, int x, int y);
  virtual void MouseUp(MouseButton b, ShiftState s, int x, int y);
  virtual void MouseMove(ShiftState s, int x, int y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void Click();
  virtual void DblClick();
  virtual void Resize();

  // Multiplies bounds and font height by multiplier / divider, as a form designed at one
  // screen resolution is shown at another.
  virtual void ChangeScale(int multiplier, int divider);

  bool MouseInside() const { return mouseInside_; }

 protected:
  virtual void BoundsChanged() {}
  void ScaleFont(int multiplier, int divider);

  WinControl* parent_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, enabled_ = true;
  bool mouseInside_ = false;
  Align align_ = Align::None;
  Color color_ = clBtnFace;
  FontSpec font_;
  std::string caption_;
};

// A control with its own window. System controls (edit, button, ...) are subclassed so that
// they share the same dispatch.
class WinControl : public Control {
 public:
  struct CreateParams {
    const wchar_t* className = nullptr;               // a system class to subclass, or nullptr
    const wchar_t* ownClass = L"GlasswriterControl";  // our class, when className is null
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD exStyle = 0;
    HWND parentWnd = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    std::wstring text;
    UINT classStyle = CS_DBLCLKS;
  };

  explicit WinControl(WinControl* parent);
  ~WinControl() override;

  // Children are owned by their parent and live as long as it does.
  template <class T, class... Args>
  T& Make(Args&&... args) {
    auto child = std::make_unique<T>(this, std::forward<Args>(args)...);
    T& ref = *child;
    children_.push_back(std::move(child));
    return ref;
  }
  const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }

  HWND Handle() const { return hwnd_; }
  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool v) override;
  void SetEnabled(bool v) override;
  void SetCaption(const std::string& text) override;
  void SetFont(const FontSpec& f) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  void Invalidate() override;
  Point OriginInWindow() const override { return {0, 0}; }

  void SetFocus();
  bool Focused() const;
  bool tabStop = false;
  // Whether the control takes a navigation key (Tab, Enter, Escape, arrows) itself rather
  // than leave it to its form; by default as the window's WM_GETDLGCODE answers.
  virtual bool WantsKey(WORD key) const;

  // Children first, so that aligned children and resize handlers see their scaled sizes.
  void ChangeScale(int multiplier, int divider) override;

  // Lays out aligned children inside the client area.
  virtual void AlignControls();
  virtual Rect AlignRect() const { return ClientRect(); }

  // Message handling; unhandled messages go to DefaultProc.
  virtual LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);

  std::function<void(Control&sender, WORD&key, ShiftState shift)> onKeyDown, onKeyUp;
  std::function<void(Control& sender, wchar_t& key)> onKeyPress;

  // Paints windowless children that intersect the update area.
  void PaintGraphicChildren(HDC dc);

  // Draws onto dc, whose origin is this window's top-left, what its own paint would draw:
  // background, picture, windowless children. False for a window only the system can draw.
  virtual bool PaintFaceOn(HDC dc);
  // This window's face and then each shown descendant's at its place: the whole tree in one
  // pass, as a composited window paints. False, having drawn nothing, when some descendant
  // can only paint itself (a system control, a window frame).
  bool PaintTreeOn(HDC dc);
  // Whether PaintTreeOn can draw this tree.
  bool TreePaintable() const;

  // The control behind one of our windows: made of a class of ours (whatever procedure
  // replaced ours since), or a system control that dispatches through us. Null for any other
  // window, also of this thread: layers, the parts of a combo box and dialogs keep something
  // else in their user data, or nothing.
  static WinControl* FromHandle(HWND wnd);

  // System controls report to their parent (WM_COMMAND, WM_CTLCOLOR*); the parent hands the
  // report to the child it is about.
  virtual void Notify(WORD /*code*/) {}
  virtual HBRUSH CtlColor(HDC /*dc*/) { return nullptr; }

 protected:
  // True for system controls whose clicks arrive as notifications (buttons), so that the
  // mouse route does not click them a second time.
  virtual bool ClicksByNotification() const { return false; }

  // Creates the window; called by constructors of the concrete classes.
  void CreateHandle(CreateParams params);
  virtual void AdjustCreateParams(CreateParams&) {}
  void ApplyFont();
  // The client area in the window's colour, as its erase does.
  void FillWithColor(HDC dc) const;

  std::vector<std::unique_ptr<Control>> children_;
  HWND hwnd_ = nullptr;
  WNDPROC prevProc_ = nullptr;  // set for subclassed system controls
  Font fontHandle_;

 private:
  static LRESULT CALLBACK StaticWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  void PaintTreeUnchecked(HDC dc);
  bool RouteMouse(UINT msg, WPARAM wp, LPARAM lp);
  Control* GraphicChildAt(int x, int y) const;

  Control* hotGraphic_ = nullptr;       // windowless child under the pointer
  Control* capturedGraphic_ = nullptr;  // windowless child that got the press
  bool pressed_ = false;
  bool tracking_ = false;
};

// A window with its own canvas and a virtual Paint.
class CustomControl : public WinControl {
 public:
  // Creates its window at once, as a child of the parent's window.
  explicit CustomControl(WinControl* parent);
  CustomControl(WinControl* parent, const CreateParams& params);
  Canvas& GetCanvas() { return canvas_; }
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
  bool PaintFaceOn(HDC dc) override;

 protected:
  virtual void Paint() {}
  Canvas canvas_;
};

// No window of its own: draws on its parent's canvas at its own position.
class GraphicControl : public Control {
 public:
  explicit GraphicControl(WinControl* parent);
  void Invalidate() override;
  Point OriginInWindow() const override;
  // Paints with the canvas origin moved to the control's top-left.
  void PaintOn(HDC dc);

 protected:
  virtual void Paint() {}
  void BoundsChanged() override { Invalidate(); }
  Canvas canvas_;
  Rect lastBounds_;
};

ShiftState ShiftFromKeys(WPARAM wp);
ShiftState CurrentShiftState();

}  // namespace gui
