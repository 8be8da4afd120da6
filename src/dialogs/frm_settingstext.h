// The text settings dialog: font, size, boldness, background box and shadow of the text tool.
// It only shows the controls and closes with "OK"; the text entry frame fills it and reads it
// back.
#pragma once

#include <array>
#include <string_view>

#include "core/drawing_state.h"
#include "gui/form.h"

namespace controls {
class TColorGrid;
}
namespace gui {
class CheckBox;
class ComboBox;
class GroupBox;
class Label;
class Panel;
class SpinEdit;
class Button;
}  // namespace gui

// The fonts the list offers; the first one stands in for a name the list does not have.
inline constexpr std::array<std::string_view, 5> kTextFontNames = {
    "Arial", "Arial Unicode MS", "Courier New", "Tahoma", "Verdana"};

class TTextSet_Form : public gui::Form {
 public:
  TTextSet_Form();
  ~TTextSet_Form() override;

  gui::Label* Label1 = nullptr;
  gui::ComboBox* FontName_ComboBox = nullptr;
  gui::Label* Label2 = nullptr;
  gui::SpinEdit* Size_SpinEdit = nullptr;
  gui::CheckBox* Bold_CB = nullptr;
  gui::GroupBox* GroupBox1 = nullptr;
  gui::CheckBox* Bkgnd_CB = nullptr;
  controls::TColorGrid* Bkgnd_ColorGrid = nullptr;
  gui::GroupBox* GroupBox2 = nullptr;
  gui::CheckBox* Shadow_CB = nullptr;
  controls::TColorGrid* Shadow_ColorGrid = nullptr;
  gui::SpinEdit* Dist_SpinEdit = nullptr;
  gui::Panel* Panel1 = nullptr;
  gui::Button* Ok_TB = nullptr;

  void Ok_TBClick();

 private:
  void CreateControls();
};

// The one text settings dialog of the program, while it exists.
extern TTextSet_Form* TextSet_Form;

// Shows the dialog (created on first use) filled from props, its corner 5 pixels right of and
// below corner (screen). Only "OK" takes the choices back into props and returns true.
bool EditTextSettings(TEditPrperties& props, gui::Point corner);
