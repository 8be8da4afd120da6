// The system's common controls (tooltips, up-down arrows), whose library loads on first use:
// loaded at start it would slow every start by tens of milliseconds.
#pragma once

#include <windows.h>

namespace gui {

// Registers the window classes of `classes` (ICC_* flags); false when the library or the
// registration is missing.
bool InitCommonControlClasses(DWORD classes);

}  // namespace gui
