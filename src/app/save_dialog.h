// The platform's Save As dialog for a drawing: two file types, a folder and a name to start
// from, the platform's own question before a file is replaced.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The file types in the order the dialog offers them; the first is chosen at the start.
enum class TDrawingFileType { DrawingOnly, OverScreen };

struct TSaveChoice {
  std::wstring path;
  TDrawingFileType type = TDrawingFileType::DrawingOnly;
};

struct IFileSaveDialog;

class TDrawingFileDialog {
 public:
  // Shows the dialog modally to owner and returns the chosen file, nothing when cancelled. The
  // dialog opens in folder, or in the user's Pictures folder when folder is empty or gone. The
  // calling thread needs a single-threaded COM apartment.
  std::optional<TSaveChoice> Ask(HWND owner, const std::wstring& folder,
                                 const std::wstring& fileName);
  // Ends the open dialog as its Cancel would; for a handler that runs inside its loop. Nothing
  // when no dialog is open.
  void Cancel();
  // Brings the open dialog to the front with the keyboard; nothing when none is open.
  void BringToFront();

 private:
  IFileSaveDialog* open_ = nullptr;  // while Ask shows it
};
