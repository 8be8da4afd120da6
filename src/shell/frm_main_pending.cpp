// Stand-ins until the text tool and the monitor menu land on this branch.
#include <string>

#include "controls/BevelLabel.h"
#include "controls/CanvasPanelEx.h"
#include "controls/ColorGrid.h"
#include "drawing/frm_paint.h"
#include "drawing/utils_monitors.h"
#include "shell/button_looks.h"
#include "shell/frm_main.h"

void TMain_Form::UpdateTextFrame() {
  FTextFrameShown = IsSelected(*Text_TB) && IsSelected(*Paint_TB);
}

// Single monitors only, so the overlay has its place; the menu and the area come later.
void TMain_Form::SelectMonitor(int idx) {
  if (FCanvasProps.cpMonitor != idx) Clear_TBClick();
  FCanvasProps.cpMonitor = idx;
  if (!Paint_Form || idx < 1 || idx > GetMonitorCount()) return;
  const RECT r = GetMonitorInfoByIndex(idx).rcMonitor;
  const int w = r.right - r.left, h = r.bottom - r.top;
  Paint_Form->SetBounds(r.left, r.top, w, h);
  Mon_Label->SetCaption("Mon-" + std::to_string(idx) + " [" + std::to_string(w) + "x" +
                        std::to_string(h) + "]");
}

void TMain_Form::PaintArea_TBClick() {
  if (!IsSelected(*PaintArea_TB)) SelectButton(*PaintArea_TB);
}

void TMain_Form::cyColorGrid1Change() {
  FCanvasProps.cpPenColor = cyColorGrid1->Selection();
  FEditProps.epColor = FCanvasProps.cpPenColor;
}
