// A bounded queue for one thread that puts and one that takes, neither ever waiting on the
// other: no lock, no allocation after construction.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace gui {

template <class T>
class SpscQueue {
 public:
  // Room for `capacity` items, rounded up to a power of two.
  explicit SpscQueue(std::size_t capacity) {
    while (size_ < capacity) size_ *= 2;
    items_ = std::make_unique<T[]>(size_);
  }
  SpscQueue(const SpscQueue&) = delete;
  SpscQueue& operator=(const SpscQueue&) = delete;

  // The putting thread only. False when full: the item is not taken.
  bool Push(const T& item) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == size_) return false;
    items_[tail & (size_ - 1)] = item;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }
  // The taking thread only. False when empty.
  bool Pop(T& item) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    item = items_[head & (size_ - 1)];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }
  std::size_t Capacity() const { return size_; }

 private:
  std::size_t size_ = 1;
  std::unique_ptr<T[]> items_;
  std::atomic<std::size_t> head_{0};
  std::atomic<std::size_t> tail_{0};
};

}  // namespace gui
