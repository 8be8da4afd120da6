/*
 * Runs the platform's save dialog and turns its result into a path and a file type. Ask creates
 * the dialog, sets it up, and publishes it in open_ only while Show runs its modal loop; handlers
 * called from that loop can then reach it through Cancel or BringToFront. A failure to create or
 * show the dialog, or to get a path from it, gives the same empty result as a cancel.
 */
#include "app/save_dialog.h"

#include <shlobj.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <algorithm>
#include <vector>

#include "app/com_runtime.h"
#include "gui/late_bound.h"

using Microsoft::WRL::ComPtr;

namespace {

// Tries the given folder first, but only if it exists and is a directory, then the Pictures
// folder. The result may be null; Ask then sets no folder and the dialog picks its own.
ComPtr<IShellItem> StartFolderItem(const std::wstring& folder) {
  static const auto fromPath = gui::LateBound<decltype(SHCreateItemFromParsingName)>(
      L"shell32.dll", "SHCreateItemFromParsingName");
  static const auto known =
      gui::LateBound<decltype(SHGetKnownFolderItem)>(L"shell32.dll", "SHGetKnownFolderItem");
  ComPtr<IShellItem> item;
  const DWORD attributes =
      folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
      fromPath && SUCCEEDED(fromPath(folder.c_str(), nullptr, IID_PPV_ARGS(&item))))
    return item;
  item.Reset();
  if (known) known(FOLDERID_Pictures, KF_FLAG_DEFAULT, nullptr, IID_PPV_ARGS(&item));
  return item;
}

// The top-level windows of this thread.
std::vector<HWND> ThreadWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM lp) {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

}  // namespace

std::optional<TSaveChoice> TDrawingFileDialog::Ask(HWND owner, const std::wstring& folder,
                                                   const std::wstring& fileName) {
  // Taken before the dialog object exists, so that the windows its creation adds can be told from
  // those already there.
  const std::vector<HWND> before = ThreadWindows();
  ComPtr<IFileSaveDialog> dialog;
  if (FAILED(ComCreate(CLSID_FileSaveDialog, dialog.GetAddressOf()))) return std::nullopt;
  // Wine's dialog object makes a hidden top-level window of its own here and moves it into the
  // dialog when that shows; the task bar of Wine's desktop counts it as a window with a button
  // of its own unless it has an owner. It gets the dialog's.
  for (HWND made : ThreadWindows())
    if (owner && std::find(before.begin(), before.end(), made) == before.end() &&
        !GetWindow(made, GW_OWNER))
      SetWindowLongPtrW(made, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  static const COMDLG_FILTERSPEC kTypes[] = {
      {L"Drawing only (transparent PNG)", L"*.png"},
      {L"Drawing over the screen (PNG)", L"*.png"},
  };
  dialog->SetFileTypes(ARRAYSIZE(kTypes), kTypes);
  // The dialog counts file types from 1, not 0.
  dialog->SetFileTypeIndex(1);
  dialog->SetDefaultExtension(L"png");
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  // Added to the options already set, so the dialog's defaults stay. FOS_FORCEFILESYSTEM limits
  // the choice to items with a file system path, which GetDisplayName asks for below.
  dialog->SetOptions(options | FOS_OVERWRITEPROMPT | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST |
                     FOS_NOCHANGEDIR);
  if (ComPtr<IShellItem> start = StartFolderItem(folder)) dialog->SetFolder(start.Get());
  dialog->SetFileName(fileName.c_str());

  // A borrowed pointer without a reference of its own: the local dialog keeps the object alive,
  // and open_ is cleared before any return.
  open_ = dialog.Get();
  const HRESULT shown = dialog->Show(owner);
  open_ = nullptr;
  if (FAILED(shown)) return std::nullopt;  // cancelled, or no dialog
  ComPtr<IShellItem> result;
  if (FAILED(dialog->GetResult(&result))) return std::nullopt;
  // The shell allocates this string; it is copied into choice and then freed with the COM
  // allocator.
  wchar_t* path = nullptr;
  if (FAILED(result->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return std::nullopt;
  TSaveChoice choice;
  choice.path = path;
  ComFree(path);
  // Stays 1, the drawing alone, if the dialog cannot tell the type.
  UINT type = 1;
  dialog->GetFileTypeIndex(&type);
  choice.type = type == 2 ? TDrawingFileType::OverScreen : TDrawingFileType::DrawingOnly;
  return choice;
}

void TDrawingFileDialog::BringToFront() {
  if (!open_) return;
  // The dialog interface does not give out its window; IOleWindow on the same object does.
  ComPtr<IOleWindow> window;
  HWND wnd = nullptr;
  if (FAILED(open_->QueryInterface(IID_PPV_ARGS(&window))) || FAILED(window->GetWindow(&wnd)) ||
      !wnd)
    return;
  if (IsIconic(wnd)) ShowWindow(wnd, SW_RESTORE);
  SetForegroundWindow(wnd);
}

void TDrawingFileDialog::Cancel() {
  // Close makes Show return this failure code, so Ask leaves by its cancelled path.
  if (open_) open_->Close(HRESULT_FROM_WIN32(ERROR_CANCELLED));
}
