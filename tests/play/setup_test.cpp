// The play scene's set-up and teardown: what each picture and sound field is loaded from,
// the values by mode, the start values, the floor layout and the seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "play/play_scene.h"
#include "shell/game_state.h"
#include "tests/support/files.h"
#include "tests/support/headless_suite.h"

namespace {

// One row describes both what the suite writes to disk and what a loaded handle should report. A
// perRow of 0 marks a picture loaded whole; otherwise the file is a sheet of perRow times rows
// cells, each width by height pixels.
struct PictureFile {
  const char* file;
  int perRow = 0, rows = 0, width = 0, height = 0;  // 0 for a single picture
};

// Every picture file the scene loads, in the order it loads them (after the sky).
const PictureFile kPictures[] = {
    {"data/graph/g_warning.dat"},
    {"data/graph/g_water.dat"},
    {"data/graph/s_gameover.dat"},
    {"data/graph/s_sokomade.dat"},
    {"data/graph/s_levelup.dat"},
    {"data/graph/s_pause.dat"},
    {"data/graph/s_continue.dat"},
    {"data/graph/s_retry.dat"},
    {"data/graph/s_stop.dat"},
    {"data/graph/s_level.dat"},
    {"data/graph/s_score.dat"},
    {"data/graph/s_next.dat"},
    {"data/graph/s_scorex2.dat"},
    {"data/graph/s_bubblebonus.dat"},
    {"data/graph/s_stop2.dat"},
    {"data/graph/s_hit.dat"},
    {"data/graph/g_player_l.dat", 4, 5, 64, 64},
    {"data/graph/g_player_r.dat", 4, 5, 64, 64},
    {"data/graph/g_shot.dat", 4, 1, 24, 24},
    {"data/graph/g_map.dat", 4, 1, 32, 32},
    {"data/graph/g_splash.dat", 3, 1, 8, 8},
    {"data/graph/g_item.dat", 3, 1, 24, 24},
    {"data/graph/g_sea.dat", 1, 5, 256, 32},
    {"data/graph/g_bubble.dat", 3, 1, 128, 128},
    {"data/graph/n_12.dat", 13, 1, 14, 16},
    {"data/graph/n_24.dat", 13, 1, 23, 29},
    {"data/graph/n_36.dat", 13, 1, 31, 39},
    {"data/graph/n_24r.dat", 11, 1, 26, 32},
    {"data/graph/s_ready.dat", 1, 2, 122, 43},
    {"data/graph/g_effect.dat", 2, 1, 64, 64},
};

// Indexed by the GameModeKind value, so the order must follow that enumeration. The skies stay out
// of kPictures because a scene loads just the one of its mode.
const char* const kSkies[3] = {"data/graph/g_sky.dat", "data/graph/g_sky2.dat",
                               "data/graph/g_sky3.dat"};

// In the order of loading (and of release).
const char* const kSoundFiles[11] = {
    "data/se/swing25_c.wav", "data/se/JumpA@11.wav",   "data/se/BurstB@11.wav",
    "data/se/hit09.wav",     "data/se/bom36.wav",      "data/se/SplashA1@22.wav",
    "data/se/shoot19.wav",   "data/se/BubbleA@16.wav", "data/se/power36.wav",
    "data/se/pii.wav",       "data/se/bell15b.mp3"};

// A scratch data directory of our own with a stand-in for every file the scene loads, so
// every handle is real and the logs name the file it came from.
class SetupTest : public support::HeadlessSuite {
 protected:
  // The kit has to start first, since the paths below are relative and should land in the suite's
  // own directory. Each sheet is written at its full size, so that every cell can be cut from it:
  // the player sheets are 4 * 64 = 256 by 5 * 64 = 320 pixels. Single pictures get an arbitrary 40
  // by 20.
  static void SetUpTestSuite() {
    StartKitIn("play", support::GameData::Without);
    std::filesystem::create_directories("data/graph");
    std::filesystem::create_directories("data/se");
    for (const char* sky : kSkies) support::WriteWhiteBmp(sky, 64, 48);
    for (const PictureFile& p : kPictures) {
      if (p.perRow == 0) {
        support::WriteWhiteBmp(p.file, 40, 20);
      } else {
        support::WriteWhiteBmp(p.file, p.perRow * p.width, p.rows * p.height);
      }
    }
    for (const char* sound : kSoundFiles) support::WriteSilentWav(sound);
  }

  // Building a scene changes the shared game state, so each test starts from a reset one. Tests
  // that do not set GameMode rely on this for ScoreAttack, and StartValues relies on it for the -1
  // it reads before its scene exists.
  void SetUp() override {
    ResetGameState();
    headless::ClearAudioLog();
  }

  void TearDown() override { headless::EnableDrawLog(false); }

  // The file and cell a handle draws from, as the draw log names them.
  static std::pair<std::string, int> Origin(ImageHandle handle) {
    // Clearing the log first makes its last entry the one draw made here. Calls a test logged
    // earlier are lost, so a test must read those before it asks for an origin.
    headless::ClearDrawLog();
    headless::EnableDrawLog(true);
    DrawImage(0, 0, handle, 1);
    headless::EnableDrawLog(false);
    // A handle that draws nothing yields an empty name and cell -2, which matches neither a
    // sheet's cell (0 and up) nor a picture loaded whole (-1).
    if (headless::DrawLog().empty()) return {"", -2};
    return {headless::DrawLog().back().file, headless::DrawLog().back().cell};
  }
};

// Fields are matched to files by position: row f here belongs to row f of kPictures. Two fields
// swapped in the scene would therefore show the wrong file name, and a changed loading order shows
// in the handles, which must keep growing from one load to the next.
TEST_F(SetupTest, EveryPictureAndSoundComesFromItsFileInLoadingOrder) {
  PlayScene scene;
  struct Field {
    const char* name;
    ImageHandle* handles;
    int count;
  } fields[] = {
      {"warningPic", &scene.warningPic, 1},
      {"waterPic", &scene.waterPic, 1},
      {"gameOverPic", &scene.gameOverPic, 1},
      {"timeUpPic", &scene.timeUpPic, 1},
      {"levelUpPic", &scene.levelUpPic, 1},
      {"pausePic", &scene.pausePic, 1},
      {"continuePic", &scene.continuePic, 1},
      {"retryPic", &scene.retryPic, 1},
      {"stopPic", &scene.stopPic, 1},
      {"levelLabelPic", &scene.levelLabelPic, 1},
      {"scoreLabelPic", &scene.scoreLabelPic, 1},
      {"nextLabelPic", &scene.nextLabelPic, 1},
      {"scoreDoublePic", &scene.scoreDoublePic, 1},
      {"bubbleBonusPic", &scene.bubbleBonusPic, 1},
      {"stopTimerPic", &scene.stopTimerPic, 1},
      {"hitPic", &scene.hitPic, 1},
      {"playerLeftPics", scene.playerLeftPics, 20},
      {"playerRightPics", scene.playerRightPics, 20},
      {"shotPics", scene.shotPics, 4},
      {"mapPics", scene.mapPics, 4},
      {"splashPics", scene.splashPics, 3},
      {"itemPics", scene.itemPics, 3},
      {"seaPics", scene.seaPics, 5},
      {"bubblePics", scene.bubblePics, 3},
      {"digits12", scene.digits12, 13},
      {"digits24", scene.digits24, 13},
      {"digits36", scene.digits36, 13},
      {"digits24r", scene.digits24r, 11},
      {"readyPics", scene.readyPics, 2},
      {"effectPics", scene.effectPics, 2},
  };
  // This catches a row added to one table only. It cannot see two rows exchanged, which the file
  // names checked in the loop do.
  static_assert(std::size(fields) == std::size(kPictures));

  // The sky is loaded before the pictures of the table, so its handle is the lower bound for the
  // first of them.
  ImageHandle previous = scene.skyPic;
  EXPECT_EQ(Origin(scene.skyPic).first, kSkies[GameModeKind::ScoreAttack]);
  for (size_t f = 0; f < std::size(fields); ++f) {
    SCOPED_TRACE(fields[f].name);
    for (int cell = 0; cell < fields[f].count; ++cell) {
      // Cells are walked in sheet order, row by row, so the handles must also grow within a sheet
      // and handle n must draw cell n.
      const ImageHandle handle = fields[f].handles[cell];
      const auto [file, drawnCell] = Origin(handle);
      EXPECT_EQ(file, kPictures[f].file);
      EXPECT_EQ(drawnCell, kPictures[f].perRow == 0 ? -1 : cell);
      EXPECT_GT(handle, previous);
      previous = handle;
    }
  }

  // Listed in the order of kSoundFiles, in which the splash comes before the shot.
  const SoundHandle sounds[11] = {scene.jumpSound,   scene.landSound,     scene.burstSound,
                                  scene.chainSound,  scene.bigChainSound, scene.splashSound,
                                  scene.shotSound,   scene.mergeSound,    scene.itemSound,
                                  scene.timeUpSound, scene.topSound};
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(kSoundFiles[i]);
    ASSERT_NE(sounds[i], -1);
    if (i > 0) {
      EXPECT_GT(sounds[i], sounds[i - 1]);
    }
    // A sound's file is seen by starting it, and with the log cleared the last entry belongs to
    // this sound.
    headless::ClearAudioLog();
    StartSound(sounds[i], 1, 1);
    EXPECT_EQ(headless::AudioLog().back().file, kSoundFiles[i]);
  }
}

// The inner block ends the scene's life before the checks. The audio log is cleared after
// construction, so what it holds afterwards comes from the teardown alone.
TEST_F(SetupTest, TeardownReleasesEverySoundInOrderAndEveryPicture) {
  ImageHandle sky;
  {
    PlayScene scene;
    sky = scene.skyPic;
    headless::ClearAudioLog();
  }
  std::vector<std::string> released;
  for (const headless::AudioEvent& event : headless::AudioLog()) {
    if (event.op == "ReleaseSound") released.push_back(event.file);
    EXPECT_NE(event.op, "HaltMusic");  // the music plays on into the next scene
  }
  // Comparing whole lists checks the order and also that no sound is released twice or left out.
  EXPECT_EQ(released, std::vector<std::string>(std::begin(kSoundFiles), std::end(kSoundFiles)));
  // The old sky handle stands for the pictures: once released, it must no longer draw from the
  // sky's file.
  EXPECT_NE(Origin(sky).first, kSkies[GameModeKind::ScoreAttack]);
  EXPECT_EQ(LastGameResult.lastScore, 0);
}

// MegaSpeed differs in pace: a level costs one burst instead of eight, an item comes with every
// tenth level instead of each one, and the level cap is 9999. Of the three modes, ScoreAttack
// alone starts with time on its clock.
TEST_F(SetupTest, ValuesByMode) {
  const struct {
    uint8_t mode;
    int32_t timeLeft, levelCap, itemPeriod, next;
  } rows[] = {{GameModeKind::ScoreAttack, 7200, 99, 1, 8},
              {GameModeKind::Endless, 0, 99, 1, 8},
              {GameModeKind::MegaSpeed, 0, 9999, 10, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(int(row.mode));
    // The mode must be set before the scene is built, because the constructor picks these values
    // and the sky from it.
    GameMode = row.mode;
    PlayScene scene;
    EXPECT_EQ(scene.timeLeft, row.timeLeft);
    EXPECT_EQ(scene.levelCap, row.levelCap);
    EXPECT_EQ(scene.itemPeriod, row.itemPeriod);
    EXPECT_EQ(scene.next, row.next);
    EXPECT_EQ(Origin(scene.skyPic).first, kSkies[row.mode]);
  }
}

TEST_F(SetupTest, StartValues) {
  // Before a scene exists the last score is -1; building one sets it to 0, so a score of zero can
  // be told from no game at all.
  EXPECT_EQ(LastGameResult.lastScore, -1);
  PlayScene scene;
  EXPECT_EQ(LastGameResult.lastScore, 0);
  EXPECT_EQ(scene.state, PlayState::Ready);
  EXPECT_EQ(scene.stateTimer, 0);
  EXPECT_EQ(scene.riseAcc, 6400);
  EXPECT_EQ(scene.riseRate, 25);
  EXPECT_EQ(scene.riseSpeed, 25);
  EXPECT_EQ(scene.rowSize, 2);
  EXPECT_EQ(scene.stopLength, 300);
  EXPECT_EQ(scene.level, 0);
  EXPECT_EQ(scene.nextShown, 0);
  EXPECT_EQ(scene.white, MakeColorValue(255, 255, 255));

  const Player& p = scene.player;
  EXPECT_EQ(p.mode, PlayerMode::OnFoot);
  // The boxes follow from this position by fixed offsets: left 2400, right 3900, top 1200, bottom
  // 6100, and the centre 3200 on both axes. The box is thus 1500 wide and 4900 high, and its
  // middle, 35150, is not quite centreX.
  EXPECT_EQ(p.x, 32000);
  EXPECT_EQ(p.y, 35000);
  EXPECT_EQ(p.boxLeft, 34400);
  EXPECT_EQ(p.boxRight, 35900);
  EXPECT_EQ(p.boxTop, 36200);
  // The floor's top is at 42400, so the player starts 1300 units above it.
  EXPECT_EQ(p.boxBottom, 41100);
  EXPECT_EQ(p.centreX, 35200);
  EXPECT_EQ(p.centreY, 38200);
  EXPECT_EQ(p.facing, ShotDirection::Right);
  EXPECT_EQ(p.aim, ShotDirection::Right);
  // Slot 0 is a real bubble, so a player on foot holds -1 here.
  EXPECT_EQ(p.bubbleIndex, -1);

  for (const Bubble& bubble : scene.bubbles) EXPECT_EQ(bubble.state, BubbleState::Free);
  for (const Burst& burst : scene.bursts) EXPECT_EQ(burst.active, 0);
  for (const Item& item : scene.items) EXPECT_EQ(item.kind, ItemKind::NoItem);
  for (const Shot& shot : scene.shots) EXPECT_EQ(shot.active, 0);
  for (const ScorePopup& popup : scene.popups) EXPECT_EQ(popup.age + popup.chain + popup.count, 0);
}

// The tiles lie edge to edge without gaps, 3200 units wide, so the last of the twenty ends at
// 64000. Hold levels rise from both ends towards the middle, which is what makes the floor wear
// away from the outside in.
TEST_F(SetupTest, FloorIsLaidFromTheTableAndWearsAwayFromTheEnds) {
  PlayScene scene;
  // look, bobSpeed, holdLevel, drift
  const int32_t floor[kTileCount][4] = {
      {1, 4, 4, 1},  {2, 4, 4, 1},  {0, 3, 8, 1},  {1, 3, 8, 1},  {2, 3, 8, 1},
      {3, 1, 12, 1}, {0, 2, 16, 1}, {2, 2, 16, 1}, {0, 4, 20, 1}, {1, 4, 20, 1},
      {1, 4, 20, 1}, {2, 4, 20, 1}, {3, 1, 18, 2}, {3, 1, 14, 2}, {0, 2, 10, 2},
      {2, 2, 10, 2}, {0, 3, 6, 2},  {1, 3, 6, 2},  {2, 3, 6, 2},  {0, 2, 2, 2},
  };
  for (int i = 0; i < kTileCount; ++i) {
    SCOPED_TRACE(i);
    const FloorTile& tile = scene.tiles[i];
    EXPECT_EQ(tile.look, floor[i][0]);
    EXPECT_EQ(tile.bobSpeed, floor[i][1]);
    EXPECT_EQ(tile.holdLevel, floor[i][2]);
    EXPECT_EQ(tile.drift, floor[i][3]);
    EXPECT_EQ(tile.x, i * 3200);
    EXPECT_EQ(tile.left, i * 3200);
    EXPECT_EQ(tile.right, i * 3200 + 3200);
    EXPECT_EQ(tile.y, 42400);
    EXPECT_EQ(tile.top, 42400);
    EXPECT_EQ(tile.bottom, 45600);
    EXPECT_EQ(tile.vx, 0);
    EXPECT_EQ(tile.bobAcc, 0);
  }

  // Lists the tiles whose hold level lies below the given level. The comparison is strict: a tile
  // with hold level 4 is still kept at level 4 and appears in the list at 5.
  auto released = [&](int32_t level) {
    std::vector<int> out;
    for (int i = 0; i < kTileCount; ++i) {
      if (scene.tiles[i].holdLevel < level) out.push_back(i);
    }
    return out;
  };
  EXPECT_TRUE(released(2).empty());
  EXPECT_EQ(released(3), std::vector<int>{19});
  // Tile 19 holds to 2 and tiles 0 and 1 to 4, so these three are below 5.
  EXPECT_EQ(released(5), (std::vector<int>{0, 1, 19}));
  // Tiles 8 to 11 have hold level 20, the highest, so four are left at level 20 and none at 21.
  EXPECT_EQ(released(20).size(), 16u);
  EXPECT_EQ(released(21).size(), 20u);
}

TEST_F(SetupTest, ScenesOfOneSecondDrawTheSameNumbers) {
  // Each call builds a new scene, which seeds the generator, and takes eight numbers while that
  // scene is alive.
  auto draws = [] {
    PlayScene scene;
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(rand());
    return out;
  };
  const std::vector<int> first = draws();
  // No frame is presented between the two calls, so the virtual clock still shows the same second
  // and the seed is the same.
  EXPECT_EQ(draws(), first);
  // The set-up seeds from the calendar second and draws nothing after it.
  srand(static_cast<unsigned>(GetCalendarTime()));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rand(), first[i]) << i;
  for (int i = 0; i < 60; ++i) PresentFrame();  // one second of the virtual clock
  EXPECT_NE(draws(), first);
}

}  // namespace
