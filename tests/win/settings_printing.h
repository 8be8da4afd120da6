// The settings records as test failures show them: every field by name.
#pragma once

#include <ostream>

#include "core/drawing_state.h"

void PrintTo(const TCanvasProperties& c, std::ostream* os);
void PrintTo(const TEditPrperties& e, std::ostream* os);
