// The four looks every toolbar and text-frame button switches between, the selected flag
// they keep in their tag, and the mouse handlers they share.
#pragma once

#include "gui/types.h"

namespace controls {
class TCanvasPanelEx;
}

struct ButtonLook {
  bool grayScale;
  gui::Color color1;
  gui::Color color2;
  gui::Color fontColor;
};

inline constexpr ButtonLook kLookNormal{true, 0x7C7C7C, 0xCACACA, gui::clNavy};
inline constexpr ButtonLook kLookSelected{false, 0xBADDBA, gui::clWhite, gui::clNavy};
inline constexpr ButtonLook kLookHover{false, 0xCCBABA, gui::clWhite, gui::clNavy};
// The pressed look keeps the glyph as it is.
inline constexpr ButtonLook kLookPressed{false, 0xAA6666, 0xFFE8E8, gui::clAqua};

bool IsSelected(const controls::TCanvasPanelEx& b);

// Normal, hover and pressed apply only to a button that is not selected.
void SetButtonNormal(controls::TCanvasPanelEx& b);
void SetButtonSelected(controls::TCanvasPanelEx& b);
void SetButtonHover(controls::TCanvasPanelEx& b);
void SetButtonPressed(controls::TCanvasPanelEx& b);

// Flag first, then the look: the normal look is skipped while the flag is still set.
void SelectButton(controls::TCanvasPanelEx& b);
void DeselectButton(controls::TCanvasPanelEx& b);

// The design every button starts from, with its glyph resource, hint and image place, and the
// shared TBMouseEnter/TBMouseLeave/TBMouseDown/TBMouseUp handlers.
void MakeToolButton(controls::TCanvasPanelEx& b, const wchar_t* glyphResource, const char* hint,
                    int imageLeft, int imageTop, int width = 27, int height = 23);
