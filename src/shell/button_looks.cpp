/*
 * Paints toolbar buttons in one of four looks and drives the changes from mouse events.
 * MakeToolButton sets the starting design and installs the handlers; from then on the button's tag
 * decides: at 1 the enter, leave, press and release handlers change nothing, at 0 each applies its
 * look through ApplyLook.
 */
#include "shell/button_looks.h"

#include "controls/CanvasPanelEx.h"
#include "gui/bitmap.h"

namespace {

void ApplyLook(controls::TCanvasPanelEx& b, const ButtonLook& look, bool setGrayScale) {
  // False only for the pressed look: a press after a hover keeps the glyph in colour, one without
  // a hover leaves it grey.
  if (setGrayScale) b.ImageProp.ipGrayScale = look.grayScale;
  b.Fill.fpColor2 = look.color2;
  b.Fill.fpColor1 = look.color1;
  // Changes a copy and sets it back, so the name and height from MakeToolButton stay.
  gui::FontSpec font = b.GetFont();
  font.color = look.fontColor;
  b.SetFont(font);
}

void TBMouseEnter(gui::Control& sender) {
  // The downcast holds because only MakeToolButton installs these handlers, and it takes a
  // TCanvasPanelEx.
  SetButtonHover(static_cast<controls::TCanvasPanelEx&>(sender));
}
void TBMouseLeave(gui::Control& sender) {
  SetButtonNormal(static_cast<controls::TCanvasPanelEx&>(sender));
}
void TBMouseDown(gui::Control& sender, gui::MouseButton button, gui::ShiftState, int, int) {
  if (button == gui::MouseButton::Left)
    SetButtonPressed(static_cast<controls::TCanvasPanelEx&>(sender));
}
void TBMouseUp(gui::Control& sender, gui::MouseButton button, gui::ShiftState, int, int) {
  if (button == gui::MouseButton::Left)
    SetButtonHover(static_cast<controls::TCanvasPanelEx&>(sender));
}

}  // namespace

bool IsSelected(const controls::TCanvasPanelEx& b) {
  return b.tag == 1;
}

void SetButtonNormal(controls::TCanvasPanelEx& b) {
  if (!IsSelected(b)) ApplyLook(b, kLookNormal, true);
}

// Has no tag check, so it can show the selected look without selecting; SelectButton sets the tag
// as well.
void SetButtonSelected(controls::TCanvasPanelEx& b) {
  ApplyLook(b, kLookSelected, true);
}

void SetButtonHover(controls::TCanvasPanelEx& b) {
  if (!IsSelected(b)) ApplyLook(b, kLookHover, true);
}

void SetButtonPressed(controls::TCanvasPanelEx& b) {
  if (!IsSelected(b)) ApplyLook(b, kLookPressed, false);
}

void SelectButton(controls::TCanvasPanelEx& b) {
  b.tag = 1;
  SetButtonSelected(b);
}

void DeselectButton(controls::TCanvasPanelEx& b) {
  b.tag = 0;
  SetButtonNormal(b);
}

void MakeToolButton(controls::TCanvasPanelEx& b, const wchar_t* glyphResource, const char* hint,
                    int imageLeft, int imageTop, int width, int height) {
  b.SetBounds(b.Left(), b.Top(), width, height);
  b.Fill.fpStyle = gengraf::gsCornerTopLeft;
  b.Fill.fpKind = controls::fkGrad;
  b.Fill.fpColor1 = kLookNormal.color1;
  b.Fill.fpColor2 = kLookNormal.color2;
  b.PanelMain.bmBkgndColor = gui::clActiveBorder;
  b.PanelMain.bmBorderLineColor = gui::clBlack;
  b.PanelMain.bmBorderLineWidth = 1;
  b.BevelProp.bpWidth = 0;
  gui::FontSpec font = b.GetFont();
  font.name = "Tahoma";
  font.height = -11;
  font.color = gui::clNavy;
  b.SetFont(font);
  b.HitTest = controls::htNone;
  b.hint = hint;
  b.showHint = true;
  b.cursor = IDC_HAND;
  gui::Bitmap glyph;
  // A null name or a failed load skips only the picture; the rest of the setup still runs.
  if (glyphResource && glyph.LoadFromResource(glyphResource)) {
    glyph.transparent = true;
    b.SetPicture(glyph);
  }
  b.ImageProp.ipLeft = imageLeft;
  b.ImageProp.ipTop = imageTop;
  b.ImageProp.ipGrayScale = true;
  b.ImageProp.ipImage = true;
  b.tag = 0;
  b.OnMouseEnter = TBMouseEnter;
  b.OnMouseLeave = TBMouseLeave;
  b.onMouseDown = TBMouseDown;
  b.onMouseUp = TBMouseUp;
}
