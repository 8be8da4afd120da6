// One owner for every kind of platform handle: the handle type and a closer that knows how to
// give it back. A closer that sets kCounted keeps the live count of gdi.h in step.
#pragma once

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

}  // namespace gui
