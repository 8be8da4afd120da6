#include "gui/late_bound.h"

#include <map>
#include <string>

#include "gui/handle.h"

namespace gui {
namespace {

struct LibraryCloser {
  void operator()(HMODULE m) const { FreeLibrary(m); }
};
using Library = Owned<HMODULE, LibraryCloser>;

// Loaded libraries by name; a failed load is kept too, as an empty entry, and not retried.
std::map<std::wstring, Library>& Libraries() {
  static std::map<std::wstring, Library> libraries;
  return libraries;
}

}  // namespace

FARPROC LateProc(const wchar_t* dll, const char* name) {
  auto [it, added] = Libraries().try_emplace(dll);
  if (added) it->second.Reset(LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  return it->second ? GetProcAddress(it->second.get(), name) : nullptr;
}

}  // namespace gui
