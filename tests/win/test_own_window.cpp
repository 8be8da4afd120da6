// The base of the windows that are no controls (layers, pages, hidden windows), on real windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/application.h"
#include "gui/control.h"
#include "gui/form.h"
#include "gui/messages.h"
#include "gui/own_window.h"
#include "win_support.h"

namespace {

constexpr wchar_t kCaption[] = L"Own window";

gui::OwnWindowParams Params(HWND owner = nullptr) {
  gui::OwnWindowParams params;
  params.className = L"GuiTestOwnWindow";
  params.caption = kCaption;
  params.exStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  params.owner = owner;
  return params;
}

// An object with a window of its own, kept as the program's layers keep theirs: the state its
// messages use first, the window last.
struct Listener {
  std::vector<UINT> heard;
  HWND atCreate = nullptr;
  bool duePostedWhileDue = true;
  std::function<std::optional<LRESULT>(UINT)> answer;
  gui::OwnWindow window;

  explicit Listener(HWND owner = nullptr)
      : window(Params(owner), [this](UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
          heard.push_back(msg);
          if (msg == WM_CREATE) atCreate = window.Handle();
          if (msg == gui::kDueMessage) duePostedWhileDue = window.DuePosted();
          return answer ? answer(msg) : std::nullopt;
        }) {}

  int Heard(UINT msg) const {
    return static_cast<int>(std::count(heard.begin(), heard.end(), msg));
  }
};

// What the guard reports while the test runs.
struct ReportedErrors {
  std::vector<std::string> texts;
  ReportedErrors() {
    gui::App().onException = [this](const std::string& text) { texts.push_back(text); };
  }
  ~ReportedErrors() { gui::App().onException = nullptr; }
};

std::wstring ClassOf(HWND wnd) {
  wchar_t name[64] = {};
  GetClassNameW(wnd, name, 64);
  return name;
}

std::wstring CaptionOf(HWND wnd) {
  wchar_t text[64] = {};
  GetWindowTextW(wnd, text, 64);
  return text;
}

}  // namespace

// The object hears its window from creation on, and the window, found by class and caption as
// the tests find the layers, is never taken for a control: its user data is no WinControl.
TEST(OwnWindow, TheObjectHearsItsWindowFromCreationOnAndIsNoControl) {
  Listener listener;
  const HWND wnd = listener.window.Handle();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(listener.atCreate, wnd) << "the handle was not there while the window was made";
  EXPECT_EQ(listener.Heard(WM_NCCREATE), 1);
  EXPECT_EQ(ClassOf(wnd), L"GuiTestOwnWindow");
  EXPECT_EQ(CaptionOf(wnd), kCaption);
  EXPECT_FALSE(IsWindowVisible(wnd));

  EXPECT_EQ(gui::WinControl::FromHandle(wnd), nullptr);
  EXPECT_EQ(gui::FormOf(wnd), nullptr);
  // Through the application's loop, which looks for the form of every key's window.
  PostMessageW(wnd, WM_KEYUP, VK_CONTROL, 0);
  EXPECT_TRUE(PumpUntil([&] { return listener.Heard(WM_KEYUP) == 1; }));
}

// The handler's answer stands; without one, or when the handler throws, the platform's default
// answers, and the exception goes to the application's handler instead of across the platform.
TEST(OwnWindow, AMessageGetsTheHandlersAnswerOrElseTheDefault) {
  const LRESULT defaultLength = static_cast<LRESULT>(std::wstring(kCaption).size());
  struct Case {
    const char* name;
    std::function<std::optional<LRESULT>(UINT)> answer;
    LRESULT expected;
    std::vector<std::string> reported;
  };
  const Case cases[] = {
      {"answered", [](UINT) { return std::optional<LRESULT>(77); }, 77, {}},
      {"left to the default", [](UINT) { return std::optional<LRESULT>(); }, defaultLength, {}},
      {"thrown",
       [](UINT msg) -> std::optional<LRESULT> {
         if (msg == WM_GETTEXTLENGTH) throw std::runtime_error("handler failed");
         return std::nullopt;
       },
       defaultLength,
       {"handler failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportedErrors errors;
    Listener listener;
    listener.answer = c.answer;
    EXPECT_EQ(SendMessageW(listener.window.Handle(), WM_GETTEXTLENGTH, 0, 0), c.expected);
    EXPECT_EQ(errors.texts, c.reported);
  }
}

// However often work is put off before the window takes its message, one message comes, and the
// flag is down when the handler runs, so the handler may put off more.
TEST(OwnWindow, WorkPutOffTwiceComesOnceAndMayBePutOffAgain) {
  Listener listener;
  EXPECT_TRUE(listener.window.PostDue());
  EXPECT_TRUE(listener.window.PostDue());
  EXPECT_TRUE(listener.window.DuePosted());
  ASSERT_TRUE(PumpUntil([&] { return listener.Heard(gui::kDueMessage) == 1; }));
  gui::App().ProcessMessages();
  EXPECT_EQ(listener.Heard(gui::kDueMessage), 1) << "the work came twice";
  EXPECT_FALSE(listener.duePostedWhileDue);
  EXPECT_FALSE(listener.window.DuePosted());

  EXPECT_TRUE(listener.window.PostDue());
  EXPECT_TRUE(PumpUntil([&] { return listener.Heard(gui::kDueMessage) == 2; }));
}

// The window goes with its object, which hears nothing of it; a window that goes first (with the
// window that owns it) leaves the object without a handle, so it destroys nothing later.
TEST(OwnWindow, TheWindowGoesWithItsObjectOrLeavesItWithoutAHandle) {
  HWND wnd = nullptr;
  std::vector<UINT> heard;
  {
    Listener listener;
    wnd = listener.window.Handle();
    listener.heard.clear();
    // The object's own end: its other members are going.
    listener.answer = [&heard](UINT msg) {
      heard.push_back(msg);
      return std::nullopt;
    };
  }
  EXPECT_FALSE(IsWindow(wnd));
  EXPECT_TRUE(heard.empty()) << "the going object heard " << heard.size() << " messages";

  Listener owner;
  Listener owned(owner.window.Handle());
  ASSERT_EQ(GetWindow(owned.window.Handle(), GW_OWNER), owner.window.Handle());
  wnd = owned.window.Handle();
  DestroyWindow(owner.window.Handle());
  EXPECT_FALSE(IsWindow(wnd));
  EXPECT_EQ(owned.Heard(WM_DESTROY), 1);
  EXPECT_EQ(owned.window.Handle(), nullptr);
  EXPECT_EQ(owner.window.Handle(), nullptr);
}
