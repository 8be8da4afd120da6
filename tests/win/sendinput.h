// Real input for Windows tests: the pointer and the keyboard through SendInput, as a person
// would use them, and a message pump that waits for the result.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "gui/control.h"
#include "win_support.h"

namespace testinput {

using ::PumpUntil;

// The pointer buttons' releases this thread has taken from its queue so far, in any window.
long ReleasesTaken();
// The key presses (a hot key's message among them) and releases this thread has taken from its
// queue so far, and whether `count` keys sent after those counts were taken.
long KeyPressesTaken();
long KeyReleasesTaken();
bool KeysTaken(long pressesBefore, long releasesBefore, long count);
// Whether the pointer reads at (x, y).
bool PointerReadsAt(int screenX, int screenY);
// Moves the pointer and waits until it reads at the place.
void MoveTo(int screenX, int screenY);
// A drag from one screen point to another in `steps` moves, sent at once; the caller waits for
// what it should do.
void SendDrag(POINT from, POINT to, int steps);
// Moves there, clicks and waits until a window of this thread took the release (the press,
// queued before it, was handled first); the caller waits for the click's effect.
void ClickAt(int screenX, int screenY);
// Moves the pointer to a place once and waits until done() holds; the failure says where the
// pointer reads.
::testing::AssertionResult HoverUntil(int screenX, int screenY, const std::function<bool()>& done);
// Moves to the middle of a control and clicks it.
void Click(const gui::Control& control);
// Presses the keys in order and releases them in reverse: {VK_MENU, VK_F9} is Alt+F9. Returns
// once windows of this thread handled them (KeysTaken).
void Keys(std::initializer_list<WORD> keys);
// One key pressed or let go, nothing handled afterwards: a modifier held through a drag.
void SendKey(WORD vk, bool down);
// The same without handling messages afterwards: for other threads and timer handlers.
void SendKeys(std::initializer_list<WORD> keys);

// The name of the control that has the keyboard (the field of a combo box counts for the
// box), or "(none)".
using NamedControls = std::initializer_list<std::pair<const char*, const gui::WinControl*>>;
std::string Focused(NamedControls controls);

}  // namespace testinput
