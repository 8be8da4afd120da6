// The stroke engine on a real overlay with an observer that shows nothing, fed pointer events the
// way the hook's thread hands them over: what the engine's tests and benches drive.
#pragma once

#include <windows.h>

#include "drawing/frm_paint.h"
#include "drawing/stroke_engine.h"
#include "quiet_stroke_observer.h"

struct EngineRig {
  // The engine's own steps, as painting feeds them, on the overlay as the toolbar gives it.
  EngineRig() {
    engine.SetOverlay(&overlay);
    engine.SetPaintingOn(true);
  }

  // One event through the gate, judged by the state as it stands now (the tests change it
  // directly), then drawn as the toolbar's thread draws the queue. True when it is withheld.
  bool Feed(WPARAM msg, gui::Point screen) {
    engine.PublishHookState();
    MSLLHOOKSTRUCT ev{};
    ev.pt = {screen.x, screen.y};
    const bool withheld = engine.Gate().MouseHookEvent(msg, ev) != 0;
    engine.DrainHookEvents();
    return withheld;
  }

  TPaint_Form overlay;
  QuietStrokeObserver observer;
  TCanvasProperties props;
  TMonitorList monitors;
  TStrokeEngine engine{observer, props, monitors};
};
