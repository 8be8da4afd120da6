// The stroke engine on a real overlay with an observer that shows nothing: what the engine's
// benches drive, through the tests' rig.
#pragma once

#include "engine_rig.h"

namespace bench {

struct EngineRig : ::EngineRig {
  void Feed(WPARAM msg, int x, int y) { ::EngineRig::Feed(msg, {x, y}); }
};

}  // namespace bench
