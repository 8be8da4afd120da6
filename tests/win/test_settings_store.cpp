// The settings store on the real registry, under a scratch key below HKCU that each test
// removes again; multi-monitor desktops through the monitor seam.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "gui/screen.h"
#include "gui/strings.h"
#include "core/hotkey_flags.h"
#include "app/instance_guard.h"
#include "app/settings_store.h"
#include "scratch_settings.h"
#include "settings_printing.h"

namespace {

// The helpers below call the wide registry API, so paths and names held as std::string pass
// through here. The result is a temporary: its c_str() may be used only within the call it is
// passed to.
std::wstring W(const std::string& s) {
  return gui::Widen(s);
}

// Opens without creating, so asking leaves the registry as it was. A failure of any kind counts as
// "no key", not only a missing one.
bool KeyExists(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, W(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

// A key that cannot be opened gives the same empty set as a key without values. A test that must
// tell the two apart asks KeyExists as well.
std::set<std::string> ValueNames(const std::string& path) {
  std::set<std::string> names;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, W(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return names;
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    // The length goes in as the buffer's size and comes out as the name's length without its NUL,
    // so it has to be set afresh for each value. Left over from a short name, it would make the
    // next longer one fail and end the loop.
    DWORD len = 256;
    if (RegEnumValueW(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.insert(gui::Narrow(std::wstring_view(name, len)));
  }
  RegCloseKey(key);
  return names;
}

// Values of the hive itself: where an empty key path would put them.
bool HiveHasValue(const std::string& name) {
  HKEY hive = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, nullptr, 0, KEY_QUERY_VALUE, &hive) != ERROR_SUCCESS)
    return false;
  // With no type, data or size asked for, the query succeeds for a value of any kind, so this
  // tests presence alone.
  const bool found =
      RegQueryValueExW(hive, W(name).c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(hive);
  return found;
}

// The result is ignored because the value is normally absent. Tests call this first, so that a
// value left by an earlier, aborted run is not taken for one they wrote themselves.
void RemoveFromHive(const std::string& name) {
  RegDeleteKeyValueW(HKEY_CURRENT_USER, nullptr, W(name).c_str());
}

// Stores any bytes under any type, as another program (or a damaged hive) might.
void RawSet(const std::string& path, const std::string& name, DWORD type,
            const std::vector<BYTE>& data) {
  // A failed ASSERT in here returns from this helper only; the calling test goes on, already
  // marked as failed. Creating rather than opening the key lets a test store a value before
  // anything else has made the path.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, W(path).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(
      RegSetValueExW(key, W(name).c_str(), 0, type, data.data(), static_cast<DWORD>(data.size())),
      ERROR_SUCCESS);
  RegCloseKey(key);
}

// The length comes from the view, not from a NUL, so NULs inside the text are kept. The two zero
// bytes are the UTF-16 terminator: L"5" gives 35 00 00 00, and without termination just 35 00.
std::vector<BYTE> Utf16Bytes(std::wstring_view text, bool terminated = true) {
  const auto* p = reinterpret_cast<const BYTE*>(text.data());
  std::vector<BYTE> bytes(p, p + text.size() * sizeof(wchar_t));
  if (terminated) bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

gui::ScreenDesc Desktop(std::initializer_list<gui::Rect> bounds) {
  gui::ScreenDesc s;
  for (const gui::Rect& b : bounds) {
    gui::MonitorDesc m;
    m.bounds = b;
    // Read before the push, so only the first rectangle listed becomes the primary monitor. The
    // order of the arguments therefore matters.
    m.primary = s.monitors.empty();
    s.monitors.push_back(m);
  }
  return s;
}

// Spelled out by hand, so a value added to or dropped from the saving code fails the test. The
// order is free, as the names are compared as a set.
const char* const kTwentyValues[] = {
    "cpPenWidth",   "cpDeskPaintType", "cpPenColor", "cpMonitor",    "cpFill",
    "epLeft",       "epTop",           "epText",     "epBkgndColor", "epShadowColor",
    "epBkgnd",      "epFontName",      "epBold",     "epShadow",     "epFontSize",
    "epShadowDist", "kpAlt",           "kpCtrl",     "kpShift",      "kpScroll"};

class SettingsStore : public ::testing::Test {
 protected:
  // The hot-key flags are globals that loading overwrites. Without this reset, one test's flags
  // would be the next one's starting state.
  void TearDown() override {
    kpAlt = kDefaultKpAlt;
    kpCtrl = kDefaultKpCtrl;
    kpShift = kDefaultKpShift;
    kpScroll = kDefaultKpScroll;
  }
  std::string PosKey() const { return settings_.PosKey(); }

  // The order of these members matters: root_ refers into settings_ and needs it built first, and
  // versioned_, declared last, is destroyed first, so its override ends before the scratch root
  // goes.
  ScratchSettings settings_;
  const std::string& root_ = settings_.Root();
  // The same root with a major version of the test's choice.
  std::optional<ScopedSettingsRoot> versioned_;
};

// The twenty stored values: both records and the four hot-key flags.
struct Stored {
  TCanvasProperties c;
  TEditPrperties e;
  bool alt = false, ctrl = false, shift = false, scroll = false;
};

Stored Loaded() {
  Stored got;
  // Values no default has, so a field that is not loaded shows.
  got.c.cpPenWidth = got.c.cpDeskPaintType = got.c.cpFill = got.c.cpMonitor = -99;
  got.c.cpPenColor = got.e.epBkgndColor = got.e.epShadowColor = 0x123456;
  got.e.epLeft = got.e.epTop = got.e.epFontSize = got.e.epShadowDist = -99;
  got.e.epText = got.e.epFontName = "junk";
  got.e.epBkgnd = got.e.epBold = got.e.epShadow = true;
  // The opposite of what a first run must give (Ctrl alone on), so a flag that loading skips shows
  // up there. The flags travel through globals, not through the two records, and are copied into
  // the result afterwards.
  kpAlt = kpShift = kpScroll = true;
  kpCtrl = false;
  LoadSettings(got.c, got.e);
  got.alt = kpAlt;
  got.ctrl = kpCtrl;
  got.shift = kpShift;
  got.scroll = kpScroll;
  return got;
}

// The stroke's places and the text colour are not stored: they compare as defaults.
Stored StoredPart(Stored s) {
  s.c.cpLastPoint = s.c.cpStartPoint = {};
  s.c.cpMonitorRect = {};
  s.e.epColor = TEditPrperties{}.epColor;
  return s;
}

// Both sides lose their unstored fields first, so a test may fill those with anything and still
// compare whole records.
void ExpectStoredEqual(const Stored& got, const Stored& want) {
  const Stored g = StoredPart(got), w = StoredPart(want);
  EXPECT_EQ(g.c, w.c);
  EXPECT_EQ(g.e, w.e);
  EXPECT_EQ(std::tie(g.alt, g.ctrl, g.shift, g.scroll), std::tie(w.alt, w.ctrl, w.shift, w.scroll))
      << "hot-key flags alt, ctrl, shift, scroll";
}

}  // namespace

TEST_F(SettingsStore, FirstRunLoadsEveryDefaultAndCreatesNothing) {
  // Fields not set here, such as the text's place, are expected to equal those of a freshly
  // constructed record.
  Stored want;
  want.c.cpPenWidth = 3;
  want.c.cpDeskPaintType = dptFree;
  want.c.cpPenColor = 0xFF0000;
  want.c.cpMonitor = 1;
  want.c.cpFill = fmNone;
  want.e.epText = "Text";
  want.e.epBkgndColor = 0x800000;
  want.e.epShadowColor = 0;
  want.e.epFontName = "Arial";
  want.e.epFontSize = 20;
  want.e.epShadowDist = 1;
  want.ctrl = true;  // Ctrl only, and F10 rather than Scroll Lock as the fourth key
  ExpectStoredEqual(Loaded(), want);
  EXPECT_FALSE(KeyExists(root_));
}

TEST_F(SettingsStore, SaveWritesExactlyTheTwentyValuesAndLoadGivesThemBack) {
  Stored saved;
  // clBtnFace is a system colour: its high bit must survive the signed double word.
  saved.c = {dptEllipse, 9, gui::clBtnFace, {5, 6}, {7, 8}, {1, 2, 3, 4}, fmColorFill, msArea};
  saved.e.epLeft = -40;
  saved.e.epTop = 70;
  // The escapes are a three-byte and a four-byte UTF-8 sequence; the latter becomes a surrogate
  // pair in UTF-16. The line break has to come back unchanged too.
  saved.e.epText = "Grüße \xE2\x9C\x93 \xF0\x9D\x84\x9E\r\nline two";
  saved.e.epColor = gui::clRed;  // not stored
  saved.e.epBkgndColor = gui::clYellow;
  saved.e.epShadowColor = gui::clGray;
  saved.e.epBkgnd = saved.e.epBold = saved.e.epShadow = true;
  saved.e.epFontName = "Courier New";
  saved.e.epFontSize = 48;
  saved.e.epShadowDist = 4;
  // Each flag is set twice: the global is what SaveSettings can see, as it is handed only the two
  // records, and the field in saved is what the loaded flags are compared with.
  kpAlt = saved.alt = true;
  kpCtrl = saved.ctrl = false;
  kpShift = saved.shift = true;
  kpScroll = saved.scroll = true;
  SaveSettings(saved.c, saved.e);
  // Written before the names are listed, to show that a window position goes under its own key and
  // adds nothing to the twenty values at the root.
  WriteWindowPos("glasswriter_0", 120, 45);

  EXPECT_EQ(ValueNames(root_),
            std::set<std::string>(std::begin(kTwentyValues), std::end(kTwentyValues)));
  EXPECT_EQ(ValueNames(PosKey()),
            (std::set<std::string>{"leftPos_glasswriter_0", "topPos_glasswriter_0"}));
  ExpectStoredEqual(Loaded(), saved);
}

TEST_F(SettingsStore, OnlyAStoredColourFillIsTakenOver) {
  for (const auto& [stored, loaded] : {std::pair{1, fmColorFill}, {2, fmNone}, {5, fmNone}}) {
    WriteRegInteger(root_, "cpFill", stored);
    TCanvasProperties c;
    TEditPrperties e;
    LoadSettings(c, e);
    EXPECT_EQ(c.cpFill, loaded) << stored;
  }
}

TEST_F(SettingsStore, AValueOfAnotherTypeOrSizeReadsAsTheDefault) {
  struct Case {
    const char* what;
    DWORD type;
    std::vector<BYTE> data;
    std::int32_t asInteger;  // read with the default -7
    std::string asString;    // read with the default "dflt"
  };
  // A result of -7 or "dflt" means the value was refused. Type and size must both fit: L"5" with
  // its NUL is four bytes, as long as a double word, yet is no integer, and two bytes marked
  // REG_DWORD are none either. Text may lack its NUL and ends at the first one inside, so "ab\0cd"
  // reads as "ab"; three bytes are no whole number of UTF-16 units and are refused.
  const Case cases[] = {
      {"double word", REG_DWORD, {5, 0, 0, 0}, 5, "dflt"},
      {"negative double word", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, -1, "dflt"},
      {"string", REG_SZ, Utf16Bytes(L"5"), -7, "5"},
      {"string without its NUL", REG_SZ, Utf16Bytes(L"abc", false), -7, "abc"},
      {"string with a NUL inside", REG_SZ, Utf16Bytes(std::wstring_view(L"ab\0cd", 5)), -7, "ab"},
      {"empty string", REG_SZ, {}, -7, ""},
      {"string of an odd size", REG_SZ, {'a', 0, 'b'}, -7, "dflt"},
      {"short double word", REG_DWORD, {5, 0}, -7, "dflt"},
      {"big-endian double word", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 5}, -7, "dflt"},
      {"binary", REG_BINARY, {5, 0, 0, 0}, -7, "dflt"},
      {"quad word", REG_QWORD, {5, 0, 0, 0, 0, 0, 0, 0}, -7, "dflt"},
      {"multi-string", REG_MULTI_SZ, Utf16Bytes(std::wstring_view(L"ab\0", 3)), -7, "dflt"},
      {"expandable string", REG_EXPAND_SZ, Utf16Bytes(L"%TEMP%"), -7, "dflt"},
      {"no type", REG_NONE, {1}, -7, "dflt"},
      {"large binary", REG_BINARY, std::vector<BYTE>(70000, 1), -7, "dflt"},
  };
  for (const Case& c : cases) {
    RawSet(root_, "value", c.type, c.data);
    EXPECT_EQ(ReadRegInteger(root_, "value", -7), c.asInteger) << c.what;
    EXPECT_EQ(ReadRegString(root_, "value", "dflt"), c.asString) << c.what;
    // True in each case: a refused value gives the default, true, and the accepted 5 and -1 are
    // not zero. The stored zero after the loop is what shows that false can be read.
    EXPECT_EQ(ReadRegBool(root_, "value", true), c.asInteger == -7 || c.asInteger != 0) << c.what;
  }
  RawSet(root_, "value", REG_DWORD, {0, 0, 0, 0});
  EXPECT_FALSE(ReadRegBool(root_, "value", true));
  EXPECT_EQ(ReadRegInteger(root_, "missing", -7), -7);
  EXPECT_EQ(ReadRegInteger(root_ + "\\nowhere", "value", -7), -7);
}

TEST_F(SettingsStore, ABadValueFallsBackWithoutDisturbingTheOthers) {
  RawSet(root_, "cpPenWidth", REG_SZ, Utf16Bytes(L"6"));
  // Not a bad value for a flag: any double word other than zero reads as on.
  RawSet(root_, "kpCtrl", REG_DWORD, {5, 0, 0, 0});
  RawSet(root_, "kpAlt", REG_DWORD, {5, 0, 0, 0});
  RawSet(root_, "epText", REG_EXPAND_SZ, Utf16Bytes(L"%PATH%"));
  RawSet(root_, "cpPenColor", REG_QWORD, {0, 0, 0xFF, 0, 0, 0, 0, 0});
  WriteRegInteger(root_, "epFontSize", 33);
  const Stored got = Loaded();
  EXPECT_EQ(got.c.cpPenWidth, 3);
  EXPECT_TRUE(got.ctrl);
  EXPECT_TRUE(got.alt);
  EXPECT_EQ(got.e.epText, "Text");
  EXPECT_EQ(got.c.cpPenColor, 0xFF0000u);
  EXPECT_EQ(got.e.epFontSize, 33);
  // Reading left the bad values as they were.
  EXPECT_EQ(ReadRegString(root_, "cpPenWidth", ""), "6");
}

TEST_F(SettingsStore, AMebibyteOfTextReadsBackWhole) {
  std::string text;
  // Thirteen bytes of UTF-8 but ten UTF-16 units, so mixing up the two lengths would cut or pad
  // the text. Each line ends with the size reached so far (0, then 15, and so on), which makes a
  // lost or repeated block visible.
  const std::string piece = "Zeile \xC3\xBC \xE2\x82\xAC\t";
  while (text.size() < (1u << 20)) text += piece + std::to_string(text.size()) + "\n";
  WriteRegString(root_, "epText", text);
  EXPECT_EQ(ReadRegString(root_, "epText", "Text"), text);
  TCanvasProperties c;
  TEditPrperties e;
  LoadSettings(c, e);
  EXPECT_EQ(e.epText.size(), text.size());
  EXPECT_EQ(e.epText, text);
}

TEST_F(SettingsStore, WritesCreateTheKeyPathAndAnEmptyPathTouchesNothing) {
  // Neither "a" nor "b" exists yet, so the write has to create both levels.
  WriteRegBool(root_ + "\\a\\b", "flag", true);
  EXPECT_TRUE(ReadRegBool(root_ + "\\a\\b", "flag", false));

  const std::string name = "GlasswriterTestStray";
  // An empty path would mean HKEY_CURRENT_USER itself, outside the scratch key, so the value is
  // cleared here by hand.
  RemoveFromHive(name);
  WriteRegInteger("", name, 1);
  WriteRegString("", name, "x");
  EXPECT_EQ(ReadRegInteger("", name, -7), -7);
  EXPECT_FALSE(HiveHasValue(name));
}

TEST_F(SettingsStore, ToolbarPositionIsClampedToTheDesktop) {
  struct Case {
    const char* what;
    gui::ScreenDesc screen;
    std::int32_t left, top, wantLeft, wantTop;
  };
  const gui::Rect primary{0, 0, 1920, 1080};
  // Each coordinate is judged by itself, and one off the desktop becomes 0 rather than the nearest
  // edge: 5000 gives 0, not 3839. Right and bottom are exclusive, so 1080 is outside and 1079
  // inside. A negative left is kept when a monitor reaches that far, as -10 is with one starting
  // at -1280.
  const Case cases[] = {
      {"beyond the right edge 3840", Desktop({primary, {1920, 0, 3840, 1080}}), 5000, 300, 0, 300},
      {"left of a desktop without a left monitor", Desktop({primary}), -10, 300, 0, 300},
      {"on a monitor left of the primary", Desktop({primary, {-1280, 0, 0, 1024}}), -10, 300, -10,
       300},
      {"below the bottom", Desktop({primary}), 100, 1080, 100, 0},
      {"on the desktop", Desktop({primary}), 1919, 1079, 1919, 1079},
  };
  for (const Case& c : cases) {
    gui::FixedMonitors monitors(c.screen);
    gui::ScopedMonitorSource seam(monitors);
    WriteWindowPos("glasswriter_0", c.left, c.top);
    std::int32_t left = -1, top = -1;
    ASSERT_TRUE(ReadWindowPos("glasswriter_0", left, top)) << c.what;
    EXPECT_EQ(left, c.wantLeft) << c.what;
    EXPECT_EQ(top, c.wantTop) << c.what;
  }
}

TEST_F(SettingsStore, ToolbarPositionNeedsBothValuesAndLeavesAnEmptyKey) {
  std::int32_t left = 11, top = 22;
  EXPECT_FALSE(ReadWindowPos("glasswriter_0", left, top));
  // The failed read made this key itself; the test has written nothing so far.
  EXPECT_TRUE(KeyExists(PosKey()));
  EXPECT_TRUE(ValueNames(PosKey()).empty());
  EXPECT_EQ(top, 22);

  WriteRegInteger(PosKey(), "leftPos_glasswriter_0", 300);
  EXPECT_FALSE(ReadWindowPos("glasswriter_0", left, top));
  EXPECT_EQ(top, 22);
  // A stored string counts as a missing value, so the pair is still incomplete.
  RawSet(PosKey(), "topPos_glasswriter_0", REG_SZ, Utf16Bytes(L"40"));
  EXPECT_FALSE(ReadWindowPos("glasswriter_0", left, top));
  EXPECT_EQ(top, 22);
}

TEST_F(SettingsStore, FrameRectangleIsKeptOnTheNearestMonitor) {
  // The monitors differ in height, so the wrong choice shows: a frame 550 high at left 2000 must
  // end at 1200 and start at 650; measured against the primary it would start at 530.
  const gui::ScreenDesc screen = Desktop({{0, 0, 1920, 1080}, {1920, 0, 3840, 1200}});
  gui::FixedMonitors monitors(screen);
  gui::ScopedMonitorSource seam(monitors);
  struct Case {
    const char* what;
    std::int32_t top, left, width, height;
    std::int32_t wantTop, wantLeft, wantWidth, wantHeight;
  };
  // A frame that hangs out below is moved up with its size kept: 530 + 600 = 1130 is 50 past 1080,
  // so the top becomes 480. A negative width becomes 0 and leaves the place alone.
  const Case cases[] = {
      {"bottom 50 below the primary", 530, 100, 400, 600, 480, 100, 400, 600},
      {"bottom 50 below the second monitor", 700, 2000, 400, 550, 650, 2000, 400, 550},
      {"negative width", 100, 100, -300, 200, 100, 100, 0, 200},
      {"inside", 10, 20, 30, 40, 10, 20, 30, 40},
  };
  for (const Case& c : cases) {
    WriteWindowRect("wndarea_0", c.top, c.left, c.width, c.height);
    std::int32_t top = 0, left = 0, width = 0, height = 0;
    ASSERT_TRUE(ReadWindowRect("wndarea_0", top, left, width, height)) << c.what;
    EXPECT_EQ(top, c.wantTop) << c.what;
    EXPECT_EQ(left, c.wantLeft) << c.what;
    EXPECT_EQ(width, c.wantWidth) << c.what;
    EXPECT_EQ(height, c.wantHeight) << c.what;
  }
  EXPECT_EQ(ValueNames(PosKey()),
            (std::set<std::string>{"PosTop_wndarea_0", "PosLeft_wndarea_0", "DimWidth_wndarea_0",
                                   "DimHeight_wndarea_0"}));
}

TEST_F(SettingsStore, FrameRectangleNeedsAllFourValuesAndNeverCreatesTheKey) {
  std::int32_t top = 1, left = 2, width = 3, height = 4;
  EXPECT_FALSE(ReadWindowRect("wndarea_0", top, left, width, height));
  EXPECT_FALSE(KeyExists(PosKey()));

  WriteRegInteger(PosKey(), "PosTop_wndarea_0", 50);
  WriteRegInteger(PosKey(), "PosLeft_wndarea_0", 60);
  // The height is stored but the width is not. Reading goes top, left, width, height and stops at
  // the first one missing, so the caller's height stays 4 rather than becoming 70.
  WriteRegInteger(PosKey(), "DimHeight_wndarea_0", 70);
  EXPECT_FALSE(ReadWindowRect("wndarea_0", top, left, width, height));
  // Values before the missing width were read; the rest are as the caller had them.
  EXPECT_EQ(top, 50);
  EXPECT_EQ(left, 60);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 4);
}

TEST_F(SettingsStore, WithoutAMajorVersionThePositionOperationsDoNothing) {
  // With no version the key path is empty, and values written there would land directly in the
  // hive. These names are cleared first and looked for at the end.
  const char* const strays[] = {"leftPos_glasswriter_0", "topPos_glasswriter_0",
                                "PosTop_wndarea_0",      "PosLeft_wndarea_0",
                                "DimWidth_wndarea_0",    "DimHeight_wndarea_0"};
  for (const char* name : strays) RemoveFromHive(name);
  versioned_.emplace(SettingsRoot{root_, [] { return std::string(); }});
  EXPECT_EQ(WindowPosKeyPath(), "");
  WriteWindowPos("glasswriter_0", 5, 6);
  WriteWindowRect("wndarea_0", 1, 2, 3, 4);
  std::int32_t a = 11, b = 12, c = 13, d = 14;
  EXPECT_FALSE(ReadWindowPos("glasswriter_0", a, b));
  EXPECT_FALSE(ReadWindowRect("wndarea_0", a, b, c, d));
  EXPECT_EQ(std::vector<std::int32_t>({a, b, c, d}), std::vector<std::int32_t>({11, 12, 13, 14}));
  EXPECT_FALSE(KeyExists(root_));
  for (const char* name : strays) EXPECT_FALSE(HiveHasValue(name)) << name;
}

TEST_F(SettingsStore, WindowPosKeyPathIsTriedAgainUntilAVersionIsKnownThenKept) {
  int calls = 0;
  // The empty first answer must not be remembered; "4" must be. The "5" would appear in the third
  // path if the version were asked for again, and the count of two calls confirms that it was not.
  const char* answers[] = {"", "4", "5"};
  InstanceNumber = 2;
  versioned_.emplace(SettingsRoot{root_, [&] { return std::string(answers[calls++]); }});
  EXPECT_EQ(WindowPosKeyPath(), "");
  EXPECT_EQ(WindowPosKeyPath(), root_ + "\\v4\\Inst2");
  EXPECT_EQ(WindowPosKeyPath(), root_ + "\\v4\\Inst2");
  EXPECT_EQ(calls, 2);
  // TearDown does not reset this global, and the next test expects instance 0 in its path.
  InstanceNumber = 0;
}

// Deliberately without the fixture: its scratch root would replace the paths checked here.
TEST(SettingsStoreProgram, UsesTheRealKeyAndTheProgramsOwnMajorVersion) {
  EXPECT_EQ(SettingsKeyPath(), "SOFTWARE\\varnholt\\Glasswriter");
  EXPECT_EQ(WindowPosKeyPath(), "SOFTWARE\\varnholt\\Glasswriter\\v1\\Inst0");
}

TEST_F(SettingsStore, TheExtrasComeBackFromTheExtraKeyAndNonsenseReadsAsOff) {
  const TExtraSettings none = ReadExtraSettings();
  EXPECT_FALSE(none.laser);
  EXPECT_FALSE(none.spotlight);
  EXPECT_EQ(none.spotlightRadius, 0);
  EXPECT_EQ(none.fadeDelay, 0);
  EXPECT_FALSE(none.smoothInk);
  WriteExtraSettings({true, true, 300, 8, true});
  TExtraSettings got = ReadExtraSettings();
  EXPECT_TRUE(got.laser);
  EXPECT_TRUE(got.spotlight);
  EXPECT_EQ(got.spotlightRadius, 300);
  EXPECT_EQ(got.fadeDelay, 8);
  EXPECT_TRUE(got.smoothInk);
  // Read by name, since the stored names are part of the format: the fade delay is kept as
  // "FadingInk", unlike its field.
  EXPECT_EQ(ReadRegInteger(ExtraSettingsKeyPath(), "SpotlightRadius", -1), 300);
  EXPECT_EQ(ReadRegInteger(ExtraSettingsKeyPath(), "FadingInk", -1), 8);

  RawSet(ExtraSettingsKeyPath(), "Laser", REG_SZ, Utf16Bytes(L"1"));
  // These bytes are -1 as a signed double word, and a negative radius reads as 0. Spotlight itself
  // is not overwritten, so it must stay on among its damaged neighbours.
  RawSet(ExtraSettingsKeyPath(), "SpotlightRadius", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF});
  RawSet(ExtraSettingsKeyPath(), "FadingInk", REG_DWORD, {3, 0, 0, 0});  // no such delay
  RawSet(ExtraSettingsKeyPath(), "SmoothInk", REG_BINARY, {1});
  got = ReadExtraSettings();
  EXPECT_FALSE(got.laser);
  EXPECT_TRUE(got.spotlight);
  EXPECT_EQ(got.spotlightRadius, 0);  // none chosen: the monitor's share
  EXPECT_EQ(got.fadeDelay, 0);
  EXPECT_FALSE(got.smoothInk);
}
