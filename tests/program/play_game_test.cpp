// A whole score-attack game through the headless runner: start from the title, shoot, walk
// and jump for the two minutes, and see the result handed on to name entry and the ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "games.h"
#include "tests/support/program_harness.h"

namespace {

int32_t FirstScoreAttackScore(const std::vector<uint8_t>& table) {
  if (table.size() < 4) return -1;
  return static_cast<int32_t>(table[0] | table[1] << 8 | table[2] << 16 |
                              static_cast<uint32_t>(table[3]) << 24);
}

// The score the game reaches before its clear bonus: the golden replay pins the game, this
// pins the bonus on top of it.
constexpr int32_t kScore = 8600;

// The game is games::ScoreAttackWalk, played once per suite pass; the golden replay checks
// that the same script at the same second plays the same game.
TEST(PlayGameTest, ScoreAttackRunsToTimeUpAndHandsTheScoreOn) {
  const uint64_t start = games::ScoreAttackWalk().at.at("start");
  const ProgramRun run = ProgramRun::Recorded("score-attack-walk");
  ASSERT_EQ(run.ExitCode(), 0) << run.Stderr();
  const std::vector<std::string>& lines = run.Lines();

  // The play music starts as the title hands over; 80 ready frames and 7200 of play follow.
  ASSERT_TRUE(Has(lines, std::to_string(start) + " music data/bgm/a.mp3 loop"));
  const uint64_t timeUp = start + 80 + 7200;
  const auto clockOut =
      std::find(lines.begin(), lines.end(), std::to_string(timeUp) + " sound data/se/pii.wav");
  ASSERT_NE(clockOut, lines.end());
  EXPECT_EQ(*(clockOut - 1), std::to_string(timeUp) + " halt-music");
  EXPECT_TRUE(run.LinesWith(" sound data/se/SplashA1@22.wav").empty());
  EXPECT_TRUE(run.LinesWith(" sound data/se/bell15b.mp3").empty());

  // The game was played: shots, jumps and bursts.
  EXPECT_GT(run.LinesWith(" sound data/se/shoot19.wav").size(), 100u);
  EXPECT_GT(run.LinesWith(" sound data/se/swing25_c.wav").size(), 10u);
  EXPECT_GT(run.LinesWith(" sound data/se/BurstB@11.wav").size(), 20u);

  // Time up shows 121 frames; name entry starts in the next one, so the result was filed.
  EXPECT_TRUE(Has(lines, std::to_string(timeUp + 122) + " music data/bgm/MEZ1_00A@08.wav once"));

  // The ranking filed the score with its clear bonus, a fifth of it.
  const int32_t filed = FirstScoreAttackScore(run.ReadFile("scr.dat"));
  ASSERT_GT(filed, 0);
  bool fromAScore = false;
  for (int32_t score = filed * 5 / 6 - 2; score <= filed * 5 / 6 + 2; ++score) {
    fromAScore = fromAScore || score + score / 5 == filed;
  }
  EXPECT_TRUE(fromAScore) << filed;
  EXPECT_EQ(filed, kScore + kScore / 5);
}

}  // namespace
