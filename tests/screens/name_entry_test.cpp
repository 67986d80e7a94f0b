// Name entry: the top-ten test with the clear bonus, the bonus counting into the score, the
// name read back from PlayerName, the wheel, the ways to finish, and the name stored.
#include <cstring>

#include "screens/name_entry_scene.h"
#include "tests/support/screen_fixture.h"

namespace {

constexpr const char* kGlyphs = "data/graph/s_abc.dat";
constexpr const char* kGlyphs2 = "data/graph/s_abcs.dat";
constexpr const char* kEntryMusic = "data/bgm/MEZ1_00A@08.wav";

class NameEntryTest : public ScreenTest {
 protected:
  void SetName(std::initializer_list<uint8_t> bytes) {
    std::memset(PlayerName, 0, 8);
    int i = 0;
    for (uint8_t b : bytes) PlayerName[i++] = b;
  }
  std::vector<uint8_t> Name() const { return std::vector<uint8_t>(PlayerName, PlayerName + 8); }

  // Runs one visit with a qualifying result unless told otherwise; calls watch after every
  // presented frame.
  int Visit(const std::function<void(const NameEntryScene&)>& watch = nullptr) {
    NameEntryScene scene;
    if (watch) headless::OnPresent([&] { watch(scene); });
    int next = scene.Run();
    headless::OnPresent(nullptr);
    lengthAtEnd = scene.nameLength;
    return next;
  }
  int32_t lengthAtEnd = -1;
};

TEST_F(NameEntryTest, OnlyAResultAboveTheTenthEnters) {
  struct Case {
    uint8_t mode;
    int32_t tenth, result;
    uint8_t clearBonus;
    bool enters;
    int next;
    int32_t resultAfter;
  };
  const Case cases[] = {
      {GameModeKind::ScoreAttack, 500, 500, 0, false, SceneId::Results, 500},
      {GameModeKind::Endless, 500, 500, 0, false, SceneId::Ranking, 500},
      {GameModeKind::ScoreAttack, 500, 501, 0, true, SceneId::Results, 501},
      {GameModeKind::MegaSpeed, 500, 501, 0, true, SceneId::Ranking, 501},
      {GameModeKind::ScoreAttack, 0, 0, 0, false, SceneId::Results, 0},
      {GameModeKind::ScoreAttack, 120, 103, 1, true, SceneId::Results,
       123},  // a fifth of 103 is 20
      {GameModeKind::ScoreAttack, 123, 103, 1, false, SceneId::Results, 123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Restart();
    GameMode = c.mode;
    ScoreTable.scores[c.mode][9] = c.tenth;
    LastGameResult = {c.result, c.clearBonus};
    Tap(1, {key::A});
    EXPECT_EQ(Visit(), c.next);
    EXPECT_EQ(LastGameResult.lastScore, c.resultAfter);
    if (c.enters) {
      EXPECT_EQ(Frame(), 1);
      auto music = MusicEvents();
      ASSERT_EQ(music.size(), 3u);
      EXPECT_EQ(music[0].op, "HaltMusic");
      EXPECT_EQ(music[1].file, kEntryMusic);
      EXPECT_EQ(music[1].arg1, 1);  // once, not looped
      EXPECT_EQ(music[2].arg1, 127);
    } else {
      EXPECT_EQ(Frame(), 0);
      EXPECT_TRUE(headless::AudioLog().empty());
    }
  }
}

TEST_F(NameEntryTest, ClearBonusMovesIntoTheScore) {
  LastGameResult = {50000, 1};
  Tap(100, {key::A});
  std::vector<int32_t> bonus;
  bool sumsHold = true;
  Visit([&](const NameEntryScene& scene) {
    bonus.push_back(scene.shownBonus);
    sumsHold = sumsHold && scene.shownScore + scene.shownBonus == 60000;
  });
  EXPECT_EQ(LastGameResult.lastScore, 60000);
  EXPECT_TRUE(sumsHold);
  std::vector<int32_t> want(60, 10000);
  for (int32_t left = 10000; left > 0;) want.push_back(left = left / 5 * 4);
  ASSERT_EQ(want.size(), 60u + 31u);
  want.resize(99, 0);
  EXPECT_EQ(bonus, want);
  EXPECT_EQ(std::vector<int32_t>(want.begin() + 60, want.begin() + 66),
            (std::vector<int32_t>{8000, 6400, 5120, 4096, 3276, 2620}));

  // Both figures right-aligned on x 578 in steps of 22: 10000 at y 170, 50000 at y 220.
  auto first = DrawFrames().at(0);
  std::vector<std::pair<int, int>> bonusDigits, scoreDigits;
  for (const auto& call : Images(first, "data/graph/n_24r.dat")) {
    (call.y1 == 170 ? bonusDigits : scoreDigits).push_back({call.x1, call.cell});
  }
  using Digits = std::vector<std::pair<int, int>>;
  EXPECT_EQ(bonusDigits, (Digits{{578, 0}, {556, 0}, {534, 0}, {512, 0}, {490, 1}}));
  EXPECT_EQ(scoreDigits, (Digits{{578, 0}, {556, 0}, {534, 0}, {512, 0}, {490, 5}}));
}

TEST_F(NameEntryTest, NameReadBackFromPlayerName) {
  struct Case {
    std::vector<uint8_t> name;
    int32_t length;
    std::vector<std::pair<int, std::string>> slots;  // x of each drawn slot glyph, its sheet
  };
  const std::vector<Case> cases = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, 0, {}},
      {{1, 0, 2, 0, 0, 0, 0, 0}, 3, {}},
      {{41, 0, 0, 0, 0, 0, 0, 0}, 1, {}},
      // A byte without a glyph (only an edited file holds one) shows nothing and is kept.
      {{200, 5, 0, 0, 0, 0, 0, 0}, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Restart();
    std::memcpy(PlayerName, c.name.data(), 8);
    LastGameResult = {10, 0};
    Tap(3, {key::A});
    Visit();
    EXPECT_EQ(lengthAtEnd, c.length);
    EXPECT_EQ(Name(), c.name);
    EXPECT_FALSE(FileExists("name"));
    auto frame = DrawFrames().at(0);
    for (int slot = 0; slot < 8; ++slot) {
      int drawn = 0;
      std::string sheet;
      int cell = -1;
      for (const auto& call : frame) {
        if (call.op == "DrawImage" && call.handle != -1 && call.x1 == 400 + 26 * slot &&
            call.y1 == 280) {
          ++drawn;
          sheet = call.file;
          cell = call.cell;
        }
      }
      const uint8_t b = slot == c.length ? 0 : c.name[slot];  // the cursor slot shows the wheel
      if (b >= 80) {
        EXPECT_EQ(drawn, 0) << slot;
      } else {
        EXPECT_EQ(drawn, 1) << slot;
        EXPECT_EQ(sheet, b >= 40 ? kGlyphs2 : kGlyphs) << slot;
        EXPECT_EQ(cell, b % 40) << slot;
      }
    }
  }
}

TEST_F(NameEntryTest, WheelStepsWrapsAndRepeats) {
  LastGameResult = {10, 0};
  Hold(1, 45, {key::Right});
  Tap(47, {key::Left});
  Tap(49, {key::Right});
  Tap(51, {key::Right, key::Left});
  Tap(53, {key::A});
  std::vector<int32_t> symbol, scroll, repeat;
  std::vector<std::vector<int32_t>> cells;
  Visit([&](const NameEntryScene& scene) {
    symbol.push_back(scene.wheelSymbol);
    scroll.push_back(scene.scroll);
    repeat.push_back(scene.repeat);
    cells.emplace_back(scene.wheelCells, scene.wheelCells + 9);
  });
  ASSERT_EQ(symbol.size(), 52u);
  // Held from frame 1: steps in frames 1, 30, 36 and 42.
  std::vector<int> steps;
  for (size_t i = 0; i < 46; ++i) {
    if (symbol[i] != (i == 0 ? 0 : symbol[i - 1])) steps.push_back(static_cast<int>(i) + 1);
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 30, 36, 42}));
  EXPECT_EQ(repeat[0], 2);
  EXPECT_EQ(std::vector<int32_t>(scroll.begin(), scroll.begin() + 5),
            (std::vector<int32_t>{78, 52, 26, 0, 0}));
  EXPECT_EQ(symbol[45], 4);
  // Back from 0 to 37 and on again, the wheel's cells wrapping with it.
  EXPECT_EQ(symbol[46], 3);
  Restart();
  LastGameResult = {10, 0};
  Tap(1, {key::Left});
  Tap(3, {key::Right});
  Tap(5, {key::Right, key::Left});
  Tap(11, {key::A});
  symbol.clear();
  scroll.clear();
  repeat.clear();
  cells.clear();
  Visit([&](const NameEntryScene& scene) {
    symbol.push_back(scene.wheelSymbol);
    scroll.push_back(scene.scroll);
    repeat.push_back(scene.repeat);
    cells.emplace_back(scene.wheelCells, scene.wheelCells + 9);
  });
  EXPECT_EQ(symbol, (std::vector<int32_t>{37, 37, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(cells[0], (std::vector<int32_t>{33, 34, 35, 36, 37, 0, 1, 2, 3}));
  EXPECT_EQ(scroll[4], -78);  // Right and Left together: drawn as after a backward step
  EXPECT_EQ(repeat[4], -2);
  EXPECT_EQ(StartedSounds().size(), 4u + 1u);  // the two moves of frame 5 and the finish
  // The centre cell at rest (from frame 8 on) spans x 268 to 372.
  EXPECT_EQ(scroll[7], 0);
  auto frames = DrawFrames();
  auto centre = Images(frames.at(9), kGlyphs, 0);
  bool found = false;
  for (const auto& call : centre) {
    if (call.op == "DrawImageStretched" && call.x1 == 268 && call.x2 == 372 && call.y1 == 350 &&
        call.y2 == 474 && call.blendParam == 144) {
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(NameEntryTest, SetToggleAppliesToTheWheelAndTheNextSymbol) {
  LastGameResult = {10, 0};
  Tap(1, {key::C});  // second set
  Tap(3, {key::Z});  // stores symbol 0 of the second set
  Tap(5, {key::C});  // back to the first set
  Tap(7, {key::Right});
  Tap(9, {key::Z});
  Tap(11, {key::A});
  Visit();
  EXPECT_EQ(Name(), (std::vector<uint8_t>{40, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ReadBytes("name"), Name());
  // Frame 2: the cursor slot shows the wheel's symbol in the second set.
  auto frame = DrawFrames().at(1);
  bool cursorInSecondSet = false;
  for (const auto& call : Images(frame, kGlyphs2, 0)) {
    if (call.op == "DrawImage" && call.x1 == 400 && call.y1 == 280) cursorInSecondSet = true;
  }
  EXPECT_TRUE(cursorInSecondSet);
}

TEST_F(NameEntryTest, JumpAndShotInOneFrameLeaveTheName) {
  SetName({3, 4});
  LastGameResult = {10, 0};
  Tap(1, {key::Z, key::X});
  Tap(3, {key::A});
  Visit();
  EXPECT_EQ(lengthAtEnd, 2);
  EXPECT_EQ(Name(), (std::vector<uint8_t>{3, 4, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(FileExists("name"));
  EXPECT_EQ(StartedSounds(), (std::vector<std::string>{kDecideSound, kCancelSound, kDecideSound}));
}

TEST_F(NameEntryTest, WaysToFinish) {
  struct Case {
    std::vector<uint8_t> name;
    std::vector<std::vector<int>> taps;  // one every other frame
    std::vector<uint8_t> want;
    int presents;
  };
  const std::vector<Case> cases = {
      // Jump on the end symbol: the wheel's symbol is not added.
      {{5, 0, 0, 0, 0, 0, 0, 0}, {{key::Left}, {key::Z}}, {5, 0, 0, 0, 0, 0, 0, 0}, 2},
      // The eighth symbol, then Jump on a full name whatever the wheel shows.
      {{1, 2, 3, 4, 5, 6, 7, 0}, {{key::Right}, {key::Z}, {key::Z}}, {1, 2, 3, 4, 5, 6, 7, 1}, 4},
      {{1, 2, 3, 4, 5, 6, 7, 8}, {{key::Z}}, {1, 2, 3, 4, 5, 6, 7, 8}, 0},
      // Pause finishes at once; Shot took the last symbol away first.
      {{1, 2, 0, 0, 0, 0, 0, 0}, {{key::X}, {key::A}}, {1, 0, 0, 0, 0, 0, 0, 0}, 2},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    Restart();
    std::memcpy(PlayerName, cases[i].name.data(), 8);
    GameMode = GameModeKind::Endless;
    LastGameResult = {10, 0};
    int frame = 1;
    for (const auto& keys : cases[i].taps) {
      Tap(frame, keys);
      frame += 2;
    }
    EXPECT_EQ(Visit(), SceneId::Ranking);
    EXPECT_EQ(headless::PresentCount(), static_cast<uint64_t>(cases[i].presents));
    EXPECT_EQ(Name(), cases[i].want);
    EXPECT_EQ(FileExists("name"), cases[i].want != cases[i].name);
    EXPECT_EQ(StartedSounds().back(), kDecideSound);
  }
}

TEST_F(NameEntryTest, EscStoresTheNameAsEdited) {
  LastGameResult = {10, 0};
  Tap(1, {key::Right});
  Tap(3, {key::Z});
  Tap(5, {key::Right});
  Tap(7, {key::Z});
  Tap(9, {key::Esc});
  EXPECT_EQ(Visit(), SceneId::Quit);
  EXPECT_EQ(Name(), (std::vector<uint8_t>{1, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ReadBytes("name"), Name());
}

}  // namespace
