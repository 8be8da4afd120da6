// Standard controls: labels and images painted by their parent, panels of our own class, and
// the system's edit, button, check box, radio button and group box, subclassed so that they
// share the dispatch of every other control. Create them with parent.Make<T>(), then place
// them with SetBounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/control.h"

namespace gui {

enum class TextAlign { Left, Center, Right };
enum class ScrollBars { None, Horizontal, Vertical, Both };
enum class Bevel { None, Lowered, Raised };

// Text without a window, so that labels can overlap (a caption over its own shadow) and
// links get hover and click events through their parent.
class Label : public GraphicControl {
 public:
  explicit Label(WinControl* parent);

  void SetCaption(const std::string& text) override;
  void SetFont(const FontSpec& f) override;
  void SetColor(Color c) override;

  TextAlign Alignment() const { return alignment_; }
  void SetAlignment(TextAlign a);
  // An auto-sized label fits its text; a right-aligned one keeps its right edge.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);

 protected:
  void Paint() override;

 private:
  void FitText();

  TextAlign alignment_ = TextAlign::Left;
  bool autoSize_ = true;
  bool transparent_ = true;
};

// An icon without a window.
class Image : public GraphicControl {
 public:
  explicit Image(WinControl* parent);
  // Not owned: icons come from the application or the system.
  void SetIcon(HICON icon);
  HICON Icon() const { return icon_; }
  bool autoSize = true;  // takes the icon's own size

 protected:
  void Paint() override;

 private:
  HICON icon_ = nullptr;
};

// A plain container with an optional bevel and a centred caption.
class Panel : public CustomControl {
 public:
  explicit Panel(WinControl* parent);
  Bevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(Bevel b);

 protected:
  void Paint() override;

 private:
  Bevel bevelOuter_ = Bevel::Raised;
};

// Subclassed system control: paints in its colour and font colour on request of the system.
class StdControl : public WinControl {
 public:
  HBRUSH CtlColor(HDC dc) override;

 protected:
  using WinControl::WinControl;
  // Each system control starts a group of the keyboard's arrow navigation unless told not to.
  void Create(const wchar_t* systemClass, DWORD style, DWORD exStyle = 0, bool startsGroup = true);

 private:
  Brush background_;
  Color backgroundColor_ = clNone;
};

// Text of edits and memos, read from the window so that what the user typed counts.
class EditBase : public StdControl {
 public:
  std::string Text() const;
  void SetText(const std::string& text);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on);
  NotifyEvent onChange;
  void Notify(WORD code) override;

 protected:
  explicit EditBase(WinControl* parent);
  bool readOnly_ = false;
};

class Edit : public EditBase {
 public:
  explicit Edit(WinControl* parent);
};

struct MemoStyle {
  bool readOnly = false;
  bool wordWrap = true;
  ScrollBars scrollBars = ScrollBars::None;
};

// Multi-line text. Lines are UTF-8 without line ends.
class Memo : public EditBase {
 public:
  explicit Memo(WinControl* parent, const MemoStyle& style = {});
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  void Clear() { SetText({}); }
  bool WantsKey(WORD key) const override;
};

// Push button; Enter and Escape reach it through Form::defaultControl and cancelControl.
class Button : public StdControl {
 public:
  explicit Button(WinControl* parent);
  // Set on the owning form when clicked: a modal form ends with it, another one closes.
  int modalResult = 0;
  // Not owned; shown beside the caption where the platform's buttons can.
  void SetGlyph(HBITMAP glyph);
  void Click() override;
  void Notify(WORD code) override;
  HBRUSH CtlColor(HDC) override { return nullptr; }

 protected:
  bool ClicksByNotification() const override { return true; }
};

// Check boxes and radio buttons.
class CheckableBase : public StdControl {
 public:
  bool Checked() const;
  virtual void SetChecked(bool on);
  void Notify(WORD code) override;

 protected:
  using StdControl::StdControl;
  bool ClicksByNotification() const override { return true; }
};

class CheckBox : public CheckableBase {
 public:
  explicit CheckBox(WinControl* parent);
};

// Radio buttons with the same parent exclude each other and form one group for the keyboard:
// Tab stops at the checked one, the arrows move and check within the group.
class RadioButton : public CheckableBase {
 public:
  explicit RadioButton(WinControl* parent);
  void SetChecked(bool on) override;
  void Notify(WORD code) override;

 private:
  void MoveTabStop();
};

// The system's group frame. Children go on Client(), whose origin lies inside the frame
// below the caption, so that child positions count from there.
class GroupBox : public StdControl {
 public:
  explicit GroupBox(WinControl* parent);
  WinControl& Client() { return *client_; }
  void SetFont(const FontSpec& f) override;
  Rect AlignRect() const override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  Panel* client_ = nullptr;
};

// The system's editable drop-down list: the user picks an item or types a name of their own.
class ComboBox : public StdControl {
 public:
  explicit ComboBox(WinControl* parent);
  // Height is that of the closed field; the open list drops below it.
  void SetBounds(int left, int top, int width, int height) override;

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  // -1 when the text is not one of the items as picked.
  int ItemIndex() const;
  void SetItemIndex(int index);
  // What the field shows, typed or picked.
  std::string Text() const;
  void SetText(const std::string& text);
  bool WantsKey(WORD key) const override;

 private:
  std::vector<std::string> items_;
};

// An edit field for whole numbers with up and down arrows. Limits hold only while maxValue
// lies above minValue; the value is read from the text, so what the user typed counts.
class SpinEdit : public CustomControl {
 public:
  explicit SpinEdit(WinControl* parent);

  std::int32_t minValue = 0;
  std::int32_t maxValue = 100;
  std::int32_t increment = 1;

  std::int32_t Value() const;
  void SetValue(std::int32_t value);
  Edit& Field() { return *edit_; }
  void SetFont(const FontSpec& f) override;
  void Resize() override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  Edit* edit_ = nullptr;
  HWND arrows_ = nullptr;  // a child window: goes with ours
  mutable std::int32_t last_ = 0;
};

}  // namespace gui
