// Writing a PNG file: what is read back equals what was written, and a target that cannot be
// written is reported and leaves nothing behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/com_runtime.h"
#include "app/png_file.h"
#include "gui/handle.h"
#include "png_reader.h"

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
  ASSERT_EQ(WritePngFile(path, kImage), "");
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
    const std::string reason = WritePngFile(path, kImage);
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
  EXPECT_NE(WritePngFile(folder.In(L"gone\\drawing.png"), kImage), "");
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
