// What the running program costs every pointer event of the desktop, and how long a stroke's new
// segment takes to reach the screen. Drives the real Glasswriter.exe as a person would (settings
// written before the start, Ctrl+F9, Ctrl+S, Enter, "Exit") and watches from outside.
//
// The delay: the bench installs a low-level mouse hook of its own, on a thread of its own, before
// it starts the program. Hooks run newest first, so the bench's hook sees an event only once the
// program's hook has returned it or handed it on. Each move goes out alone through SendInput,
// tagged with its number in dwExtraInfo, and counts from just before SendInput to the moment the
// bench's hook has it; the next goes out once it arrived, and no sooner than a 125 Hz mouse would
// send it. The baseline is the same chain with the program not running, at the start and at the
// end of each desktop. An event the bench's hook has not seen after five seconds is lost.
//
// The ink: after each move of a held stroke the screen pixel inside the new segment is read
// (GetDC(nullptr) + GetPixel) until it shows the ink: the pen colour, or for marker ink the pen
// colour at half opacity over black, as the virtual desktop reads it back; with the laser on, the
// dot at the pointer after each move with the button up; with the spotlight on, a pen stroke's
// pixel at the pointer after a jump, until the circle there shows it undimmed. A pixel that never
// shows is told with where the pointer reads: Wine leaves the display's pointer behind when a
// low-level hook takes a move and reads it back after 100 ms without one, so a dot slower than that
// follows the pointer to the display's place (the pointer then reads there, not at the move's
// place).
//
// The paint area is the desktop the bench runs in (monitor 1). scripts/bench-pointer-latency runs
// it in the tests' 1920 x 1080 virtual desktop and in a 3840 x 2160 one of a prefix of its own
// (a second virtual desktop of the same prefix, started through STARTUPINFO's desktop, got none
// of the bench's pointer input under Wine 8). The strokes stay at the same places at both sizes.
//
// With --sample-holds, while an event has waited over 100 ms, the bench samples the program's
// window thread every 20 ms (suspended for a moment, which the timings then include: the module
// it is in, and the program's own functions on its stack) and names the most frequent places
// for each case's worst event.
#include <windows.h>
#include <psapi.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "absolute_input.h"
#include "bench_timing.h"
#include "screen_reader.h"

namespace {

// How long a step waits for the state its previous step must produce.
constexpr DWORD kStepTimeoutMs = 20000;
constexpr double kLostUs = 5e6;  // holds seen stay below two seconds; a lost event never comes
constexpr double kInkBoundUs = 5e6;
constexpr double kMouseGapUs = 8000;  // a 125 Hz mouse
constexpr int kCaseMoves = 300;
constexpr int kStrokeMoves = 60;
constexpr int kInkStrokes = 2, kInkMoves = 40;
constexpr int kSaves = 3, kDialogMoves = 100;

constexpr wchar_t kSettingsKey[] = L"SOFTWARE\\varnholt\\Glasswriter";
constexpr wchar_t kExtraKey[] = L"SOFTWARE\\varnholt\\Glasswriter\\Extra";
constexpr COLORREF kPen = RGB(255, 0, 0);
constexpr int kPenWidth = 3;  // "thin"; marker ink four times as wide

// ---- the bench's own hook --------------------------------------------------------------------

constexpr ULONG_PTR kTag = ULONG_PTR{0x4757} << 48;
constexpr ULONG_PTR kTagMask = ULONG_PTR{0xFFFF} << 48;
constexpr int kSlots = 1 << 16;

std::atomic<long long> g_seen[kSlots];  // QPC ticks when the hook had event i, 0 before
HANDLE g_seenEvent = nullptr;
double g_ticksPerUs = 0;

LRESULT CALLBACK WitnessProc(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && lp) {
    const auto* ev = reinterpret_cast<const MSLLHOOKSTRUCT*>(lp);
    if ((ev->dwExtraInfo & kTagMask) == kTag) {
      LARGE_INTEGER t;
      QueryPerformanceCounter(&t);
      const ULONG_PTR i = ev->dwExtraInfo & 0xFFFFFFFF;
      long long none = 0;
      if (i < kSlots) g_seen[i].compare_exchange_strong(none, t.QuadPart);
      SetEvent(g_seenEvent);
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// The hook on a thread that does nothing else but wait for messages, as the platform calls a
// low-level hook only while its thread waits for them.
class Witness {
 public:
  Witness() {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    g_ticksPerUs = double(f.QuadPart) / 1e6;
    for (auto& s : g_seen) s = 0;
    g_seenEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &Witness::Run, this, 0, &threadId_);
    WaitForSingleObject(ready_, kStepTimeoutMs);
  }
  Witness(const Witness&) = delete;
  Witness& operator=(const Witness&) = delete;
  ~Witness() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, kStepTimeoutMs);
    CloseHandle(thread_);
    CloseHandle(ready_);
    CloseHandle(g_seenEvent);
    g_seenEvent = nullptr;
  }
  bool Installed() const { return installed_; }

 private:
  static DWORD WINAPI Run(void* self) {
    auto* w = static_cast<Witness*>(self);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue, before anyone posts to it
    const HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, WitnessProc, GetModuleHandleW(nullptr), 0);
    w->installed_ = hook != nullptr;
    SetEvent(w->ready_);
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    if (hook) UnhookWindowsHookEx(hook);
    return 0;
  }
  HANDLE thread_ = nullptr, ready_ = nullptr;
  DWORD threadId_ = 0;
  bool installed_ = false;
};

double SeenUs(int i) {
  const long long t = g_seen[i].load();
  return t ? double(t) / g_ticksPerUs : 0;
}

// When the event the bench waits for went out; 0 while it waits for none.
std::atomic<double> g_waitingSince{0};

// ---- input ---------------------------------------------------------------------------------

class Pointer {
 public:
  // Sends a move to (x, y) and waits until the bench's hook has it: the delay in microseconds,
  // or -1 when it never came.
  double Move(int x, int y) {
    const int i = Send(MOUSEEVENTF_MOVE, x, y);
    const double t0 = sentAt_;
    const struct Done {
      ~Done() { g_waitingSince = 0; }
    } done;
    for (;;) {
      if (const double seen = SeenUs(i)) return seen - t0;
      const double left = kLostUs - (bench::NowUs() - t0);
      if (left <= 0) {
        lost_.push_back({i, t0});
        return -1;
      }
      WaitForSingleObject(g_seenEvent, DWORD(left / 1000) + 1);
    }
  }
  // Sent at the place of the last move and not waited on: the program takes presses that
  // draw, so the bench's hook never sees them.
  void Button(bool down) { Send(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP, x_, y_); }
  double LastSentUs() const { return sentAt_; }
  // Says, for each event given up as lost, whether it reached the bench's hook later after all.
  void ReportLost() {
    for (const Lost& l : lost_) {
      const double seen = SeenUs(l.slot);
      if (seen)
        std::printf("(a lost event reached the bench's hook %.1f s after it was sent)\n",
                    (seen - l.sentAt) / 1e6);
      else
        std::printf("(a lost event never reached the bench's hook)\n");
    }
    lost_.clear();
  }

 private:
  int Send(DWORD flags, int x, int y) {
    const double gap = bench::NowUs() - sentAt_;
    if (gap < kMouseGapUs) Sleep(DWORD((kMouseGapUs - gap) / 1000) + 1);
    INPUT in = AbsoluteMouse(flags | MOUSEEVENTF_MOVE, x, y);
    const int i = next_++ % kSlots;
    g_seen[i] = 0;
    in.mi.dwExtraInfo = kTag | ULONG_PTR(i);
    x_ = x;
    y_ = y;
    sentAt_ = bench::NowUs();
    // Under Wine SendInput itself returns only once the hooks have the event, or gave up on it.
    g_waitingSince = sentAt_;
    SendInput(1, &in, sizeof(INPUT));
    if (flags != MOUSEEVENTF_MOVE) g_waitingSince = 0;  // not waited on
    return i;
  }
  struct Lost {
    int slot;
    double sentAt;
  };
  std::vector<Lost> lost_;
  int next_ = 0, x_ = 0, y_ = 0;
  double sentAt_ = 0;
};

void Key(WORD vk, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof(INPUT));
}

bool Held(WORD vk) {
  return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

template <class Pred>
bool WaitFor(Pred pred, DWORD timeoutMs = kStepTimeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (pred()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(10);
  }
}

// Ctrl and then the key, once. Shortly after a focus change Wine may drop an injected modifier,
// so Ctrl is pressed again until it reads as held for half a second; the key goes out once.
bool CtrlChord(WORD vk) {
  bool held = false;
  for (int attempt = 0; attempt < 5 && !held; ++attempt) {
    Key(VK_CONTROL, true);
    held = WaitFor([] { return Held(VK_CONTROL); }, 2000) &&
           !WaitFor([] { return !Held(VK_CONTROL); }, 500);
    if (!held) Key(VK_CONTROL, false);
  }
  if (!held) return false;
  Key(vk, true);
  Key(vk, false);
  const bool whole = Held(VK_CONTROL);
  Key(VK_CONTROL, false);
  return whole;
}

// ---- the program's windows -----------------------------------------------------------------

std::wstring BesideUs(const wchar_t* file) {
  wchar_t buf[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  std::wstring path(buf, n);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + file;
}

// ---- what the program's thread does while an event waits -----------------------------------

// The functions of an executable's own symbol table (MinGW keeps it), by address.
class Symbols {
 public:
  explicit Symbols(const std::wstring& exe) {
    const HANDLE f =
        CreateFileW(exe.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER size{};
    GetFileSizeEx(f, &size);
    std::vector<unsigned char> b(size_t(size.QuadPart));
    DWORD got = 0;
    const bool read = ReadFile(f, b.data(), DWORD(b.size()), &got, nullptr) && got == b.size();
    CloseHandle(f);
    if (read) Parse(b);
  }
  // "function+offset" for an address relative to the image base, or empty.
  std::string Name(DWORD rva) const {
    auto it = std::upper_bound(functions_.begin(), functions_.end(), rva,
                               [](DWORD a, const Function& f) { return a < f.rva; });
    if (it == functions_.begin()) return {};
    --it;
    return it->name;
  }
  bool InText(DWORD rva) const { return rva >= textStart_ && rva < textEnd_; }

 private:
  struct Function {
    DWORD rva;
    std::string name;
  };
  template <class T>
  static T At(const std::vector<unsigned char>& b, size_t at) {
    T v{};
    if (at + sizeof(T) <= b.size()) std::memcpy(&v, b.data() + at, sizeof(T));
    return v;
  }
  static std::string Readable(const std::string& mangled) {
    int status = 0;
    char* d = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : mangled;
    std::free(d);
    // The name without its parameters.
    const size_t op = name.find("operator()");
    const size_t cut = name.find('(', op == std::string::npos ? 0 : op + 10);
    return cut == std::string::npos ? name : name.substr(0, cut);
  }
  void Parse(const std::vector<unsigned char>& b) {
    const size_t pe = At<DWORD>(b, 0x3C);
    if (At<DWORD>(b, pe) != 0x00004550) return;
    const size_t file = pe + 4;
    const WORD sections = At<WORD>(b, file + 2);
    const DWORD symbols = At<DWORD>(b, file + 8), count = At<DWORD>(b, file + 12);
    const size_t table = file + 20 + At<WORD>(b, file + 16);
    std::vector<DWORD> sectionRva(sections + 1);
    for (WORD i = 0; i < sections; ++i) {
      const size_t h = table + 40 * size_t(i);
      sectionRva[i + 1] = At<DWORD>(b, h + 12);
      if (std::memcmp(b.data() + h, ".text", 6) == 0) {
        textStart_ = sectionRva[i + 1];
        textEnd_ = textStart_ + At<DWORD>(b, h + 8);
      }
    }
    const size_t strings = symbols + 18 * size_t(count);
    for (DWORD i = 0; i < count; i += 1 + b[symbols + 18 * size_t(i) + 17]) {
      const size_t e = symbols + 18 * size_t(i);
      if (e + 18 > b.size()) break;
      const short section = At<short>(b, e + 12);
      if (At<WORD>(b, e + 14) != 0x20 || section <= 0 || section > sections) continue;
      std::string name;
      if (At<DWORD>(b, e) == 0) {
        const size_t at = strings + At<DWORD>(b, e + 4);
        if (at >= b.size()) continue;
        name = reinterpret_cast<const char*>(b.data() + at);
      } else {
        name.assign(reinterpret_cast<const char*>(b.data() + e),
                    strnlen(reinterpret_cast<const char*>(b.data() + e), 8));
      }
      functions_.push_back({sectionRva[size_t(section)] + At<DWORD>(b, e + 8), Readable(name)});
    }
    std::sort(functions_.begin(), functions_.end(),
              [](const Function& a, const Function& c) { return a.rva < c.rva; });
  }
  std::vector<Function> functions_;
  DWORD textStart_ = 0, textEnd_ = 0;
};

// Samples the program's window thread every 20 ms while the bench has waited over 100 ms for
// an event: the module it is in, and the program's own functions found on its stack from the
// top (return addresses; a stale one may slip in).
class HoldSampler {
 public:
  HoldSampler() : symbols_(BesideUs(L"Glasswriter.exe")) {}
  HoldSampler(const HoldSampler&) = delete;
  HoldSampler& operator=(const HoldSampler&) = delete;
  ~HoldSampler() { Stop(); }

  void Watch(DWORD pid, DWORD tid) {
    Stop();
    process_ = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    thread_ = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION,
                         FALSE, tid);
    if (!process_ || !thread_) {
      std::printf("(the program's thread cannot be sampled: no handle, error %lu)\n",
                  GetLastError());
      return;
    }
    HMODULE exe = nullptr;
    DWORD needed = 0;
    if (!EnumProcessModules(process_, &exe, sizeof(exe), &needed) || !exe) {
      std::printf("(the program's thread cannot be sampled: no modules, error %lu)\n",
                  GetLastError());
      return;
    }
    base_ = reinterpret_cast<ULONG_PTR>(exe);
    stop_ = false;
    runner_ = CreateThread(nullptr, 0, &HoldSampler::Run, this, 0, nullptr);
  }
  void Stop() {
    stop_ = true;
    if (runner_) {
      WaitForSingleObject(runner_, kStepTimeoutMs);
      CloseHandle(runner_);
      runner_ = nullptr;
    }
    if (thread_) CloseHandle(thread_);
    if (process_) CloseHandle(process_);
    thread_ = process_ = nullptr;
  }
  // The most frequent places during the wait for the event sent at `sentAt`.
  std::string During(double sentAt) const {
    std::vector<std::pair<int, std::string>> counted;
    int total = 0;
    for (const Sample& s : samples_) {
      if (s.sentAt != sentAt) continue;
      ++total;
      auto it = std::find_if(counted.begin(), counted.end(),
                             [&](const auto& c) { return c.second == s.where; });
      if (it == counted.end()) {
        counted.push_back({1, s.where});
      } else {
        ++it->first;
      }
    }
    if (!total)
      return failed_ ? std::to_string(failed_) + " samples of the program's thread failed" : "";
    std::sort(counted.begin(), counted.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string out = std::to_string(total) + " samples of the program's thread:";
    for (size_t i = 0; i < counted.size() && i < 2; ++i)
      out += (i ? "; " : " ") + std::to_string(counted[i].first) + "x " + counted[i].second;
    return out;
  }

 private:
  struct Sample {
    double sentAt;
    std::string where;
  };
  static DWORD WINAPI Run(void* self) {
    auto* h = static_cast<HoldSampler*>(self);
    while (!h->stop_) {
      const double since = g_waitingSince;
      if (since && bench::NowUs() - since > 100000) {
        h->Take(since);
        Sleep(20);
      } else {
        Sleep(5);
      }
    }
    return 0;
  }
  void Take(double sentAt) {
    CONTEXT ctx{};
    ctx.ContextFlags = CONTEXT_CONTROL;
    std::vector<ULONG_PTR> stack(4096);
    SIZE_T got = 0;
    if (SuspendThread(thread_) == DWORD(-1)) {
      ++failed_;
      return;
    }
    const bool have = GetThreadContext(thread_, &ctx);
    if (!have) ++failed_;
    if (have) {
      // Page by page: the stack's top page may end before a whole read would.
      for (size_t page = 0; page < stack.size() * sizeof(ULONG_PTR) / 4096; ++page) {
        SIZE_T n = 0;
        if (!ReadProcessMemory(process_, reinterpret_cast<void*>(ctx.Rsp + page * 4096),
                               reinterpret_cast<char*>(stack.data()) + page * 4096, 4096, &n))
          break;
        got += n;
      }
    }
    ResumeThread(thread_);
    if (!have) return;
    std::string where = ModuleOf(ctx.Rip);
    int found = 0;
    std::string last;
    for (size_t i = 0; i < got / sizeof(ULONG_PTR) && found < 4; ++i) {
      const ULONG_PTR v = stack[i];
      if (v < base_ || v - base_ > 0xFFFFFFFF || !symbols_.InText(DWORD(v - base_))) continue;
      const std::string name = symbols_.Name(DWORD(v - base_));
      if (name.empty() || name == last) continue;
      where += " < " + name;
      last = name;
      ++found;
    }
    samples_.push_back({sentAt, where});
  }
  std::string ModuleOf(ULONG_PTR address) const {
    HMODULE modules[256];
    DWORD needed = 0;
    if (!EnumProcessModules(process_, modules, sizeof(modules), &needed)) return "?";
    for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < 256; ++i) {
      MODULEINFO info{};
      if (!GetModuleInformation(process_, modules[i], &info, sizeof(info))) continue;
      const auto start = reinterpret_cast<ULONG_PTR>(info.lpBaseOfDll);
      if (address < start || address >= start + info.SizeOfImage) continue;
      char name[MAX_PATH] = "";
      GetModuleBaseNameA(process_, modules[i], name, MAX_PATH);
      if (modules[i] == reinterpret_cast<HMODULE>(base_))
        return std::string("in ") + symbols_.Name(DWORD(address - base_));
      return std::string("in ") + name;
    }
    return "in no module (the platform's own code)";
  }
  Symbols symbols_;
  HANDLE process_ = nullptr, thread_ = nullptr, runner_ = nullptr;
  ULONG_PTR base_ = 0;
  std::atomic<bool> stop_{true};
  int failed_ = 0;
  std::vector<Sample> samples_;  // read once the cases are done
};

std::wstring ClassOf(HWND w) {
  wchar_t cls[64] = L"";
  GetClassNameW(w, cls, 64);
  return cls;
}

std::wstring TextOf(HWND w) {
  // A window of another process answers WM_GETTEXT; GetWindowText would not ask its controls.
  DWORD_PTR n = 0;
  if (!SendMessageTimeoutW(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &n)) return {};
  std::wstring text(size_t(n) + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(w, WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                      2000, &copied);
  text.resize(size_t(copied));
  return text;
}

struct WindowSearch {
  DWORD pid;
  const wchar_t* cls;
  const wchar_t* caption;  // null: any
  HWND found = nullptr;
};

HWND FindTopWindow(DWORD pid, const wchar_t* cls, const wchar_t* caption = nullptr) {
  WindowSearch s{pid, cls, caption};
  EnumWindows(
      [](HWND w, LPARAM lp) {
        auto* s = reinterpret_cast<WindowSearch*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner != s->pid || ClassOf(w) != s->cls || !IsWindowVisible(w)) return TRUE;
        if (s->caption && TextOf(w) != s->caption) return TRUE;
        s->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND FindChild(HWND parent, const wchar_t* cls, const std::wstring& text) {
  WindowSearch s{0, cls, text.c_str()};
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM lp) {
        auto* s = reinterpret_cast<WindowSearch*>(lp);
        if (_wcsicmp(ClassOf(w).c_str(), s->cls) != 0 || TextOf(w) != s->caption) return TRUE;
        s->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

RECT RectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

HWND RootAt(POINT p) {
  const HWND w = WindowFromPoint(p);
  return w ? GetAncestor(w, GA_ROOT) : nullptr;
}

// The window of the process that has the keyboard.
HWND KeyboardFocus(DWORD pid) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(0, &info) || !info.hwndFocus) return nullptr;
  DWORD owner = 0;
  GetWindowThreadProcessId(info.hwndFocus, &owner);
  return owner == pid ? info.hwndFocus : nullptr;
}

// The toolbar's On LED and its "Exit" button, from the toolbar's top left corner.
constexpr POINT kOnLed{26 + 9, 44 + 9};
constexpr POINT kExitButton{304 + 2 * 27 + 13, 11};

bool OnLedLit(HWND toolbar) {
  const RECT r = RectOf(toolbar);
  const COLORREF c = ReadScreenPixel(r.left + kOnLed.x, r.top + kOnLed.y);
  return GetGValue(c) > 160 && GetRValue(c) < GetGValue(c);
}

struct Settings {
  bool highlighter = false;
  std::wstring saveFolder;
  bool laser = false, spotlight = false;
};

void DeleteSettings() {
  RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
}

void WriteValue(const wchar_t* key, const wchar_t* name, DWORD value) {
  HKEY k = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr))
    return;
  RegSetValueExW(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(k);
}

void WriteValue(const wchar_t* key, const wchar_t* name, const std::wstring& value) {
  HKEY k = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr))
    return;
  RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 DWORD((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(k);
}

// A first run with a red "thin" free-hand pen on monitor 1.
void WriteSettings(const Settings& s) {
  DeleteSettings();
  WriteValue(kSettingsKey, L"cpPenColor", DWORD(kPen));
  WriteValue(kSettingsKey, L"cpPenWidth", DWORD(kPenWidth));
  WriteValue(kSettingsKey, L"cpDeskPaintType", DWORD(0));
  WriteValue(kSettingsKey, L"cpMonitor", DWORD(1));
  WriteValue(kExtraKey, L"Highlighter", DWORD(s.highlighter ? 1 : 0));
  WriteValue(kExtraKey, L"SaveFolder", s.saveFolder);
  WriteValue(kExtraKey, L"Laser", DWORD(s.laser ? 1 : 0));
  WriteValue(kExtraKey, L"Spotlight", DWORD(s.spotlight ? 1 : 0));
}

// The program, ended with the bench's job however the bench ends.
class Program {
 public:
  Program() {
    job_ = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit{};
    limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job_)
      SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limit, sizeof(limit));
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() {
    Kill();
    if (pi_.hProcess) CloseHandle(pi_.hProcess);
    if (pi_.hThread) CloseHandle(pi_.hThread);
    if (job_) CloseHandle(job_);
  }

  // Starts it and waits for the toolbar to show in front of the placed overlay.
  bool Start() {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    const std::wstring exe = BesideUs(L"Glasswriter.exe");
    std::wstring cmd = L"\"" + exe + L"\"";
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi_)) {
      std::printf("cannot start %ls\n", exe.c_str());
      return false;
    }
    if (job_) AssignProcessToJobObject(job_, pi_.hProcess);
    WaitForInputIdle(pi_.hProcess, 10000);
    const bool up = WaitFor(
        [&] {
          toolbar = FindTopWindow(pi_.dwProcessId, L"TMain_Form", L"Glasswriter");
          overlay = FindTopWindow(pi_.dwProcessId, L"TPaint_Form");
          if (!toolbar || !overlay) return false;
          const RECT o = RectOf(overlay), t = RectOf(toolbar);
          return o.right > o.left &&
                 RootAt({(t.left + t.right) / 2, (t.top + t.bottom) / 2}) == toolbar;
        },
        2 * kStepTimeoutMs);
    if (!up) std::printf("the toolbar or the placed overlay never showed\n");
    // Keys go to the active window: wait for the toolbar to be it, as after a person's start.
    if (up && !WaitFor([&] { return GetForegroundWindow() == toolbar; }))
      std::printf("(the toolbar never became the active window)\n");
    return up;
  }
  bool Running() const {
    return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
  }
  bool WaitExit() {
    return !pi_.hProcess || WaitForSingleObject(pi_.hProcess, kStepTimeoutMs) == WAIT_OBJECT_0;
  }
  void Kill() {
    if (!Running()) return;
    TerminateProcess(pi_.hProcess, 1);
    WaitForSingleObject(pi_.hProcess, kStepTimeoutMs);
  }
  DWORD Pid() const { return pi_.dwProcessId; }

  HWND toolbar = nullptr, overlay = nullptr;

 private:
  PROCESS_INFORMATION pi_{};
  HANDLE job_ = nullptr;
};

bool SetPainting(Program& app, bool on) {
  if (!CtrlChord(VK_F9)) {
    std::printf("Ctrl+F9 did not arrive whole\n");
    return false;
  }
  if (WaitFor([&] { return OnLedLit(app.toolbar) == on; })) return true;
  std::printf("the On LED never read %s after Ctrl+F9\n", on ? "lit" : "dark");
  return false;
}

// Painting off, then one click on "Exit"; the process must end. Ended by force otherwise.
void Exit(Program& app, Pointer& pointer) {
  if (OnLedLit(app.toolbar)) SetPainting(app, false);
  const RECT t = RectOf(app.toolbar);
  const POINT p{t.left + kExitButton.x, t.top + kExitButton.y};
  DWORD since = 0;
  // The desktop may stack the overlay over the toolbar for a moment: press once it has stood.
  WaitFor([&] {
    if (RootAt(p) != app.toolbar) return (since = 0) != 0;
    if (!since) since = GetTickCount();
    return GetTickCount() - since >= 200;
  });
  pointer.Move(p.x, p.y);
  WaitFor([&] {
    POINT now{};
    return GetCursorPos(&now) && now.x == p.x && now.y == p.y;
  });
  pointer.Button(true);
  pointer.Button(false);
  if (app.WaitExit()) return;
  std::printf("\"Exit\" did not end the program within %lu s: ended by force\n",
              kStepTimeoutMs / 1000);
  app.Kill();
}

// ---- cases ---------------------------------------------------------------------------------

struct Event {
  double us;        // < 0: lost
  double sentAt;    // when it went out, which names it to the sampler
  int stroke = -1;  // -1: no stroke
  int move = 0;     // 1-based within the stroke; moves + 1: the move after the release
  int moves = 0;
};

struct Case {
  explicit Case(std::string n) : name(std::move(n)) {}
  // One timed move to p.
  void Add(Pointer& pointer, POINT p, int stroke = -1, int move = 0, int moves = 0) {
    const double us = pointer.Move(p.x, p.y);
    events.push_back({us, pointer.LastSentUs(), stroke, move, moves});
  }
  std::string name;
  std::vector<Event> events;
};

const char* PlaceInStroke(const Event& e) {
  if (e.stroke < 0) return "";
  if (e.move > e.moves) return "after the release";
  if (e.move <= 3) return "start";
  if (e.move > e.moves - 3) return "end";
  return "middle";
}

std::string Describe(const Case& c, int i) {
  const Event& e = c.events[size_t(i)];
  char buf[160];
  if (e.stroke < 0) {
    std::snprintf(buf, sizeof buf, "#%d", i + 1);
  } else if (e.move > e.moves) {
    std::snprintf(buf, sizeof buf, "#%d (stroke %d, the move after its release)", i + 1,
                  e.stroke + 1);
  } else {
    std::snprintf(buf, sizeof buf, "#%d (stroke %d, move %d of %d: %s)", i + 1, e.stroke + 1,
                  e.move, e.moves, PlaceInStroke(e));
  }
  return buf;
}

struct Row {
  int count = 0, lost = 0;
  double p50 = 0, p99 = 0, max = 0;
  std::vector<int> worst;  // indices, worst first
};

Row Summarize(const Case& c) {
  Row r;
  std::vector<double> us;
  std::vector<int> order;
  for (size_t i = 0; i < c.events.size(); ++i) {
    ++r.count;
    if (c.events[i].us < 0) {
      ++r.lost;
      continue;
    }
    us.push_back(c.events[i].us);
    order.push_back(int(i));
  }
  if (us.empty()) return r;
  const bench::Stats s = bench::Summarize(us);
  r.p50 = s.median;
  r.p99 = s.p99;
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return c.events[size_t(a)].us > c.events[size_t(b)].us; });
  r.max = c.events[size_t(order.front())].us;
  order.resize(std::min<size_t>(order.size(), 3));
  r.worst = order;
  return r;
}

void PrintHeader(const char* what) {
  std::printf("%s\n  %-40s %6s %5s %10s %10s %10s  %9s  %s\n", what, "case", "events", "lost",
              "p50 us", "p99 us", "max us", "p50/base", "worst events");
}

HoldSampler* g_sampler = nullptr;

void PrintRow(const Case& c, double base) {
  const Row r = Summarize(c);
  std::printf("  %-40s %6d %5d %10.0f %10.0f %10.0f  %9.2f  ", c.name.c_str(), r.count, r.lost,
              r.p50, r.p99, r.max, base > 0 ? r.p50 / base : 0.0);
  for (size_t k = 0; k < r.worst.size(); ++k)
    std::printf("%s%.0f us %s", k ? "; " : "", c.events[size_t(r.worst[k])].us,
                Describe(c, r.worst[k]).c_str());
  for (size_t i = 0; i < c.events.size(); ++i)
    if (c.events[i].us < 0) std::printf("; lost %s", Describe(c, int(i)).c_str());
  std::printf("\n");
  if (!g_sampler) return;
  if (!r.worst.empty()) {
    const std::string during = g_sampler->During(c.events[size_t(r.worst[0])].sentAt);
    if (!during.empty()) std::printf("    the worst, %s\n", during.c_str());
  }
  int named = 0;
  for (size_t i = 0; i < c.events.size() && named < 3; ++i) {
    if (c.events[i].us >= 0) continue;
    const std::string during = g_sampler->During(c.events[i].sentAt);
    if (during.empty()) continue;
    std::printf("    lost %s, %s\n", Describe(c, int(i)).c_str(), during.c_str());
    ++named;
  }
}

// Where the timed strokes and moves go: right of the middle, clear of the toolbar (which a first
// run puts at 100, 100) and of the ink rows.
POINT StrokePoint(int stroke, int move) {
  return {1000 + 12 * move, 320 + 50 * (stroke % 12) + 2 * move};
}

// Too many lost in a row: the program's hook holds every event, and the rest would only wait.
bool GivesUp(const Case& c) {
  int lostInRow = 0;
  for (auto it = c.events.rbegin(); it != c.events.rend() && it->us < 0; ++it) ++lostInRow;
  if (lostInRow < 3) return false;
  std::printf("  (%s: three events lost in a row; the case stops here)\n", c.name.c_str());
  return true;
}

// Moves along the stroke paths with no button held.
void Moves(Pointer& pointer, Case& c, int count) {
  for (int i = 0; i < count && !GivesUp(c); ++i) {
    const POINT p = StrokePoint(i / kStrokeMoves, i % kStrokeMoves);
    c.Add(pointer, p);
  }
}

// Strokes of kStrokeMoves moves each: press, the moves, release, then one move more, which
// waits for whatever the release started.
void Strokes(Pointer& pointer, Case& c, int count) {
  for (int s = 0; s < count && !GivesUp(c); ++s) {
    const POINT start = StrokePoint(s, 0);
    pointer.Move(start.x, start.y);  // the place of the press, not timed
    pointer.Button(true);
    for (int m = 1; m <= kStrokeMoves; ++m) {
      const POINT p = StrokePoint(s, m);
      c.Add(pointer, p, s, m, kStrokeMoves);
    }
    pointer.Button(false);
    const POINT after = StrokePoint(s, kStrokeMoves + 1);
    c.Add(pointer, after, s, kStrokeMoves + 1, kStrokeMoves);
  }
}

// ---- ink on the screen ---------------------------------------------------------------------

bool IsPenInk(COLORREF c) {
  return c == kPen;
}

// Half the pen colour, as if over black: red reads about 128, 0, 0.
bool IsMarkerInk(COLORREF c) {
  return GetRValue(c) >= 112 && GetRValue(c) <= 144 && GetGValue(c) < 16 && GetBValue(c) < 16;
}

constexpr int kInkStep = 16;  // more than half the marker's width: each step reaches new pixels

POINT InkPoint(int row, int move) {
  return {150 + kInkStep * move, 300 + 48 * row};
}

// Microseconds from t0 until the pixel reads as ink, -1 when it did not within the bound.
double WaitForInk(int x, int y, bool (*isInk)(COLORREF), double t0) {
  for (;;) {
    const double now = bench::NowUs();
    if (isInk(ReadScreenPixel(x, y))) return now - t0;
    if (now - t0 > kInkBoundUs) return -1;
    Sleep(1);
  }
}

// A pixel that never showed what it waited for: what it reads, and where the pointer reads (a
// place Wine handed back shows the ink there, not at the move's place).
void TellMissed(const char* what, int x, int y, int move) {
  const COLORREF c = ReadScreenPixel(x, y);
  POINT at{};
  GetCursorPos(&at);
  std::printf("  (no %s at %d, %d, move %d: it reads %d, %d, %d; the pointer reads at %ld, %ld)\n",
              what, x, y, move, GetRValue(c), GetGValue(c), GetBValue(c), at.x, at.y);
}

// The ink's delays in microseconds, -1 where it never showed.
std::vector<double> InkStrokes(Pointer& pointer, bool (*isInk)(COLORREF)) {
  std::vector<double> us;
  for (int row = 0; row < kInkStrokes; ++row) {
    const POINT last = InkPoint(row, kInkMoves);
    if (isInk(ReadScreenPixel(last.x - 2, last.y))) {
      std::printf("  (ink row %d reads as ink before its stroke: skipped)\n", row + 1);
      continue;
    }
    const POINT start = InkPoint(row, 0);
    pointer.Move(start.x, start.y);
    pointer.Button(true);
    int missed = 0;
    for (int m = 1; m <= kInkMoves && missed < 3; ++m) {
      const POINT p = InkPoint(row, m);
      pointer.Move(p.x, p.y);
      // Inside the new segment, past the round end of the one before.
      const int x = p.x - 2, y = p.y;
      const double shown = WaitForInk(x, y, isInk, pointer.LastSentUs());
      if (shown < 0) TellMissed("ink", x, y, m);
      missed = shown < 0 ? missed + 1 : 0;
      us.push_back(shown);
    }
    pointer.Button(false);
  }
  return us;
}

// The laser's dot: after each move with the button up, the pixel at the pointer, which the dot
// of the move before (10 pixels across) left clear, until it shows the pen colour.
std::vector<double> DotMoves(Pointer& pointer) {
  std::vector<double> us;
  int missed = 0;
  for (int m = 1; m <= kInkMoves && missed < 3; ++m) {
    const POINT p = InkPoint(0, m);
    pointer.Move(p.x, p.y);
    const double shown = WaitForInk(p.x, p.y, IsPenInk, pointer.LastSentUs());
    if (shown < 0) TellMissed("dot", p.x, p.y, m);
    missed = shown < 0 ? missed + 1 : 0;
    us.push_back(shown);
  }
  return us;
}

// The spotlight: a pen stroke drawn across two places three radii apart (the default radius, a
// tenth of the width), then the pointer jumping between them with the button up: after each jump
// the stroke's pixel at the new place, dimmed before, until it shows the pen colour.
// The virtual desktop has no compositor: a window of constant opacity shows opaque, so the dim
// reads black there (the on-screen tier reads it as half black over a window).
bool IsDimmed(COLORREF c) {
  return c == RGB(0, 0, 0);
}

std::vector<double> SpotlightJumps(Pointer& pointer) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const int y = h / 2 + 100;
  const POINT places[2] = {{w / 5, y}, {w / 5 + 3 * (w / 10), y}};
  // The display's pointer goes first, outside the timed move: Wine reads it back after 100 ms
  // without a move and would take the circle there. The pixel is read left of the pointer, clear
  // of the cursor's image.
  const auto move = [&](int x) {
    SetCursorPos(x, y);
    pointer.Move(x, y);
  };
  move(places[0].x - 40);
  pointer.Button(true);
  for (int x = places[0].x - 40 + kInkStep; x <= places[1].x + 40; x += kInkStep) move(x);
  pointer.Button(false);
  std::vector<double> us;
  const int dx = -12;
  if (WaitForInk(places[0].x + dx, y, IsDimmed, bench::NowUs()) < 0) {
    TellMissed("dimmed stroke", places[0].x + dx, y, 0);
    return us;
  }
  int missed = 0;
  for (int m = 0; m < kInkMoves && missed < 3; ++m) {
    const POINT p = places[m % 2];
    WaitForInk(p.x + dx, p.y, IsDimmed, bench::NowUs());  // dimmed since the jump before
    move(p.x);
    const double shown = WaitForInk(p.x + dx, p.y, IsPenInk, pointer.LastSentUs());
    if (shown < 0) TellMissed("circle", p.x + dx, p.y, m + 1);
    missed = shown < 0 ? missed + 1 : 0;
    us.push_back(shown);
  }
  return us;
}

void PrintInk(const char* name, const std::vector<double>& all) {
  std::vector<double> us;
  for (double u : all)
    if (u >= 0) us.push_back(u);
  const int missed = int(all.size() - us.size());
  if (us.empty()) {
    std::printf("  %-40s %6zu %5d  (never showed)\n", name, all.size(), missed);
    return;
  }
  const bench::Stats s = bench::Summarize(us);
  std::printf("  %-40s %6zu %5d %10.0f %10.0f %10.0f\n", name, all.size(), missed, s.median, s.p99,
              *std::max_element(us.begin(), us.end()));
}

// ---- saving --------------------------------------------------------------------------------

const std::wstring kDrawingOnly = L"Drawing only (transparent PNG)";

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW f;
  const HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &f);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = f.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(h, &f));
  FindClose(h);
  return names;
}

void EmptyFolder(const std::wstring& folder) {
  for (const std::wstring& name : FilesIn(folder)) DeleteFileW((folder + L"\\" + name).c_str());
}

// The Save As dialog, once its file name field has the keyboard.
HWND SaveDialogReady(DWORD pid) {
  const HWND dlg = FindTopWindow(pid, L"#32770");
  const HWND focus = KeyboardFocus(pid);
  if (!dlg || !focus || GetAncestor(focus, GA_ROOT) != dlg || ClassOf(focus) != L"Edit")
    return nullptr;
  return FindChild(dlg, L"ComboBox", kDrawingOnly) ? dlg : nullptr;
}

// Notes when the dialog closed, the program's thread is back in its loop and the file is
// written (the temporary file it is written to renamed to the chosen name).
struct SaveWatch {
  HWND dialog, toolbar;
  std::wstring folder;
  std::atomic<bool> done{false};
  double doneAt = 0;

  static bool Written(const std::wstring& folder) {
    const std::vector<std::wstring> files = FilesIn(folder);
    return files.size() == 1 && files[0].size() > 4 &&
           _wcsicmp(files[0].c_str() + files[0].size() - 4, L".png") == 0;
  }
  static DWORD WINAPI Run(void* self) {
    auto* w = static_cast<SaveWatch*>(self);
    WaitFor([&] { return !IsWindow(w->dialog) || !IsWindowVisible(w->dialog); }, 60000);
    DWORD_PTR r = 0;
    SendMessageTimeoutW(w->toolbar, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &r);
    // The file is written by a thread of the program's own, after the loop took over again.
    WaitFor([&] { return Written(w->folder); }, 60000);
    w->doneAt = bench::NowUs();
    w->done = true;
    return 0;
  }
};

struct SaveCases {
  Case opening{"save: Ctrl+S until the dialog is up"};
  Case open{"save: the Save As dialog open"};
  Case writing{"save: Enter until the file is written"};
  std::vector<double> writeUs;  // Enter until the file was written and the loop ran again
};

// Ctrl+S, moves until the dialog is up, moves while it is open, Enter (the offered name in the
// scratch folder), moves until the file is written.
bool SaveOnce(Program& app, Pointer& pointer, const std::wstring& folder, SaveCases& cases,
              int round) {
  EmptyFolder(folder);
  int i = 0;
  const auto next = [&] {
    const POINT p = StrokePoint(round * 3 + i / kStrokeMoves, i % kStrokeMoves);
    ++i;
    return p;
  };
  if (!CtrlChord('S')) {
    std::printf("Ctrl+S did not arrive whole\n");
    return false;
  }
  HWND dlg = nullptr;
  const double asked = bench::NowUs();
  while (!(dlg = SaveDialogReady(app.Pid()))) {
    if (bench::NowUs() - asked > 2 * kStepTimeoutMs * 1000.0 || GivesUp(cases.opening)) {
      std::printf("the Save As dialog never showed with the keyboard in its name field\n");
      return false;
    }
    cases.opening.Add(pointer, next());
  }
  for (int k = 0; k < kDialogMoves; ++k) {
    cases.open.Add(pointer, next());
  }
  SaveWatch watch{dlg, app.toolbar, folder};
  const HANDLE watcher = CreateThread(nullptr, 0, &SaveWatch::Run, &watch, 0, nullptr);
  Key(VK_RETURN, true);
  Key(VK_RETURN, false);
  const double enter = bench::NowUs();
  while (!watch.done && !GivesUp(cases.writing)) {
    cases.writing.Add(pointer, next());
  }
  WaitForSingleObject(watcher, 2 * 60000);
  CloseHandle(watcher);
  cases.writeUs.push_back(watch.doneAt - enter);
  const std::vector<std::wstring> files = FilesIn(folder);
  if (files.size() != 1) {
    std::printf("the save wrote %zu files, not one\n", files.size());
    return false;
  }
  if (const HWND box = FindTopWindow(app.Pid(), L"#32770")) {
    std::printf("a message came up after the save: %ls\n", TextOf(box).c_str());
    return false;
  }
  return true;
}

// ---- one desktop -----------------------------------------------------------------------------

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefWindowProcW(w, m, wp, lp);
}

// Whether the screen reads back at the desktop's far corner: an X screen smaller than the
// virtual desktop shows only its top left part.
bool FarCornerReadsBack() {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const COLORREF probe = RGB(12, 200, 34);
  WNDCLASSW wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = CreateSolidBrush(probe);
  wc.lpszClassName = L"BenchCornerProbe";
  RegisterClassW(&wc);
  const HWND wnd =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, L"",
                      WS_POPUP, w - 40, h - 40, 30, 30, nullptr, nullptr, wc.hInstance, nullptr);
  ShowWindow(wnd, SW_SHOWNOACTIVATE);
  const DWORD start = GetTickCount();
  bool shows = false;
  while (!shows && GetTickCount() - start < 3000) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    shows = ReadScreenPixel(w - 25, h - 25) == probe;
    Sleep(10);
  }
  DestroyWindow(wnd);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  UnregisterClassW(wc.lpszClassName, wc.hInstance);
  DeleteObject(wc.hbrBackground);
  return shows;
}

struct PartResult {
  std::vector<Case> cases;
  std::vector<double> penInk, markerInk, laserDot, spotlight;
  std::vector<double> writeUs;
  bool ok = true;
};

// Pen session: painting off, painting on with the button up, pen strokes, pen ink.
bool PenSession(Pointer& pointer, PartResult& out, const std::wstring& folder) {
  WriteSettings({false, folder});
  Program app;
  if (!app.Start()) return false;
  if (g_sampler) g_sampler->Watch(app.Pid(), GetWindowThreadProcessId(app.toolbar, nullptr));
  const RECT o = RectOf(app.overlay);
  std::printf("paint area (the overlay): %ld x %ld\n", o.right - o.left, o.bottom - o.top);
  Case off{"painting off"}, hover{"painting on, button up"}, pen{"pen strokes"};
  Moves(pointer, off, kCaseMoves);
  bool ok = SetPainting(app, true);
  if (ok) {
    Moves(pointer, hover, kCaseMoves);
    Strokes(pointer, pen, kCaseMoves / kStrokeMoves);
    out.penInk = InkStrokes(pointer, IsPenInk);
  }
  Exit(app, pointer);
  if (g_sampler) g_sampler->Stop();
  for (Case* c : {&off, &hover, &pen}) out.cases.push_back(std::move(*c));
  return ok;
}

// Marker session: marker strokes, marker ink, then the saves of that drawing.
bool MarkerSession(Pointer& pointer, PartResult& out, const std::wstring& folder) {
  WriteSettings({true, folder});
  Program app;
  if (!app.Start()) return false;
  if (g_sampler) g_sampler->Watch(app.Pid(), GetWindowThreadProcessId(app.toolbar, nullptr));
  Case marker{"marker strokes"};
  SaveCases saves;
  bool ok = SetPainting(app, true);
  if (ok) {
    Strokes(pointer, marker, kCaseMoves / kStrokeMoves);
    out.markerInk = InkStrokes(pointer, IsMarkerInk);
    for (int round = 0; round < kSaves && ok; ++round)
      ok = SaveOnce(app, pointer, folder, saves, round);
  }
  Exit(app, pointer);
  if (g_sampler) g_sampler->Stop();
  out.cases.push_back(std::move(marker));
  out.cases.push_back(std::move(saves.opening));
  out.cases.push_back(std::move(saves.open));
  out.cases.push_back(std::move(saves.writing));
  out.writeUs = saves.writeUs;
  return ok;
}

// Spotlight session: the spotlight alone, painting on, the circle on the screen.
bool SpotlightSession(Pointer& pointer, PartResult& out, const std::wstring& folder) {
  WriteSettings({false, folder, false, true});
  Program app;
  if (!app.Start()) return false;
  const bool ok = SetPainting(app, true);
  if (ok) out.spotlight = SpotlightJumps(pointer);
  Exit(app, pointer);
  return ok;
}

// Extras session: the spotlight follows with painting off, then laser strokes with both on, and
// the laser's dot on the screen.
bool ExtrasSession(Pointer& pointer, PartResult& out, const std::wstring& folder) {
  WriteSettings({false, folder, true, true});
  Program app;
  if (!app.Start()) return false;
  Case spot{"spotlight on, painting off"}, laser{"laser strokes, spotlight on"};
  Moves(pointer, spot, kCaseMoves);
  bool ok = SetPainting(app, true);
  if (ok) {
    Strokes(pointer, laser, kCaseMoves / kStrokeMoves);
    out.laserDot = DotMoves(pointer);
  }
  Exit(app, pointer);
  for (Case* c : {&spot, &laser}) out.cases.push_back(std::move(*c));
  return ok;
}

void RunThisDesktop() {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  std::printf("\n== desktop %d x %d (the screen reads back to its far corner: %s)\n", w, h,
              FarCornerReadsBack() ? "yes" : "no, only the part the X screen shows");
  Witness witness;
  if (!witness.Installed()) {
    std::printf("the bench's hook could not be installed\n");
    return;
  }
  Pointer pointer;
  HoldSampler sampler;
  if (std::wcsstr(GetCommandLineW(), L"--sample-holds")) g_sampler = &sampler;
  const std::wstring folder = BesideUs(L"pointer_latency_saves");
  CreateDirectoryW(folder.c_str(), nullptr);
  const double started = bench::NowUs();

  // The first moves of a run wake the desktop's input path up; they are not timed.
  Case warmUp{"warm-up"};
  Moves(pointer, warmUp, 30);
  Case baseBefore{"no Glasswriter (baseline)"};
  Moves(pointer, baseBefore, kCaseMoves);
  PartResult r;
  if (Summarize(baseBefore).lost == int(baseBefore.events.size())) {
    std::printf("no move reached the bench's own hook in this desktop: nothing to time\n");
    return;
  }
  r.ok = PenSession(pointer, r, folder) && MarkerSession(pointer, r, folder);
  // The extras' figures stand on their own: a failed save above does not take them away.
  r.ok = ExtrasSession(pointer, r, folder) && r.ok;
  r.ok = SpotlightSession(pointer, r, folder) && r.ok;
  Case baseAfter{"no Glasswriter (baseline, at the end)"};
  Moves(pointer, baseAfter, kCaseMoves);
  DeleteSettings();
  EmptyFolder(folder);
  RemoveDirectoryW(folder.c_str());

  const double base = Summarize(baseBefore).p50;
  PrintHeader("pointer moves, SendInput to the bench's hook (called after the program's)");
  PrintRow(baseBefore, base);
  for (const Case& c : r.cases) PrintRow(c, base);
  PrintRow(baseAfter, base);
  if (!r.writeUs.empty()) {
    std::printf("  (each save, Enter until the file was written and the program's loop ran:");
    for (double u : r.writeUs) std::printf(" %.0f us", u);
    std::printf(")\n");
  }
  std::printf("ink on the screen, SendInput to the pixel in the new segment showing it\n");
  std::printf("  %-40s %6s %5s %10s %10s %10s\n", "stroke", "moves", "never", "p50 us", "p99 us",
              "max us");
  PrintInk("pen", r.penInk);
  PrintInk("marker", r.markerInk);
  PrintInk("laser dot (button up)", r.laserDot);
  PrintInk("spotlight circle (button up)", r.spotlight);
  pointer.ReportLost();
  std::printf("(%s; this desktop took %.0f s)\n", r.ok ? "all steps done" : "stopped early",
              (bench::NowUs() - started) / 1e6);
  g_sampler = nullptr;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  RunThisDesktop();
  return 0;
}
