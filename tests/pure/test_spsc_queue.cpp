// The ring the hook's events cross in. Built in the ThreadSanitizer tree as well, where a byte
// that both threads touch without an ordering between them fails the run.
#include "gui/spsc_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/hook_rules.h"

TEST(SpscQueue, FullAndEmptyAreRefusedNotWaitedOn) {
  // A request for 3 gives 4 usable places: 0 to 3 go in, and the fifth push fails.
  gui::SpscQueue<int> q(3);
  EXPECT_EQ(q.Capacity(), 4u);
  int out = 0;
  EXPECT_FALSE(q.Pop(out));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.Push(i));
  EXPECT_FALSE(q.Push(99));
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(q.Pop(out));
    EXPECT_EQ(out, i);
  }
  EXPECT_FALSE(q.Pop(out));
}

TEST(SpscQueue, TwoThreadsKeepEveryItemInOrder) {
  // A small queue, so that both full and empty are met many times over.
  gui::SpscQueue<int> q(8);
  constexpr int kItems = 200000;
  std::thread producer([&] {
    for (int i = 0; i < kItems;)
      if (q.Push(i)) ++i;
  });
  std::vector<int> got;
  got.reserve(kItems);
  int item = 0;
  while (static_cast<int>(got.size()) < kItems)
    if (q.Pop(item)) got.push_back(item);
  producer.join();
  for (int i = 0; i < kItems; ++i) ASSERT_EQ(got[static_cast<std::size_t>(i)], i);
}

// As the hook puts: an event that finds the ring full is dropped, not retried. Every event the
// ring accepted is taken, whole and in order, and nothing it refused turns up.
TEST(SpscQueue, TwoThreadsTakeEveryAcceptedEventWholeAndInOrder) {
  gui::SpscQueue<THookEvent> q(64);
  constexpr std::uint32_t kEvents = 300000;
  std::vector<std::uint32_t> accepted;
  accepted.reserve(kEvents);
  std::atomic<bool> done{false};
  std::thread hook([&] {
    for (std::uint32_t i = 0; i < kEvents; ++i) {
      THookEvent e;
      e.message = i;
      e.point = {static_cast<std::int32_t>(i), -static_cast<std::int32_t>(i)};
      e.shift = (i & 1) != 0;
      e.ctrl = (i & 2) != 0;
      e.wheelDelta = static_cast<std::int32_t>(i * 3);
      if (q.Push(e)) accepted.push_back(i);
    }
    done.store(true, std::memory_order_release);
  });
  std::vector<std::uint32_t> taken;
  taken.reserve(kEvents);
  std::uint32_t torn = 0;
  THookEvent e;
  for (;;) {
    const bool last = done.load(std::memory_order_acquire);
    bool any = false;
    while (q.Pop(e)) {
      any = true;
      const std::uint32_t i = e.message;
      if (e.point.x != static_cast<std::int32_t>(i) || e.point.y != -static_cast<std::int32_t>(i) ||
          e.shift != ((i & 1) != 0) || e.ctrl != ((i & 2) != 0) ||
          e.wheelDelta != static_cast<std::int32_t>(i * 3))
        ++torn;
      taken.push_back(i);
    }
    // Once the putting thread was done before this round, the round took the rest.
    if (last) break;
    if (!any) std::this_thread::yield();
  }
  hook.join();
  EXPECT_EQ(torn, 0u);
  ASSERT_EQ(taken.size(), accepted.size());
  EXPECT_EQ(taken, accepted);
  EXPECT_FALSE(q.Pop(e));
}
