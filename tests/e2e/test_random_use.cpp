// Seeded random use of the real program, as a person uses it for hours: each step is chosen among
// those that make sense in the state a small model keeps, made once with real input, and followed
// by a wait for what it must lead to wherever the screen or the windows show it, and by a check
// that the program still answers. At the end the mouse hook still withholds and passes presses as
// painting says, memory stayed bounded, "Exit" ends the program and the settings read back as the
// journey left them. A failure names the seed and the step; GW_RANDOM_SEED and GW_RANDOM_STEPS
// replay it (scripts/soak runs many seeds for thousands of steps).
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "gui/mouse_hook.h"
#include "gui/registry.h"
#include "screen_reader.h"
#include "support_journey.h"
#include "support_save.h"

using namespace e2e;

namespace {

constexpr std::uint64_t kSeed = 1;
constexpr int kSteps = 300;

// The same numbers from a seed on every build and library (splitmix64), so a seed replays.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Percent(int p) { return Below(100) < p; }

 private:
  std::uint64_t state_;
};

// A number from the environment; the fallback when unset, nullopt when it is not a number.
std::optional<std::uint64_t> EnvNumber(const char* name, std::uint64_t fallback) {
  char text[32] = "";
  const DWORD n = GetEnvironmentVariableA(name, text, sizeof text);
  if (n == 0) return fallback;
  char* end = nullptr;
  const std::uint64_t value = std::strtoull(text, &end, 10);
  if (n >= sizeof text || end == text || *end != '\0') return std::nullopt;
  return value;
}

COLORREF PenColor(Pen c) {
  static const COLORREF colors[] = {0x000000, 0xFF0000, 0x0000FF, 0xFFFFFF, 0x00FF00, 0x00FFFF};
  return colors[static_cast<int>(c)];
}

int ToolType(Tb tool) {
  switch (tool) {
    case Tb::Rect:
      return 1;
    case Tb::Circle:
      return 2;
    case Tb::Point:
      return 4;
    case Tb::Line:
      return 5;
    case Tb::Erase:
      return 6;
    default:
      return 0;
  }
}

int WidthPixels(Tb width) {
  switch (width) {
    case Tb::Fine:
      return 1;
    case Tb::Bold:
      return 6;
    case Tb::ExtBold:
      return 9;
    default:
      return 3;
  }
}

enum class Board { None, White, Black };

// Pen ink and shapes go to the upper band, marker ink to the lower one: in the virtual desktop
// the marker layer shows over everything drawn below it, so pen ink under marker ink would not
// read as the pen's colour.
constexpr RECT kPenBand{300, 300, 1450, 620};
constexpr RECT kMarkerBand{300, 700, 1450, 860};
// Never drawn on: the desktop, or a board's page.
constexpr POINT kPagePoint{1750, 250};
// Where the spotlight's wheel is turned: the largest circle fits on the monitor round it.
constexpr POINT kWheelPoint{960, 540};
// Pressed at the end to see where presses go.
constexpr POINT kHookPress{800, 450};
constexpr int kFadeDelays[] = {0, 2, 4, 8, 15};

RECT BoxAround(POINT p, int reach) {
  return {p.x - reach, p.y - reach, p.x + reach + 1, p.y + reach + 1};
}

bool HasColor(RECT box, COLORREF c) {
  return CountPixels(box, c) > 0;
}

// Marker ink of colour c as the virtual desktop shows it, over black: the pen's channels at half
// or more where c has them, half or less where it has not (over earlier marker ink of another
// colour, that ink shows through by half).
bool MarkerLike(COLORREF px, COLORREF c) {
  for (int shift : {0, 8, 16}) {
    const int want = (c >> shift) & 0xFF, got = (px >> shift) & 0xFF;
    if (want ? got < 120 : got > 135) return false;
  }
  return true;
}

// Presses and releases that reached a hook installed before the program's: the program's, being
// newer, runs first and passes on only what it does not withhold.
std::vector<POINT> g_passedOn;
gui::LowLevelMouseHook g_below;

LRESULT CALLBACK Below(int code, WPARAM msg, LPARAM lp) {
  if (code >= 0 && (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP))
    g_passedOn.push_back(reinterpret_cast<MSLLHOOKSTRUCT*>(lp)->pt);
  return CallNextHookEx(g_below.Handle(), code, msg, lp);
}

std::uint64_t PrivateBytes(DWORD pid) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) return 0;
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  const bool read = GetProcessMemoryInfo(
      process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  CloseHandle(process);
  // The private commit charge. Wine leaves PrivateUsage at 0 and reports it as PagefileUsage,
  // which Windows gives the same figure.
  if (!read) return 0;
  return counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

constexpr double MiB(std::uint64_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

using Result = ::testing::AssertionResult;

class RandomUse : public ProgramTest {
 protected:
  // What the journey has done, so what the program must show.
  struct Model {
    bool painting = false;
    bool toolbarShown = true;
    bool spotlight = false;
    bool laser = false;
    Board board = Board::None;
    bool marker = false;
    bool smooth = false;
    int fadeDelay = 0;
    Tb tool = Tb::Free;
    Tb width = Tb::Thin;
    Pen pen = Pen::Blue;
    bool fill = false;
    bool transp = false;
    int radius = 192;  // the first run's: a tenth of the monitor's width
    bool radiusChosen = false;
  };
  // Pen ink seen on the screen: a box that showed a pixel of the colour.
  struct Mark {
    RECT box;
    COLORREF color;
  };

  void Run(std::uint64_t seed, int steps);
  void Finish();

  // --- what the program shows ---
  bool Shown(const wchar_t* cls, const wchar_t* caption = L"") const {
    const HWND w = FindTopWindow(app.Pid(), cls, caption);
    return w && IsWindowVisible(w);
  }
  bool LaserShown() const { return Shown(L"TLaser_Form"); }
  // The spotlight's rim has the dim's class: the caption tells them apart.
  HWND Dim() const { return FindTopWindow(app.Pid(), L"TSpotlight_Form", L"Spotlight_Form"); }
  bool SpotlightShown() const { return Shown(L"TSpotlight_Form", L"Spotlight_Form"); }
  bool BoardShown() const { return Shown(L"TBoard_Page"); }
  // The screen shows the drawing as it is: no dim over it.
  bool Readable() const { return !m_.spotlight; }
  COLORREF Background() const {
    return m_.board == Board::White ? 0xFFFFFF : m_.board == Board::Black ? 0x000000 : desktop_;
  }
  // What differs from the model; empty when everything shows as it should.
  std::string Mismatch() const;
  // Whether a toggle button shows selected as the model has it.
  bool LooksAsModel(Tb b) const {
    const bool on = b == Tb::Fill ? m_.fill : b == Tb::Transp ? m_.transp : m_.marker;
    return ButtonShowsSelected(wins.toolbar, b) == on;
  }
  // For a wait: everything as the model has it; the difference seen last is kept for the failure.
  bool AsModelNow() {
    lastMismatch_ = Mismatch();
    return lastMismatch_.empty();
  }
  // A button's name and the colour where its look is read.
  std::string Look(Tb b) const;
  Result AsModel(const std::string& after) {
    if (WaitFor([&] { return AsModelNow(); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "waited " << kStepTimeoutMs / 1000 << " s after " << after
           << " for the state the steps led to: " << lastMismatch_;
  }
  // Painting just came on: with the laser on, its dot comes back at the pointer's next move, as
  // a hand moves it; a short one, which Wine hands the hooks once.
  Result PaintingCame() {
    if (!dotAwaitsMove_) return ::testing::AssertionSuccess();
    POINT now{};
    GetCursorPos(&now);
    MoveMouse(now.x + 8, now.y);
    dotAwaitsMove_ = false;
    auto r = AsModel("a short move of the pointer");
    ParkPointer();
    return r;
  }
  // The spotlight's circle as the dim's region leaves it out of the monitor: its box on the
  // screen, empty when there is none.
  RECT HoleBox() const;
  // The circle's radius while all of it lies on the monitor; 0 otherwise.
  int HoleRadius() const;
  std::string HoleText() const {
    const RECT b = HoleBox();
    return "the circle's box is " + std::to_string(b.left) + ", " + std::to_string(b.top) + " to " +
           std::to_string(b.right) + ", " + std::to_string(b.bottom);
  }

  // --- input ---
  Result MenusClosed() {
    return WaitUntil([] { return !FindTopWindow(0, L"#32768"); }, "the menus closed");
  }
  // Opens "Extras" with the toolbar's button and chooses an item with the pointer.
  Result ChooseExtra(MenuEnd end, int steps, HWND* shown = nullptr) {
    const auto open = [] {
      const HWND menu = FindTopWindow(0, L"#32768");
      return menu && IsWindowVisible(menu);
    };
    if (auto r = ClickButton(wins.toolbar, Tb::Extras, open, "the Extras menu open"); !r) return r;
    const HWND menu = WaitForMenu(app.Pid());
    if (!menu) return ::testing::AssertionFailure() << "the Extras menu never took the keys";
    if (shown) *shown = menu;
    return ChooseInMenu(menu, end, steps);
  }
  Result ChooseTray(MenuEnd end, int steps) {
    const HWND menu = OpenTrayMenu(app.Pid());
    if (!menu) return ::testing::AssertionFailure() << "no tray menu";
    return ChooseInMenu(menu, end, steps);
  }
  // A drag (a click for a point) with the modifiers pressed before the press and still held
  // afterwards: the shape takes them at its release, and a hand lets go of the key only after the
  // button. LetGo() releases them.
  Result Stroke(const std::vector<WORD>& modifiers, POINT a, POINT b, bool click);
  void LetGo();
  // What a drawing step must show: ink at `at` (in `box`), or the laser's dot at its end.
  Result DrawResult(Tb tool, POINT end, POINT at, RECT box, bool markerInk, bool cut,
                    const std::vector<COLORREF>& before, bool hadColor);
  POINT Anywhere(const RECT& band) {
    return {rng_.Between(band.left, band.right), rng_.Between(band.top, band.bottom)};
  }

  // --- the steps: each names itself (with its choices) first, then acts once ---
  Result Tool(std::string& name);
  Result Width(std::string& name);
  Result Colour(std::string& name);
  Result Fill(std::string& name);
  Result Transp(std::string& name);
  Result Marker(std::string& name);
  Result Draw(std::string& name);
  Result Undo(std::string& name);
  Result Redo(std::string& name);
  Result Clear(std::string& name);
  Result Painting(std::string& name);
  void SwitchPainting();
  Result Toolbar(std::string& name);
  Result Laser(std::string& name);
  Result Spotlight(std::string& name);
  Result Boards(std::string& name);
  Result Fading(std::string& name);
  Result Smooth(std::string& name);
  Result Wheel(std::string& name);
  Result Save(std::string& name);
  Result DesktopClick(std::string& name);

  // The history's last step as far as the journey can tell it; forgotten by anything that makes
  // it unknown.
  void ForgetHistory() { undoable_.reset(), redoable_.reset(); }
  // What Clear must take away; any ink of its colour in its box goes.
  void ForgetInk() { ink_.reset(); }
  void ClearedDrawing() {
    ForgetHistory();
    ForgetInk();
  }
  // Clear's effect, when the screen can show it.
  bool ClearShows() const { return ink_ && Readable() && ink_->color != Background(); }
  bool UndoButtonShows() const { return m_.toolbarShown && undoable_ && Readable(); }
  bool RedoButtonShows() const { return m_.toolbarShown && redoable_ && Readable(); }
  // The toolbar's buttons and the menus read as they are (see Run).
  bool Reads() const { return m_.toolbarShown && !m_.spotlight; }

  Random rng_{kSeed};
  Model m_;
  COLORREF desktop_ = 0;
  std::optional<Mark> ink_, undoable_, redoable_;
  std::vector<WORD> held_;
  bool dotAwaitsMove_ = false;
  std::string lastMismatch_;
};

std::string RandomUse::Look(Tb b) const {
  const POINT p = ButtonPoint(wins.toolbar, b, 24, 3);
  char text[64];
  std::snprintf(text, sizeof text, "%s (%06lx at %ld, %ld)", ButtonName(b), ScreenPixel(p.x, p.y),
                p.x, p.y);
  return text;
}

std::string RandomUse::Mismatch() const {
  std::string what;
  const auto add = [&](bool ok, const std::string& text) {
    if (!ok) what += (what.empty() ? "" : "; ") + text;
  };
  const HWND t = wins.toolbar;
  if (!m_.toolbarShown) {
    add(!IsWindowVisible(t), "the toolbar shown");
  } else {
    const RECT r = WindowRect(t);
    add(IsWindowVisible(t) && r.left == 100 && r.top == 100, "the toolbar not shown at its place");
    // In the virtual desktop Wine puts the spotlight's dim above the top-most windows now and
    // then, the toolbar among them; its pixels show only in the circle round the pointer.
    if (IsWindowVisible(t) && !m_.spotlight) {
      add(OnLedLit(t) == m_.painting, m_.painting ? "the On LED out" : "the On LED lit");
      for (Tb b : {m_.tool, m_.width}) add(ButtonShowsSelected(t, b), Look(b) + " not selected");
      add(ColorShowsSelected(t, m_.pen), std::string(PenName(m_.pen)) + " not framed");
      for (Tb b : {Tb::Fill, Tb::Transp, Tb::Marker}) add(LooksAsModel(b), Look(b));
    }
  }
  // Back with painting at the pointer's next move.
  const bool dot = m_.laser && m_.painting;
  if (!dotAwaitsMove_) add(LaserShown() == dot, dot ? "no laser dot" : "a laser dot");
  add(SpotlightShown() == m_.spotlight, m_.spotlight ? "no spotlight" : "a spotlight");
  add(BoardShown() == (m_.board != Board::None), m_.board != Board::None ? "no board" : "a board");
  if (Readable()) {
    char text[64];
    const COLORREF page = ScreenPixel(kPagePoint.x, kPagePoint.y);
    std::snprintf(text, sizeof text, "the page point reads %06lx, not %06lx", page, Background());
    add(page == Background(), text);
  }
  return what;
}

RECT RandomUse::HoleBox() const {
  RECT box{};
  const HWND dim = Dim();
  if (!dim) return box;
  const RECT r = WindowRect(dim);
  HRGN cut = CreateRectRgn(0, 0, 0, 0), hole = CreateRectRgn(0, 0, 0, 0);
  HRGN whole = CreateRectRgn(0, 0, r.right - r.left, r.bottom - r.top);
  if (GetWindowRgn(dim, cut) != ERROR && CombineRgn(hole, whole, cut, RGN_DIFF) != ERROR &&
      GetRgnBox(hole, &box) != NULLREGION)
    OffsetRect(&box, r.left, r.top);
  else
    box = {};
  for (HRGN rgn : {cut, hole, whole}) DeleteObject(rgn);
  return box;
}

int RandomUse::HoleRadius() const {
  const RECT b = HoleBox(), m = WindowRect(Dim());
  if (IsRectEmpty(&b) || b.left <= m.left || b.top <= m.top || b.right >= m.right ||
      b.bottom >= m.bottom)
    return 0;
  // The hole holds the pixels nearer the centre than the radius: 2r - 1 across.
  return (b.right - b.left + 1) / 2;
}

Result RandomUse::Stroke(const std::vector<WORD>& modifiers, POINT a, POINT b, bool click) {
  for (WORD m : modifiers) {
    if (!HoldModifier(m))
      return ::testing::AssertionFailure() << "a modifier never read as held before the press";
    held_.push_back(m);
  }
  if (click) {
    Click(a.x, a.y);
  } else if (!Drag(a.x, a.y, b.x, b.y, 10)) {
    std::fprintf(stderr, "[ journey ] the pointer never read at the drag's start %ld, %ld\n", a.x,
                 a.y);
  }
  return ::testing::AssertionSuccess();
}

void RandomUse::LetGo() {
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) KeyUp(*it);
  held_.clear();
}

Result RandomUse::Tool(std::string& name) {
  static const Tb tools[] = {Tb::Free, Tb::Rect, Tb::Circle, Tb::Line, Tb::Point, Tb::Erase};
  Tb tool;
  do tool = tools[rng_.Below(6)];
  while (tool == m_.tool);
  name = std::string("choose the tool ") + ButtonName(tool);
  m_.tool = tool;
  // A hole cut by a free-hand line or the eraser makes no sense: transparent fill goes.
  if (tool == Tb::Free || tool == Tb::Erase) m_.transp = false;
  return ChooseButton(wins.toolbar, tool);
}

Result RandomUse::Width(std::string& name) {
  static const Tb widths[] = {Tb::Fine, Tb::Thin, Tb::Bold, Tb::ExtBold};
  Tb width;
  do width = widths[rng_.Below(4)];
  while (width == m_.width);
  name = std::string("choose the width ") + ButtonName(width);
  m_.width = width;
  return ChooseButton(wins.toolbar, width);
}

Result RandomUse::Colour(std::string& name) {
  Pen pen;
  do pen = static_cast<Pen>(rng_.Below(6));
  while (pen == m_.pen);
  name = std::string("choose the colour ") + PenName(pen);
  m_.pen = pen;
  return ChooseColor(wins.toolbar, pen);
}

Result RandomUse::Fill(std::string& name) {
  // The two fills exclude each other; pressing a selected one turns fill off.
  m_.fill = !m_.fill;
  if (m_.fill) m_.transp = false;
  name = m_.fill ? "Fill on" : "Fill off";
  return ClickButton(
      wins.toolbar, Tb::Fill, [&] { return LooksAsModel(Tb::Fill) && LooksAsModel(Tb::Transp); },
      name);
}

Result RandomUse::Transp(std::string& name) {
  m_.transp = !m_.transp;
  if (m_.transp) m_.fill = false;
  name = m_.transp ? "Transp on" : "Transp off";
  return ClickButton(
      wins.toolbar, Tb::Transp, [&] { return LooksAsModel(Tb::Fill) && LooksAsModel(Tb::Transp); },
      name);
}

Result RandomUse::Marker(std::string& name) {
  m_.marker = !m_.marker;
  name = m_.marker ? "the highlighter on" : "the highlighter off";
  return ClickButton(
      wins.toolbar, Tb::Marker, [&] { return LooksAsModel(Tb::Marker); }, name);
}

Result RandomUse::Draw(std::string& name) {
  const Tb tool = m_.tool;
  const bool line = tool == Tb::Line, shape = tool == Tb::Rect || tool == Tb::Circle;
  // Shift keeps a line at steps of 15 degrees and makes squares and circles; Ctrl makes a line an
  // arrow. Dragged where the key changes nothing (along a step, a square), so the result is known
  // also when Wine drops a held key as the pointer enters the ink being previewed.
  bool shift = false, ctrl = false;
  if (line || shape) {
    shift = rng_.Percent(35);
    ctrl = line && rng_.Percent(35);
  }
  const bool cut = m_.transp && (line || shape || tool == Tb::Point);
  const bool markerInk = m_.marker && !m_.laser && !cut && (tool == Tb::Free || line);
  const RECT band = markerInk || (tool == Tb::Erase && rng_.Percent(50)) ? kMarkerBand : kPenBand;

  POINT a{}, b{};
  if (tool == Tb::Point) {
    a = b = Anywhere(band);
  } else if (shift) {
    // Along a step (a line) or a square's diagonal (a shape), inside the band.
    static const POINT lineSteps[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    POINT dir = line ? lineSteps[rng_.Below(4)] : POINT{1, rng_.Percent(50) ? 1 : -1};
    if (rng_.Percent(50)) dir = {-dir.x, -dir.y};
    const int length = rng_.Between(60, std::min<int>(300, band.bottom - band.top));
    const LONG dx = dir.x * length, dy = dir.y * length;
    a = {rng_.Between(band.left - std::min(0L, dx), band.right - std::max(0L, dx)),
         rng_.Between(band.top - std::min(0L, dy), band.bottom - std::max(0L, dy))};
    b = {a.x + dx, a.y + dy};
  } else {
    do {
      a = Anywhere(band);
      b = Anywhere(band);
    } while (std::abs(b.x - a.x) + std::abs(b.y - a.y) < 80 ||
             (shape && (std::abs(b.x - a.x) < 30 || std::abs(b.y - a.y) < 30)));
  }
  char text[160];
  std::snprintf(text, sizeof text, "%s %s%s%s %ld,%ld to %ld,%ld%s%s",
                tool == Tb::Point ? "click" : "drag", shift ? "Shift+" : "", ctrl ? "Ctrl+" : "",
                ButtonName(tool), a.x, a.y, b.x, b.y, markerInk ? " (marker ink)" : "",
                m_.laser ? " (laser)" : "");
  name = text;

  // Where the drawn figure must show: the middle of a stroke or line, the top edge of a
  // rectangle, the left of an ellipse, the point itself.
  POINT at{(a.x + b.x) / 2, (a.y + b.y) / 2};
  if (tool == Tb::Rect) at = {(a.x + b.x) / 2, a.y};
  if (tool == Tb::Circle) at = {std::min(a.x, b.x), (a.y + b.y) / 2};
  if (tool == Tb::Point) at = a;
  const RECT box = BoxAround(at, 3);
  const COLORREF c = PenColor(m_.pen);
  const std::vector<COLORREF> before = ReadScreen(box);
  const bool hadColor = HasColor(box, c);

  std::vector<WORD> modifiers;
  if (ctrl) modifiers.push_back(VK_CONTROL);
  if (shift) modifiers.push_back(VK_SHIFT);
  Result r = Stroke(modifiers, a, b, tool == Tb::Point);
  if (r) r = DrawResult(tool, b, at, box, markerInk, cut, before, hadColor);
  LetGo();
  ParkPointer();
  return r;
}

Result RandomUse::DrawResult(Tb tool, POINT end, POINT at, RECT box, bool markerInk, bool cut,
                             const std::vector<COLORREF>& before, bool hadColor) {
  const COLORREF c = PenColor(m_.pen);
  if (m_.laser) {
    // Nothing is drawn and no step is added: the dot at the end shows the program took it. (Read
    // before the pointer goes to rest: after a jump Wine hands the hooks the old place again, and
    // the dot follows.)
    const auto dot = [&] { return WindowRect(FindTopWindow(app.Pid(), L"TLaser_Form")); };
    auto r = WaitUntil(
        [&] {
          const RECT d = dot();
          return LaserShown() && PtInRect(&d, end);
        },
        "the laser's dot at the end");
    // The trail fades within a second; while it changes under the display's pointer, Wine reads
    // the modifiers from the display again and drops a held key.
    if (r)
      r = WaitUntil(
          [&] {
            const RECT d = dot();
            return d.right - d.left <= 40 && d.bottom - d.top <= 40;
          },
          "the laser's trail faded");
    if (!r) {
      const RECT d = dot();
      POINT now{};
      GetCursorPos(&now);
      r << "; the dot " << (LaserShown() ? "shown" : "hidden") << " at " << d.left << ", " << d.top
        << " to " << d.right << ", " << d.bottom << ", the pointer reads at " << now.x << ", "
        << now.y;
    }
    return r;
  }
  ForgetHistory();
  // A fade may take it before it is read, smooth ink gives a fine line no pixel of the pen's own
  // colour, and the spotlight dims it.
  const bool shows = Readable() && tool != Tb::Erase && !cut && m_.fadeDelay != 2 &&
                     !(m_.smooth && m_.width == Tb::Fine);
  if (!shows) return ::testing::AssertionSuccess();
  if (markerInk) {
    // A pixel it changed to marker ink of the pen's colour; over the same ink already as dark as
    // it gets (black marker ink reads black at any opacity) nothing changes.
    return WaitUntil(
        [&] {
          const std::vector<COLORREF> now = ReadScreen(box);
          for (std::size_t i = 0; i < now.size() && i < before.size(); ++i)
            if (MarkerLike(now[i], c) && (now[i] != before[i] || before[i] == c)) return true;
          return false;
        },
        "marker ink of the pen's colour round " + std::to_string(at.x) + ", " +
            std::to_string(at.y));
  }
  auto r = WaitUntil(
      [&] { return HasColor(box, c); },
      "ink of the pen's colour round " + std::to_string(at.x) + ", " + std::to_string(at.y));
  if (!r) return r;
  if (c != Background()) ink_ = Mark{box, c};
  if (!hadColor && m_.fadeDelay == 0) undoable_ = Mark{box, c};
  return r;
}

Result RandomUse::Undo(std::string& name) {
  // The keys only while painting; the button only where its click shows, so the pointer stays
  // on it until the program took the click.
  const bool button = UndoButtonShows() && (!m_.painting || rng_.Percent(40));
  name = button ? "Undo button" : "Ctrl+Z";
  const std::optional<Mark> mark = undoable_ && Readable() ? undoable_ : std::nullopt;
  ForgetHistory();
  if (!mark) return Chord({VK_CONTROL}, 'Z');
  redoable_ = mark;
  const auto gone = [m = *mark] { return !HasColor(m.box, m.color); };
  const std::string state = "the last stroke undone";
  return button ? ClickButton(wins.toolbar, Tb::Undo, gone, state)
                : ChordUntil({VK_CONTROL}, 'Z', gone, state);
}

Result RandomUse::Redo(std::string& name) {
  const bool button = RedoButtonShows() && (!m_.painting || rng_.Percent(40));
  const bool shiftZ = !button && rng_.Percent(40);
  name = button ? "Redo button" : shiftZ ? "Ctrl+Shift+Z" : "Ctrl+Y";
  const std::optional<Mark> mark = redoable_ && Readable() ? redoable_ : std::nullopt;
  ForgetHistory();
  if (!mark) return shiftZ ? Chord({VK_CONTROL, VK_SHIFT}, 'Z') : Chord({VK_CONTROL}, 'Y');
  undoable_ = mark;
  const auto back = [m = *mark] { return HasColor(m.box, m.color); };
  const std::string state = "the stroke redone";
  if (button) return ClickButton(wins.toolbar, Tb::Redo, back, state);
  return shiftZ ? ChordUntil({VK_CONTROL, VK_SHIFT}, 'Z', back, state)
                : ChordUntil({VK_CONTROL}, 'Y', back, state);
}

Result RandomUse::Clear(std::string& name) {
  const bool shows = ClearShows();
  const std::optional<Mark> mark = shows ? ink_ : std::nullopt;
  const auto gone = [&] { return !mark || !HasColor(mark->box, mark->color); };
  // The button only where its click shows, so the pointer stays until the program took it.
  const int way = shows && Reads() ? rng_.Below(3) : rng_.Below(2);
  ClearedDrawing();
  if (way == 1) {
    // Ctrl+F10: clear, then painting on or off.
    name = "Ctrl+F10";
    SwitchPainting();
    Result r = ChordUntil(
        {VK_CONTROL}, VK_F10, [&] { return gone() && AsModelNow(); },
        "the drawing cleared and painting switched");
    return r ? PaintingCame() : r;
  }
  if (way == 2) {
    name = "Clear button";
    return ClickButton(wins.toolbar, Tb::Clear, gone, "the drawing cleared");
  }
  name = "Ctrl+F8";
  return ChordUntil({VK_CONTROL}, VK_F8, gone, "the drawing cleared");
}

void RandomUse::SwitchPainting() {
  m_.painting = !m_.painting;
  dotAwaitsMove_ = m_.painting && m_.laser;
}

Result RandomUse::Painting(std::string& name) {
  const bool button = Reads() && rng_.Percent(30);
  SwitchPainting();
  name = std::string(button ? "Paint button" : "Ctrl+F9") + (m_.painting ? ": on" : ": off");
  Result r = button ? ClickButton(
                          wins.toolbar, Tb::Paint,
                          [&] { return OnLedLit(wins.toolbar) == m_.painting && AsModelNow(); },
                          "painting switched")
                    : ChordUntil(
                          {VK_CONTROL}, VK_F9, [&] { return AsModelNow(); }, "painting switched");
  return r ? PaintingCame() : r;
}

Result RandomUse::Toolbar(std::string& name) {
  enum { Keys, Minimize, TrayDoubleClick, TrayMenu };
  int way;
  do way = rng_.Below(4);
  while ((way == Minimize && !m_.toolbarShown) || (way == TrayMenu && m_.spotlight));
  m_.toolbarShown = !m_.toolbarShown;
  // Each show applies the stored tool again, once the toolbar stands: the eraser comes back as
  // free-hand.
  if (m_.toolbarShown && m_.tool == Tb::Erase) m_.tool = Tb::Free;
  const std::string what = m_.toolbarShown ? "show" : "hide";
  const auto done = [&] { return AsModelNow(); };
  switch (way) {
    case Minimize:
      name = "Minimize";
      return ClickButton(wins.toolbar, Tb::Min, done, "the toolbar hidden");
    case TrayDoubleClick:
      name = "tray icon double-click: " + what;
      // As the shell reports a double-click; the single click before it does nothing.
      for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        TrayEvent(app.Pid(), msg);
      return AsModel(name);
    case TrayMenu:
      name = "tray menu \"Show / Hide\": " + what;
      if (auto r = ChooseTray(MenuEnd::First, 0); !r) return r;
      return AsModel(name);
    default:
      name = "Ctrl+F4: " + what;
      return ChordUntil({VK_CONTROL}, VK_F4, done,
                        m_.toolbarShown ? "the toolbar shown" : "the toolbar hidden");
  }
}

Result RandomUse::Laser(std::string& name) {
  const bool menu = Reads() && rng_.Percent(40);
  m_.laser = !m_.laser;
  name = std::string(menu ? "Extras \"Laser Pointer\"" : "Ctrl+F7") + (m_.laser ? ": on" : ": off");
  if (menu) {
    if (auto r = ChooseExtra(MenuEnd::First, 0); !r) return r;
    return AsModel(name);
  }
  return ChordUntil(
      {VK_CONTROL}, VK_F7, [&] { return AsModelNow(); }, "the laser switched");
}

Result RandomUse::Spotlight(std::string& name) {
  const bool menu = Reads() && rng_.Percent(40);
  m_.spotlight = !m_.spotlight;
  name =
      std::string(menu ? "Extras \"Spotlight\"" : "Ctrl+F11") + (m_.spotlight ? ": on" : ": off");
  if (menu) {
    if (auto r = ChooseExtra(MenuEnd::First, 1); !r) return r;
    return AsModel(name);
  }
  return ChordUntil(
      {VK_CONTROL}, VK_F11, [&] { return AsModelNow(); }, "the spotlight switched");
}

Result RandomUse::Boards(std::string& name) {
  const Board which = rng_.Percent(50) ? Board::White : Board::Black;
  const bool menu = Reads() && rng_.Percent(40);
  // The same board's item or key ends it; the other's changes only the page.
  m_.board = m_.board == which ? Board::None : which;
  // Undo and redo work within the drawing shown, which is another one now.
  ClearedDrawing();
  const bool white = which == Board::White;
  name = std::string(menu ? (white ? "Extras \"Whiteboard\"" : "Extras \"Blackboard\"")
                          : (white ? "Ctrl+W" : "Ctrl+B")) +
         (m_.board == Board::None ? ": off" : ": on");
  if (menu) {
    if (auto r = ChooseExtra(MenuEnd::First, white ? 2 : 3); !r) return r;
    return AsModel(name);
  }
  return ChordUntil(
      {VK_CONTROL}, white ? 'W' : 'B', [&] { return AsModelNow(); }, "the board switched");
}

Result RandomUse::Fading(std::string& name) {
  int item;
  do item = rng_.Percent(40) ? 0 : rng_.Between(1, 4);
  while (kFadeDelays[item] == m_.fadeDelay);
  m_.fadeDelay = kFadeDelays[item];
  // A fade is a step of the history, at a moment the journey does not know.
  if (m_.fadeDelay) ForgetHistory();
  name = "Extras \"Fading Ink\": " + (item ? std::to_string(m_.fadeDelay) + " seconds" : "Off");
  HWND menu = nullptr;
  if (auto r = ChooseExtra(MenuEnd::Last, 1, &menu); !r) return r;
  const HWND delays = WaitForSubmenu(menu);
  if (!delays) return ::testing::AssertionFailure() << "the delays' submenu never showed";
  if (auto r = ChooseInMenu(delays, MenuEnd::First, item); !r) return r;
  return MenusClosed();
}

Result RandomUse::Smooth(std::string& name) {
  m_.smooth = !m_.smooth;
  name = std::string("Extras \"Smooth Ink\": ") + (m_.smooth ? "on" : "off");
  if (auto r = ChooseExtra(MenuEnd::Last, 0); !r) return r;
  return MenusClosed();
}

Result RandomUse::Wheel(std::string& name) {
  // Larger and smaller while a toolbar's width and all of the circle fit round the pointer, so
  // the toolbar and the menus read in the circle and its size reads from the dim.
  const bool up = m_.radius <= 110 || (m_.radius < 440 && rng_.Percent(50));
  int want = static_cast<int>(m_.radius * (up ? 1.1 : 0.9) + 0.5);
  if (want == m_.radius) want += up ? 1 : -1;
  name = std::string("Ctrl+wheel ") + (up ? "up" : "down") + ": radius " +
         std::to_string(m_.radius) + " to " + std::to_string(want);
  // There in short moves, as a hand goes: after a jump Wine hands the hooks the old place again,
  // and the circle would go back there.
  POINT from{};
  GetCursorPos(&from);
  const int moves =
      std::max(std::abs(kWheelPoint.x - from.x), std::abs(kWheelPoint.y - from.y)) / 40;
  for (int k = 1; k <= moves; ++k)
    MoveMouse(from.x + (kWheelPoint.x - from.x) * k / moves,
              from.y + (kWheelPoint.y - from.y) * k / moves);
  MoveMouse(kWheelPoint.x, kWheelPoint.y);
  if (!WaitFor([&] { return std::abs(HoleRadius() - m_.radius) <= 1; }))
    return ::testing::AssertionFailure() << "the circle of radius " << m_.radius
                                         << " never came round the pointer; " << HoleText();
  // As a chord: the notch goes out once, onto a Ctrl that stayed held for a moment. The circle's
  // rim moves under the display's pointer, and Wine then reads the modifiers from the display,
  // which never saw the injected Ctrl; one dropped that way is pressed again, told on stderr.
  const auto held = [] { return GetAsyncKeyState(VK_CONTROL) < 0; };
  for (int round = 1;; ++round) {
    if (!HoldModifier(VK_CONTROL))
      return ::testing::AssertionFailure() << "Ctrl never read as held";
    if (held() && !WaitFor([&] { return !held(); }, 500)) break;
    KeyUp(VK_CONTROL);
    if (round == kModifierPresses)
      return ::testing::AssertionFailure() << "Ctrl read as held and then as up before the notch "
                                           << "in each of " << kModifierPresses << " rounds";
    std::fprintf(stderr,
                 "[ journey ] Ctrl read as held and then as up before the notch: pressed "
                 "again\n");
  }
  // A notch where the pointer is, without a move.
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_WHEEL;
  in.mi.mouseData = static_cast<DWORD>(up ? WHEEL_DELTA : -WHEEL_DELTA);
  SendInput(1, &in, sizeof in);
  const bool whole = held();
  const bool sized = WaitFor([&] { return std::abs(HoleRadius() - want) <= 1; });
  KeyUp(VK_CONTROL);
  if (!sized)
    return ::testing::AssertionFailure()
           << "waited for the circle's radius " << want << " after one notch, in vain; "
           << HoleText()
           << (whole ? "" : "; Ctrl read as up right after the notch (dropped on the way)");
  m_.radius = HoleRadius();
  m_.radiusChosen = true;
  ParkPointer();
  return ::testing::AssertionSuccess();
}

Result RandomUse::Save(std::string& name) {
  const bool keys = m_.painting && (m_.spotlight || rng_.Percent(60));
  name = keys ? "Ctrl+S, then Cancel" : "tray menu \"Save Drawing...\", then Cancel";
  if (keys) {
    if (auto r = Chord({VK_CONTROL}, 'S'); !r) return r;
  } else if (auto r = ChooseTray(MenuEnd::Last, 1); !r) {
    return r;
  }
  const HWND dlg = WaitSaveDialog(app.Pid());
  if (!dlg)
    return ::testing::AssertionFailure() << "no Save As dialog with the keyboard in its name field";
  PressButton(FindChild(dlg, L"Button", L"Cancel"));
  return WaitUntil([&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); },
                   "the dialog closed by Cancel");
}

Result RandomUse::DesktopClick(std::string& name) {
  // With painting off the press is the desktop's; nothing of the program changes.
  const POINT p = Anywhere(kPenBand);
  name = "click the desktop at " + std::to_string(p.x) + ", " + std::to_string(p.y);
  Click(p.x, p.y);
  ParkPointer();
  return AsModel(name);
}

void RandomUse::Run(std::uint64_t seed, int steps) {
  rng_ = Random(seed);
  desktop_ = ScreenPixel(kPagePoint.x, kPagePoint.y);
  ASSERT_TRUE(AsModel("the start"));
  std::deque<std::string> recent;
  const DWORD start = GetTickCount();
  for (int step = 1; step <= steps; ++step) {
    struct Choice {
      int weight;
      Result (RandomUse::*run)(std::string&);
    };
    // In the virtual desktop the spotlight's dim stands over the toolbar and the menus now and
    // then, but for the circle where the hook last saw the pointer: after a jump Wine hands the
    // hooks the old place again, and the hook rests while a menu shows. So with the spotlight on,
    // the steps read nothing next to the pointer: no toolbar button whose look tells its effect,
    // no menu.
    const bool on = m_.painting, shown = m_.toolbarShown, reads = shown && !m_.spotlight;
    std::vector<Choice> choices;
    const auto offer = [&](bool when, int weight, Result (RandomUse::*run)(std::string&)) {
      if (when) choices.push_back({weight, run});
    };
    offer(reads, 8, &RandomUse::Tool);
    offer(reads, 4, &RandomUse::Width);
    offer(reads, 4, &RandomUse::Colour);
    offer(reads, 2, &RandomUse::Fill);
    // Refused quietly with free style or the eraser.
    offer(reads && m_.tool != Tb::Free && m_.tool != Tb::Erase, 2, &RandomUse::Transp);
    offer(reads, 3, &RandomUse::Marker);
    offer(on, 26, &RandomUse::Draw);
    offer(on || UndoButtonShows(), 4, &RandomUse::Undo);
    offer(on || RedoButtonShows(), 3, &RandomUse::Redo);
    offer(true, 3, &RandomUse::Clear);
    offer(true, 8, &RandomUse::Painting);
    offer(true, shown ? 2 : 6, &RandomUse::Toolbar);
    // Never the laser and the spotlight together: in the virtual desktop the spotlight's windows
    // and the toolbar change places tens of times a second, and with the laser's dot under the
    // pointer as well the window there changes each time; Wine then reads the modifiers from the
    // display, which never saw the injected ones, and a chord's Ctrl goes.
    offer(on && (m_.laser || !m_.spotlight), m_.laser ? 5 : 2, &RandomUse::Laser);
    offer(m_.spotlight || !m_.laser, m_.spotlight ? 5 : 2, &RandomUse::Spotlight);
    offer(on, m_.board != Board::None ? 4 : 2, &RandomUse::Boards);
    offer(reads, 2, &RandomUse::Fading);
    offer(reads, 2, &RandomUse::Smooth);
    offer(m_.spotlight, 4, &RandomUse::Wheel);
    offer(on || !m_.spotlight, 2, &RandomUse::Save);
    offer(!on, 1, &RandomUse::DesktopClick);
    int total = 0;
    for (const Choice& c : choices) total += c.weight;
    int pick = rng_.Below(total);
    std::size_t i = 0;
    while (pick >= choices[i].weight) pick -= choices[i++].weight;

    std::string name = "?";
    lastMismatch_.clear();
    Result r = (this->*choices[i].run)(name);
    // Off the toolbar and the menus' places, as a hand moves on: in the virtual desktop the
    // spotlight's dim and the toolbar change places under a pointer left on the toolbar, and
    // every change makes Wine drop the held modifiers of the next chord.
    ParkPointer();
    if (r) r = app.Answers();
    if (r) r = AsModel(name);
    if (!r) {
      // What a wait saw last, unless its failure says it, and what differs now.
      const std::string now = Mismatch(), said = r.message();
      if (!lastMismatch_.empty() && said.find(lastMismatch_) == std::string::npos)
        r << "; what differed from the model then: " << lastMismatch_;
      if (!now.empty() && now != lastMismatch_) r << "; what differs from the model now: " << now;
      std::string before;
      for (const std::string& s : recent) before += "\n    " + s;
      FAIL() << "seed " << seed << ", step " << step << " of " << steps << " (" << name
             << "): " << r.message() << "\n  replay with GW_RANDOM_SEED=" << seed
             << " GW_RANDOM_STEPS=" << step << "; the steps before:" << before;
    }
    recent.push_back(std::to_string(step) + ": " + name);
    if (recent.size() > 12) recent.pop_front();
  }
  std::printf("[ journey  ] seed %llu: %d steps in %.0f s\n", static_cast<unsigned long long>(seed),
              steps, (GetTickCount() - start) / 1000.0);
}

void RandomUse::Finish() {
  // Everything off that keeps the program's hook or needs painting to end, by keys.
  const auto chord = [&](WORD vk, const char* what) {
    return ChordUntil(
        {VK_CONTROL}, vk, [&] { return AsModelNow(); }, what);
  };
  if (!m_.toolbarShown) {
    m_.toolbarShown = true;
    ASSERT_TRUE(chord(VK_F4, "the toolbar shown at the end"));
  }
  if (m_.board != Board::None) {
    if (!m_.painting) {
      SwitchPainting();
      ASSERT_TRUE(chord(VK_F9, "painting on at the end, for the board's key"));
      ASSERT_TRUE(PaintingCame());
    }
    const WORD key = m_.board == Board::White ? 'W' : 'B';
    m_.board = Board::None;
    ASSERT_TRUE(chord(key, "the board off at the end"));
  }
  if (m_.spotlight) {
    m_.spotlight = false;
    ASSERT_TRUE(chord(VK_F11, "the spotlight off at the end"));
  }
  if (m_.painting) {
    SwitchPainting();
    ASSERT_TRUE(chord(VK_F9, "painting off at the end"));
  }
  ASSERT_TRUE(WaitThreadBackInLoop(wins.toolbar));

  // The program's hook is gone; this one comes first, so the program's runs before it.
  ASSERT_TRUE(g_below.Install(&Below));
  SwitchPainting();
  ASSERT_TRUE(chord(VK_F9, "painting on with the test's hook below"));
  ASSERT_TRUE(PaintingCame());
  g_passedOn.clear();
  Click(kHookPress.x, kHookPress.y);
  ParkPointer();
  const RECT bar = WindowRect(wins.toolbar);
  const POINT label{bar.left + 120, bar.top + 53};  // the monitor label: changes nothing
  ASSERT_TRUE(WaitToolbarAt(wins.toolbar, label)) << "another window over the toolbar";
  Click(label.x, label.y);
  // The hooks take the events in their order: once the toolbar's press and release came
  // through, the paint area's would have come before them.
  EXPECT_TRUE(WaitUntil([] { return g_passedOn.size() >= 2; },
                        "the toolbar's press and release passed on"));
  ParkPointer();
  for (const POINT& p : g_passedOn)
    EXPECT_TRUE(p.x == label.x && p.y == label.y)
        << "with painting on, a press at " << p.x << ", " << p.y << " went below";
  SwitchPainting();
  EXPECT_TRUE(chord(VK_F9, "painting off with the test's hook below"));
  ASSERT_TRUE(WaitThreadBackInLoop(wins.toolbar));
  g_passedOn.clear();
  Click(kHookPress.x, kHookPress.y);
  EXPECT_TRUE(WaitUntil(
      [] {
        int at = 0;
        for (const POINT& p : g_passedOn) at += p.x == kHookPress.x && p.y == kHookPress.y;
        return at >= 2;
      },
      "with painting off, the paint area's press and release passed on"));
  ParkPointer();
  g_below.Remove();
}

TEST_F(RandomUse, EveryStepTakesEffectAndTheProgramEndsSound) {
  const std::optional<std::uint64_t> seed = EnvNumber("GW_RANDOM_SEED", kSeed);
  const std::optional<std::uint64_t> steps = EnvNumber("GW_RANDOM_STEPS", kSteps);
  ASSERT_TRUE(seed && steps) << "GW_RANDOM_SEED and GW_RANDOM_STEPS take whole numbers";
  const std::uint64_t memoryAtStart = PrivateBytes(app.Pid());
  ASSERT_GT(memoryAtStart, 0u) << "no memory figure of the program";

  Run(*seed, static_cast<int>(*steps));
  if (HasFatalFailure()) return;
  Finish();
  if (HasFatalFailure()) return;

  const std::uint64_t memoryAtEnd = PrivateBytes(app.Pid());
  std::printf("[ memory   ] private bytes after the start %.1f MiB, at the end %.1f MiB\n",
              MiB(memoryAtStart), MiB(memoryAtEnd));
  // Generous: the history keeps up to 64 MiB, boards and layers a few pictures of the monitor.
  EXPECT_LT(memoryAtEnd, memoryAtStart + (256ull << 20)) << "memory grew without bound";

  ExitThroughButton();
  if (HasFatalFailure()) return;
  EXPECT_EQ(app.ExitCode(), 0u);

  // The settings as the journey left them, and in their ranges.
  const gui::RegKey key = gui::RegKey::Open(kSettingsKey);
  EXPECT_EQ(key.ReadInteger("cpPenWidth"), WidthPixels(m_.width));
  EXPECT_EQ(key.ReadInteger("cpDeskPaintType"), ToolType(m_.tool));
  EXPECT_EQ(key.ReadInteger("cpPenColor"), static_cast<std::int32_t>(PenColor(m_.pen)));
  EXPECT_EQ(key.ReadInteger("cpFill"), m_.fill ? 1 : m_.transp ? 2 : 0);
  EXPECT_EQ(key.ReadInteger("cpMonitor"), 1);
  EXPECT_EQ(key.ReadInteger("kpCtrl"), 1);
  for (const char* name : {"kpAlt", "kpShift", "kpScroll", "epBkgnd", "epBold", "epShadow"})
    EXPECT_EQ(key.ReadInteger(name), 0) << name;
  EXPECT_GT(key.ReadInteger("epFontSize").value_or(0), 0);
  EXPECT_GE(key.ReadInteger("epShadowDist").value_or(-1), 0);
  EXPECT_FALSE(key.ReadString("epFontName").value_or("").empty());
  const gui::RegKey extra = gui::RegKey::Open(std::string(kSettingsKey) + "\\Extra");
  EXPECT_EQ(extra.ReadInteger("Highlighter"), m_.marker ? 1 : 0);
  EXPECT_EQ(extra.ReadInteger("Laser"), m_.laser ? 1 : 0);
  EXPECT_EQ(extra.ReadInteger("Spotlight"), 0);
  EXPECT_EQ(extra.ReadInteger("FadingInk"), m_.fadeDelay);
  EXPECT_EQ(extra.ReadInteger("SmoothInk"), m_.smooth ? 1 : 0);
  const int radius = extra.ReadInteger("SpotlightRadius").value_or(-1);
  if (m_.radiusChosen)
    EXPECT_EQ(radius, m_.radius);
  else
    EXPECT_TRUE(radius == 0 || radius == m_.radius) << "SpotlightRadius " << radius;
  const gui::RegKey place = gui::RegKey::Open(kWindowPosKey);
  EXPECT_EQ(place.ReadInteger("leftPos_glasswriter_0"), 100);
  EXPECT_EQ(place.ReadInteger("topPos_glasswriter_0"), 100);
}

}  // namespace
