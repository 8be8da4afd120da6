// The text that refuses a start, for each result of the start-up probe.
#include "core/start_refusal.h"

#include <gtest/gtest.h>

TEST(StartRefusal, AFreeInstanceStartsWithoutAMessage) {
  EXPECT_EQ(RefusalMessage(kInstanceFree), "");
}

TEST(StartRefusal, ARunningInstanceIsNamed) {
  EXPECT_EQ(RefusalMessage(kInstanceRunning),
            "Glasswriter could not be started - instance already running! ");
}

// The program's text for a failed probe is the instance limit's, as specified and as the
// start-up journey reads it from the message box.
TEST(StartRefusal, AFailedProbeShowsTheInstanceLimitText) {
  EXPECT_EQ(kInstanceProbeFailed, -1);
  EXPECT_EQ(RefusalMessage(kInstanceProbeFailed),
            "Glasswriter could not be started - too many instances!\r\n"
            "Note: max. 10000 instances allowed");
}

// A number the probe never gives still refuses the start, and as a failed probe.
TEST(StartRefusal, AnyOtherNumberRefusesAsAFailedProbe) {
  for (const std::int32_t n : {-3, 1, 2, 9999})
    EXPECT_EQ(RefusalMessage(n), RefusalMessage(kInstanceProbeFailed)) << n;
}
