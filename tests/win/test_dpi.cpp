// The program's windows at 144 pixels per inch (150 %): the dialogs scale as designed at 96,
// the toolbar, the overlay's text frame and the paint-area frame's bounds stay in pixels.
// Wine reads the resolution once, at the start of a process, from the user's desktop settings
// (HKCU\Control Panel\Desktop LogPixels; without it from the machine's font settings), so a
// child process is started with the value set, and the value goes back as soon as the child
// has read it.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "dpi_measure.h"
#include "gui/application.h"
#include "gui/form.h"
#include "gui/registry.h"
#include "gui/strings.h"

namespace {

constexpr const char* kDesktopKey = "Control Panel\\Desktop";

// Sets the resolution that processes started from now on read, and puts back what was there
// (or removes the value again) when it goes, however the test ends.
class ScopedLogPixels {
 public:
  explicit ScopedLogPixels(int ppi)
      : before_(gui::RegKey::Open(kDesktopKey).ReadInteger("LogPixels")) {
    gui::RegKey::Create(kDesktopKey).WriteInteger("LogPixels", ppi);
  }
  ScopedLogPixels(const ScopedLogPixels&) = delete;
  ScopedLogPixels& operator=(const ScopedLogPixels&) = delete;
  ~ScopedLogPixels() {
    if (before_)
      gui::RegKey::Create(kDesktopKey).WriteInteger("LogPixels", *before_);
    else
      RegDeleteKeyValueW(HKEY_CURRENT_USER, gui::Widen(kDesktopKey).c_str(), L"LogPixels");
  }

 private:
  std::optional<std::int32_t> before_;
};

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Reset(); }
  HANDLE get() const { return h_; }
  HANDLE* out() { return &h_; }
  void Reset() {
    if (h_ && h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    h_ = nullptr;
  }

 private:
  HANDLE h_ = nullptr;
};

struct ChildResult {
  bool finished = false;
  DWORD exitCode = 0;
  std::string output;
};

std::wstring ChildPath() {
  return gui::Widen(gui::App().ExeFolder() + "dpi_child.exe");
}

// Runs the measuring child at the given resolution; generous bounds for a busy machine.
ChildResult RunChildAt(int ppi) {
  ChildResult result;
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  Handle readEnd, writeEnd;
  if (!CreatePipe(readEnd.out(), writeEnd.out(), &inherit, 1 << 16)) return result;
  SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
  const std::string eventName = "GlasswriterDpiChild_" + std::to_string(GetCurrentProcessId());
  Handle started(CreateEventA(nullptr, TRUE, FALSE, eventName.c_str()));

  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = si.hStdError = writeEnd.get();
  PROCESS_INFORMATION pi{};
  std::wstring command = L"\"" + ChildPath() + L"\" " + gui::Widen(eventName);
  {
    ScopedLogPixels resolution(ppi);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                        &pi))
      return result;
    const HANDLE either[] = {started.get(), pi.hProcess};
    WaitForMultipleObjects(2, either, FALSE, 60000);
  }
  Handle process(pi.hProcess), thread(pi.hThread);
  writeEnd.Reset();  // the child's copy is the only writer now: its end is the pipe's end

  const DWORD start = GetTickCount();
  for (;;) {
    DWORD available = 0;
    if (!PeekNamedPipe(readEnd.get(), nullptr, 0, nullptr, &available, nullptr)) break;
    if (available) {
      std::string chunk(available, '\0');
      DWORD got = 0;
      if (!ReadFile(readEnd.get(), chunk.data(), available, &got, nullptr)) break;
      result.output.append(chunk, 0, got);
      continue;
    }
    if (WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0) {
      // Gone; anything still in the pipe is read on the next round, until it reports its end.
      if (!PeekNamedPipe(readEnd.get(), nullptr, 0, nullptr, &available, nullptr) || !available)
        break;
      continue;
    }
    if (GetTickCount() - start > 120000) break;
    Sleep(20);  // the poll of a bounded wait: a pipe cannot be waited on
  }
  result.finished = WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
  if (!result.finished) TerminateProcess(process.get(), 1);
  GetExitCodeProcess(process.get(), &result.exitCode);
  return result;
}

std::map<std::string, int> Parse(const std::string& output) {
  std::map<std::string, int> values;
  std::istringstream lines(output);
  std::string name;
  int value = 0;
  while (lines >> name >> value) values[name] = value;
  return values;
}

TEST(ScreenResolution, At150PercentTheDialogsScaleAndTheToolbarStaysInPixels) {
  ASSERT_EQ(gui::ScreenPixelsPerInch(), 96) << "the prefix must be at 96 DPI to begin with";
  const Measures at96 = MeasureWindows();

  const ChildResult child = RunChildAt(144);
  EXPECT_EQ(gui::RegKey::Open(kDesktopKey).ReadInteger("LogPixels").value_or(96), 96);
  ASSERT_TRUE(child.finished) << child.output;
  ASSERT_EQ(child.exitCode, 0u) << child.output;
  std::map<std::string, int> at144 = Parse(child.output);
  ASSERT_EQ(at144["ppi"], 144) << "the child did not start at 144 DPI";

  for (const auto& [name, v96] : at96) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(at144.count(name));
    const int v144 = at144[name];
    if (name.rfind("scaled.", 0) == 0) {
      // 1.5 times, rounded; a size derived from two rounded ones may be one pixel off.
      EXPECT_NEAR(v144, MulDiv(v96, 3, 2), 1) << "at 96 DPI: " << v96;
      if (v96 != 0) {
        EXPECT_NE(v144, v96);
      }
    } else {
      EXPECT_EQ(v144, v96);
    }
  }
  // What the program is known for, spelled out.
  EXPECT_EQ(at144["pixels.toolbar.width"], 385);
  EXPECT_EQ(at144["pixels.toolbar.height"], 66);
  EXPECT_EQ(at144["scaled.settings.clientWidth"], 567);
  EXPECT_EQ(at144["scaled.settings.clientHeight"], 219);
  EXPECT_EQ(at144["scaled.help.Help_Memo.font"], -17);
  EXPECT_EQ(at144["pixels.wndarea.shown.width"], 400);
  EXPECT_EQ(at144["pixels.wndarea.stored.width"], 401);
  // Group boxes: a thin frame line along the top, each caption on the dialog's colour.
  for (const char* box : {"settings.GroupBox1", "settings.GroupBox2", "settings.GroupBox3",
                          "textset.GroupBox1", "textset.GroupBox2"}) {
    SCOPED_TRACE(box);
    const std::string name = std::string("pixels.") + box;
    EXPECT_GE(at144[name + ".frameRows"], 1);
    EXPECT_LE(at144[name + ".frameRows"], 2);
    EXPECT_EQ(at144[name + ".captionOnOwnColour"], 1);
  }
}

}  // namespace
