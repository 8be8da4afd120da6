// The text entry frame on the overlay: a title strip to drag it by, with settings, "set" and
// "Cancel" buttons, over a one-line field that shows the text in its final font and colour.
// Without a background colour the field's background is the colour key, so the text seems to
// float over the desktop.
#pragma once

#include <functional>

#include "core/drawing_state.h"
#include "gui/control.h"

namespace controls {
class TCanvasPanelEx;
}
namespace gui {
class Edit;
}

// The font text of these properties is shown and drawn with, in the given colour.
gui::FontSpec TextFontFor(const TEditPrperties& p, gui::Color color);

class TEdit_Frame : public gui::CustomControl {
 public:
  explicit TEdit_Frame(gui::WinControl* parent);

  controls::TCanvasPanelEx* Drag_Panel = nullptr;
  controls::TCanvasPanelEx* Config_TB = nullptr;
  controls::TCanvasPanelEx* Set_TB = nullptr;
  controls::TCanvasPanelEx* Exit_TB = nullptr;
  gui::Edit* Text_Edit = nullptr;

  // Places the frame, fills and focuses the field and adopts P; an empty text shows "Text".
  void LoadProps(const TEditPrperties& P);
  // Adopts P and restyles the field.
  void ApplyProps(const TEditPrperties& P);
  // The working copy with the frame's place and the field's text.
  TEditPrperties GetProps();

  void Drag_PanelResize();
  void Set_TBClick();
  void Exit_TBClick();
  // Opens the text settings on the working copy; only "OK" changes it.
  void Config_TBClick();

  // The toolbar's PlaceText: "set" draws, "Cancel" does not.
  std::function<void(bool draw)> OnPlaceText;
  // The text settings dialog, given by the layer that owns it: shows props next to corner
  // (screen) and returns true with props changed when confirmed.
  std::function<bool(TEditPrperties& props, gui::Point corner)> OnTextSettings;

  // How a button gets the toolbar buttons' design, looks and shared mouse handlers.
  using ButtonDesign = void (*)(controls::TCanvasPanelEx& button, const wchar_t* glyphResource,
                                const char* hint, int imageLeft, int imageTop, int width,
                                int height);
  void DesignButtons(ButtonDesign design);

 private:
  void CreateControls();
  // The field's height for its font: the text's height and the edge around it.
  int FieldHeightFor(const gui::FontSpec& font) const;

  TEditPrperties FProps;
};
