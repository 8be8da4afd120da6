/*
 * Hands an address to the installed opener or, when there is none, to the shell's "open" verb.
 */
#include "gui/openurl.h"

#include <windows.h>
#include <shellapi.h>

#include <utility>

#include "gui/late_bound.h"
#include "gui/strings.h"

namespace gui {
namespace {

bool ShellOpen(const std::string& url) {
  if (url.empty()) return false;
  static const auto execute = LateBound<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
  if (!execute) return false;
  const auto result = reinterpret_cast<INT_PTR>(
      execute(nullptr, L"open", Widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecute reports success as a value above 32; smaller ones are error codes.
  return result > 32;
}

UrlOpener& Opener() {
  static UrlOpener opener;
  return opener;
}

}  // namespace

bool OpenURL(const std::string& url) {
  return Opener() ? Opener()(url) : ShellOpen(url);
}

ScopedUrlOpener::ScopedUrlOpener(UrlOpener opener) : previous_(std::exchange(Opener(), opener)) {}

ScopedUrlOpener::~ScopedUrlOpener() {
  // Nested replacements must end in reverse order, or an older opener comes back too late.
  Opener() = std::move(previous_);
}

}  // namespace gui
