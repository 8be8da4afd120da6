/*
 * Drives the Save As dialog from the test process and manages the files a save leaves on disk. A
 * journey makes an empty scratch folder, stores it as the dialog's starting place, waits for the
 * dialog and then types a name into it. The dialog belongs to another process, so its state is
 * read through window messages and polled before the next key goes out. Nothing is kept between
 * calls.
 */
#include "support_save.h"

#include "gui/registry.h"
#include "gui/strings.h"
#include "support_driver.h"

namespace e2e {

// Subfolders are listed too, which RemoveTree needs to descend. A folder that cannot be searched
// gives the same empty list as an empty one.
std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW f;
  HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &f);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = f.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(h, &f));
  FindClose(h);
  return names;
}

bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<char> FileBytes(const std::wstring& path) {
  std::vector<char> bytes;
  HANDLE h =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size{};
  DWORD read = 0;
  // The limit of 2^30 bytes keeps the size within the DWORD that ReadFile takes.
  if (GetFileSizeEx(h, &size) && size.QuadPart < (1 << 30)) {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    // A short read counts as a failure, so a caller gets the whole file or nothing.
    if (!ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
        read != bytes.size())
      bytes.clear();
  }
  CloseHandle(h);
  return bytes;
}

void RemoveTree(const std::wstring& folder) {
  // The list is complete and its search handle closed before anything is deleted; an open search
  // handle would keep the folder from going.
  for (const std::wstring& name : FilesIn(folder)) {
    const std::wstring path = folder + L"\\" + name;
    if (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
      RemoveTree(path);
    } else {
      DeleteFileW(path.c_str());
    }
  }
  RemoveDirectoryW(folder.c_str());
}

std::wstring MakeScratchFolder(const std::wstring& name) {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring folder = exe;
  // Keeps the last backslash: "C:\b\t.exe" becomes "C:\b\".
  folder.resize(folder.find_last_of(L'\\') + 1);
  folder += name;
  RemoveTree(folder);
  // Creation fails if the old folder could not be removed, so leftovers never pass for an empty
  // folder.
  return CreateDirectoryW(folder.c_str(), nullptr) ? folder : std::wstring();
}

void StoreSaveFolder(const std::wstring& folder) {
  gui::RegKey::Create(std::string(kSettingsKey) + "\\Extra")
      .WriteString("SaveFolder", gui::Narrow(folder));
}

namespace {
std::wstring WindowClass(HWND w) {
  wchar_t cls[64] = L"";
  GetClassNameW(w, cls, 64);
  return cls;
}
}  // namespace

HWND WaitSaveDialog(DWORD pid) {
  HWND dlg = nullptr;
  const bool ready = WaitFor([&] {
    // Message boxes share this window class; the file type box tells the Save As dialog from them.
    dlg = FindTopWindow(pid, L"#32770");
    const HWND focus = KeyboardFocus(pid);
    return dlg && IsWindowVisible(dlg) && FindChild(dlg, L"ComboBox", kDrawingOnly) && focus &&
           GetAncestor(focus, GA_ROOT) == dlg && WindowClass(focus) == L"Edit";
  });
  return ready ? dlg : nullptr;
}

::testing::AssertionResult SaveAs(DWORD pid, const std::wstring& name) {
  HWND field = KeyboardFocus(pid);
  const int length = static_cast<int>(WindowText(field).size());
  // The answer carries both ends; pointers would not cross to another process.
  const auto selected = [&](int from, int to) {
    // The low word is the selection's start, the high word its end: for an 11-character name, 11
    // and 11 after End, 0 and 11 after Shift+Home.
    const LRESULT sel = SendMessageW(field, EM_GETSEL, 0, 0);
    return LOWORD(sel) == from && HIWORD(sel) == to;
  };
  Press(VK_END);
  ::testing::AssertionResult r =
      WaitUntil([&] { return selected(length, length); }, "the caret after the name");
  if (!r) return r;
  r = ChordUntil(
      {VK_SHIFT}, VK_HOME, [&] { return selected(0, length); }, "the default name selected");
  if (!r)
    return r << "; selection " << std::hex << SendMessageW(field, EM_GETSEL, 0, 0) << " text "
             << gui::Narrow(WindowText(field));
  TypeText(name);
  r = WaitUntil([&] { return WindowText(field) == name; }, "the name typed");
  if (!r) return r << "; the field shows " << gui::Narrow(WindowText(field));
  // Success means only that Enter was sent; callers wait for the file themselves.
  Press(VK_RETURN);
  return r;
}

}  // namespace e2e
