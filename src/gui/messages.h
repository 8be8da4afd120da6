// Every private message number of gui, and the room left for the program's own.
//
// Private numbers lie in the application's range, WM_APP (0x8000) to 0xBFFF. From 0xC000 on the
// numbers belong to RegisterWindowMessage: a name registered by any program of the desktop
// (the shell's "TaskbarCreated" among them) may get any of them, so none is ever fixed there.
// The range is split: gui's numbers from WM_APP + 0x100 up to below kProgramMessageFirst, the
// program's from there to kProgramMessageLast. A message goes to one window, so a number need
// only differ from the others its window hears; one table keeps them apart all the same.
#pragma once

#include <windows.h>

namespace gui {

inline constexpr UINT kProgramMessageFirst = 0xAB00;
inline constexpr UINT kProgramMessageLast = 0xBFFF;

// The shell's callbacks for the tray icons: icon n (from 1) calls back with kTrayMessageFirst + n,
// its number in wParam and the mouse message in lParam.
inline constexpr UINT kTrayMessageFirst = WM_APP + 0x100;
inline constexpr UINT kTrayMessageLast = WM_APP + 0x1FF;

// Posted to itself by a form kept below another after it moved, resized or was activated.
inline constexpr UINT kRaiseUpperMessage = WM_APP + 0x400;

// Posted to a gui::OwnWindow for work its owner put off until the window's next turn of the
// message loop (OwnWindow::PostDue), or that another thread left waiting for it.
inline constexpr UINT kDueMessage = WM_APP + 0x401;

// Nothing sends it: a look for it in the queue takes no message.
inline constexpr UINT kNeverSentMessage = kProgramMessageFirst - 1;

static_assert(kTrayMessageFirst < kTrayMessageLast && kTrayMessageLast < kRaiseUpperMessage);
static_assert(kRaiseUpperMessage < kDueMessage && kDueMessage < kNeverSentMessage);
static_assert(kNeverSentMessage < kProgramMessageFirst && kProgramMessageLast < 0xC000);

}  // namespace gui
