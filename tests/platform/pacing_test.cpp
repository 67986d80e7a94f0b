// Frame pacing on emulated displays: no frame before its 60 Hz deadline, and the retrace paces
// only while it holds 60 Hz.
#include "platform/pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using pacing::kFrame;
using pacing::kSecond;

constexpr uint64_t kStart = 5 * kSecond;
constexpr uint64_t kWork = 3000000;      // the game draws a frame in 3 ms
constexpr uint64_t kCounterRead = 50;    // reading the clock takes a little time, so a spin ends
constexpr uint64_t kWakeDelay = 100000;  // the kernel wakes a sleeper 0.1 ms late

// A display behind the present: a retrace every `period` from `offset` on; a period of 0 is a
// present that never waits.
struct Display {
  uint64_t period = 0;
  uint64_t offset = 0;
  bool claimsSixtyHertz = true;
};

uint64_t Hz(double rate) { return static_cast<uint64_t>(static_cast<double>(kSecond) / rate); }

struct Emulation {
  uint64_t clock = kStart;
  Display display;
  bool retraceWait = false;     // what the pacing asked of the present
  std::vector<uint64_t> shown;  // when each present returned
  std::vector<uint64_t> sleptUntil;
  int retraceOffAt = -1;  // the frame whose present switched the retrace off
  pacing::FrameIo io;
  pacing::Pacer pacer;

  explicit Emulation(Display d) : display(d) {
    io.now = [this] { return clock += kCounterRead; };
    io.sleepUntil = [this](uint64_t t) {
      sleptUntil.push_back(t);
      clock = std::max(clock, t + kWakeDelay);
    };
    io.present = [this] {
      if (retraceWait && display.period != 0) clock = NextRetrace();
      shown.push_back(clock);
    };
    io.setRetraceWait = [this](bool on) {
      retraceWait = on;
      if (!on && retraceOffAt < 0) retraceOffAt = static_cast<int>(shown.size()) - 1;
      return true;
    };
    retraceWait = pacing::ClaimsSixtyHertz(display.claimsSixtyHertz ? 60 : 144);
    pacing::StartPacing(pacer, retraceWait);
  }

  uint64_t NextRetrace() const {
    if (clock <= display.offset) return display.offset;
    uint64_t n = (clock - display.offset + display.period - 1) / display.period;
    return display.offset + n * display.period;
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock += kWork;
      pacing::PresentPaced(pacer, io);
    }
  }

  void MoveTo(Display d) {
    display = d;
    retraceOffAt = -1;
    pacing::DisplayChanged(pacer, d.claimsSixtyHertz, io);
  }

  // The first frame was ready at kStart + kWork; frame k may not leave before k + 1 frames later.
  void ExpectNeverAheadOfSixtyHertz() const {
    for (size_t k = 0; k < shown.size(); ++k)
      ASSERT_GE(shown[k], kStart + kWork + (k + 1) * kFrame) << "frame " << k;
  }

  // The last `frames` frames came 1/60 s apart, each within 0.5 ms of it.
  void ExpectSteadySixtyHertz(size_t frames) const {
    ASSERT_GT(shown.size(), frames);
    for (size_t k = shown.size() - frames; k < shown.size(); ++k) {
      int64_t off = static_cast<int64_t>(shown[k] - shown[k - 1]) - static_cast<int64_t>(kFrame);
      ASSERT_LE(std::abs(off), 500000) << "frame " << k;
    }
  }
};

TEST(Pacing, EachDisplayIsPacedAtSixtyHertz) {
  struct Case {
    const char* name;
    Display display;
    bool retracePaces;  // at the end of the run
  };
  const Case cases[] = {
      {"a present that never waits", {0, 0, true}, false},
      {"60 Hz", {Hz(60), 7000000, true}, true},
      {"59.94 Hz", {Hz(59.94), 7000000, true}, true},
      {"120 Hz", {Hz(120), 3000000, true}, true},  // every second retrace
      {"50 Hz", {Hz(50), 7000000, true}, false},
      {"63 Hz", {Hz(63), 7000000, true}, false},
      {"75 Hz", {Hz(75), 7000000, true}, false},
      {"144 Hz", {Hz(144), 3000000, true}, false},
      {"144 Hz, saying so", {Hz(144), 3000000, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Emulation run(c.display);
    run.Run(400);
    run.ExpectNeverAheadOfSixtyHertz();
    run.ExpectSteadySixtyHertz(300);
    EXPECT_EQ(run.pacer.retrace, c.retracePaces);
    EXPECT_EQ(run.retraceWait, c.retracePaces);
    // A retrace that does not hold 60 Hz is given up at its first verdict.
    if (c.display.claimsSixtyHertz && !c.retracePaces) {
      EXPECT_LE(run.retraceOffAt, pacing::kJudgedFrames + 1);
    }
    // While the retrace paces, every frame leaves on a retrace.
    if (c.retracePaces) {
      for (uint64_t t : run.shown) ASSERT_EQ((t - c.display.offset) % c.display.period, 0u);
    }
  }
}

TEST(Pacing, AWindowMovedToAnotherDisplayIsJudgedAgain) {
  Emulation run({Hz(60), 7000000, true});
  run.Run(120);
  EXPECT_TRUE(run.pacer.retrace);

  run.MoveTo({Hz(144), 2000000, false});  // the new display says 144 Hz: the timer at once
  run.Run(120);
  EXPECT_FALSE(run.pacer.retrace);
  EXPECT_EQ(run.retraceOffAt, 119);
  run.ExpectSteadySixtyHertz(118);

  run.MoveTo({Hz(60), 4000000, true});  // back on a 60 Hz display: the retrace paces again
  run.Run(120);
  EXPECT_TRUE(run.pacer.retrace);
  run.ExpectSteadySixtyHertz(100);

  run.MoveTo({Hz(50), 1000000, true});  // claims 60 Hz, retraces at 50: caught at the first verdict
  run.Run(120);
  EXPECT_FALSE(run.pacer.retrace);
  EXPECT_LE(run.retraceOffAt, 360 + pacing::kJudgedFrames + 1);
  run.ExpectSteadySixtyHertz(100);

  run.MoveTo({Hz(60), 9000000, true});
  run.Run(60);
  EXPECT_TRUE(run.pacer.retrace);
  run.display.period = Hz(75);  // the display's rate changes under the window, with no event
  run.Run(120);
  EXPECT_FALSE(run.pacer.retrace);
  run.ExpectSteadySixtyHertz(100);

  run.ExpectNeverAheadOfSixtyHertz();
  // 660 frames at 60 a second, give or take the frames the slow retraces held back.
  double seconds = static_cast<double>(run.shown.back() - run.shown.front()) / kSecond;
  EXPECT_NEAR(seconds, 659.0 / 60, 0.25);
}

TEST(Pacing, AFrameDrawnTooSlowlyDoesNotCondemnTheRetrace) {
  Emulation run({Hz(60), 7000000, true});
  for (int i = 0; i < 20; ++i) {
    run.Run(9);
    run.clock += 40000000;  // a loading frame of 40 ms
    run.Run(1);
  }
  EXPECT_TRUE(run.pacer.retrace);
}

TEST(Pacing, TheFrameWaitSleepsAndSpinsOnlyTheLastStretch) {
  Emulation run({0, 0, true});
  pacing::StartPacing(run.pacer, false);
  run.Run(60);
  ASSERT_EQ(run.sleptUntil.size(), 60u);
  const uint64_t first = run.sleptUntil[0] + pacing::kSpin;
  EXPECT_NEAR(static_cast<double>(first - kStart - kWork), static_cast<double>(kFrame), 1000.0);
  for (size_t k = 0; k < run.shown.size(); ++k) {
    uint64_t deadline = first + k * kFrame;
    EXPECT_EQ(run.sleptUntil[k], deadline - pacing::kSpin);
    // Woken 0.1 ms late, it spins the remaining 0.2 ms and leaves on the deadline.
    EXPECT_GE(run.shown[k], deadline);
    EXPECT_LE(run.shown[k], deadline + 1000);
  }
  // A deadline already past: no sleep and no spin.
  run.clock += 2 * kFrame;
  size_t sleeps = run.sleptUntil.size();
  uint64_t before = run.clock;
  pacing::WaitUntil(before - 1, run.io);
  EXPECT_EQ(run.sleptUntil.size(), sleeps);
  EXPECT_LE(run.clock, before + 2 * kCounterRead);
}

TEST(Pacing, OnlyADisplayClaimingSixtyHertzIsTriedWithItsRetrace) {
  struct Case {
    int refresh;
    bool retrace;
  };
  for (Case c : {Case{60, true}, Case{59, true}, Case{61, true}, Case{75, false}, Case{120, false},
                 Case{144, false}, Case{30, false}, Case{0, false}}) {
    EXPECT_EQ(pacing::ClaimsSixtyHertz(c.refresh), c.retrace) << c.refresh << " Hz";
  }
}

TEST(Pacing, TimerHoldsSixtyFramesASecond) {
  const uint64_t hz = 1000000000;  // a nanosecond counter
  uint64_t deadline = pacing::NextFrameDeadline(0, 5 * hz, hz);
  EXPECT_EQ(deadline, 5 * hz + hz / 60);
  // Frames that finish early or a little late still land on the 1/60 s grid: 60 frames take a
  // second.
  for (int frame = 1; frame < 60; ++frame) {
    uint64_t now = frame % 7 == 0 ? deadline + hz / 200 : deadline - hz / 100;
    deadline = pacing::NextFrameDeadline(deadline, now, hz);
  }
  EXPECT_NEAR(static_cast<double>(deadline - 5 * hz), static_cast<double>(hz), 100.0);
  // After a long stall the clock restarts from now rather than running frames back to back.
  uint64_t late = deadline + hz;
  EXPECT_EQ(pacing::NextFrameDeadline(deadline, late, hz), late + hz / 60);
}

}  // namespace
