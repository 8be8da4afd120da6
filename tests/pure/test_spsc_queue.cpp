/*
 * Checks the queue's limits on one thread and its order across two, where each side repeats a
 * refused call until it succeeds, so no item is skipped.
 */
#include "gui/spsc_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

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
