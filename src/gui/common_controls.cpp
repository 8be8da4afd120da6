/*
 * Registers common control classes through a lazily bound InitCommonControlsEx, kept in a static
 * that later calls reuse.
 */
#include "gui/common_controls.h"

#include <commctrl.h>

#include "gui/late_bound.h"

namespace gui {

bool InitCommonControlClasses(DWORD classes) {
  static const auto init =
      LateBound<decltype(InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx");
  INITCOMMONCONTROLSEX icc{sizeof(icc), classes};
  return init && init(&icc) != FALSE;
}

}  // namespace gui
