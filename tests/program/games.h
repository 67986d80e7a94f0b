// The whole games the suite plays: each a fixed script from the first frame, its calendar
// second and the saved files laid down before it. tests/program/game_recorder.cpp plays each
// once per suite pass; the tests read that one run (ProgramRun::Recorded) and the golden
// replay compares it with its file under tests/program/golden.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_harness.h"

// scr.dat as three tables of ten scores and ten eight-byte names.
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
inline Table SeededTable() {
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

struct WholeGame {
  int64_t startTime = 1000000000;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;  // laid down before it
  Script script;
  std::map<std::string, uint64_t> at;  // frames of the script that the tests look for
};

namespace games {

// Logo, then game start on the title (frame 3): with nothing unlocked play follows at once.
// The ready phase lasts 80 frames and the clock 7200 more; time up shows for 121 frames and
// name entry starts in the frame after them.
constexpr uint64_t kPlayStart = 3;
constexpr uint64_t kTimeUp = kPlayStart + 80 + 7200;
constexpr uint64_t kTimeUpNameEntry = kTimeUp + 122;

inline void StartScoreAttack(Script& script) {
  script.Tap("z");  // logo
  script.Tap("z");  // title: game start; mode select is skipped with nothing unlocked
}

// Speed-up held: a point a frame and fast-rising bubbles, so a game ends in about 500
// frames; then nothing held from two frames before name entry.
inline void HoldSpeedUp(Script& script, uint64_t nameEntry) {
  script.Hold("c");
  script.Idle(nameEntry - 2 - script.Next());
  script.Hold("");
  script.Idle(nameEntry + 1 - script.Next());
}

// Turning and firing from frame 100: a shot left, a shot right, a jump, then five idle
// frames, over and over; then nothing held from two frames before name entry.
inline void TurnAndFire(Script& script, uint64_t nameEntry) {
  std::vector<std::string> cycle = {"left x", "left", "", "right x", "right", "", "z"};
  cycle.resize(cycle.size() + 5, "");
  script.Idle(100 - script.Next());
  for (size_t i = 0; script.Next() < nameEntry - 2; ++i) script.Hold(cycle[i % cycle.size()]);
  script.Hold("");
  script.Idle(nameEntry + 1 - script.Next());
}

// A score-attack game to time up: short walks left and right in the middle of the floor, a
// shot every fourth frame, a jump now and then; then the name as it stands, the results and
// the ranking.
inline WholeGame ScoreAttackWalk() {
  WholeGame game;
  game.startTime = 1234567890;
  Script& script = game.script;
  script.Tap("z");
  game.at["start"] = script.Tap("z");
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
  return game;
}

// A score-attack game to time up by turning and firing; symbol 1 for a name.
inline WholeGame ScoreAttackTurnAndFire() {
  WholeGame game;
  Script& s = game.script;
  StartScoreAttack(s);
  TurnAndFire(s, kTimeUpNameEntry);
  s.Tap("up");  // symbol 1
  s.Tap("z");
  game.at["finish"] = s.Tap("a");
  s.Tap("z");  // results
  s.Tap("z");  // ranking
  s.Tap("esc");
  return game;
}

// A score-attack game to time up that scores between 20000 and 60000 with its clear bonus:
// twelve frames repeated from frame 100, speed-up held in every fourth frame besides. The
// two shots sweep the floor's height both ways and burst the bubbles as they rise through it.
inline WholeGame ScoreAttackUnlock() {
  WholeGame game;
  game.startTime = 1234567890;
  const std::vector<std::string> rhythm = {
      "left x",  "left",  "",  // turn left and fire
      "right x", "right", "",  // turn right and fire
      "z",                     // a short jump
      "",        "",      "", "", "",
  };
  Script& s = game.script;
  StartScoreAttack(s);
  s.Idle(100 - s.Next());
  for (size_t i = 0; s.Next() < kTimeUp; ++i) {
    std::string keys = rhythm[i % rhythm.size()];
    if (i % 4 == 0) keys += keys.empty() ? "c" : " c";
    s.Hold(keys);
  }
  s.Hold("");
  s.Idle(kTimeUpNameEntry + 1 - s.Next());
  // Name entry, on the wheel: symbol 3; the second set's symbol 1 (byte 41); back in the first
  // set two steps back from symbol 1 wrap round to the end symbol, on which decide finishes.
  s.Taps("up", 3);
  s.Tap("z");
  s.Tap("c");
  s.Taps("down", 2);
  s.Tap("z");
  s.Tap("c");
  s.Taps("left", 2);
  game.at["finish"] = s.Tap("z");
  game.at["decideResults"] = s.Tap("z");  // the grade animation, cut short: on to the ranking
  s.Tap("z");                             // the ranking: back to the title
  s.Tap("esc");
  return game;
}

// A score-attack game over with speed-up held, ranked in a seeded table with a name from the
// wheel.
inline WholeGame ScoreAttackGameOver() {
  WholeGame game;
  game.files = {{"scr.dat", SeededTable().Bytes()}};
  Script& s = game.script;
  StartScoreAttack(s);
  game.at["entry"] = 503;
  HoldSpeedUp(s, game.at["entry"]);
  s.Taps("right", 2);  // symbol 2
  s.Tap("z");
  s.Tap("c");     // the second set
  s.Tap("left");  // its symbol 1: byte 41
  s.Tap("z");
  game.at["finish"] = s.Tap("a");
  game.at["decideResults"] = s.Tap("z");  // the grade animation, cut short
  game.at["decideRanking"] = s.Tap("z");
  s.Tap("esc");
  return game;
}

// Endless chosen in mode select with the second track, to a game over with speed-up held;
// one symbol taken from the stored name.
inline WholeGame EndlessGameOver() {
  WholeGame game;
  game.files = {{"scr.dat", SeededTable().Bytes()},
                {"sav.dat", {1, 2}},  // endless and the second track unlocked before
                {"name", {5, 6, 7, 0, 0, 0, 0, 0}}};
  Script& s = game.script;
  s.Tap("z");      // logo
  s.Tap("z");      // title: game start
  s.Tap("right");  // endless
  s.Tap("down");
  s.Tap("right");  // track 2
  s.Tap("z");
  game.at["entry"] = 511;
  HoldSpeedUp(s, game.at["entry"]);
  s.Tap("x");  // takes the 7 away
  game.at["finish"] = s.Tap("a");
  game.at["decideRanking"] = s.Tap("z");
  s.Tap("esc");
  return game;
}

// Mega speed chosen with the random track, turning and firing from frame 100 to the game
// over; the level reached is the result, filed in an empty table with the stored name.
inline WholeGame MegaSpeedGameOver() {
  WholeGame game;
  game.files = {{"sav.dat", {2, 5}},  // every mode and track unlocked before
                {"name", {9, 8, 7, 0, 0, 0, 0, 0}}};
  Script& s = game.script;
  s.Tap("z");          // logo
  s.Tap("z");          // title: game start
  s.Taps("right", 2);  // mega speed
  s.Tap("down");
  s.Taps("right", 4);  // the random track
  game.at["start"] = s.Tap("z");
  game.at["entry"] = 2763;
  TurnAndFire(s, game.at["entry"]);
  game.at["finish"] = s.Tap("a");
  game.at["decideRanking"] = s.Tap("z");
  s.Tap("esc");
  return game;
}

// A score-attack game over with speed-up held against a table of high results with one byte
// too many: nothing is filed, the grade animation runs to its end, then the ranking.
inline WholeGame ScoreAttackBelowTheTable() {
  WholeGame game;
  Table high;
  for (int row = 0; row < 10; ++row) high.scores[0][row] = 1000000 - row;
  std::vector<uint8_t> bytes = high.Bytes();
  bytes.push_back(0x5A);  // a rewrite of scr.dat would drop it
  game.files = {{"scr.dat", bytes}};
  Script& s = game.script;
  StartScoreAttack(s);
  s.Hold("c");  // the game, 564 frames of grade animation, the ranking
  s.Idle(2500 - s.Next());
  s.Close();
  return game;
}

}  // namespace games

// Every whole game by its name (the golden file's and the recorded run's).
inline const std::map<std::string, WholeGame (*)()>& WholeGames() {
  static const std::map<std::string, WholeGame (*)()> all = {
      {"score-attack-walk", games::ScoreAttackWalk},
      {"score-attack-turn-and-fire", games::ScoreAttackTurnAndFire},
      {"score-attack-unlock", games::ScoreAttackUnlock},
      {"score-attack-game-over", games::ScoreAttackGameOver},
      {"score-attack-below-the-table", games::ScoreAttackBelowTheTable},
      {"endless-game-over", games::EndlessGameOver},
      {"mega-speed-game-over", games::MegaSpeedGameOver},
  };
  return all;
}
