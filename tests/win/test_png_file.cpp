// Writing a PNG file: what is read back equals what was written, and a target that cannot be
// written is reported and leaves nothing behind. The writing thread: a write held before it
// writes leaves this thread handling its messages, ends in the whole file, and the writer's end
// waits for it; files are written in the order queued.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/com_runtime.h"
#include "app/png_file.h"
#include "app/png_writer.h"
#include "gui/application.h"
#include "gui/handle.h"
#include "png_reader.h"
#include "win_support.h"

namespace {

// An empty folder below the build folder for one test, removed with what is in it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::wstring& name) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    path_ = exe;
    path_.resize(path_.find_last_of(L'\\'));
    path_ += L"\\png_file_" + name;
    Remove();
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~ScratchFolder() { Remove(); }
  std::wstring In(const std::wstring& name) const { return path_ + L"\\" + name; }
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW f;
    HANDLE h = FindFirstFileW(In(L"*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
      if (f.cFileName[0] != L'.') names.push_back(f.cFileName);
    } while (FindNextFileW(h, &f));
    FindClose(h);
    return names;
  }

 private:
  void Remove() const {
    for (const std::wstring& name : Names())
      if (!DeleteFileW(In(name).c_str())) RemoveDirectoryW(In(name).c_str());
    RemoveDirectoryW(path_.c_str());
  }
  std::wstring path_;
};

std::string ReadAll(const std::wstring& path) {
  std::string bytes;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return bytes;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n) bytes.append(buf, n);
  CloseHandle(h);
  return bytes;
}

const TBgraImage kImage{3,
                        2,
                        {0x00000000, 0xFFFF0000, 0xFF00FF00,  // see-through, red, green
                         0xFF0000FF, 0xFFFFFFFF, 0xFF000000}};

TEST(PngFile, ReadsBackExactlyAndReplacesAnOlderFile) {
  const ComApartment com;
  ScratchFolder folder(L"roundtrip");
  const std::wstring path = folder.In(L"drawing.png");
  {
    HANDLE old = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(old, INVALID_HANDLE_VALUE);
    CloseHandle(old);
  }
  ASSERT_EQ(WritePngFile(path, kImage, MakeTempFileIn), "");
  const DecodedPng back = DecodePng(path);
  EXPECT_EQ(back.width, 3u);
  EXPECT_EQ(back.height, 2u);
  EXPECT_EQ(back.pixels, kImage.pixels);
  EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"drawing.png"});
}

TEST(PngFile, ATargetThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  const ComApartment com;
  struct Case {
    const wchar_t* name;
    bool folder;  // else: a file another program holds open without sharing
  };
  for (const Case& c : {Case{L"folder.png", true}, Case{L"held.png", false}}) {
    ScratchFolder folder(c.folder ? L"folder" : L"held");
    const std::wstring path = folder.In(c.name);
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.folder) {
      ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    } else {
      held = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                         nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
      DWORD n = 0;
      WriteFile(held, "before", 6, &n, nullptr);
    }
    const std::string reason = WritePngFile(path, kImage, MakeTempFileIn);
    EXPECT_NE(reason, "") << "written over " << (c.folder ? "a folder" : "a held file");
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{c.name}) << reason;
    if (c.folder) {
      EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    } else {
      CloseHandle(held);
      EXPECT_EQ(ReadAll(path), "before");
    }
  }
}

TEST(PngFile, AMissingFolderIsReported) {
  const ComApartment com;
  ScratchFolder folder(L"missing");
  EXPECT_NE(WritePngFile(folder.In(L"gone\\drawing.png"), kImage, MakeTempFileIn), "");
  EXPECT_TRUE(folder.Names().empty());
}

// A writer whose writes wait, once their temporary file is made the program's way, until the
// test releases them, with the results it reports on this thread. This thread joins no COM
// apartment: the writing thread has its own.
struct HeldWriter {
  bool WaitHeld() const { return WaitForSingleObject(held.get(), 20000) == WAIT_OBJECT_0; }
  void Release() const { SetEvent(release.get()); }

  struct EventCloser {
    void operator()(HANDLE h) const { CloseHandle(h); }
  };
  gui::Owned<HANDLE, EventCloser> held{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  gui::Owned<HANDLE, EventCloser> release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  std::vector<TPngWritten> results;
  std::unique_ptr<TPngWriter> writer = std::make_unique<TPngWriter>(
      [this](const std::wstring& folder, std::wstring& temp) {
        const HRESULT made = MakeTempFileIn(folder, temp);
        SetEvent(held.get());
        WaitForSingleObject(release.get(), 60000);  // a bound, should the test fail first
        return made;
      },
      [this](const TPngWritten& w) { results.push_back(w); });
};

const TBgraImage kOther{2, 2, {0xFF00FF00, 0xFF00FF00, 0x80FF0000, 0xFF0000FF}};

bool IsTempName(const std::wstring& name) {
  return name.size() > 4 && name.compare(name.size() - 4, 4, L".tmp") == 0;
}

TEST(PngWriter, AHeldWriteLeavesThisThreadHandlingMessagesAndEndsInTheWholeFile) {
  ScratchFolder folder(L"writer_held");
  const std::wstring path = folder.In(L"drawing.png");
  HeldWriter w;
  const HWND owner = gui::App().UtilityWindow();
  w.writer->Queue(path, kImage, owner);
  ASSERT_TRUE(w.WaitHeld()) << "the write never started";

  // Held mid-write: its temporary file is there, the target not yet.
  const std::vector<std::wstring> during = folder.Names();
  ASSERT_EQ(during.size(), 1u);
  EXPECT_TRUE(IsTempName(during[0])) << "not a temporary file";
  EXPECT_TRUE(w.writer->Busy());
  // A message posted to this thread's window is handled meanwhile.
  constexpr UINT kPing = WM_APP + 0x377;
  bool pinged = false;
  gui::App().utilityHandlers[kPing] = [&](WPARAM, LPARAM) {
    pinged = true;
    return LRESULT{0};
  };
  ASSERT_TRUE(PostMessageW(owner, kPing, 0, 0));
  EXPECT_TRUE(PumpUntil([&] { return pinged; })) << "this thread did not take its message";
  gui::App().utilityHandlers.erase(kPing);
  EXPECT_TRUE(w.results.empty());

  w.Release();
  ASSERT_TRUE(PumpUntil([&] { return !w.results.empty(); })) << "no result came back";
  ASSERT_EQ(w.results.size(), 1u);
  EXPECT_EQ(w.results[0].reason, "");
  EXPECT_EQ(w.results[0].path, path);
  EXPECT_EQ(w.results[0].owner, owner);
  EXPECT_FALSE(w.writer->Busy());
  EXPECT_EQ(DecodePng(path).pixels, kImage.pixels);
  EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"drawing.png"});
}

// The program's end while a write is held: it waits for the write, so the whole file is there
// and no temporary file is left; the end returns only after the release.
TEST(PngWriter, TheEndWaitsForAHeldWrite) {
  struct Case {
    const char* name;
    bool finish;  // else: the writer destroyed
  };
  for (const Case& c : {Case{"Finish", true}, Case{"destroyed", false}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder(L"writer_end");
    const std::wstring path = folder.In(L"drawing.png");
    HeldWriter w;
    w.writer->Queue(path, kImage, nullptr);
    ASSERT_TRUE(w.WaitHeld()) << "the write never started";

    struct EventCloser {
      void operator()(HANDLE h) const { CloseHandle(h); }
    };
    gui::Owned<HANDLE, EventCloser> ending{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    gui::Owned<HANDLE, EventCloser> ended{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    bool endReturnedWhileHeld = true;
    std::thread releaser([&] {
      WaitForSingleObject(ending.get(), 20000);
      // The end must not come back while the write is held.
      endReturnedWhileHeld = WaitForSingleObject(ended.get(), 500) != WAIT_TIMEOUT;
      w.Release();
    });
    SetEvent(ending.get());
    if (c.finish) {
      w.writer->Finish();
    } else {
      w.writer.reset();
    }
    SetEvent(ended.get());
    releaser.join();
    EXPECT_FALSE(endReturnedWhileHeld);
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"drawing.png"});
    EXPECT_EQ(DecodePng(path).pixels, kImage.pixels);
    if (c.finish) {
      ASSERT_EQ(w.results.size(), 1u) << "Finish reports what it waited for";
      EXPECT_EQ(w.results[0].reason, "");
    }
  }
}

// Saves made while a write still runs are written after it, in their order: the later picture
// ends in a file both name, and a failure comes back in its place.
TEST(PngWriter, FilesAreWrittenInTheOrderQueued) {
  ScratchFolder folder(L"writer_order");
  const std::wstring path = folder.In(L"drawing.png");
  const std::wstring taken = folder.In(L"folder.png");
  ASSERT_TRUE(CreateDirectoryW(taken.c_str(), nullptr));
  HeldWriter w;
  w.writer->Queue(path, kImage, nullptr);
  ASSERT_TRUE(w.WaitHeld()) << "the write never started";
  w.writer->Queue(path, kOther, nullptr);
  w.writer->Queue(taken, kOther, nullptr);
  w.Release();
  ASSERT_TRUE(PumpUntil([&] { return w.results.size() == 3; }))
      << w.results.size() << " results came back";
  EXPECT_EQ(w.results[0].path, path);
  EXPECT_EQ(w.results[1].path, path);
  EXPECT_EQ(w.results[2].path, taken);
  EXPECT_EQ(w.results[0].reason, "");
  EXPECT_EQ(w.results[1].reason, "");
  EXPECT_NE(w.results[2].reason, "") << "written over a folder";
  EXPECT_EQ(DecodePng(path).pixels, kOther.pixels);
  EXPECT_EQ(folder.Names().size(), 2u) << "a temporary file left";
}

}  // namespace
