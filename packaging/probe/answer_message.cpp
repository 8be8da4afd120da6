// Waits for a message box whose text holds the given words and presses one of its buttons,
// for the package checks under Wine: `answer_message TEXT ok|cancel SECONDS`. Exits 0 once
// the button was pressed, 1 when the time runs out, 2 on wrong arguments.
#include <windows.h>

#include <cwchar>

namespace {

struct Search {
  const wchar_t* text;
  HWND box;
};

BOOL CALLBACK FindText(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  wchar_t text[1024] = {};
  GetWindowTextW(child, text, 1024);
  if (std::wcsstr(text, search->text) == nullptr) return TRUE;
  search->box = GetParent(child);
  return FALSE;
}

BOOL CALLBACK FindBox(HWND wnd, LPARAM param) {
  wchar_t cls[16] = {};
  GetClassNameW(wnd, cls, 16);
  if (std::wcscmp(cls, L"#32770") == 0 && IsWindowVisible(wnd))
    EnumChildWindows(wnd, FindText, param);
  return reinterpret_cast<Search*>(param)->box == nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  int button = 0;
  if (std::wcscmp(argv[2], L"ok") == 0) button = IDOK;
  if (std::wcscmp(argv[2], L"cancel") == 0) button = IDCANCEL;
  if (button == 0) return 2;
  const DWORD limit_ms = static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10)) * 1000;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < limit_ms) {
    Search search{argv[1], nullptr};
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
    if (HWND pressed = search.box ? GetDlgItem(search.box, button) : nullptr) {
      // A click on the button, as the user's would be: the box ends with that answer.
      SendMessageW(pressed, BM_CLICK, 0, 0);
      return 0;
    }
    Sleep(100);
  }
  return 1;
}
