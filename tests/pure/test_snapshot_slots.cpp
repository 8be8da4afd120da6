// The hook gate's published state: read whole or not at all, with one thread publishing and
// another reading at once. Built in the ThreadSanitizer tree as well, where a byte that both
// threads touch without an atomic fails the run.
#include "gui/snapshot_slots.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <thread>

#include "core/hook_rules.h"

namespace {

// As large as the hook's state, every word carrying the number of the publish that wrote it.
struct Numbered {
  std::array<std::uint64_t, 54> words{};
  static Numbered Of(std::uint64_t n) {
    Numbered v;
    v.words.fill(n);
    return v;
  }
};

// A byte count that is no multiple of a word.
struct Odd {
  std::uint8_t bytes[13] = {};
};

// Every field of the hook's state from one number, so that a mix of two publishes shows.
THookState StateOf(std::uint64_t n) {
  const auto v = static_cast<std::int32_t>(n);
  THookState s;
  s.painting = (n & 1) != 0;
  s.spotlight = (n & 2) != 0;
  s.paused = (n & 4) != 0;
  s.textTool = (n & 8) != 0;
  s.outlineTool = (n & 16) != 0;
  s.hasOverlay = (n & 32) != 0;
  s.overlay = {v, v + 1, v + 2, v + 3};
  s.toolbar = {-v, -v - 1, -v - 2, -v - 3};
  s.monitorCount = static_cast<std::int32_t>(n % (kMaxHookMonitors + 1));
  for (int i = 0; i < kMaxHookMonitors; ++i) {
    s.monitors[i].hit = {v + i, v - i, v * 2 + i, v * 2 - i};
    s.monitors[i].scale = v + 100 * i;
    s.monitors[i].primary = ((n + static_cast<std::uint64_t>(i)) & 1) != 0;
  }
  return s;
}

bool SameState(const THookState& a, const THookState& b) {
  if (a.painting != b.painting || a.spotlight != b.spotlight || a.paused != b.paused ||
      a.textTool != b.textTool || a.outlineTool != b.outlineTool || a.hasOverlay != b.hasOverlay ||
      a.overlay != b.overlay || a.toolbar != b.toolbar || a.monitorCount != b.monitorCount)
    return false;
  for (int i = 0; i < kMaxHookMonitors; ++i)
    if (a.monitors[i].hit != b.monitors[i].hit || a.monitors[i].scale != b.monitors[i].scale ||
        a.monitors[i].primary != b.monitors[i].primary)
      return false;
  return true;
}

// Enough publishes that the writer comes round the ring while the reader copies, many times.
constexpr std::uint64_t kPublishes = 300000;

}  // namespace

TEST(SnapshotSlots, BeforeAnyPublishTheReaderHasADefaultValue) {
  gui::SnapshotSlots<Numbered> slots;
  EXPECT_EQ(slots.Latest().words, Numbered{}.words);
  EXPECT_EQ(slots.LatestNumber(), 0u);
  EXPECT_EQ(slots.Published(), 0u);
}

TEST(SnapshotSlots, TheReaderGetsTheNewestPublishAndKeepsIt) {
  gui::SnapshotSlots<Numbered, 4> slots;
  slots.Publish(Numbered::Of(1));
  EXPECT_EQ(slots.Latest().words, Numbered::Of(1).words);
  EXPECT_EQ(slots.LatestNumber(), 1u);
  EXPECT_EQ(slots.Latest().words, Numbered::Of(1).words) << "nothing new since";
  // Round the ring more than once: only the newest counts.
  for (std::uint64_t n = 2; n <= 11; ++n) slots.Publish(Numbered::Of(n));
  EXPECT_EQ(slots.Latest().words, Numbered::Of(11).words);
  EXPECT_EQ(slots.LatestNumber(), 11u);
  EXPECT_EQ(slots.Published(), 11u);
  // The reader's copy is its own: a publish after it changes it only at the next read.
  const Numbered& held = slots.Latest();
  slots.Publish(Numbered::Of(12));
  EXPECT_EQ(held.words, Numbered::Of(11).words);
  EXPECT_EQ(slots.Latest().words, Numbered::Of(12).words);
}

TEST(SnapshotSlots, ValuesOfAnySizeComeBackByteForByte) {
  gui::SnapshotSlots<Odd> odd;
  Odd in;
  for (std::uint8_t i = 0; i < sizeof in.bytes; ++i)
    in.bytes[i] = static_cast<std::uint8_t>(i * 17 + 3);
  odd.Publish(in);
  const Odd& out = odd.Latest();
  for (std::size_t i = 0; i < sizeof in.bytes; ++i) EXPECT_EQ(out.bytes[i], in.bytes[i]);

  gui::SnapshotSlots<THookState> states;
  states.Publish(StateOf(12345));
  EXPECT_TRUE(SameState(states.Latest(), StateOf(12345)));
}

// One thread publishes as fast as it can, the other reads as fast as it can: every state read
// is one publish whole, the one whose number it reports, never older than the one before; once
// the writer is done the last publish is read.
TEST(SnapshotSlots, AReaderRacingTheWriterGetsOnlyWholePublishes) {
  gui::SnapshotSlots<Numbered> slots;
  std::thread writer([&] {
    for (std::uint64_t n = 1; n <= kPublishes; ++n) slots.Publish(Numbered::Of(n));
  });
  std::uint64_t reads = 0, torn = 0, backwards = 0, last = 0;
  while (last < kPublishes) {
    const Numbered& got = slots.Latest();
    const std::uint64_t n = slots.LatestNumber();
    if (n == last) continue;
    ++reads;
    if (n < last) ++backwards;
    last = n;
    for (std::uint64_t w : got.words)
      if (w != n) {
        ++torn;
        break;
      }
  }
  writer.join();
  EXPECT_EQ(torn, 0u) << "of " << reads << " reads";
  EXPECT_EQ(backwards, 0u);
  EXPECT_EQ(slots.Latest().words, Numbered::Of(kPublishes).words);
}

// The same with the hook's own state, as the gate holds it.
TEST(SnapshotSlots, TheHookStateIsReadWholeWhileTheDrawingThreadPublishes) {
  gui::SnapshotSlots<THookState, 8> slots;
  std::thread writer([&] {
    for (std::uint64_t n = 1; n <= kPublishes; ++n) slots.Publish(StateOf(n));
  });
  std::uint64_t reads = 0, torn = 0, last = 0;
  while (last < kPublishes) {
    const THookState& state = slots.Latest();
    if (slots.LatestNumber() == last) continue;
    last = slots.LatestNumber();
    ++reads;
    if (!SameState(state, StateOf(last))) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0u) << "of " << reads << " reads";
  EXPECT_TRUE(SameState(slots.Latest(), StateOf(kPublishes)));
}
