// A score-attack game to time up that unlocks endless: sav.dat, scr.dat and name, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "program_harness.h"

namespace {

// The calendar second the play scene seeds its random numbers from: with this seed the rhythm
// below lasts the two minutes and scores about 36000 with the clear bonus.
constexpr int64_t kStartTime = 1234567890;

// Twelve frames repeated from frame 100 to time up, with speed-up held in every fourth frame
// besides. The two shots sweep the floor's height both ways and burst the bubbles as they rise
// through it, so none reaches the top; speed-up brings them up faster, so there are more to
// burst, and scores its own point a frame.
const std::vector<std::string> kRhythm = {
    "left x",  "left",  "",  // turn left and fire
    "right x", "right", "",  // turn right and fire
    "z",                     // a short jump
    "",        "",      "", "", "",
};
constexpr int kSpeedUpEvery = 4;
constexpr uint64_t kRhythmFrom = 100;

// Logo, then game start on the title (frame 3): nothing is unlocked, so play follows at once.
constexpr uint64_t kPlayStart = 3;
// The ready phase lasts 80 frames and the clock 7200 more; time up shows for 121 frames and
// name entry starts in the frame after them.
constexpr uint64_t kTimeUp = kPlayStart + 80 + 7200;
constexpr uint64_t kNameEntry = kTimeUp + 122;

bool Has(const ProgramRun& run, const std::string& line) {
  const auto& lines = run.Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// scr.dat after a first result in an empty table: the score-attack table's top row only.
std::vector<uint8_t> TableWithFirstResult(int32_t score, const std::vector<uint8_t>& name) {
  std::vector<uint8_t> bytes(360, 0);
  for (int b = 0; b < 4; ++b) {
    bytes[b] = static_cast<uint8_t>(static_cast<uint32_t>(score) >> (8 * b));
  }
  std::copy(name.begin(), name.end(), bytes.begin() + 120);
  return bytes;
}

struct UnlockGame {
  Script script;
  uint64_t finish = 0;
  uint64_t decideResults = 0;
};

UnlockGame PlayToTimeUp() {
  UnlockGame game;
  Script& s = game.script;
  s.Tap("z");  // logo
  EXPECT_EQ(s.Tap("z"), kPlayStart);
  s.Idle(kRhythmFrom - s.Next());
  for (size_t i = 0; s.Next() < kTimeUp; ++i) {
    std::string keys = kRhythm[i % kRhythm.size()];
    if (i % kSpeedUpEvery == 0) keys += keys.empty() ? "c" : " c";
    s.Hold(keys);
  }
  s.Hold("");
  s.Idle(kNameEntry + 1 - s.Next());
  // Name entry, on the wheel: symbol 3; the second set's symbol 1 (byte 41); back in the first
  // set two steps back from symbol 1 wrap round to the end symbol, on which decide finishes.
  s.Taps("up", 3);
  s.Tap("z");
  s.Tap("c");
  s.Taps("down", 2);
  s.Tap("z");
  s.Tap("c");
  s.Taps("left", 2);
  game.finish = s.Tap("z");
  game.decideResults = s.Tap("z");  // the grade animation, cut short: on to the ranking
  s.Tap("z");                       // the ranking: back to the title
  s.Tap("esc");
  return game;
}

TEST(RoadUnlockTest, ATimeUpResultOfTwentyThousandUnlocksEndlessAndIsFiled) {
  const UnlockGame game = PlayToTimeUp();
  ProgramRun run;
  ASSERT_EQ(run.Run(game.script.Text(), kStartTime), 0) << run.Stderr();

  ASSERT_TRUE(run.LinesWith(" sound data/se/bell15b.mp3").empty()) << "a bubble reached the top";
  ASSERT_TRUE(run.LinesWith(" sound data/se/SplashA1@22.wav").empty()) << "the player fell";
  ASSERT_TRUE(Has(run, std::to_string(kTimeUp) + " sound data/se/pii.wav"))
      << "the rhythm no longer lasts the two minutes; look for another";
  ASSERT_TRUE(Has(run, std::to_string(kNameEntry) + " music data/bgm/MEZ1_00A@08.wav once"));
  EXPECT_TRUE(Has(run, std::to_string(game.finish) + " halt-music"));  // the result scene
  EXPECT_TRUE(Has(run, std::to_string(game.decideResults) + " music data/bgm/title.mp3 loop"));

  const std::vector<uint8_t> name = {3, 41, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(run.ReadFile("name"), name);
  const std::vector<uint8_t> table = run.ReadFile("scr.dat");
  ASSERT_EQ(table.size(), 360u);
  const int32_t filed = static_cast<int32_t>(table[0] | table[1] << 8 | table[2] << 16 |
                                             static_cast<uint32_t>(table[3]) << 24);
  EXPECT_EQ(table, TableWithFirstResult(filed, name));
  // Endless and the second track from 20000; from 60000 the third track would be unlocked too.
  ASSERT_GE(filed, 20000) << "the rhythm no longer scores enough; look for another";
  ASSERT_LT(filed, 60000);
  // The score with its clear bonus of a fifth.
  bool fromAScore = false;
  for (int32_t score = filed * 5 / 6 - 2; score <= filed * 5 / 6 + 2; ++score) {
    fromAScore = fromAScore || score + score / 5 == filed;
  }
  EXPECT_TRUE(fromAScore) << filed;
  EXPECT_EQ(run.ReadFile("sav.dat"), (std::vector<uint8_t>{1, 2}));

  // The same script at the same second plays the same game and leaves the same files.
  ProgramRun again;
  ASSERT_EQ(again.Run(game.script.Text(), kStartTime), 0) << again.Stderr();
  EXPECT_EQ(again.Lines(), run.Lines());
  for (const char* file : {"scr.dat", "sav.dat", "name"}) {
    EXPECT_EQ(again.ReadFile(file), run.ReadFile(file)) << file;
  }
}

}  // namespace
