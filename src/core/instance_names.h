// Names that end in the instance number, so that each running instance keeps its own window
// records and registry key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline std::string NumberedName(std::string_view prefix, std::int32_t instance) {
  std::string name(prefix);
  name += std::to_string(instance);
  return name;
}
