// Functions of system libraries the program calls rarely (the shell, version resources),
// loaded on their first call rather than at start, which each such library would slow.
#pragma once

#include <windows.h>

namespace gui {

// The address of `name` in the system library `dll`, which is loaded once and kept until the
// program ends; null when either is missing.
FARPROC LateProc(const wchar_t* dll, const char* name);

// The same, typed: LateBound<decltype(Shell_NotifyIconW)>(L"shell32.dll", "Shell_NotifyIconW").
template <class F>
F* LateBound(const wchar_t* dll, const char* name) {
  return reinterpret_cast<F*>(reinterpret_cast<void*>(LateProc(dll, name)));
}

}  // namespace gui
