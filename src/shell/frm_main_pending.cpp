// Stand-ins until the monitor menu lands on this branch.
#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "drawing/frm_paint.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"

void TMain_Form::SelectMonitor(int) {}

void TMain_Form::PaintArea_TBClick() {
  if (!IsSelected(*PaintArea_TB)) SelectButton(*PaintArea_TB);
}
