// Frame pacing: only a 60 Hz retrace paces the game; otherwise the frame timer holds 60 frames a second.
#include <gtest/gtest.h>

#include "platform/kit_internal.h"

namespace {

TEST(Pacing, OnlyASixtyHertzRetracePacesTheGame) {
  struct Case {
    int refresh;
    bool retrace;
  };
  for (Case c : {Case{60, true}, Case{59, true}, Case{61, true}, Case{75, false}, Case{120, false},
                 Case{144, false}, Case{30, false}, Case{0, false}}) {
    EXPECT_EQ(kit::RetracePacesAt60(c.refresh), c.retrace) << c.refresh << " Hz";
  }
}

TEST(Pacing, ARetraceFasterThanSixtyHertzIsNoticed) {
  struct Case {
    double hz;
    bool tooFast;
  };
  for (Case c : {Case{60.0, false}, Case{59.94, false}, Case{62.0, false}, Case{75.0, true}, Case{144.0, true},
                 Case{1000.0, true}}) {
    uint64_t us = static_cast<uint64_t>(30 * 1e6 / c.hz);
    EXPECT_EQ(kit::RetraceTooFast(us, 30), c.tooFast) << c.hz << " Hz";
  }
}

TEST(Pacing, TimerHoldsSixtyFramesASecond) {
  const uint64_t hz = 1000000000;  // a nanosecond counter
  uint64_t deadline = kit::NextFrameDeadline(0, 5 * hz, hz);
  EXPECT_EQ(deadline, 5 * hz + hz / 60);
  // Frames that finish early or a little late still land on the 1/60 s grid: 60 frames take a second.
  for (int frame = 1; frame < 60; ++frame) {
    uint64_t now = frame % 7 == 0 ? deadline + hz / 200 : deadline - hz / 100;
    deadline = kit::NextFrameDeadline(deadline, now, hz);
  }
  EXPECT_NEAR(static_cast<double>(deadline - 5 * hz), static_cast<double>(hz), 100.0);
  // After a long stall the clock restarts from now rather than running frames back to back.
  uint64_t late = deadline + hz;
  EXPECT_EQ(kit::NextFrameDeadline(deadline, late, hz), late + hz / 60);
}

}  // namespace
