// Frame pacing: the frame timer's deadlines, the frame wait, and the verdict on the retrace.
#include "platform/pacing.h"

namespace pacing {
namespace {

// A present that returned this long after it was called waited for a retrace.
constexpr uint64_t kWaited = 250000;
// A frame shown within this of 1/60 s after the previous one was paced by a 60 Hz retrace.
constexpr uint64_t kHeldTolerance = 1000000;
// Those frames' mean interval must lie this close to 1/60 s (0.5 %: a 59.94 Hz display passes,
// 61 Hz does not); the game's clocks run no further off than that.
constexpr uint64_t kMeanTolerance = kFrame / 200;
// Only a frame drawn with this much of the frame to spare shows the retrace's own rhythm.
constexpr uint64_t kSpare = 1000000;
// A retrace slower than the frame timer's deadlines leaves them behind; the next present is then
// made this long before the retrace expected 1/60 s after the last one, so that it is not missed.
constexpr uint64_t kRetraceLead = 1500000;

uint64_t Distance(uint64_t a, uint64_t b) { return a > b ? a - b : b - a; }

bool RetraceHolds(const RetraceJudge& judge) {
  if (judge.waited * 2 < judge.frames) return false;  // the present does not wait
  if (judge.frames - judge.held > 1) return false;    // frames off 1/60 s: one is let pass
  return Distance(judge.heldTotal / static_cast<uint64_t>(judge.held), kFrame) <= kMeanTolerance;
}

void Judge(Pacer& pacer, uint64_t ready, uint64_t called, uint64_t shown, const FrameIo& io) {
  if (pacer.lastShown == 0 || ready - pacer.lastShown + kSpare > kFrame) return;
  RetraceJudge& judge = pacer.judge;
  uint64_t interval = shown - pacer.lastShown;
  ++judge.frames;
  if (shown - called >= kWaited) ++judge.waited;
  if (Distance(interval, kFrame) <= kHeldTolerance) {
    ++judge.held;
    judge.heldTotal += interval;
  }
  if (judge.frames < kJudgedFrames) return;
  if (!RetraceHolds(judge)) {
    pacer.retrace = false;
    io.setRetraceWait(false);
  }
  judge = RetraceJudge{};
}

}  // namespace

// Every timer of the game counts frames, so only a 60 Hz retrace may pace it: on a 144 Hz
// display a retrace wait would run the game 2.4 times too fast.
bool ClaimsSixtyHertz(int refreshRate) { return refreshRate >= 59 && refreshRate <= 61; }

uint64_t NextFrameDeadline(uint64_t previous, uint64_t now, uint64_t frequency) {
  // Deadlines step by 1/60 s from the previous one, so a late frame is made up by the next; after
  // a stall of more than three frames the clock starts again from now instead of rushing.
  const uint64_t frame = frequency / 60;
  if (previous == 0 || now > previous + 3 * frame) previous = now;
  return previous + frame;
}

void WaitUntil(uint64_t deadline, const FrameIo& io) {
  if (io.now() + kSpin < deadline) io.sleepUntil(deadline - kSpin);
  while (io.now() < deadline) {
  }
}

void StartPacing(Pacer& pacer, bool retraceWaits) {
  pacer = Pacer{};
  pacer.retrace = retraceWaits;
}

void RestartPacing(Pacer& pacer) {
  pacer.deadline = 0;
  pacer.lastShown = 0;
  pacer.judge = RetraceJudge{};
}

void DisplayChanged(Pacer& pacer, bool claimsSixtyHertz, const FrameIo& io) {
  // The next frame's interval spans the move, which tells nothing of the new display.
  pacer.lastShown = 0;
  pacer.judge = RetraceJudge{};
  if (claimsSixtyHertz == pacer.retrace) return;
  pacer.retrace = io.setRetraceWait(claimsSixtyHertz) && claimsSixtyHertz;
}

void PresentPaced(Pacer& pacer, const FrameIo& io) {
  uint64_t ready = io.now();
  if (pacer.retrace && pacer.lastShown != 0 && pacer.deadline != 0 &&
      pacer.lastShown > pacer.deadline + kFrame) {
    pacer.deadline = pacer.lastShown + kFrame - kRetraceLead;
  } else {
    pacer.deadline = NextFrameDeadline(pacer.deadline, ready, kSecond);
  }
  WaitUntil(pacer.deadline, io);
  uint64_t called = io.now();
  io.present();
  uint64_t shown = io.now();
  if (pacer.retrace) Judge(pacer, ready, called, shown, io);
  pacer.lastShown = shown;
}

}  // namespace pacing
