#include "dialogs/frm_wndarea.h"

#include "controls/CanvasPanelEx.h"
#include "gui/screen.h"
#include "app/instance_guard.h"
#include "app/settings_store.h"

TWndArea_Form* WndArea_Form = nullptr;

namespace {

constexpr gui::Color kInfoColor = gui::MakeColor(0, 64, 128);
constexpr gui::Color kRightStripColor = gui::MakeColor(72, 72, 0);
constexpr int kStripSize = 5;

gui::FormParams WndAreaFormParams() {
  gui::FormParams p;
  p.className = L"TWndArea_Form";
  p.caption = "WndArea_Form";
  // Always borderless: the strips are the only sizing grips.
  p.border = gui::BorderStyle::None;
  // Above the overlay and the toolbar, which stay on top too, so the frame can be grabbed.
  p.stayOnTop = true;
  p.left = 100;
  p.top = 100;
  p.width = 300;
  p.height = 300;
  // Its strips, panel and labels follow the screen's resolution; its bounds are set in
  // pixels at every show.
  p.scaled = true;
  return p;
}

gui::FontSpec FontOf(const char* name, int pixels, gui::Color color, bool bold = false) {
  gui::FontSpec f;
  f.name = name;
  f.height = -pixels;
  f.color = color;
  f.style.bold = bold;
  return f;
}

}  // namespace

std::string WndAreaRecordName() {
  return InstanceName("wndarea_");
}

// ---- sizing panel

namespace frm_wndarea {
namespace {

// The pointer itself rather than the event's client point: the panel moves with the edge it
// drags, and events queued before such a move carry points from before it. Each event then
// adds only what the pointer really moved since the last one.
gui::Point PointerOnScreen() {
  POINT pt{};
  GetCursorPos(&pt);
  return {pt.x, pt.y};
}

}  // namespace

TPanel::TPanel(gui::WinControl* parent) : gui::Panel(parent) {}

void TPanel::MouseDown(gui::MouseButton b, gui::ShiftState s, int x, int y) {
  gui::Panel::MouseDown(b, s, x, y);
  LastMousePos = PointerOnScreen();
  Dragging = true;
}

void TPanel::MouseMove(gui::ShiftState s, int x, int y) {
  gui::Panel::MouseMove(s, x, y);
  const gui::Point p = PointerOnScreen();
  if (Dragging) {
    const int dx = p.x - LastMousePos.x, dy = p.y - LastMousePos.y;
    Control* target = SizeMode == smMoveSelf ? static_cast<Control*>(this) : Parent();
    if (target) {
      const FrameBounds b = DraggedBounds(
          SizeMode, {target->Left(), target->Top(), target->Width(), target->Height()}, dx, dy);
      target->SetBounds(b.left, b.top, b.width, b.height);
    }
  }
  LastMousePos = p;
}

void TPanel::MouseUp(gui::MouseButton b, gui::ShiftState s, int x, int y) {
  gui::Panel::MouseUp(b, s, x, y);
  Dragging = false;
}

}  // namespace frm_wndarea

// ---- frame

TWndArea_Form::TWndArea_Form() : gui::Form(WndAreaFormParams()) {
  WndArea_Form = this;
  SetColor(gui::clNavy);
  SetFont(FontOf("MS Sans Serif", 11, gui::clWindowText));
  SetAlphaBlend(true, 100);
  keyPreview = true;
  CreateControls();
  Pos_Timer.SetInterval(100);
  Pos_Timer.onTimer = [this](gui::Timer&) { Pos_TimerTimer(); };
  onShow = [this](gui::Control&) { FormShow(); };
  onClose = [this](gui::Form&, gui::CloseAction& action) { FormClose(action); };
  onResize = [this](gui::Control&) { FormResize(); };
  onKeyDown = [this](gui::Control&, WORD& key, gui::ShiftState shift) { FormKeyDown(key, shift); };
  onKeyPress = [this](gui::Control&, wchar_t& key) { FormKeyPress(key); };
  FormCreate();
  DoCreate();
}

TWndArea_Form::~TWndArea_Form() {
  Pos_Timer.SetEnabled(false);
  if (WndArea_Form == this) WndArea_Form = nullptr;
}

void TWndArea_Form::CreateControls() {
  using frm_wndarea::TPanel;
  auto strip = [this](gui::Align align, gui::Color color, LPCWSTR cursorId) {
    TPanel& p = Make<TPanel>();
    p.SetBevelOuter(gui::Bevel::None);
    p.SetColor(color);
    p.cursor = cursorId;
    p.SetBounds(0, 0, kStripSize, kStripSize);
    p.SetAlign(align);
    return &p;
  };
  RT_Panel = strip(gui::Align::Top, gui::clBlack, IDC_SIZENS);
  RB_Panel = strip(gui::Align::Bottom, gui::clBlack, IDC_SIZENS);
  RR_Panel = strip(gui::Align::Right, kRightStripColor, IDC_SIZEWE);
  RL_Panel = strip(gui::Align::Left, gui::clBlack, IDC_SIZEWE);

  CanvasPanelEx1 = &Make<controls::TCanvasPanelEx>();
  CanvasPanelEx1->cursor = IDC_HAND;
  CanvasPanelEx1->PanelMain.bmBkgndColor = gui::clNavy;
  CanvasPanelEx1->PanelMain.bmBorderLineWidth = 0;
  CanvasPanelEx1->Fill.fpKind = controls::fkNone;
  CanvasPanelEx1->HitTest = controls::htForm;
  CanvasPanelEx1->SetAlign(gui::Align::Client);
  CanvasPanelEx1->onDblClick = [this](gui::Control&) { CanvasPanelEx1DblClick(); };

  Main_Panel = &CanvasPanelEx1->Make<controls::TCanvasPanelEx>();
  Main_Panel->SetBounds(0, 0, 241, 42);
  Main_Panel->cursor = IDC_HAND;
  Main_Panel->PanelMain.bmBkgndColor = kInfoColor;
  Main_Panel->PanelMain.bmBorderLineColor = gui::clYellow;
  Main_Panel->PanelMain.bmBorderLineWidth = 3;
  Main_Panel->Fill.fpKind = controls::fkNone;
  Main_Panel->HitTest = controls::htForm;
  Main_Panel->onDblClick = [this](gui::Control&) { Main_PanelDblClick(); };

  auto valueLabel = [this](int left, const char* caption) {
    gui::Label& l = Main_Panel->Make<gui::Label>();
    l.SetTransparent(false);
    l.SetColor(kInfoColor);
    l.SetFont(FontOf("Verdana", 11, gui::clYellow, true));
    l.SetBounds(left, 8, 0, 0);
    l.SetCaption(caption);
    l.onDblClick = [this](gui::Control&) { T_LabelDblClick(); };
    return &l;
  };
  L_Label = valueLabel(8, "L: 1900");
  T_Label = valueLabel(64, "T: 1900");
  W_Label = valueLabel(120, "W: 1900");
  H_Label = valueLabel(184, "H: 1900");

  Label1 = &Main_Panel->Make<gui::Label>();
  Label1->SetFont(FontOf("Tahoma", 9, gui::clCream));
  Label1->SetBounds(72, 25, 0, 0);
  Label1->SetCaption("double-click to close");
}

void TWndArea_Form::FormCreate() {
  RL_Panel->SizeMode = smLeft;
  RR_Panel->SizeMode = smRight;
  RT_Panel->SizeMode = smTop;
  RB_Panel->SizeMode = smBottom;
}

void TWndArea_Form::FormShow() {
  FrameBounds b{100, 100, 300, 300};
  std::int32_t top = 0, left = 0, width = 0, height = 0;
  // A partly read record leaves the defaults alone.
  if (ReadWindowRect(WndAreaRecordName(), top, left, width, height))
    b = FitFrameToDesktop({left, top, width, height}, gui::ReadScreen());
  SetFrameBounds(b);
  Pos_Timer.SetEnabled(true);
  CenterMainPanel();
}

void TWndArea_Form::FormClose(gui::CloseAction&) {
  WriteWindowRect(WndAreaRecordName(), Top(), Left(), Width(), Height());
  Pos_Timer.SetEnabled(false);
}

void TWndArea_Form::FormResize() {
  CenterMainPanel();
}

void TWndArea_Form::CenterMainPanel() {
  // From the outer size, though the panel lies inside the strips: it sits one strip's width
  // right of and below the inner centre.
  const gui::Point p =
      CenteredPanelPos(Width(), Height(), Main_Panel->Width(), Main_Panel->Height());
  Main_Panel->SetBounds(p.x, p.y, Main_Panel->Width(), Main_Panel->Height());
}

void TWndArea_Form::FormKeyDown(WORD& key, gui::ShiftState shift) {
  // Ctrl decides whatever else is held; the key goes on to the platform.
  const FrameBounds keyed = KeyedBounds(Bounds(), key, shift.ctrl);
  if (!(keyed == Bounds())) SetFrameBounds(keyed);
}

void TWndArea_Form::FormKeyPress(wchar_t& key) {
  if (key == 27) Close();
}

void TWndArea_Form::Pos_TimerTimer() {
  L_Label->SetCaption("L: " + std::to_string(Left()));
  T_Label->SetCaption("T: " + std::to_string(Top()));
  W_Label->SetCaption("W: " + std::to_string(Width()));
  H_Label->SetCaption("H: " + std::to_string(Height()));
}

void TWndArea_Form::Main_PanelDblClick() {
  Close();
}

void TWndArea_Form::CanvasPanelEx1DblClick() {
  Close();
}

void TWndArea_Form::T_LabelDblClick() {
  Close();
}
