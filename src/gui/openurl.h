// Opens a web address, a mail address ("mailto:...") or a document with the desktop's
// default handler. Tests put a recorder in place of the shell.
#pragma once

#include <functional>
#include <string>

namespace gui {

// True when the handler started; callers may ignore a failure.
bool OpenURL(const std::string& url);

using UrlOpener = std::function<bool(const std::string& url)>;

// Replaces the shell while it lives.
class ScopedUrlOpener {
 public:
  explicit ScopedUrlOpener(UrlOpener opener);
  ScopedUrlOpener(const ScopedUrlOpener&) = delete;
  ScopedUrlOpener& operator=(const ScopedUrlOpener&) = delete;
  ~ScopedUrlOpener();

 private:
  UrlOpener previous_;
};

}  // namespace gui
