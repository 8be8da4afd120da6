// Sizes, places, font heights and a few shown pixels of the program's windows as this process
// makes them, for comparing one screen resolution with another. Names beginning "scaled."
// follow the screen's resolution; names beginning "pixels." must stay as they are at any
// resolution.
#pragma once

#include <string>
#include <utility>
#include <vector>

using Measures = std::vector<std::pair<std::string, int>>;

Measures MeasureWindows();
