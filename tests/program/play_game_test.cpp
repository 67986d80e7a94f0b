// A whole score-attack game through the headless runner: start from the title, shoot, walk
// and jump for the two minutes, and see the result handed on to name entry and the ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "program_harness.h"

namespace {

// The logo skipped and game start decided (nothing is unlocked, so play follows the title);
// then a steady pattern in the middle of the floor: short walks left and right, a shot every
// fourth frame, a jump now and then. After the game: finish the name, leave the results.
Script WholeGame(uint64_t* startFrame) {
  Script script;
  script.Tap("z");
  *startFrame = script.Tap("z");
  const char* const walks[8] = {"left", "", "right", "", "right", "", "left", ""};
  while (script.Next() < 7410) {
    const uint64_t f = script.Next();
    std::string keys = walks[(f / 20) % 8];
    if (f % 4 == 0) keys += " x";
    if (f % 150 == 0) keys += " z";
    script.Hold(keys);
  }
  script.Idle(10);
  script.Tap("a");  // name entry: finish with the name as it stands
  script.Idle(18);
  script.Tap("z");  // results: on to the ranking, which files the result
  script.Idle(28);
  script.Tap("esc");
  return script;
}

int32_t FirstScoreAttackScore(const std::vector<uint8_t>& table) {
  if (table.size() < 4) return -1;
  return static_cast<int32_t>(table[0] | table[1] << 8 | table[2] << 16 |
                              static_cast<uint32_t>(table[3]) << 24);
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PlayGameTest, ScoreAttackRunsToTimeUpAndHandsTheScoreOn) {
  uint64_t start = 0;
  const Script script = WholeGame(&start);
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text(), 1234567890), 0) << run.Stderr();
  const std::vector<std::string>& lines = run.Lines();

  // The play music starts as the title hands over; 80 ready frames and 7200 of play follow.
  ASSERT_TRUE(Has(lines, std::to_string(start) + " music data/bgm/a.mp3 loop"));
  const uint64_t timeUp = start + 80 + 7200;
  const auto clockOut = std::find(lines.begin(), lines.end(),
                                  std::to_string(timeUp) + " sound data/se/pii.wav");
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

  // The same script at the same second plays the same game.
  ProgramRun again;
  ASSERT_EQ(again.Run(script.Text(), 1234567890), 0);
  EXPECT_EQ(again.Lines(), lines);
  EXPECT_EQ(again.ReadFile("scr.dat"), run.ReadFile("scr.dat"));
}

}  // namespace
