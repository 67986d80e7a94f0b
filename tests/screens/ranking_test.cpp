// Ranking: filing the last result (order, the lost tenth, scr.dat), the band, paging by the
// unlocked modes, the title music after a game, and a damaged table drawn without a fault.
#include <cstring>

#include "screens/ranking_scene.h"
#include "tests/support/screen_fixture.h"

namespace {

// Each test prepares the shared game state (ScoreTable, GameMode, UnlockProgress, titleCursor,
// LastGameResult), scripts key taps by frame number, and only then builds a RankingScene. The
// filing test calls InsertLastScore directly, while the others call Run and read back the recorded
// draw calls, sounds and music. Loops over cases call Restart first, so that one case's table,
// files and logs don't reach the next. In the arrow image, cell 0 is the left arrow at x 360 and
// cell 1 the right arrow at x 600.
constexpr const char* kArrows = "data/graph/s_lr.dat";

class RankingTest : public ScreenTest {
 protected:
  // Takes at most ten scores, since the row index isn't checked; rows beyond the list keep what
  // they held. The numbered names let a test tell equal scores apart after rows have shifted.
  static void FillTable(int mode, std::initializer_list<int32_t> scores) {
    int row = 0;
    for (int32_t score : scores) {
      ScoreTable.scores[mode][row] = score;
      std::memset(ScoreTable.names[mode][row], row + 1, 8);  // row r named r + 1
      ++row;
    }
  }
  static std::vector<int32_t> Scores(int mode) {
    return std::vector<int32_t>(ScoreTable.scores[mode], ScoreTable.scores[mode] + 10);
  }
  // One byte per name is enough, because FillTable and the player's name fill all eight bytes with
  // the same value.
  static std::vector<uint8_t> FirstNameBytes(int mode) {
    std::vector<uint8_t> bytes;
    for (int row = 0; row < 10; ++row) bytes.push_back(ScoreTable.names[mode][row][0]);
    return bytes;
  }
  // The band's row in one frame, or -1.
  static int BandRow(const std::vector<headless::DrawCall>& frame) {
    // The band is recognised by its blend setting, its full 640 width and its height of 35. Row 0
    // starts at y 116, four above the text at 120, so a band at y 151 gives (151 - 116) / 35 = 1.
    for (const auto& call : frame) {
      if (call.op == "DrawRectangle" && call.blendMode == 2 && call.blendParam == 20 &&
          call.x1 == 0 && call.x2 == 640 && call.y2 - call.y1 == 35) {
        return (call.y1 - 116) / 35;
      }
    }
    return -1;
  }
};

// A new score goes below equal ones: 800 lands on row 3, after both old 800s, and the last row
// drops out. A score equal to row 9 doesn't get in, so 100 leaves the table alone and newRow is
// 10, meaning no row. A result of 0 or more is reset to 0 afterwards, while -1 stays.
TEST_F(RankingTest, FilingTheLastResult) {
  struct Case {
    int32_t result;
    std::vector<int32_t> wantScores;
    std::vector<uint8_t> wantNames;  // first byte of each row's name; 99 the player's
    int32_t wantRow;
    int32_t wantLast;
  };
  // Table 900 800 800 700 600 500 400 300 200 100, row r named r + 1.
  const Case cases[] = {
      {800,
       {900, 800, 800, 800, 700, 600, 500, 400, 300, 200},
       {1, 2, 3, 99, 4, 5, 6, 7, 8, 9},
       3,
       0},
      {5000,
       {5000, 900, 800, 800, 700, 600, 500, 400, 300, 200},
       {99, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       0,
       0},
      {101,
       {900, 800, 800, 700, 600, 500, 400, 300, 200, 101},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 99},
       9,
       0},
      {100,
       {900, 800, 800, 700, 600, 500, 400, 300, 200, 100},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       10,
       0},
      {0,
       {900, 800, 800, 700, 600, 500, 400, 300, 200, 100},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       10,
       0},
      {-1,
       {900, 800, 800, 700, 600, 500, 400, 300, 200, 100},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       10,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Restart();
    GameMode = GameModeKind::Endless;
    // A second table of ones shows that filing touches only the table of the played mode.
    FillTable(GameModeKind::ScoreAttack, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    FillTable(GameModeKind::Endless, {900, 800, 800, 700, 600, 500, 400, 300, 200, 100});
    std::memset(PlayerName, 99, 8);
    LastGameResult.lastScore = c.result;
    RankingScene scene;
    scene.InsertLastScore();
    EXPECT_EQ(Scores(GameModeKind::Endless), c.wantScores);
    EXPECT_EQ(FirstNameBytes(GameModeKind::Endless), c.wantNames);
    EXPECT_EQ(scene.newRow, c.wantRow);
    EXPECT_EQ(LastGameResult.lastScore, c.wantLast);
    EXPECT_EQ(Scores(GameModeKind::ScoreAttack), std::vector<int32_t>(10, 1));
    // The scene's own copy must already contain the filed row, in all the modes.
    EXPECT_EQ(std::memcmp(scene.shownScores, ScoreTable.scores, sizeof scene.shownScores), 0);
    if (c.wantRow < 10) {
      // The file is the two arrays with no header: 3 modes x 10 rows x 4 bytes = 120 for the
      // scores, then 3 x 10 x 8 = 240 for the names.
      std::vector<uint8_t> want(360);
      std::memcpy(want.data(), ScoreTable.scores, 120);
      std::memcpy(want.data() + 120, ScoreTable.names, 240);
      EXPECT_EQ(ReadBytes("scr.dat"), want);
    } else {
      EXPECT_FALSE(FileExists("scr.dat"));
    }
  }
}

TEST_F(RankingTest, AfterAGameTheTitleMusicRestartsOnThePlayedTable) {
  UnlockProgress.modesUnlocked = 2;
  GameMode = GameModeKind::Endless;
  // This value marks an arrival from a game: the result is filed, the title music starts again,
  // and the cursor goes back to 0.
  titleCursor = TitleMusicRestart;
  GameSettings.bgmVolume = 40;
  LastGameResult.lastScore = 10;
  Tap(2, {key::Left});
  Tap(4, {key::Right});
  Tap(6, {key::Right});
  Tap(8, {key::Z});
  RankingScene scene;
  EXPECT_EQ(scene.Run(), SceneId::Title);
  EXPECT_EQ(titleCursor, 0);
  auto music = MusicEvents();
  ASSERT_EQ(music.size(), 3u);
  EXPECT_EQ(music[0].op, "HaltMusic");
  EXPECT_EQ(music[1].file, "data/bgm/title.mp3");
  EXPECT_EQ(music[1].arg1, 3);
  EXPECT_EQ(music[2].arg1, 40 * 255 / 100);
  EXPECT_EQ(StartedSounds().back(), kDecideSound);
  // The band on endless's row 0 only: frames 1 endless, 2 (Left) drawn on score attack,
  // 4 (Right) back on endless, 6 (Right) on mega speed.
  auto frames = DrawFrames();
  // The tap on frame 8 ends the scene before that frame is drawn, which leaves seven. Indexes run
  // one behind frame numbers, so frames[3] is frame 4.
  ASSERT_EQ(frames.size(), 7u);
  EXPECT_EQ(BandRow(frames[0]), 0);
  EXPECT_EQ(BandRow(frames[1]), -1);
  EXPECT_EQ(BandRow(frames[3]), 0);
  EXPECT_EQ(BandRow(frames[5]), -1);
  EXPECT_EQ(Images(frames[0], "data/graph/s_endless.dat").at(0).x1, 413);
  EXPECT_EQ(Images(frames[1], "data/graph/s_scoreattack.dat").at(0).x1, 395);
  EXPECT_EQ(Images(frames[5], "data/graph/s_megaspeed.dat").at(0).x1, 393);
}

// With an ordinary cursor value the scene opens on score attack, whatever GameMode says, and
// neither the cursor, the music nor scr.dat is touched.
TEST_F(RankingTest, FromTheTitleNothingIsFiledAndTheMusicGoesOn) {
  UnlockProgress.modesUnlocked = 2;
  GameMode = GameModeKind::Endless;
  titleCursor = 1;
  LastGameResult.lastScore = 0;
  Tap(2, {key::X});
  RankingScene scene;
  EXPECT_EQ(scene.Run(), SceneId::Title);
  EXPECT_EQ(scene.viewedMode, GameModeKind::ScoreAttack);
  EXPECT_EQ(titleCursor, 1);
  EXPECT_TRUE(MusicEvents().empty());
  EXPECT_EQ(StartedSounds(), (std::vector<std::string>{kCancelSound}));
  EXPECT_EQ(BandRow(DrawFrames().at(0)), -1);
  EXPECT_FALSE(FileExists("scr.dat"));
}

TEST_F(RankingTest, ArrowsFollowTheUnlockedModes) {
  struct Case {
    uint8_t modes;
    int32_t reach;  // the last table Right reaches
  };
  // The unlock count is capped at the last table, so an out-of-range 9 behaves like 2.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{9, 2}}) {
    SCOPED_TRACE(int(c.modes));
    Restart();
    UnlockProgress.modesUnlocked = c.modes;
    titleCursor = 0;
    // Taps on frames 1, 3, 5 and 7 leave a released frame between them, so each is a new press.
    // Four are more than the two possible steps, which tests the stop at the end.
    for (int i = 0; i < 4; ++i) Tap(1 + 2 * i, {key::Right});
    Tap(10, {key::Esc});
    RankingScene scene;
    EXPECT_EQ(scene.Run(), SceneId::Quit);
    EXPECT_EQ(scene.viewedMode, c.reach);
    auto frames = DrawFrames();
    ASSERT_EQ(frames.size(), 9u);
    std::vector<std::pair<int, int>> arrows;
    for (const auto& call : Images(frames[8], kArrows)) arrows.push_back({call.cell, call.x1});
    using Arrows = std::vector<std::pair<int, int>>;
    // On the last reachable table only the left arrow is left; with nothing unlocked there is
    // none.
    EXPECT_EQ(arrows, (c.reach == 0 ? Arrows{} : Arrows{{0, 360}}));
    if (c.modes != 0) {
      EXPECT_EQ(Images(frames[0], kArrows, 1).at(0).x1, 600);
      const char* titles[3] = {"data/graph/s_scoreattack.dat", "data/graph/s_endless.dat",
                               "data/graph/s_megaspeed.dat"};
      EXPECT_EQ(Images(frames[8], titles[c.reach]).size(), 1u);
    } else {
      EXPECT_TRUE(Images(frames[0], kArrows).empty());
      EXPECT_TRUE(Images(frames[0], "data/graph/s_scoreattack.dat").empty());
      EXPECT_TRUE(StartedSounds().empty());
    }
  }
}

TEST_F(RankingTest, RowsAndADamagedTable) {
  titleCursor = 0;
  ScoreTable.scores[0][0] = 1234567890;  // ten digits: the lower nine show
  ScoreTable.scores[0][1] = -5;          // a damaged file: no digit
  ScoreTable.scores[0][2] = 0;
  // Bytes 1 to 39 come from one letter sheet and 40 to 79 from the other, while 0, 80 and 255 draw
  // nothing. A blank still takes its 22 pixels: the last byte stands at 280 + 7 * 22 = 434.
  const uint8_t name[8] = {1, 0, 39, 40, 79, 80, 255, 7};
  std::memcpy(ScoreTable.names[0][0], name, 8);
  Tap(2, {key::Esc});
  RankingScene scene;
  scene.Run();
  auto frame = DrawFrames().at(0);
  std::vector<std::pair<int, int>> row0Glyphs;  // x, name byte
  for (const auto& call : frame) {
    if (call.op != "DrawImage" || call.y1 != 120) continue;
    if (call.file == "data/graph/s_abc.dat") row0Glyphs.push_back({call.x1, call.cell});
    // Adding 40 turns the second sheet's cell back into the name byte, so 79 is found as cell 39.
    if (call.file == "data/graph/s_abcs.dat") row0Glyphs.push_back({call.x1, call.cell + 40});
  }
  EXPECT_EQ(row0Glyphs, (std::vector<std::pair<int, int>>{
                            {280, 1}, {324, 39}, {346, 40}, {368, 79}, {434, 7}}));
  auto digitsOfRow = [&](int row) {
    std::vector<std::pair<int, int>> digits;
    for (const auto& call : Images(frame, "data/graph/n_22.dat")) {
      if (call.y1 == 120 + 35 * row) digits.push_back({call.x1, call.cell});
    }
    return digits;
  };
  using Digits = std::vector<std::pair<int, int>>;
  EXPECT_EQ(digitsOfRow(0), (Digits{{600, 0},
                                    {580, 9},
                                    {560, 8},
                                    {540, 7},
                                    {520, 6},
                                    {500, 5},
                                    {480, 4},
                                    {460, 3},
                                    {440, 2}}));
  EXPECT_EQ(digitsOfRow(1), Digits{});
  // Each row starts 5 pixels further left than the one above: the last digit is at 600 on row 0,
  // 590 on row 2 and 600 - 45 = 555 on row 9.
  EXPECT_EQ(digitsOfRow(2), (Digits{{590, 0}}));
  EXPECT_EQ(digitsOfRow(9), (Digits{{555, 0}}));
  const auto label = Images(frame, "data/graph/s_rank.dat", 9).at(0);
  EXPECT_EQ(std::make_pair(label.x1, label.y1), std::make_pair(280 - 45 - 80, 120 + 315 + 1));
}

}  // namespace
