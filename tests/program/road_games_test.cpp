// Whole games on the road title - (mode select) - play - name entry - results - ranking -
// title (games.h, each played once per suite pass), with the saved files checked byte for
// byte; and a run over saved files of random bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "games.h"
#include "tests/support/program_harness.h"

namespace {

const std::string kEntryMusic = " music data/bgm/MEZ1_00A@08.wav once";
const std::string kTitleMusic = " music data/bgm/title.mp3 loop";
const std::string kMove = " sound data/se/pochi01@11.wav";
const std::string kDecide = " sound data/se/cursor04.wav";
const std::string kCancel = " sound data/se/cursor05.wav";

// The result that a run left in mode `mode`'s table: the one score not in `before`.
int32_t NewScore(const Table& before, const Table& after, int mode) {
  for (int32_t score : after.scores[mode]) {
    if (std::find(std::begin(before.scores[mode]), std::end(before.scores[mode]), score) ==
        std::end(before.scores[mode])) {
      return score;
    }
  }
  return 0;
}

// The clear bonus of a time-up game is a fifth of the score it reached; the golden replay
// pins the game, this pins the bonus on top of it.
constexpr int32_t kTurnAndFireScore = 6800;

TEST(RoadGameTest, ScoreAttackGameEntersItsTableWithANameFromTheWheel) {
  const Table before = SeededTable();
  const WholeGame game = games::ScoreAttackGameOver();
  const uint64_t entry = game.at.at("entry"), finish = game.at.at("finish"),
                 decideResults = game.at.at("decideResults"),
                 decideRanking = game.at.at("decideRanking");
  const ProgramRun run = ProgramRun::Recorded("score-attack-game-over");
  ASSERT_EQ(run.ExitCode(), 0) << run.Stderr();

  EXPECT_TRUE(Has(run, At(3, " music data/bgm/a.mp3 loop")));
  EXPECT_TRUE(Has(run, At(entry, kEntryMusic)));
  EXPECT_TRUE(Has(run, At(finish, kDecide)));
  EXPECT_TRUE(Has(run, At(finish, " halt-music")));       // the result scene plays no music
  EXPECT_TRUE(Has(run, At(decideResults, kTitleMusic)));  // the ranking restarts it
  EXPECT_TRUE(Has(run, At(decideRanking, kDecide)));
  EXPECT_EQ(run.LinesWith(kTitleMusic).size(), 2u);

  const std::vector<uint8_t> name = {2, 41, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(run.ReadFile("name"), name);
  const Table after = Table::From(run.ReadFile("scr.dat"));
  const int32_t score = NewScore(before, after, 0);
  ASSERT_GT(score, before.scores[0][9]);
  EXPECT_EQ(run.ReadFile("scr.dat"), before.With(0, score, name).Bytes());
  // Endless is unlocked only from 20000 points, and only then is sav.dat written.
  if (score >= 20000) {
    EXPECT_EQ(run.ReadFile("sav.dat"), (std::vector<uint8_t>{1, 2}));
  } else {
    EXPECT_FALSE(run.Exists("sav.dat"));
  }
}

TEST(RoadGameTest, ScoreAttackToTimeUpFilesTheResultWithItsClearBonus) {
  const uint64_t finish = games::ScoreAttackTurnAndFire().at.at("finish");
  const ProgramRun run = ProgramRun::Recorded("score-attack-turn-and-fire");
  ASSERT_EQ(run.ExitCode(), 0) << run.Stderr();
  EXPECT_TRUE(Has(run, At(games::kTimeUpNameEntry, kEntryMusic)));
  ASSERT_EQ(run.LinesWith(" sound data/se/pii.wav").size(), 1u);
  EXPECT_TRUE(Has(run, At(finish, " halt-music")));

  const std::vector<uint8_t> name = {1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(run.ReadFile("name"), name);
  const Table after = Table::From(run.ReadFile("scr.dat"));
  const int32_t filed = after.scores[0][0];
  // The result filed is the score and a fifth of it: score + score / 5 never ends in 5 mod 6.
  EXPECT_GT(filed, 0);
  EXPECT_NE(filed % 6, 5);
  EXPECT_EQ(filed, kTurnAndFireScore + kTurnAndFireScore / 5);
  EXPECT_EQ(run.ReadFile("scr.dat"), Table().With(0, filed, name).Bytes());
  // The unlocks from the start values: 20000 endless and track 2, then tracks 3 and 4, and
  // 200000 mega speed with track 5.
  const std::vector<std::pair<int32_t, std::vector<uint8_t>>> unlocks = {
      {200000, {2, 5}}, {120000, {1, 4}}, {60000, {1, 3}}, {20000, {1, 2}}};
  auto unlocked = std::find_if(unlocks.begin(), unlocks.end(),
                               [&](const auto& rule) { return filed >= rule.first; });
  if (unlocked != unlocks.end()) {
    EXPECT_EQ(run.ReadFile("sav.dat"), unlocked->second);
  } else {
    EXPECT_FALSE(run.Exists("sav.dat"));
  }
}

TEST(RoadGameTest, EndlessChosenInModeSelectGoesStraightToTheRanking) {
  const Table before = SeededTable();
  const WholeGame game = games::EndlessGameOver();
  const uint64_t finish = game.at.at("finish"), decideRanking = game.at.at("decideRanking");
  const ProgramRun run = ProgramRun::Recorded("endless-game-over");
  ASSERT_EQ(run.ExitCode(), 0) << run.Stderr();
  EXPECT_TRUE(Has(run, At(game.at.at("entry"), kEntryMusic)));

  EXPECT_TRUE(Has(run, At(11, " music data/bgm/b.mp3 loop")));
  EXPECT_TRUE(Has(run, At(finish, kTitleMusic)));  // no result scene after endless
  EXPECT_TRUE(Has(run, At(decideRanking, kDecide)));

  const std::vector<uint8_t> name = {5, 6, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(run.ReadFile("name"), name);
  const Table after = Table::From(run.ReadFile("scr.dat"));
  const int32_t score = NewScore(before, after, 1);
  ASSERT_GT(score, before.scores[1][9]);
  EXPECT_EQ(run.ReadFile("scr.dat"), before.With(1, score, name).Bytes());
  EXPECT_EQ(run.ReadFile("sav.dat"), (std::vector<uint8_t>{1, 2}));
}

TEST(RoadGameTest, AResultBelowTheTableIsNotFiled) {
  const std::vector<uint8_t> bytes = games::ScoreAttackBelowTheTable().files.at(0).second;
  const ProgramRun run = ProgramRun::Recorded("score-attack-below-the-table");
  ASSERT_EQ(run.ExitCode(), 0) << run.Stderr();

  EXPECT_TRUE(run.LinesWith(kEntryMusic).empty());
  // The grade animation ran to its end, then the ranking restarted the title music.
  ASSERT_EQ(run.LinesWith(kTitleMusic).size(), 2u);
  EXPECT_EQ(run.ReadFile("scr.dat"), bytes);
  EXPECT_FALSE(run.Exists("name"));
  EXPECT_FALSE(run.Exists("sav.dat"));
}

TEST(RoadGameTest, RandomSavedFilesDoNotBreakTheMenus) {
  std::mt19937 random(20261218);
  auto randomBytes = [&](size_t count) {
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
  };
  std::vector<uint8_t> sav;
  do {
    sav = randomBytes(2);
  } while (sav[0] <= 2 || sav[1] <= 5);  // more modes and tracks than there are
  const std::vector<uint8_t> cfg = randomBytes(4), scr = randomBytes(360), name = randomBytes(8),
                             key = randomBytes(80);

  Script script;
  script.Tap("z");  // logo
  script.Tap("down");
  script.Tap("z");  // the ranking
  const uint64_t rankingFrom = script.Next();
  script.Taps("right", 4);
  script.Taps("left", 4);
  script.Taps("right", 2);
  const uint64_t rankingOut = script.Tap("x");
  script.Tap("up");
  script.Tap("z");  // mode select
  const uint64_t modesFrom = script.Next();
  script.Taps("right", 4);
  script.Tap("down");
  script.Taps("right", 7);
  script.Tap("left");
  const uint64_t modesOut = script.Tap("x");
  script.Taps("down", 2);
  script.Tap("z");  // options
  const uint64_t optionsOut = script.Tap("x");
  script.Tap("esc");

  ProgramRun run;
  run.WriteFile("cfg.dat", cfg);
  run.WriteFile("sav.dat", sav);
  run.WriteFile("scr.dat", scr);
  run.WriteFile("name", name);
  run.WriteFile("key.dat", key);
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();

  EXPECT_TRUE(Has(run, At(rankingOut, kCancel)));
  EXPECT_TRUE(Has(run, At(modesOut, kCancel)));
  EXPECT_TRUE(Has(run, At(optionsOut, kCancel)));
  auto movesBetween = [&](uint64_t from, uint64_t to) {
    size_t moves = 0;
    for (const std::string& line : run.LinesWith(kMove)) {
      const uint64_t frame = std::stoull(line);
      if (frame >= from && frame < to) ++moves;
    }
    return moves;
  };
  EXPECT_EQ(movesBetween(rankingFrom, rankingOut), 2u + 2u + 2u);   // three tables to page
  EXPECT_EQ(movesBetween(modesFrom, modesOut), 2u + 1u + 4u + 1u);  // modes 0-2, tracks 1-5
  EXPECT_EQ(run.ReadFile("sav.dat"), sav);
  EXPECT_EQ(run.ReadFile("scr.dat"), scr);
  EXPECT_EQ(run.ReadFile("name"), name);
}

}  // namespace
