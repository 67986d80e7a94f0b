// Frame pacing: when each frame may be presented, and whether the retrace or the frame timer paces.
#pragma once

#include <cstdint>
#include <functional>

namespace pacing {

// Every timer of the game counts frames, so frames must go out at 60 a second. The frame timer's
// deadline comes 1/60 s after the previous one, and no frame is presented before its deadline,
// whoever paces. A retrace that holds 60 Hz paces the frames within that (tear-free); one that
// does not (a present that does not wait, a display at another rate) is switched off and the
// frame timer alone paces.

constexpr uint64_t kSecond = 1000000000;  // the pacing clock counts nanoseconds
constexpr uint64_t kFrame = kSecond / 60;
// The kernel wakes a sleeper a little late (about 0.1 ms, rarely 0.25 ms); the last stretch
// of a frame wait is spun so that the frame still leaves on its deadline.
constexpr uint64_t kSpin = 300000;
// A verdict on the retrace comes after this many frames that were drawn with time to spare.
constexpr int kJudgedFrames = 10;

// What the pacing needs of the outside world; tests put emulated displays behind it.
struct FrameIo {
  std::function<uint64_t()> now;             // a monotonic clock, nanoseconds
  std::function<void(uint64_t)> sleepUntil;  // returns at or a little after that time
  std::function<void()> present;             // hands over the frame; may wait for the retrace
  std::function<bool(bool)> setRetraceWait;  // false when the present cannot wait as asked
};

struct RetraceJudge {
  int frames = 0;          // frames judged since the last verdict
  int waited = 0;          // of them, presents that waited for a retrace
  int held = 0;            // of them, frames shown 1/60 s after the previous one
  uint64_t heldTotal = 0;  // the intervals of those, summed
};

struct Pacer {
  bool retrace = false;    // the present waits for the retrace, which is trusted to pace
  uint64_t deadline = 0;   // of the frame presented last; 0 starts the clock anew
  uint64_t lastShown = 0;  // when the previous present returned; 0 before the first
  RetraceJudge judge;
};

// Whether a display claiming this refresh rate may pace the game with its retrace.
bool ClaimsSixtyHertz(int refreshRate);

// The next frame's deadline on a counter of `frequency` ticks a second; 0 as previous starts anew.
uint64_t NextFrameDeadline(uint64_t previous, uint64_t now, uint64_t frequency);

// Sleeps to the last kSpin before the deadline, then spins to it.
void WaitUntil(uint64_t deadline, const FrameIo& io);

// A new window: whether its present was set to wait for a retrace that claims 60 Hz.
void StartPacing(Pacer& pacer, bool retraceWaits);
// After a pause: the time away is no frame to catch up on, nor a retrace to judge.
void RestartPacing(Pacer& pacer);
// The window moved to another display: a display claiming 60 Hz gets its retrace tried again.
void DisplayChanged(Pacer& pacer, bool claimsSixtyHertz, const FrameIo& io);

// Presents the finished frame no sooner than its deadline, and judges the retrace.
void PresentPaced(Pacer& pacer, const FrameIo& io);

}  // namespace pacing
