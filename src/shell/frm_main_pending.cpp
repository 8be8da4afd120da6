// Stand-ins until the text tool lands on this branch.
#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "drawing/frm_paint.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"

void TMain_Form::UpdateTextFrame() {
  FTextFrameShown = IsSelected(*Text_TB) && IsSelected(*Paint_TB);
}

void TMain_Form::cyColorGrid1Change() {
  FCanvasProps.cpPenColor = cyColorGrid1->Selection();
  FEditProps.epColor = FCanvasProps.cpPenColor;
}
