// A score-attack game to time up that unlocks endless: sav.dat, scr.dat and name, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "games.h"
#include "tests/support/program_harness.h"

namespace {

using games::kTimeUp;
using games::kTimeUpNameEntry;

// The score the game reaches before its clear bonus: the golden replay pins the game, this
// pins the bonus on top of it.
constexpr int32_t kScore = 30446;

// scr.dat after a first result in an empty table: the score-attack table's top row only.
std::vector<uint8_t> TableWithFirstResult(int32_t score, const std::vector<uint8_t>& name) {
  std::vector<uint8_t> bytes(360, 0);
  for (int b = 0; b < 4; ++b) {
    bytes[b] = static_cast<uint8_t>(static_cast<uint32_t>(score) >> (8 * b));
  }
  std::copy(name.begin(), name.end(), bytes.begin() + 120);
  return bytes;
}

TEST(RoadUnlockTest, ATimeUpResultOfTwentyThousandUnlocksEndlessAndIsFiled) {
  const WholeGame game = games::ScoreAttackUnlock();
  const ProgramRun run = ProgramRun::Recorded("score-attack-unlock");
  ASSERT_EQ(run.ExitCode(), 0) << run.Stderr();

  ASSERT_TRUE(run.LinesWith(" sound data/se/bell15b.mp3").empty()) << "a bubble reached the top";
  ASSERT_TRUE(run.LinesWith(" sound data/se/SplashA1@22.wav").empty()) << "the player fell";
  ASSERT_TRUE(Has(run, std::to_string(kTimeUp) + " sound data/se/pii.wav"))
      << "the game no longer lasts the two minutes";
  ASSERT_TRUE(Has(run, std::to_string(kTimeUpNameEntry) + " music data/bgm/MEZ1_00A@08.wav once"));
  const std::string finish = std::to_string(game.at.at("finish"));
  const std::string decideResults = std::to_string(game.at.at("decideResults"));
  EXPECT_TRUE(Has(run, finish + " halt-music"));  // the result scene
  EXPECT_TRUE(Has(run, decideResults + " music data/bgm/title.mp3 loop"));

  const std::vector<uint8_t> name = {3, 41, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(run.ReadFile("name"), name);
  const std::vector<uint8_t> table = run.ReadFile("scr.dat");
  ASSERT_EQ(table.size(), 360u);
  const int32_t filed = static_cast<int32_t>(table[0] | table[1] << 8 | table[2] << 16 |
                                             static_cast<uint32_t>(table[3]) << 24);
  EXPECT_EQ(table, TableWithFirstResult(filed, name));
  // Endless and the second track from 20000; from 60000 the third track would be unlocked too.
  ASSERT_GE(filed, 20000) << "the game no longer scores enough";
  ASSERT_LT(filed, 60000);
  // The score with its clear bonus of a fifth.
  bool fromAScore = false;
  for (int32_t score = filed * 5 / 6 - 2; score <= filed * 5 / 6 + 2; ++score) {
    fromAScore = fromAScore || score + score / 5 == filed;
  }
  EXPECT_TRUE(fromAScore) << filed;
  EXPECT_EQ(filed, kScore + kScore / 5);
  EXPECT_EQ(run.ReadFile("sav.dat"), (std::vector<uint8_t>{1, 2}));
  // The same script at the same second plays the same game: the golden replay holds it.
}

}  // namespace
