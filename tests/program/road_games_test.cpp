// Whole games on the road title - (mode select) - play - name entry - results - ranking -
// title, each in a fresh working directory, with the saved files checked byte for byte; and a
// run over saved files of random bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "program_harness.h"

namespace {

const std::string kEntryMusic = " music data/bgm/MEZ1_00A@08.wav once";
const std::string kTitleMusic = " music data/bgm/title.mp3 loop";
const std::string kMove = " sound data/se/pochi01@11.wav";
const std::string kDecide = " sound data/se/cursor04.wav";
const std::string kCancel = " sound data/se/cursor05.wav";

std::string At(uint64_t frame, const std::string& rest) { return std::to_string(frame) + rest; }

bool Has(const ProgramRun& run, const std::string& line) {
  const auto& lines = run.Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The frame of the first printed line that contains `part`, or 0.
uint64_t FrameOf(const ProgramRun& run, const std::string& part) {
  for (const std::string& line : run.Lines()) {
    if (line.find(part) != std::string::npos) return std::stoull(line);
  }
  return 0;
}

struct Table {
  int32_t scores[3][10] = {};
  uint8_t names[3][10][8] = {};

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> bytes(360);
    for (int i = 0; i < 30; ++i) {
      const uint32_t v = static_cast<uint32_t>(scores[i / 10][i % 10]);
      for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<uint8_t>(v >> (8 * b));
    }
    std::memcpy(bytes.data() + 120, names, 240);
    return bytes;
  }
  static Table From(const std::vector<uint8_t>& bytes) {
    Table table;
    if (bytes.size() < 360) return table;
    for (int i = 0; i < 30; ++i) {
      uint32_t v = 0;
      for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(bytes[4 * i + b]) << (8 * b);
      table.scores[i / 10][i % 10] = static_cast<int32_t>(v);
    }
    std::memcpy(table.names, bytes.data() + 120, 240);
    return table;
  }
  // The table as it must be after `score` with `name` entered mode `mode`'s table.
  Table With(int mode, int32_t score, const std::vector<uint8_t>& name) const {
    Table table = *this;
    int row = 10;
    while (row > 0 && score > table.scores[mode][row - 1]) --row;
    for (int k = 9; k > row; --k) {
      table.scores[mode][k] = table.scores[mode][k - 1];
      std::memcpy(table.names[mode][k], table.names[mode][k - 1], 8);
    }
    if (row < 10) {
      table.scores[mode][row] = score;
      std::memcpy(table.names[mode][row], name.data(), 8);
    }
    return table;
  }
};

// A table with a few results in each mode, each row named by its mode and row.
Table SeededTable() {
  Table table;
  const int32_t scores[10] = {250, 200, 150, 100, 50, 40, 30, 20, 10, 1};
  for (int mode = 0; mode < 3; ++mode) {
    for (int row = 0; row < 10; ++row) {
      table.scores[mode][row] = scores[row] * (mode + 1);
      std::memset(table.names[mode][row], 10 * mode + row + 1, 3);
    }
  }
  return table;
}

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

// A game from the first frame: `start` leads into the play scene, `player` gives the input
// of every frame up to (not including) a given frame. A first run finds the frame in which
// name entry starts its music; the real run lets go two frames before it (while the game-over
// or time-up picture stands) and goes on with `after` from the frame after it.
struct ScriptedGame {
  std::function<void(ProgramRun&)> files;
  std::function<void(Script&)> start;
  std::function<void(Script&, uint64_t)> player = HoldSpeedUp;
  uint64_t probeFrames = 2000;
  std::vector<std::string> probeLines;

  // Speed-up held: a point a frame and fast-rising bubbles; the game ends in about 500 frames.
  static void HoldSpeedUp(Script& script, uint64_t until) {
    script.Hold("c");
    script.Idle(until - script.Next());
  }

  // The frame in which name entry starts, or 0 when it did not within probeFrames.
  uint64_t FindNameEntry() {
    ProgramRun probe;
    if (files) files(probe);
    Script script;
    start(script);
    player(script, probeFrames);
    script.Close();
    probe.Run(script.Text());
    probeLines = probe.Lines();
    return FrameOf(probe, kEntryMusic);
  }

  Script Play(uint64_t entry, const std::function<void(Script&)>& after) const {
    Script script;
    start(script);
    player(script, entry - 2);
    script.Hold("");
    script.Idle(entry + 1 - script.Next());
    after(script);
    return script;
  }
};

// From the first frame into a score-attack game while nothing is unlocked.
void StartScoreAttack(Script& script) {
  script.Tap("z");  // logo
  script.Tap("z");  // title: game start; mode select is skipped with nothing unlocked
}

TEST(RoadGameTest, ScoreAttackGameEntersItsTableWithANameFromTheWheel) {
  const Table before = SeededTable();
  ScriptedGame game;
  game.files = [&](ProgramRun& run) { run.WriteFile("scr.dat", before.Bytes()); };
  game.start = StartScoreAttack;
  const uint64_t entry = game.FindNameEntry();
  ASSERT_GT(entry, 0u) << "the game did not reach name entry";

  uint64_t finish = 0, decideResults = 0, decideRanking = 0;
  Script script = game.Play(entry, [&](Script& s) {
    s.Taps("right", 2);  // symbol 2
    s.Tap("z");
    s.Tap("c");          // the second set
    s.Tap("left");       // its symbol 1: byte 41
    s.Tap("z");
    finish = s.Tap("a");
    decideResults = s.Tap("z");  // the grade animation, cut short
    decideRanking = s.Tap("z");
    s.Tap("esc");
  });
  ProgramRun run;
  game.files(run);
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();

  EXPECT_TRUE(Has(run, At(3, " music data/bgm/a.mp3 loop")));
  EXPECT_TRUE(Has(run, At(entry, kEntryMusic)));
  EXPECT_TRUE(Has(run, At(finish, kDecide)));
  EXPECT_TRUE(Has(run, At(finish, " halt-music")));  // the result scene plays no music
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

// Turning and firing: a shot left, a shot right, a jump, then `idle` frames, over and over.
// Some rhythms last the two minutes; which ones depends on the whole game, so a few are tried.
std::function<void(Script&, uint64_t)> TurnAndFire(int idle) {
  return [idle](Script& script, uint64_t until) {
    std::vector<std::string> cycle = {"left x", "left", "", "right x", "right", "", "z"};
    cycle.resize(cycle.size() + idle, "");
    script.Idle(100 - script.Next());
    for (size_t i = 0; script.Next() < until; ++i) script.Hold(cycle[i % cycle.size()]);
  };
}

TEST(RoadGameTest, ScoreAttackToTimeUpFilesTheResultWithItsClearBonus) {
  ScriptedGame game;
  game.start = StartScoreAttack;
  game.probeFrames = 7200 + 600;
  uint64_t entry = 0;
  for (int idle : {5, 10, 4, 2, 8}) {
    game.player = TurnAndFire(idle);
    entry = game.FindNameEntry();
    bool timeUp = false;
    for (const std::string& line : game.probeLines) {
      if (line.find(" sound data/se/pii.wav") != std::string::npos) timeUp = true;
    }
    if (timeUp && entry > 0) break;
    entry = 0;
  }
  ASSERT_GT(entry, 0u) << "no scripted rhythm lasts the two minutes any more; try others";

  uint64_t finish = 0;
  Script script = game.Play(entry, [&](Script& s) {
    s.Tap("up");  // symbol 1
    s.Tap("z");
    finish = s.Tap("a");
    s.Tap("z");   // results
    s.Tap("z");   // ranking
    s.Tap("esc");
  });
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  ASSERT_EQ(run.LinesWith(" sound data/se/pii.wav").size(), 1u);
  EXPECT_TRUE(Has(run, At(finish, " halt-music")));

  const std::vector<uint8_t> name = {1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(run.ReadFile("name"), name);
  const Table after = Table::From(run.ReadFile("scr.dat"));
  const int32_t filed = after.scores[0][0];
  // The result filed is the score and a fifth of it: score + score / 5 never ends in 5 mod 6.
  EXPECT_GT(filed, 0);
  EXPECT_NE(filed % 6, 5);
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
  ScriptedGame game;
  game.files = [&](ProgramRun& run) {
    run.WriteFile("scr.dat", before.Bytes());
    run.WriteFile("sav.dat", {1, 2});  // endless and the second track unlocked before
    run.WriteFile("name", {5, 6, 7, 0, 0, 0, 0, 0});
  };
  game.start = [](Script& script) {
    script.Tap("z");      // logo
    script.Tap("z");      // title: game start
    script.Tap("right");  // endless
    script.Tap("down");
    script.Tap("right");  // track 2
    script.Tap("z");
  };
  const uint64_t entry = game.FindNameEntry();
  ASSERT_GT(entry, 0u) << "the game did not reach name entry";

  uint64_t finish = 0, decideRanking = 0;
  Script script = game.Play(entry, [&](Script& s) {
    s.Tap("x");  // takes the 7 away
    finish = s.Tap("a");
    decideRanking = s.Tap("z");
    s.Tap("esc");
  });
  ProgramRun run;
  game.files(run);
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();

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
  Table high;
  for (int row = 0; row < 10; ++row) high.scores[0][row] = 1000000 - row;
  // One byte more than the layout: a rewrite of scr.dat would drop it.
  std::vector<uint8_t> bytes = high.Bytes();
  bytes.push_back(0x5A);
  Script script;
  StartScoreAttack(script);
  ScriptedGame::HoldSpeedUp(script, 2500);  // the game, 564 frames of grade animation, the ranking
  script.Close();
  ProgramRun run;
  run.WriteFile("scr.dat", bytes);
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();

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
  script.Tap("z");                                // logo
  script.Tap("down");
  script.Tap("z");                                // the ranking
  const uint64_t rankingFrom = script.Next();
  script.Taps("right", 4);
  script.Taps("left", 4);
  script.Taps("right", 2);
  const uint64_t rankingOut = script.Tap("x");
  script.Tap("up");
  script.Tap("z");                                // mode select
  const uint64_t modesFrom = script.Next();
  script.Taps("right", 4);
  script.Tap("down");
  script.Taps("right", 7);
  script.Tap("left");
  const uint64_t modesOut = script.Tap("x");
  script.Taps("down", 2);
  script.Tap("z");                                // options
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
  EXPECT_EQ(movesBetween(rankingFrom, rankingOut), 2u + 2u + 2u);  // three tables to page
  EXPECT_EQ(movesBetween(modesFrom, modesOut), 2u + 1u + 4u + 1u);  // modes 0-2, tracks 1-5
  EXPECT_EQ(run.ReadFile("sav.dat"), sav);
  EXPECT_EQ(run.ReadFile("scr.dat"), scr);
  EXPECT_EQ(run.ReadFile("name"), name);
}

}  // namespace
