/*
 * Builds the text entry frame and carries text properties into it and back out. LoadProps places
 * and fills the frame, ApplyProps restyles the field and fits the frame's height to it, and
 * GetProps adds the current place and text to the working copy, FProps. The buttons decide nothing
 * themselves: two report through OnPlaceText, and the third passes a copy of FProps to
 * OnTextSettings and applies it only when that returns true.
 */
#include "drawing/fr_edit.h"

#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "core/text_logic.h"
#include "gui/application.h"
#include "gui/screen.h"
#include "gui/stdctrls.h"

namespace {

constexpr int kFrameWidth = 321;
constexpr int kDragPanelHeight = 25;
constexpr int kButtonWidth = 25;
constexpr int kButtonHeight = 23;
constexpr int kGlyphLeft = 4;
constexpr int kGlyphTop = 3;
// The field's edge and inner margin around the text's height.
constexpr int kFieldFrame = 7;

// Until the toolbar lends its design: the glyph and hint only.
void PlainButton(controls::TCanvasPanelEx& b, const wchar_t* glyphResource, const char* hint,
                 int imageLeft, int imageTop, int width, int height) {
  b.SetBounds(b.Left(), b.Top(), width, height);
  b.hint = hint;
  b.showHint = true;
  gui::Bitmap glyph;
  // A glyph that does not load leaves the button's picture as it was; size and hint are set all
  // the same.
  if (glyph.LoadFromResource(glyphResource)) b.SetPicture(glyph);
  b.ImageProp.ipLeft = imageLeft;
  b.ImageProp.ipTop = imageTop;
  b.ImageProp.ipImage = true;
}

gui::FontSpec FieldFontAtStart() {
  gui::FontSpec f;
  f.name = "Arial";
  f.height = -40;
  f.color = gui::clBlack;
  f.quality = gui::FontQuality::NonAntialiased;
  return f;
}

}  // namespace

gui::FontSpec TextFontFor(const TEditPrperties& p, gui::Color color) {
  gui::FontSpec f;
  f.name = p.epFontName;
  // The stored size becomes a font height by the screen's vertical resolution, read anew at each
  // call.
  f.height = TextFontHeight(p.epFontSize, gui::ReadScreen().ppiY);
  f.color = color;
  f.style.bold = p.epBold;
  // Smoothed edges would blend with the colour key into a coloured fringe.
  f.quality = gui::FontQuality::NonAntialiased;
  return f;
}

TEdit_Frame::TEdit_Frame(gui::WinControl* parent) : gui::CustomControl(parent) {
  // LoadProps does not show the frame either, so that stays with the caller.
  SetVisible(false);
  CreateControls();
}

void TEdit_Frame::CreateControls() {
  // The height is provisional: ApplyProps replaces it with the strip's height plus the field's.
  SetBounds(left_, top_, kFrameWidth, 106);

  Drag_Panel = &Make<controls::TCanvasPanelEx>();
  Drag_Panel->SetHeight(kDragPanelHeight);
  Drag_Panel->SetAlign(gui::Align::Top);
  gui::FontSpec caption;
  caption.name = "Verdana";
  caption.height = -16;
  caption.style.bold = true;
  caption.color = gui::clCream;
  Drag_Panel->SetFont(caption);
  Drag_Panel->SetCaption("Text-Edit");
  Drag_Panel->CaptionProp.cpShadow.spShadow = true;
  Drag_Panel->Fill.fpStyle = gengraf::gsDiagonalRising;
  Drag_Panel->Fill.fpKind = controls::fkSym;
  Drag_Panel->Fill.fpColor1 = gui::clBlack;
  Drag_Panel->Fill.fpColor2 = 0xFF8000;
  Drag_Panel->HitTest = controls::htParent;

  for (controls::TCanvasPanelEx** b : {&Config_TB, &Set_TB, &Exit_TB}) {
    *b = &Drag_Panel->Make<controls::TCanvasPanelEx>();
    (*b)->SetBounds(0, 1, kButtonWidth, kButtonHeight);
  }
  Config_TB->onClick = [this](gui::Control&) { Config_TBClick(); };
  Set_TB->onClick = [this](gui::Control&) { Set_TBClick(); };
  Exit_TB->onClick = [this](gui::Control&) { Exit_TBClick(); };
  DesignButtons(&PlainButton);
  Drag_Panel->onResize = [this](gui::Control&) { Drag_PanelResize(); };
  // The handler was attached only now and has missed the earlier sizing, so the first layout is
  // run by hand. It needs the button widths that DesignButtons has just set.
  Drag_PanelResize();

  Text_Edit = &Make<gui::Edit>();
  // A typed or stored text of any length is kept whole.
  SendMessageW(Text_Edit->Handle(), EM_SETLIMITTEXT, 0, 0);
  const gui::FontSpec font = FieldFontAtStart();
  Text_Edit->SetFont(font);
  Text_Edit->SetColor(GetColor());  // the overlay's colour key until properties are applied
  Text_Edit->SetHeight(FieldHeightFor(font));
  Text_Edit->SetAlign(gui::Align::Top);
  Text_Edit->SetText(kDefaultEditText);
}

void TEdit_Frame::DesignButtons(ButtonDesign design) {
  design(*Config_TB, L"CONFIG_TB", "Settings", kGlyphLeft, kGlyphTop, kButtonWidth, kButtonHeight);
  design(*Set_TB, L"SET_TB", "set Text", kGlyphLeft, kGlyphTop, kButtonWidth, kButtonHeight);
  design(*Exit_TB, L"EXIT_TB", "Cancel", kGlyphLeft, kGlyphTop, kButtonWidth, kButtonHeight);
}

int TEdit_Frame::FieldHeightFor(const gui::FontSpec& font) const {
  gui::WindowDC screen(nullptr);
  gui::Canvas measure(screen.get());
  measure.Font().Assign(font);
  // "A" rises high and "g" reaches below the baseline, so the sample covers both. A measured
  // height of 45 gives a field of 45 + 7 = 52.
  const int textHeight = measure.TextExtent("Ag").y;
  // The canvas lets go of the DC, which belongs to screen and is released by it.
  measure.SetHandle(nullptr);
  return textHeight + kFieldFrame;
}

// Lays the buttons out from the right edge, so Exit_TB has to be placed before Set_TB, which takes
// its position from it. In a strip 321 wide with buttons of 25, Exit_TB stands at 321 - 25 - 2 =
// 294 and Set_TB at 294 - 25 - 1 = 268.
void TEdit_Frame::Drag_PanelResize() {
  Exit_TB->SetLeft(Drag_Panel->Width() - Exit_TB->Width() - 2);
  Set_TB->SetLeft(Exit_TB->Left() - Set_TB->Width() - 1);
  Config_TB->SetLeft(2);
}

void TEdit_Frame::LoadProps(const TEditPrperties& P) {
  // Only the place comes from P; the height is still the old one until ApplyProps fits it.
  SetBounds(P.epLeft, P.epTop, Width(), Height());
  FProps = P;
  // An empty text opens as "Text", so that the field is never an invisible strip.
  if (FProps.epText.empty()) FProps.epText = kDefaultEditText;
  ApplyProps(FProps);
  Text_Edit->SetFocus();
  const int end = GetWindowTextLengthW(Text_Edit->Handle());
  // Equal start and end select nothing and put the caret after the last character, so typing adds
  // to the text.
  SendMessageW(Text_Edit->Handle(), EM_SETSEL, end, end);
}

void TEdit_Frame::ApplyProps(const TEditPrperties& P) {
  // LoadProps passes FProps itself as P, so this can be a self-assignment; P must still be
  // readable afterwards.
  FProps = P;
  // Setting the text moves the caret to the start, so an unchanged text is left alone.
  if (Text_Edit->Text() != P.epText) Text_Edit->SetText(P.epText);
  const gui::FontSpec font = TextFontFor(P, P.epColor);
  Text_Edit->SetFont(font);
  Text_Edit->SetColor(P.epBkgnd ? P.epBkgndColor : ColorKey);
  Text_Edit->SetHeight(FieldHeightFor(font));
  // Uses the field's new height, so it has to follow the SetHeight above: a strip of 25 and a
  // field of 52 make a frame of 77.
  SetBounds(Left(), Top(), Width(), Drag_Panel->Height() + Text_Edit->Height());
  AlignControls();
  Text_Edit->Invalidate();
}

// Place and text are read from the controls and stored in FProps; font and colours are those last
// applied.
TEditPrperties TEdit_Frame::GetProps() {
  FProps.epLeft = Left();
  FProps.epTop = Top();
  FProps.epText = Text_Edit->Text();
  return FProps;
}

void TEdit_Frame::Set_TBClick() {
  if (OnPlaceText) OnPlaceText(true);
}

void TEdit_Frame::Exit_TBClick() {
  if (OnPlaceText) OnPlaceText(false);
}

void TEdit_Frame::Config_TBClick() {
  if (!OnTextSettings) return;
  TEditPrperties props = FProps;
  // The button's position counts from the strip; it serves as a frame position because the strip
  // fills the frame's top.
  const gui::Point corner = ClientToScreen({Config_TB->Left(), Config_TB->Top()});
  if (!OnTextSettings(props, corner)) return;
  // The field keeps what was typed: the working copy's text may be older.
  props.epText = Text_Edit->Text();
  ApplyProps(props);
}
