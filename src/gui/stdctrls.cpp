/*
 * Controls of two kinds: Label, Image and Panel paint themselves on a canvas, while edits,
 * buttons, group box and combo box wrap a system window class made by StdControl::Create. For the
 * wrapped ones the window holds the live text, check state and selection, so getters ask it and
 * fall back to a stored or neutral value when there is no window. Codes that reach Notify become
 * Click or onChange. SpinEdit joins an Edit and the platform's up-down arrows and leaves the
 * number rules to spin_value.h.
 */
#include "gui/stdctrls.h"

#include <commctrl.h>

#include "gui/color.h"
#include "gui/common_controls.h"
#include "gui/form.h"
#include "gui/spin_value.h"
#include "gui/strings.h"
#include "gui/text_lines.h"

namespace gui {

// ---- Label

Label::Label(WinControl* parent) : GraphicControl(parent) {}

void Label::SetCaption(const std::string& text) {
  if (caption_ == text) return;
  caption_ = text;
  FitText();
  Invalidate();
}

void Label::SetFont(const FontSpec& f) {
  if (font_ == f) return;
  font_ = f;
  FitText();
  Invalidate();
}

void Label::SetColor(Color c) {
  if (color_ == c) return;
  color_ = c;
  Invalidate();
}

void Label::SetAlignment(TextAlign a) {
  if (alignment_ == a) return;
  alignment_ = a;
  Invalidate();
}

void Label::SetAutoSize(bool on) {
  autoSize_ = on;
  // Switching it off keeps the present size, since FitText then does nothing.
  FitText();
}

void Label::SetTransparent(bool on) {
  if (transparent_ == on) return;
  transparent_ = on;
  Invalidate();
}

void Label::FitText() {
  if (!autoSize_) return;
  WindowDC screen(nullptr);
  Canvas measure(screen.get());
  measure.Font().Assign(font_);
  // A space stands in for an empty caption, so the label keeps the height of a line.
  const Point size = measure.TextExtent(caption_.empty() ? std::string_view(" ") : caption_);
  measure.SetHandle(nullptr);
  // A right-aligned label keeps its right edge: at left 10 and width 50, a new text width of 30
  // moves left to 30.
  const int left = alignment_ == TextAlign::Right ? left_ + width_ - size.x : left_;
  SetBounds(left, top_, size.x, size.y);
}

void Label::Paint() {
  const Rect area = ClientRect();
  if (!transparent_) {
    canvas_.Brush().SetColor(color_);
    canvas_.FillRect(area);
  }
  canvas_.Brush().SetStyle(BrushStyle::Clear);
  canvas_.Font().Assign(font_);
  const int textWidth = canvas_.TextExtent(caption_).x;
  // In an area 100 wide, a text of 40 starts at 30 when centred and at 60 when right-aligned.
  int x = 0;
  if (alignment_ == TextAlign::Center) x = (area.Width() - textWidth) / 2;
  if (alignment_ == TextAlign::Right) x = area.Width() - textWidth;
  canvas_.TextOut(x, 0, caption_);
}

// ---- Image

Image::Image(WinControl* parent) : GraphicControl(parent) {}

void Image::SetIcon(HICON icon) {
  icon_ = icon;
  if (icon_ && autoSize) {
    ICONINFO info{};
    if (GetIconInfo(icon_, &info)) {
      // GetIconInfo hands out copies of the icon's bitmaps.
      BitmapHandle mask(info.hbmMask), colour(info.hbmColor);
      BITMAP bm{};
      GetObjectW(info.hbmMask, sizeof(bm), &bm);
      // An icon without a colour bitmap stacks two masks in one bitmap, so a mask 64 high means an
      // icon 32 high.
      const int height = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
      SetBounds(left_, top_, bm.bmWidth, height);
    }
  }
  Invalidate();
}

void Image::Paint() {
  if (icon_) DrawIconEx(canvas_.Handle(), 0, 0, icon_, width_, height_, 0, nullptr, DI_NORMAL);
}

// ---- Panel

Panel::Panel(WinControl* parent) : CustomControl(parent) {}

void Panel::SetBevelOuter(Bevel b) {
  if (bevelOuter_ == b) return;
  bevelOuter_ = b;
  Invalidate();
}

void Panel::Paint() {
  const Rect area = ClientRect();
  canvas_.Brush().SetColor(color_);
  canvas_.FillRect(area);
  if (bevelOuter_ != Bevel::None) {
    RECT r{area.Left, area.Top, area.Right, area.Bottom};
    DrawEdge(canvas_.Handle(), &r,
             bevelOuter_ == Bevel::Lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  }
  if (!caption_.empty()) {
    canvas_.Brush().SetStyle(BrushStyle::Clear);
    canvas_.Font().Assign(font_);
    const Point size = canvas_.TextExtent(caption_);
    // A caption larger than the panel gets a negative start and so loses the same amount on both
    // sides.
    canvas_.TextOut((area.Width() - size.x) / 2, (area.Height() - size.y) / 2, caption_);
  }
}

// ---- StdControl

void StdControl::Create(const wchar_t* systemClass, DWORD style, DWORD exStyle, bool startsGroup) {
  CreateParams p;
  p.className = systemClass;
  // WS_GROUP marks the first control of a group, within which the arrow keys move.
  p.style = WS_CHILD | WS_CLIPSIBLINGS | style | (startsGroup ? WS_GROUP : 0);
  p.exStyle = exStyle;
  p.text = Widen(caption_);
  CreateHandle(p);
}

HBRUSH StdControl::CtlColor(HDC dc) {
  const Color rgb = ColorToRGB(color_);
  // The brush is rebuilt only when the resolved colour differs from the one it was made with, as
  // this runs whenever the control is about to draw.
  if (!background_ || backgroundColor_ != rgb) {
    background_ = Brush(CreateSolidBrush(rgb));
    backgroundColor_ = rgb;
  }
  SetTextColor(dc, ColorToRGB(font_.color));
  SetBkColor(dc, rgb);
  // The control keeps ownership: Windows paints with the brush after this returns and does not
  // delete it.
  return background_.get();
}

// ---- Edits

EditBase::EditBase(WinControl* parent) : StdControl(parent) {
  color_ = clWindow;
  tabStop = true;
}

namespace {
// What the window shows, so that what the user typed counts.
std::string TextOfWindow(HWND wnd) {
  const int length = GetWindowTextLengthW(wnd);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  // The reported length can exceed the real one, so the text is cut to what was actually copied.
  // The extra character in the buffer is for the terminating NUL.
  text.resize(static_cast<size_t>(GetWindowTextW(wnd, text.data(), length + 1)));
  return Narrow(text);
}
}  // namespace

std::string EditBase::Text() const {
  return hwnd_ ? TextOfWindow(hwnd_) : caption_;
}

void EditBase::SetText(const std::string& text) {
  // Always written: the window may hold typed text that caption_ does not know.
  caption_ = text;
  if (hwnd_) SetWindowTextW(hwnd_, Widen(text).c_str());
}

void EditBase::SetReadOnly(bool on) {
  readOnly_ = on;
  if (hwnd_) SendMessageW(hwnd_, EM_SETREADONLY, on, 0);
}

void EditBase::Notify(WORD code) {
  // The platform sends EN_CHANGE from a single-line edit for text set by code as well, but not
  // from a multi-line one.
  if (code == EN_CHANGE && onChange) onChange(*this);
}

Edit::Edit(WinControl* parent) : EditBase(parent) {
  Create(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
}

Memo::Memo(WinControl* parent, const MemoStyle& style) : EditBase(parent) {
  DWORD ws = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
  // A multi-line edit wraps at its width unless it may scroll sideways.
  if (!style.wordWrap) ws |= ES_AUTOHSCROLL;
  if (style.scrollBars == ScrollBars::Vertical || style.scrollBars == ScrollBars::Both)
    ws |= WS_VSCROLL;
  if (style.scrollBars == ScrollBars::Horizontal || style.scrollBars == ScrollBars::Both)
    ws |= WS_HSCROLL;
  if (style.readOnly) ws |= ES_READONLY;
  // Kept in step with the window style, because WantsKey decides about Enter from this field.
  readOnly_ = style.readOnly;
  Create(L"EDIT", ws, WS_EX_CLIENTEDGE);
  // Lift the typing limit, which also caps what a multi-line edit takes from code.
  if (hwnd_) SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
}

bool Memo::WantsKey(WORD key) const {
  // Enter makes a new line where the text can change; Escape always goes to the form.
  if (key == VK_RETURN) return !readOnly_;
  if (key == VK_ESCAPE) return false;
  return EditBase::WantsKey(key);
}

std::vector<std::string> Memo::Lines() const {
  return SplitLines(Text());
}

void Memo::SetLines(const std::vector<std::string>& lines) {
  SetText(JoinLines(lines));
}

// ---- Buttons

Button::Button(WinControl* parent) : StdControl(parent) {
  tabStop = true;
  Create(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON);
}

void Button::SetGlyph(HBITMAP glyph) {
  if (hwnd_) SendMessageW(hwnd_, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(glyph));
}

void Button::Click() {
  // The base click goes first and modalResult is read after it, so a change made during the click
  // still counts.
  Control::Click();
  if (modalResult == mrNone || !hwnd_) return;
  Form* form = FormOf(hwnd_);
  if (!form) return;
  // A modal form is given the result; any other form is simply closed, and the result's value is
  // not passed on.
  if (form->Modal())
    form->modalResult = modalResult;
  else
    form->Close();
}

void Button::Notify(WORD code) {
  if (code == BN_CLICKED) Click();
}

bool CheckableBase::Checked() const {
  // Without a window the answer is false.
  return hwnd_ && SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckableBase::SetChecked(bool on) {
  // BM_SETCHECK sends no BN_CLICKED, so a change from code does not run Click.
  if (hwnd_) SendMessageW(hwnd_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckableBase::Notify(WORD code) {
  // The automatic button styles switch the mark before they send BN_CLICKED, so Checked() already
  // gives the new state during Click.
  if (code == BN_CLICKED) Click();
}

CheckBox::CheckBox(WinControl* parent) : CheckableBase(parent) {
  tabStop = true;
  Create(L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX);
}

namespace {
// A radio button right after another one continues its group; any other control ends it.
bool StartsRadioGroup(const WinControl* parent) {
  // Takes the last child for the neighbour before the new button, so this must run before the new
  // button joins the list.
  return !parent || parent->Children().empty() ||
         !dynamic_cast<const RadioButton*>(parent->Children().back().get());
}
}  // namespace

RadioButton::RadioButton(WinControl* parent) : CheckableBase(parent) {
  tabStop = true;
  const bool first = StartsRadioGroup(parent);
  Create(L"BUTTON", BS_AUTORADIOBUTTON | (first ? WS_TABSTOP : 0), 0, first);
}

void RadioButton::SetChecked(bool on) {
  CheckableBase::SetChecked(on);
  if (on && parent_) {
    // BM_SETCHECK alters a single button, unlike a user's click on an automatic radio button, so
    // the others are cleared by hand.
    for (auto& sibling : parent_->Children()) {
      auto* other = dynamic_cast<RadioButton*>(sibling.get());
      // The base version is called on purpose: the override would work out the tab stop again for
      // each sibling, and once at the end is enough.
      if (other && other != this) other->CheckableBase::SetChecked(false);
    }
  }
  MoveTabStop();
}

void RadioButton::Notify(WORD code) {
  // Moved before the click is passed on, so handlers find the tab stop already in place.
  if (code == BN_CLICKED) MoveTabStop();
  CheckableBase::Notify(code);
}

void RadioButton::MoveTabStop() {
  if (!parent_) return;
  // As in the platform's dialogs: Tab enters the group at its checked button, or at its first
  // one while none is checked; the arrows move on from there.
  RadioButton* first = nullptr;
  RadioButton* checked = nullptr;
  for (auto& sibling : parent_->Children()) {
    auto* radio = dynamic_cast<RadioButton*>(sibling.get());
    if (!radio) continue;
    if (!first) first = radio;
    if (!checked && radio->Checked()) checked = radio;
  }
  // Stays null when the parent has no radio buttons in its list yet; the loop below then changes
  // nothing.
  RadioButton* stop = checked ? checked : first;
  for (auto& sibling : parent_->Children()) {
    auto* radio = dynamic_cast<RadioButton*>(sibling.get());
    if (!radio || !radio->hwnd_) continue;
    const LONG_PTR style = GetWindowLongPtrW(radio->hwnd_, GWL_STYLE);
    // Rewrites just the one style bit. With three buttons and the second checked, the second gains
    // WS_TABSTOP and the other two lose it.
    SetWindowLongPtrW(radio->hwnd_, GWL_STYLE,
                      radio == stop ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP});
  }
}

// ---- GroupBox

GroupBox::GroupBox(WinControl* parent) : StdControl(parent) {
  // WS_EX_CONTROLPARENT lets Tab reach controls nested inside the box; WS_CLIPCHILDREN keeps the
  // frame from drawing over them.
  Create(L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
  client_ = &Make<Panel>();
  client_->SetBevelOuter(Bevel::None);
  client_->SetAlign(Align::Client);
}

void GroupBox::SetFont(const FontSpec& f) {
  StdControl::SetFont(f);
  // AlignRect derives the caption's height from the font, so a new font moves the top of the inner
  // area.
  AlignControls();
}

LRESULT GroupBox::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  // The system's frame draws only its line and its caption, and the parent clips its children
  // out: without this, the strip between the line and the inner area keeps whatever the screen
  // had, black on a new window.
  if (msg == WM_ERASEBKGND) {
    FillWithColor(reinterpret_cast<HDC>(wp));
    // Non-zero tells Windows that the background is done.
    return 1;
  }
  return StdControl::WndProc(msg, wp, lp);
}

Rect GroupBox::AlignRect() const {
  // The frame is two pixels wide; the caption sits on its top edge.
  const int captionHeight = (font_.height < 0 ? -font_.height : font_.height) + 4;
  const Rect r = ClientRect();
  // A font height of -11 gives a caption height of 15, so a client area of 200 by 100 leaves 2,
  // 15, 198, 98.
  return Rect{r.Left + 2, r.Top + captionHeight, r.Right - 2, r.Bottom - 2};
}

// ---- ComboBox

namespace {
// How far the open list of a drop-down reaches below the field.
constexpr int kDropDownListHeight = 160;
}  // namespace

ComboBox::ComboBox(WinControl* parent) : StdControl(parent) {
  color_ = clWindow;
  tabStop = true;
  Create(L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL);
}

// Callers pass the height of the closed field: 21 becomes 181 for the platform.
void ComboBox::SetBounds(int left, int top, int width, int height) {
  // The platform counts the open list into the window's height.
  StdControl::SetBounds(left, top, width, height + kDropDownListHeight);
}

bool ComboBox::WantsKey(WORD key) const {
  // An open list takes Enter and Escape to pick or drop its choice.
  if ((key == VK_RETURN || key == VK_ESCAPE) && hwnd_ &&
      SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0))
    return true;
  return StdControl::WantsKey(key);
}

void ComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  if (!hwnd_) return;
  // This also drops the selection and empties the field, so a text or index must be set after the
  // items.
  SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
  // The combo box copies the string, so the temporary may go after the call. Without a sort style
  // the list keeps the order of items_, and indexes match.
  for (const std::string& item : items_)
    SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
}

int ComboBox::ItemIndex() const {
  if (!hwnd_) return -1;
  const LRESULT index = SendMessageW(hwnd_, CB_GETCURSEL, 0, 0);
  // Also -1 when the field holds typed text and no list entry is selected.
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

void ComboBox::SetItemIndex(int index) {
  // An index of -1 clears the selection and the field; the platform sends no selection notice for
  // this message.
  if (hwnd_) SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string ComboBox::Text() const {
  return hwnd_ ? TextOfWindow(hwnd_) : caption_;
}

void ComboBox::SetText(const std::string& text) {
  caption_ = text;
  if (hwnd_) SetWindowTextW(hwnd_, Widen(text).c_str());
}

// ---- SpinEdit

namespace {
constexpr int kSpinArrowsWidth = 17;
}  // namespace

SpinEdit::SpinEdit(WinControl* parent) : CustomControl(parent) {
  // A static local, so the class registration runs once, with the first spin field.
  static const bool registered = InitCommonControlClasses(ICC_UPDOWN_CLASS);
  (void)registered;
  color_ = clWindow;
  edit_ = &Make<Edit>();
  // The arrows only report a step: no buddy, so the field's text is ours alone.
  arrows_ = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd_,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  // The range -1 to 1 around a resting position of 0 leaves room for a step either way.
  if (arrows_) SendMessageW(arrows_, UDM_SETRANGE32, static_cast<WPARAM>(-1), 1);
  // Resize works on edit_, so the size is set only now that the field exists.
  SetBounds(left_, top_, 50, 21);
  SetValue(0);
}

std::int32_t SpinEdit::Value() const {
  // The result becomes the new fallback: after 12, the text "1x" still reads as 12. The field
  // itself is not rewritten, so it can show a number beyond the limits while the clamped one is
  // returned.
  last_ = SpinValueFromText(edit_->Text(), last_, minValue, maxValue);
  return last_;
}

void SpinEdit::SetValue(std::int32_t value) {
  last_ = ClampSpinValue(value, minValue, maxValue);
  edit_->SetText(std::to_string(last_));
}

void SpinEdit::SetFont(const FontSpec& f) {
  CustomControl::SetFont(f);
  edit_->SetFont(f);
}

void SpinEdit::Resize() {
  // A width of 50 gives the field 33 and the arrows 17; at 17 or less the field shrinks to nothing
  // and the arrows take the whole width.
  const int fieldWidth = width_ > kSpinArrowsWidth ? width_ - kSpinArrowsWidth : 0;
  edit_->SetBounds(0, 0, fieldWidth, height_);
  if (arrows_)
    SetWindowPos(arrows_, nullptr, fieldWidth, 0, width_ - fieldWidth, height_,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  CustomControl::Resize();
}

LRESULT SpinEdit::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NOTIFY && arrows_) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
    if (hdr->hwndFrom == arrows_ && hdr->code == UDN_DELTAPOS) {
      const auto* step = reinterpret_cast<const NMUPDOWN*>(lp);
      // Value() first takes in what was typed, so a step starts from the visible number: 10 with
      // an increment of 5 and a delta of 1 becomes 15. The sum is made in 64 bits, so a step near
      // the 32-bit edge is clamped and does not wrap.
      SetValue(ClampSpinValue(std::int64_t{Value()} + std::int64_t{step->iDelta} * increment,
                              minValue, maxValue));
      return 1;  // the arrows keep their middle position, so both directions always work
    }
  }
  return CustomControl::WndProc(msg, wp, lp);
}

}  // namespace gui
