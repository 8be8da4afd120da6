// The toolbar's controls as a person finds them: a button by its hint, the rest by their kind
// and order on the toolbar; and whether the toolbar's show step has run. Null when there is none.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "controls/BevelLabel.h"
#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "controls/LedLabel.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"

namespace toolbar_probe {

// Every control below `parent` of the kind T that `take` takes, in the order they were made.
template <class T, class Take>
void Collect(gui::Control& parent, const Take& take, std::vector<T*>& found) {
  auto* container = dynamic_cast<gui::WinControl*>(&parent);
  if (!container) return;
  for (const auto& child : container->Children()) {
    if (auto* c = dynamic_cast<T*>(child.get()); c && take(*c)) found.push_back(c);
    Collect(*child, take, found);
  }
}

}  // namespace toolbar_probe

template <class T>
T* ToolbarControl(TMain_Form& toolbar, int index) {
  std::vector<T*> found;
  toolbar_probe::Collect<T>(
      toolbar, [](T&) { return true; }, found);
  return index < static_cast<int>(found.size()) ? found[static_cast<std::size_t>(index)] : nullptr;
}

inline controls::TCanvasPanelEx* ToolbarButton(TMain_Form& toolbar, const std::string& hint) {
  std::vector<controls::TCanvasPanelEx*> found;
  toolbar_probe::Collect<controls::TCanvasPanelEx>(
      toolbar, [&](controls::TCanvasPanelEx& b) { return b.hint == hint; }, found);
  return found.empty() ? nullptr : found.front();
}

// 0: the hook's LED, 1: the paint LED.
inline controls::TLedLabel* ToolbarLed(TMain_Form& toolbar, int index) {
  return ToolbarControl<controls::TLedLabel>(toolbar, index);
}
// 0: the paint area's caption, 1: the pointer's coordinates.
inline controls::TBevelLabel* ToolbarLabel(TMain_Form& toolbar, int index) {
  return ToolbarControl<controls::TBevelLabel>(toolbar, index);
}
inline controls::TColorGrid* ToolbarColorGrid(TMain_Form& toolbar) {
  return ToolbarControl<controls::TColorGrid>(toolbar, 0);
}
// The strip the toolbar is dragged by: the first panel inside the toolbar's frame.
inline controls::TCanvasPanelEx* ToolbarDragStrip(TMain_Form& toolbar) {
  return ToolbarControl<controls::TCanvasPanelEx>(toolbar, 1);
}
// Whether a button shows as selected.
inline bool ShownSelected(TMain_Form& toolbar, const std::string& hint) {
  const controls::TCanvasPanelEx* b = ToolbarButton(toolbar, hint);
  return b && IsSelected(*b);
}
// The show step (the stored paint area and tool, a moment after a show) chooses the stored
// tool: one tool button shows selected from then on.
inline bool ShowStepRan(TMain_Form& toolbar) {
  for (const char* tool : {"free style", "Rectangle", "Ellipse", "Line", "Point", "Eraser", "Text"})
    if (ShownSelected(toolbar, tool)) return true;
  return false;
}
