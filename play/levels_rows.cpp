// The pace of a game: level parameters, the rise of each frame, the rows of new bubbles, and
// the radius and wobble period that follow from a bubble's size.
#include <cstdlib>

#include "play/field.h"
#include "play/play_scene.h"
#include "shell/game_state.h"

namespace {

// Radius by size 1..19; every other size takes the last entry.
constexpr int32_t kRadiusBySize[21] = {11200, 3200,  4000,  4800,  5400,  6000,  6600,
                                       7200,  7600,  8000,  8400,  8800,  9200,  9600,
                                       10000, 10200, 10400, 10600, 10800, 11000, 11200};

constexpr int32_t kLaneWidth = 6400;

}  // namespace

void PlayScene::ApplyLevel(int32_t newLevel) {
  const int32_t l = newLevel;
  level = l;
  // Adds rather than sets, so bursts beyond the level-up count toward the next one.
  next += GameMode == GameModeKind::MegaSpeed ? 1 : l / 4 + 8;
  rowSize = l <= 20 ? l / 5 + 2 : 6;

  if (l < 20) {
    stopLength = 300;
  } else if (l < 50) {
    stopLength = 240;
  } else if (l < 100) {
    stopLength = 180;
  } else if (l < 1000) {
    stopLength = (1000 - l) * 120 / 900 + 60;
  } else {
    stopLength = 60;
  }

  if (l < 50) {
    riseRate = 2 * l + 25;
  } else if (l < 100) {
    riseRate = l + 75;
  } else if (l < 500) {
    riseRate = l / 2 + 125;
  } else {
    riseRate = 375;
  }
}

void PlayScene::SpawnBubbleRows() {
  const bool speedUp = InputState.held[LogicalButton::SpeedUp] != 0;

  // Rise of this frame: a rise stop holds it at 0 unless speed-up ends the stop; a burst
  // freeze holds it at 0 whatever is held, though the speed-up point still counts.
  bool fast = false;
  if (stopTimer > 0) {
    stopTimer -= 1;
    if (speedUp) {
      stopTimer = 0;
      fast = true;
    } else {
      riseSpeed = 0;
    }
  } else if (speedUp) {
    fast = true;
  } else {
    riseSpeed = riseRate;
  }
  if (fast) {
    riseSpeed = riseRate + 125;
    gain += 1;
  }
  if (burstFreeze > 0) {
    burstFreeze -= 1;
    riseSpeed = 0;
  }

  // Counted in every Playing frame, so a bubble bonus lasts 600 of them.
  if (bonusTimer > 0) {
    rowCount = rowSize + 4;
    bonusTimer -= 1;
  } else {
    rowCount = rowSize;
  }

  riseAcc += riseSpeed;
  if (riseAcc < kLaneWidth) return;
  riseAcc -= kLaneWidth;
  for (int32_t& taken : laneTaken) taken = 0;

  int32_t cursor = 0;
  for (int32_t n = 0; n < rowCount; ++n) {
    int32_t skip = rand() % 10;
    // From the cursor rightward with wrap-around, pass over taken lanes and `skip` free ones.
    for (;;) {
      if (cursor >= kLaneCount) cursor = 0;
      if (laneTaken[cursor]) {
        cursor += 1;
      } else if (skip > 0) {
        cursor += 1;
        skip -= 1;
      } else {
        break;
      }
    }
    laneTaken[cursor] = 1;

    int32_t slot = 0;
    while (slot < kBubbleCount && bubbles[slot].state != BubbleState::Free) ++slot;
    // A full pool drops the bubble, but its lane stays taken and only its skip was drawn.
    if (slot == kBubbleCount) continue;

    Bubble& bubble = bubbles[slot];
    bubble.state = BubbleState::Floating;
    bubble.x = cursor * kLaneWidth + kLaneWidth / 2;
    bubble.y = kFieldHeight - riseAcc;
    bubble.rideTime = 0;
    bubble.pendingSize = 0;
    bubble.size = 1;
    bubble.radius = 3200;
    bubble.period = 53;
    bubble.noGrab = 0;
    bubble.phase = rand() % 53;
    bubble.colour = rand() % 3;
  }
}

void PlayScene::SetBubbleSize(int32_t slot, int32_t newSize) {
  Bubble& bubble = bubbles[slot];
  bubble.size = newSize;
  bubble.radius = kRadiusBySize[newSize >= 1 && newSize <= 19 ? newSize : 20];
  bubble.period = bubble.radius / 60;
}
