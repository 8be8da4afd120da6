#include "drawing/fr_edit.h"

TEdit_Frame::TEdit_Frame(gui::WinControl* parent) : gui::CustomControl(parent) {
  SetVisible(false);
}
