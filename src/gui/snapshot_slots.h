// A value one thread publishes at any time and another reads whole, neither ever waiting on the
// other: no lock, no allocation. A seqlock over a ring of slots, race-free by the C++ memory
// model: every byte that both threads touch is an atomic word, and the sequence numbers tell the
// reader whether the words it read belong to one publish.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace gui {

template <class T, std::size_t kSlots = 8>
class SnapshotSlots {
  static_assert(std::is_trivially_copyable_v<T>, "copied as bytes");
  static_assert(std::is_default_constructible_v<T>);
  static_assert(kSlots >= 2);
  using Word = std::uint64_t;
  static_assert(std::atomic<Word>::is_always_lock_free);
  static constexpr std::size_t kWords = (sizeof(T) + sizeof(Word) - 1) / sizeof(Word);
  // Bytes of T in its last word.
  static constexpr std::size_t kTail = sizeof(T) - (kWords - 1) * sizeof(Word);

 public:
  SnapshotSlots() = default;
  SnapshotSlots(const SnapshotSlots&) = delete;
  SnapshotSlots& operator=(const SnapshotSlots&) = delete;

  // The writing thread only: `value` from now on. Publish n goes to slot n % kSlots.
  void Publish(const T& value) {
    Word words[kWords] = {};
    std::memcpy(words, &value, sizeof(T));
    const std::uint64_t n = published_.load(std::memory_order_relaxed) + 1;
    Slot& slot = slots_[n % kSlots];
    // Odd while publish n is being written, 2n once it is whole.
    slot.sequence.store(2 * n - 1, std::memory_order_relaxed);
    // A reader that loads any word below sees the odd number after its acquire fence.
    std::atomic_thread_fence(std::memory_order_release);
    for (std::size_t i = 0; i < kWords; ++i)
      slot.words[i].store(words[i], std::memory_order_relaxed);
    slot.sequence.store(2 * n, std::memory_order_release);
    published_.store(n, std::memory_order_release);
  }

  // The reading thread only: the newest publish when it can be read whole now, else the copy
  // read before (a default T before the first publish). A publish that the writer overwrote
  // while it was read is let go; the next call reads again. The reference holds until the next
  // call.
  const T& Latest() {
    const std::uint64_t n = published_.load(std::memory_order_acquire);
    if (n != latestNumber_ && ReadWhole(n, copies_[1 - latest_])) {
      latest_ = 1 - latest_;
      latestNumber_ = n;
    }
    return copies_[latest_];
  }
  // The reading thread only: the number of the publish Latest gave last, 0 for none.
  std::uint64_t LatestNumber() const { return latestNumber_; }

  // How many publishes there were; any thread.
  std::uint64_t Published() const { return published_.load(std::memory_order_acquire); }

 private:
  struct Slot {
    std::atomic<std::uint64_t> sequence{0};
    std::atomic<Word> words[kWords] = {};
  };

  // Publish n's words straight into the spare copy; true when they were all publish n's. On
  // false the spare holds a mix, which nothing reads before it is written whole.
  bool ReadWhole(std::uint64_t n, T& spare) const {
    const Slot& slot = slots_[n % kSlots];
    const std::uint64_t whole = 2 * n;
    if (slot.sequence.load(std::memory_order_acquire) != whole) return false;
    auto* bytes = reinterpret_cast<unsigned char*>(&spare);
    for (std::size_t i = 0; i + 1 < kWords; ++i) {
      const Word w = slot.words[i].load(std::memory_order_relaxed);
      std::memcpy(bytes + i * sizeof(Word), &w, sizeof(Word));
    }
    const Word last = slot.words[kWords - 1].load(std::memory_order_relaxed);
    std::memcpy(bytes + (kWords - 1) * sizeof(Word), &last, kTail);
    // Orders the words' loads before the second look at the number: a word of a later publish
    // shows as a changed number.
    std::atomic_thread_fence(std::memory_order_acquire);
    return slot.sequence.load(std::memory_order_relaxed) == whole;
  }

  Slot slots_[kSlots];
  std::atomic<std::uint64_t> published_{0};
  // The reader's own, on a line of their own: the copy Latest gave and the spare it reads into.
  alignas(64) T copies_[2] = {};
  int latest_ = 0;
  std::uint64_t latestNumber_ = 0;
};

}  // namespace gui
