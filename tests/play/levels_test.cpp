// Levels and bubble rows: the level table, sizes, the rise of a frame and the row spawner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "platform/headless.h"
#include "platform/kit.h"
#include "play/play_scene.h"
#include "shell/game_state.h"
#include "tests/support/headless_suite.h"

namespace {

// Checks the level settings that ApplyLevel writes, the radius and period that SetBubbleSize
// derives, and the work SpawnBubbleRows does in one frame. Each test gets a new scene, writes its
// counters directly and calls the method, so no other step of a frame runs. SpawnBubbleRows sets
// the rise speed, adds it to riseAcc and places a row of bubbles once that reaches 6400. The row
// tests also depend on the global rand() stream: they seed it, then compare the next draw with
// DrawAfter to count how many numbers were used.
class LevelsTest : public support::HeadlessSuite {
 protected:
  void SetUp() override {
    ResetGameState();
    scene = std::make_unique<PlayScene>();
  }

  // The draws a fresh generator with this seed gives after skipping `skipped` of them.
  static int DrawAfter(unsigned seed, int skipped) {
    // This reseeds the global generator, so a caller must take its own next draw before calling.
    srand(seed);
    for (int i = 0; i < skipped; ++i) rand();
    return rand();
  }

  std::unique_ptr<PlayScene> scene;
};

struct LevelRow {
  int32_t level, added, rowSize, stopLength, riseRate;
};

TEST_F(LevelsTest, ApplyLevelGivesEachLevelItsPace) {
  // Added is 8 + level / 4 in whole numbers, so level 21 gives 13. The rise rate starts at 25 and
  // gains 2 per level up to 50, then 1 up to 100, then a half, and stays at 375 from level 500:
  // level 250 gives 175 + 150 / 2 = 250.
  const LevelRow rows[] = {
      {0, 8, 2, 300, 25},      {4, 9, 2, 300, 33},       {5, 9, 3, 300, 35},
      {20, 13, 6, 240, 65},    {21, 13, 6, 240, 67},     {49, 20, 6, 240, 123},
      {50, 20, 6, 180, 125},   {99, 32, 6, 180, 174},    {100, 33, 6, 180, 175},
      {250, 70, 6, 160, 250},  {500, 133, 6, 126, 375},  {999, 257, 6, 60, 375},
      {1000, 258, 6, 60, 375}, {9999, 2507, 6, 60, 375},
  };
  for (const LevelRow& row : rows) {
    SCOPED_TRACE(row.level);
    // ApplyLevel adds to next, so it must start from 0 here for the sum to equal the added column.
    scene->next = 0;
    scene->ApplyLevel(row.level);
    EXPECT_EQ(scene->level, row.level);
    EXPECT_EQ(scene->next, row.added);
    EXPECT_EQ(scene->rowSize, row.rowSize);
    EXPECT_EQ(scene->stopLength, row.stopLength);
    EXPECT_EQ(scene->riseRate, row.riseRate);
  }
}

TEST_F(LevelsTest, ApplyLevelAddsToNextSoOvershootCounts) {
  scene->next = -3;
  scene->ApplyLevel(12);
  EXPECT_EQ(scene->next, -3 + 11);
  scene->ApplyLevel(12);  // the same level again only tops up next
  EXPECT_EQ(scene->next, 8 + 11);
  EXPECT_EQ(scene->riseRate, 49);

  // In MegaSpeed a level adds just 1, whatever its number: -4 becomes -3, where 8 + 300 / 4 would
  // have added 83.
  GameMode = GameModeKind::MegaSpeed;
  scene->next = -4;
  scene->ApplyLevel(300);
  EXPECT_EQ(scene->next, -3);
}

TEST_F(LevelsTest, SetBubbleSizeDerivesRadiusAndPeriod) {
  struct Row {
    int32_t size, radius, period;
  };
  // The period is the radius / 60 truncated, so 3200 gives 53. Sizes 0, -2 and 25 get the radius
  // of size 20, while the size field keeps the number passed in.
  const Row rows[] = {{1, 3200, 53},    {3, 4800, 80},    {14, 10000, 166}, {19, 11000, 183},
                      {20, 11200, 186}, {25, 11200, 186}, {0, 11200, 186},  {-2, 11200, 186}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    Bubble& bubble = scene->bubbles[7];
    bubble.phase = 41;
    bubble.x = 1234;
    scene->SetBubbleSize(7, row.size);
    EXPECT_EQ(bubble.size, row.size);
    EXPECT_EQ(bubble.radius, row.radius);
    EXPECT_EQ(bubble.period, row.period);
    EXPECT_EQ(bubble.phase, 41);
    EXPECT_EQ(bubble.x, 1234);
  }
}

struct RiseCase {
  const char* name;
  int32_t stopTimer, burstFreeze;
  bool speedUp;
  int32_t riseSpeed, stopAfter, freezeAfter, gain;
};

TEST_F(LevelsTest, RiseOfTheFrame) {
  // Speed-up adds 125 to the rate of 40 and 1 to gain, and clears a rise stop. A burst freeze
  // still forces the speed to 0, though the gain is paid.
  const RiseCase cases[] = {
      {"plain", 0, 0, false, 40, 0, 0, 0},
      {"speed-up", 0, 0, true, 165, 0, 0, 1},
      {"rise stop", 5, 0, false, 0, 4, 0, 0},
      {"speed-up ends a rise stop at once", 5, 0, true, 165, 0, 0, 1},
      {"burst freeze", 0, 10, false, 0, 0, 9, 0},
      {"speed-up scores but does not lift a freeze", 0, 10, true, 0, 0, 9, 1},
      {"stop and freeze both count down", 7, 3, false, 0, 6, 2, 0},
  };
  for (const RiseCase& c : cases) {
    SCOPED_TRACE(c.name);
    scene->riseRate = 40;
    scene->riseAcc = 0;
    scene->gain = 0;
    scene->stopTimer = c.stopTimer;
    scene->burstFreeze = c.burstFreeze;
    // Written in every case, so a held button does not carry over into the next one.
    InputState.held[LogicalButton::SpeedUp] = c.speedUp;
    scene->SpawnBubbleRows();
    EXPECT_EQ(scene->riseSpeed, c.riseSpeed);
    EXPECT_EQ(scene->riseAcc, c.riseSpeed);
    EXPECT_EQ(scene->stopTimer, c.stopAfter);
    EXPECT_EQ(scene->burstFreeze, c.freezeAfter);
    EXPECT_EQ(scene->gain, c.gain);
  }
}

TEST_F(LevelsTest, AStopOfNHoldsTheRiseForExactlyNFrames) {
  scene->riseAcc = 0;
  // The frame that counts the timer from 1 to 0 is still held, so the rise resumes at 25 in the
  // fourth call.
  scene->stopTimer = 3;
  int speeds[4];
  for (int& speed : speeds) {
    scene->SpawnBubbleRows();
    speed = scene->riseSpeed;
  }
  EXPECT_EQ(speeds[0], 0);
  EXPECT_EQ(speeds[1], 0);
  EXPECT_EQ(speeds[2], 0);
  EXPECT_EQ(speeds[3], 25);
}

TEST_F(LevelsTest, BubbleBonusAddsFourToEveryRowWhileItRuns) {
  // Far below 6400, so no row is due; rowCount is worked out in every call all the same.
  scene->riseAcc = 0;
  scene->rowSize = 6;
  scene->bonusTimer = 2;
  scene->SpawnBubbleRows();
  EXPECT_EQ(scene->rowCount, 10);
  EXPECT_EQ(scene->bonusTimer, 1);
  scene->SpawnBubbleRows();
  scene->SpawnBubbleRows();
  EXPECT_EQ(scene->rowCount, 6);
  EXPECT_EQ(scene->bonusTimer, 0);
}

TEST_F(LevelsTest, RowWalksTheLanesWithItsSkipDraws) {
  // Seed 1 draws skips 3, 5 and 6: lane 3; then past taken 3 and five free lanes to 9; then
  // wrapping past 0..2, the taken 3 and 4..6 to lane 7.
  srand(1);
  scene->rowSize = 3;
  // 6390 + 25 = 6415 passes 6400 and leaves 15. The new row starts that much above 48000, so rows
  // keep their spacing when the rise overshoots.
  scene->riseAcc = 6390;
  scene->SpawnBubbleRows();
  EXPECT_EQ(scene->riseAcc, 15);

  // These lanes, phases and colours belong to one C library's rand() sequence for seed 1; a
  // library with another generator gives other values.
  const int32_t lanes[3] = {3, 9, 7};
  const int32_t phases[3] = {2, 32, 24};
  const int32_t colours[3] = {0, 1, 0};
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    const Bubble& bubble = scene->bubbles[slot];
    EXPECT_EQ(bubble.state, BubbleState::Floating);
    EXPECT_EQ(bubble.x, lanes[slot] * 6400 + 3200);
    EXPECT_EQ(bubble.y, 48000 - 15);
    EXPECT_EQ(bubble.phase, phases[slot]);
    EXPECT_EQ(bubble.colour, colours[slot]);
    EXPECT_EQ(bubble.size, 1);
    EXPECT_EQ(bubble.radius, 3200);
    EXPECT_EQ(bubble.period, 53);
  }
  EXPECT_EQ(scene->bubbles[3].state, BubbleState::Free);
}

TEST_F(LevelsTest, NoRowBeforeTheRiseReachesOneDiameter) {
  scene->riseAcc = 6374;
  scene->SpawnBubbleRows();
  EXPECT_EQ(scene->riseAcc, 6399);
  for (const Bubble& bubble : scene->bubbles) EXPECT_EQ(bubble.state, BubbleState::Free);
}

TEST_F(LevelsTest, ARowNeverSharesALaneAndDrawsThreeNumbersPerBubble) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    // Gives rows of 2 to 10 bubbles, and 10 is the number of lanes.
    const int32_t count = 2 + seed % 9;
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << count << " bubbles");
    for (Bubble& bubble : scene->bubbles) bubble.state = BubbleState::Free;
    scene->rowSize = count;
    scene->riseAcc = 6400;
    srand(seed);
    scene->SpawnBubbleRows();

    std::set<int32_t> xs;
    for (int slot = 0; slot < count; ++slot) {
      const Bubble& bubble = scene->bubbles[slot];
      ASSERT_EQ(bubble.state, BubbleState::Floating);
      ASSERT_EQ((bubble.x - 3200) % 6400, 0);
      xs.insert(bubble.x);
    }
    EXPECT_EQ(static_cast<int32_t>(xs.size()), count);
    EXPECT_EQ(scene->bubbles[count].state, BubbleState::Free);
    // Drawn into a variable first, because DrawAfter reseeds and the order in which a macro's
    // arguments are evaluated should not matter.
    const int following = rand();
    EXPECT_EQ(following, DrawAfter(seed, 3 * count));
  }
}

TEST_F(LevelsTest, AFullPoolDropsBubblesButKeepsTheirSkipDrawsAndLanes) {
  // With no Free slot each of the four bubbles costs one draw, its skip, instead of three, yet
  // still marks its lane.
  for (Bubble& bubble : scene->bubbles) bubble.state = BubbleState::Floating;
  scene->rowSize = 4;
  scene->riseAcc = 6400;
  srand(7);
  scene->SpawnBubbleRows();
  int taken = 0;
  for (int32_t flag : scene->laneTaken) taken += flag;
  EXPECT_EQ(taken, 4);
  const int following = rand();
  EXPECT_EQ(following, DrawAfter(7, 4));

  // One free slot: the row's first bubble takes it, the other two draw only their skips
  // (seed 1: 3, then 5 and 3), so the last one walks from lane 9 round to lane 4.
  scene->bubbles[40].state = BubbleState::Free;
  // Leftovers from an earlier bubble in this slot, which placing a new one must clear.
  scene->bubbles[40].rideTime = 900;
  scene->bubbles[40].noGrab = 1;
  scene->bubbles[40].pendingSize = 3;
  scene->rowSize = 3;
  scene->riseAcc = 6400;
  srand(1);
  scene->SpawnBubbleRows();
  const Bubble& placed = scene->bubbles[40];
  EXPECT_EQ(placed.state, BubbleState::Floating);
  EXPECT_EQ(placed.x, 3 * 6400 + 3200);
  EXPECT_EQ(placed.rideTime, 0);
  EXPECT_EQ(placed.noGrab, 0);
  EXPECT_EQ(placed.pendingSize, 0);
  taken = 0;
  for (int32_t flag : scene->laneTaken) taken += flag;
  EXPECT_EQ(taken, 3);
  EXPECT_TRUE(scene->laneTaken[3] && scene->laneTaken[9] && scene->laneTaken[4]);
  const int afterRow = rand();
  // Three draws for the placed bubble and one for each of the two dropped: 5.
  EXPECT_EQ(afterRow, DrawAfter(1, 5));
}

TEST_F(LevelsTest, FullBonusRowFillsEveryLane) {
  scene->rowSize = 6;
  // The bonus raises the row from 6 to 10, so the last bubble has a single free lane left to find.
  scene->bonusTimer = 600;
  scene->riseAcc = 6400;
  srand(99);
  scene->SpawnBubbleRows();
  std::set<int32_t> xs;
  for (int slot = 0; slot < 10; ++slot) xs.insert(scene->bubbles[slot].x);
  EXPECT_EQ(xs.size(), 10u);
}

}  // namespace
