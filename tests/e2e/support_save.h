// The Save As dialog as a person drives it with keys, and the scratch folders the saving
// journeys write into.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The file types the dialog offers, as it shows them.
inline const std::wstring kDrawingOnly = L"Drawing only (transparent PNG)";
inline const std::wstring kOverScreen = L"Drawing over the screen (PNG)";

std::vector<std::wstring> FilesIn(const std::wstring& folder);
bool FileExists(const std::wstring& path);
// The file's bytes; empty when it cannot be read.
std::vector<char> FileBytes(const std::wstring& path);
// Removes a folder with everything in it.
void RemoveTree(const std::wstring& folder);
// An empty folder of that name beside the test executable (emptied when it existed); empty
// when it could not be made.
std::wstring MakeScratchFolder(const std::wstring& name);
// Stores the folder where the program's Save As dialog opens.
void StoreSaveFolder(const std::wstring& folder);

// The Save As dialog of the process, once it shows and its file name field has the keyboard;
// null on time-out.
HWND WaitSaveDialog(DWORD pid);
// Selects the name field's whole text (the default name; under Wine the caret stands before
// it, unselected), types the name over it and saves with Enter. The field must have the
// keyboard (WaitSaveDialog).
::testing::AssertionResult SaveAs(DWORD pid, const std::wstring& name);

}  // namespace e2e
