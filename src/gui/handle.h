// One owner for every kind of platform handle: the handle type and a closer that knows how to
// give it back. A closer that sets kCounted keeps the live count of gdi.h in step. The kinds
// beside GDI's (gdi.h) are named here.
#pragma once

#include <windows.h>

#include <utility>

namespace gui {

namespace detail {
void CountCreated();
void CountReleased();
}  // namespace detail

template <class H, class Closer>
class Owned {
 public:
  Owned() = default;
  explicit Owned(H h, Closer close = Closer()) : h_(h), close_(std::move(close)) {
    Count(h_, true);
  }
  Owned(Owned&& o) noexcept : h_(std::exchange(o.h_, H{})), close_(std::move(o.close_)) {}
  Owned& operator=(Owned&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, H{});
      close_ = std::move(o.close_);
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { Reset(); }

  H get() const { return h_; }
  explicit operator bool() const { return h_ != H{}; }
  // Closes the present handle and takes h.
  void Reset(H h = H{}) {
    if (h_ != H{}) {
      close_(h_);
      Count(h_, false);
    }
    h_ = h;
    Count(h_, true);
  }
  // Hands the handle to someone else (a window region, a clipboard bitmap).
  H Release() {
    Count(h_, false);
    return std::exchange(h_, H{});
  }

 private:
  static void Count(H h, bool created) {
    if constexpr (requires { Closer::kCounted; }) {
      if (Closer::kCounted && h != H{}) created ? detail::CountCreated() : detail::CountReleased();
    }
  }

  H h_{};
  [[no_unique_address]] Closer close_{};
};

struct CloseKernelHandle {
  void operator()(HANDLE h) const { CloseHandle(h); }
};
struct DestroyWindowHandle {
  void operator()(HWND wnd) const { DestroyWindow(wnd); }
};
struct DestroyMenuHandle {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};

// A kernel object's handle (mutex, event, thread, file); empty is null, so a call that fails
// with INVALID_HANDLE_VALUE is checked before its handle is taken.
using KernelHandle = Owned<HANDLE, CloseKernelHandle>;
// A window of a system class; our own classes' windows are owned by WinControl or OwnWindow.
using WindowHandle = Owned<HWND, DestroyWindowHandle>;
using MenuHandle = Owned<HMENU, DestroyMenuHandle>;

}  // namespace gui
