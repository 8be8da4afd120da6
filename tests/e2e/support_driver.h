// Drives the real Glasswriter.exe as a person would: starts it, finds its windows by class
// and caption, moves the mouse and types through SendInput, reads screen pixels.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

// How long a step waits for the state its previous step must produce. Generous: on a busy
// machine one step of the program can take seconds.
inline constexpr DWORD kStepTimeoutMs = 20000;
// How long a running program may take to answer a message: a thread that is only busy on a
// loaded machine answers well within it, a hung one never.
inline constexpr DWORD kAnswerTimeoutMs = 5000;

// Full path of Glasswriter.exe beside the test executable.
std::wstring ProgramPath();

class AppProcess {
 public:
  AppProcess() = default;
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;
  ~AppProcess();  // checks that it answers, then kills the process if it still runs

  bool Start(const std::wstring& exe = ProgramPath());
  // Starts without waiting for the program to settle: for starts at the same moment.
  bool Launch(const std::wstring& exe = ProgramPath());
  bool Running() const;
  // Waits for the process to end; false on time-out.
  bool WaitExit(DWORD timeoutMs = kStepTimeoutMs);
  DWORD ExitCode() const;
  void Kill();
  DWORD Pid() const { return pi_.dwProcessId; }
  // Whether the program's thread takes a message to its toolbar within kAnswerTimeoutMs; true
  // while it has no toolbar (yet). The destructor checks it, so every journey that leaves the
  // program running ends on a program that answers, or fails with its name; a program that
  // ended through an exception fails it too.
  ::testing::AssertionResult Answers() const;

 private:
  PROCESS_INFORMATION pi_{};
};

// Handles this thread's messages for a while (for hooks of this thread to run).
void Pump(DWORD milliseconds);
// Polls until pred() holds, handling this thread's messages meanwhile; false on time-out.
bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs = kStepTimeoutMs);
// The same as a test result that names the state waited for.
::testing::AssertionResult WaitUntil(const std::function<bool()>& pred, const std::string& state,
                                     DWORD timeoutMs = kStepTimeoutMs);
// Waits until the window's thread takes a message again, so whatever it ran when this was
// called (a click's handler after its dialog closed, say) has finished.
::testing::AssertionResult WaitThreadBackInLoop(HWND window);
// For a step that must change nothing: pred() holds throughout the period, checked while
// this thread's messages are handled. Use it only once the state before the step is reached.
::testing::AssertionResult StaysTrue(const std::function<bool()>& pred, const std::string& state,
                                     DWORD periodMs = 1000);

// A top-level window of the given process (0: any) by class and/or caption (empty: any).
HWND FindTopWindow(DWORD pid, const std::wstring& cls, const std::wstring& caption = L"");
// Waits for such a window to exist and be visible.
HWND WaitForWindow(DWORD pid, const std::wstring& cls, const std::wstring& caption = L"",
                   DWORD timeoutMs = kStepTimeoutMs);
// Number of top-level windows the process has (visible or not).
int CountTopWindows(DWORD pid);
std::wstring WindowText(HWND wnd);
// The window of the process that holds the keyboard focus, or null.
HWND KeyboardFocus(DWORD pid);
// Whether the keyboard focus is in the window or one of its controls.
bool HasKeyboard(DWORD pid, HWND wnd);
// Whether a check box of another process is checked.
bool Checked(HWND box);
RECT WindowRect(HWND wnd);

// Input, in screen coordinates. Every button event carries the place of the last move: in
// the virtual desktop Wine now and then replays an older pointer position, which must not
// move a press.
// Moves the pointer and waits until it stands there (with a mouse hook installed, the move
// takes effect only once the hooks have taken it). False when it did not get there.
bool MoveMouse(int x, int y);
void MouseButton(bool down, bool right = false);
// Leaves the pointer on the place: wait for the click's effect before moving it away, or the
// program may take the press when the pointer has left the control.
void Click(int x, int y, bool right = false);
// False when the pointer never read at the start before the press (which carries the place
// all the same).
bool Drag(int x1, int y1, int x2, int y2, int steps = 8);
// A drag that moves on only once followed(place) holds for the place the pointer was put, as a
// hand waits for a dragged window to catch up. Under Wine a window moved under the pointer hands
// an older pointer place back when its crossing is taken late, and a window that follows the
// pointer goes there. A step not followed within 5 s is told on stderr and the drag goes on;
// the release goes out once either way. False when the thing dragged fell behind at a step.
bool DragFollowed(int x1, int y1, int x2, int y2, int steps,
                  const std::function<bool(POINT)>& followed);
// Drags once and waits until done() holds. A drag the program loses fails, with where the
// pointer ended and whether it ever read at the start.
::testing::AssertionResult DragUntil(int x1, int y1, int x2, int y2,
                                     const std::function<bool()>& done, const std::string& state,
                                     int steps = 10);
void KeyDown(WORD vk);
void KeyUp(WORD vk);
void Press(WORD vk);
// Types text character by character, as a keyboard with every character would.
void TypeText(const std::wstring& text);
// Presses a modifier and leaves it held; false when it never read as held. Shortly after a
// focus change Wine may drop an injected modifier before any program gets it (it takes the
// modifier state from the X server again): only a press that does not read as held right after
// it was sent is made again, each time told on stderr, at most kModifierPresses in all.
inline constexpr int kModifierPresses = 5;
bool HoldModifier(WORD vk);
// Presses the modifiers (HoldModifier), then the key once, only onto modifiers that still read
// as held, then releases all in reverse order. A modifier that read as held and then as up may
// have reached a program and is pressed again (told on stderr) only while the keyboard is in a
// window of this test process. Succeeds when they still read as held after the key, so the
// whole chord arrived; the failure says which part was lost.
::testing::AssertionResult Chord(std::initializer_list<WORD> modifiers, WORD vk);
// Presses a chord once and waits until done() holds. A modifier that read as up after the key
// is named in the failure.
::testing::AssertionResult ChordUntil(std::initializer_list<WORD> modifiers, WORD vk,
                                      const std::function<bool()>& done, const std::string& state);

// 0x00BBGGRR of the composed screen at (x, y).
COLORREF ScreenPixel(int x, int y);
// Waits until the screen at (x, y) shows colour c (drawing reaches the screen a little later).
bool WaitForPixel(int x, int y, COLORREF c, DWORD timeoutMs = kStepTimeoutMs);
// Pixels of colour c in the screen rectangle [left, right) x [top, bottom).
int CountPixels(RECT area, COLORREF c);

// Settings, as the program keeps them below HKEY_CURRENT_USER.
inline constexpr const char* kSettingsKey = "SOFTWARE\\varnholt\\Glasswriter";
inline constexpr const char* kWindowPosKey = "SOFTWARE\\varnholt\\Glasswriter\\v1\\Inst0";
// Removes the settings key with everything below it: the next start is a first run.
void DeleteSettings();
// Names of the values directly in the key, in no particular order.
std::vector<std::string> ValueNames(const char* path);

// A message box (dialog class) of the process, once one shows.
HWND WaitForMessageBox(DWORD pid, DWORD timeoutMs = kStepTimeoutMs);
// The texts of a window's children, in their order (for a message box: its text and button).
std::vector<std::wstring> ChildTexts(HWND wnd);
// A child window (any depth) by class and/or text (empty: any).
HWND FindChild(HWND parent, const std::wstring& cls, const std::wstring& text);
// Clicks the middle of a window.
void ClickWindow(HWND wnd);

// A plain window of this test process that counts each Ctrl+key it receives: where a key
// goes when the program does not hold it.
class KeyWitness {
 public:
  explicit KeyWitness(WORD key);
  KeyWitness(const KeyWitness&) = delete;
  KeyWitness& operator=(const KeyWitness&) = delete;
  ~KeyWitness();
  // Brings the window to the foreground with the focus; false when it did not get the keyboard.
  ::testing::AssertionResult TakeKeyboard();
  int Count() const { return count_; }

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  WORD key_;
  int count_ = 0;
  HWND wnd_ = nullptr;
};
// Presses a button of a window that lies under the overlay. In the virtual desktop a click
// on a see-through pixel lands on the overlay, not below it (on Windows it goes below), so
// the press is posted to the button itself.
void PressButton(HWND button);
// An open pop-up menu of the process, once it shows and the process has the keyboard (keys
// pressed before that go to another window).
HWND WaitForMenu(DWORD pid);
// Chooses an item of an open menu with the pointer, as a person does: onto the item, which
// lights up, and a click. `steps` counts items from the first (`MenuEnd::First`) or the last,
// separators not counted. (Keys are not used: a menu opens under the pointer, and in the virtual
// desktop the pointer's entry may reach the menu after a key and take its highlight away again.)
enum class MenuEnd { First, Last };
::testing::AssertionResult ChooseInMenu(HWND menu, MenuEnd end, int steps = 0);
// The submenu an item of `menu` opened, once it shows.
HWND WaitForSubmenu(HWND menu);
// Top-level windows of the process that are visible.
int CountVisibleTopWindows(DWORD pid);
// A button the desktop's task bar shows, and the window it stands for (null for the start
// button).
struct TaskbarButton {
  HWND button = nullptr;
  HWND window = nullptr;
};
std::vector<TaskbarButton> VisibleTaskbarButtons();

// The running program once its deferred start step has placed the overlay.
struct ProgramWindows {
  HWND toolbar = nullptr;
  HWND overlay = nullptr;
};
// Waits for the toolbar to show and the overlay to cover a monitor; empty handles on time-out.
ProgramWindows WaitStarted(const AppProcess& app, DWORD timeoutMs = 2 * kStepTimeoutMs);

// Size of the bitmap on the clipboard; {0, 0} when there is none.
SIZE ClipboardBitmapSize();
// Empties the clipboard.
void ClearClipboard();

}  // namespace e2e
