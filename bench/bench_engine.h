// The stroke engine on a real overlay with a host that shows nothing, fed hook events
// directly: what the engine's benches drive.
#pragma once

#include <windows.h>

#include "drawing/frm_paint.h"
#include "drawing/stroke_engine.h"
#include "quiet_stroke_host.h"

namespace bench {

struct EngineRig {
  EngineRig() { engine.SetPaintingOn(true); }

  TPaint_Form overlay;
  TPaint_Form* overlayRef = &overlay;
  QuietStrokeHost host;
  TCanvasProperties props;
  TMonitorList monitors;
  TStrokeEngine engine{host, overlayRef, props, monitors};

  void Feed(WPARAM msg, int x, int y) {
    MSLLHOOKSTRUCT ev{};
    ev.pt = {x, y};
    engine.HookEvent(msg, ev);
  }
};

}  // namespace bench
