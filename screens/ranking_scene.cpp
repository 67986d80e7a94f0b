// The ranking: files the last result in its mode's table (and scr.dat) on entry, then shows
// the ten best of each unlocked mode, table by table.
#include "screens/ranking_scene.h"

#include <algorithm>
#include <cstring>

#include "screens/menu_backdrop.h"
#include "screens/road_widgets.h"
#include "shell/figures.h"
#include "shell/game_state.h"
#include "shell/menu_helpers.h"

namespace {

// Only an edited sav.dat unlocks more than mega speed; there are three tables to page.
constexpr int32_t kLastMode = 2;

constexpr int kModeTitleX[3] = {395, 413, 393};

}  // namespace

RankingScene::RankingScene() {
  for (ImageHandle& handle : rankLabels) handle = -1;
  for (ImageHandle& handle : glyphs) handle = -1;
  for (ImageHandle& handle : digits) handle = -1;
  white = MakeColorValue(255, 255, 255);
  viewedMode = 0;
  MenuBackdrop.picture = LoadImageFile("data/graph/g_bg.dat");
  heading = LoadImageFile("data/graph/s_ranking2.dat");
  modeTitles[GameModeKind::Endless] = LoadImageFile("data/graph/s_endless.dat");
  modeTitles[GameModeKind::MegaSpeed] = LoadImageFile("data/graph/s_megaspeed.dat");
  modeTitles[GameModeKind::ScoreAttack] = LoadImageFile("data/graph/s_scoreattack.dat");
  LoadImageCells("data/graph/s_lr.dat", 2, 2, 1, 18, 25, arrows);
  LoadImageCells("data/graph/s_rank.dat", 10, 1, 10, 68, 26, rankLabels);
  // The two sheets fill indices 0 to 39 and 40 to 79, matching how name entry stores a symbol of
  // the second set as 40 plus its number.
  LoadImageCells("data/graph/s_abc.dat", 40, 10, 4, 26, 31, &glyphs[0]);
  LoadImageCells("data/graph/s_abcs.dat", 40, 10, 4, 26, 31, &glyphs[40]);
  LoadImageCells("data/graph/n_22.dat", 10, 10, 1, 26, 31, digits);
}

RankingScene::~RankingScene() { DeleteAllImages(0); }

// Climbs from the bottom while the result beats the row above. With 500, 300, 300, 100 at the top,
// a result of 300 stops at row 3, below its equals. This is the same strict test name entry uses
// against the tenth score.
void RankingScene::InsertLastScore() {
  newRow = 10;
  const int32_t mode = GameMode;
  const int32_t result = LastGameResult.lastScore;
  if (result > 0) {
    int32_t(&scores)[10] = ScoreTable.scores[mode];
    uint8_t(&names)[10][8] = ScoreTable.names[mode];
    // Of equal results the older one keeps the higher row.
    int32_t row = 10;
    while (row > 0 && result > scores[row - 1]) --row;
    if (row < 10) {
      // Shifts from the bottom up, since going down from the new row would copy one entry over all
      // the rest.
      for (int32_t k = 9; k > row; --k) {
        scores[k] = scores[k - 1];
        std::memcpy(names[k], names[k - 1], 8);
      }
      scores[row] = result;
      std::memcpy(names[row], PlayerName, 8);
      newRow = row;
      SaveScoreTable();
    }
    // Clears the result so that opening the ranking again does not file it twice.
    LastGameResult.lastScore = 0;
  }
  // Copied after the insertion so that the shown scores include the new one. The names are read
  // from ScoreTable directly and must match these rows.
  std::memcpy(shownScores, ScoreTable.scores, sizeof shownScores);
}

// Each row sits 35 pixels lower and 5 further left, from x 280 at the top to 235 at the tenth.
// Zero bytes in a name leave a gap.
void RankingScene::DrawRow(int32_t row) const {
  const int x0 = 280 - 5 * row;
  const int y = 120 + 35 * row;
  DrawImage(x0 - 80, y + 1, rankLabels[row], 1);
  const uint8_t* name = ScoreTable.names[viewedMode][row];
  for (int k = 0; k < 8; ++k) {
    if (name[k] != 0) DrawImage(x0 + 22 * k, y, NameGlyph(glyphs, name[k]), 1);
  }
  DrawFigure(shownScores[viewedMode][row], x0 + 320, y, 20, digits);
}

int RankingScene::Run() {
  InsertLastScore();
  // The marker asks for the title music and opens the table of the mode in GameMode. Resetting it
  // to 0 makes it act once. Otherwise the view starts at mode 0.
  if (titleCursor == TitleMusicRestart) {
    HaltMusic();
    StartMusicFile("data/bgm/title.mp3", 3);
    viewedMode = GameMode;
    titleCursor = 0;
    SetMusicVolume(VolumeLevel(GameSettings.bgmVolume));
  }
  const int32_t lastMode = std::min<int32_t>(UnlockProgress.modesUnlocked, kLastMode);

  const uint8_t* pressed = InputState.pressed;
  while (ProcessMessage() == 0) {
    PollInput();
    if (IsKeyDown(1) == 1) return SceneId::Quit;
    if (pressed[LogicalButton::Jump]) {
      PlaySound(MenuSounds.decide);
      return SceneId::Title;
    }
    if (pressed[LogicalButton::Shot]) {
      PlaySound(MenuSounds.cancel);
      return SceneId::Title;
    }
    ClearDrawTarget();
    DrawMenuBackdrop();
    DrawFpsReadout();

    // Runs before the rows are drawn because they read viewedMode.
    StepWithArrows(viewedMode, lastMode, arrows, 360, 600, 70);
    // Marks the new entry, and just in the table that took it. The band starts 4 pixels above the
    // row and is one row high: row 2 covers y 186 to 221.
    if (newRow < 10 && viewedMode == GameMode) {
      SelectBlendMode(kBlendAdd, 20);
      DrawRectangle(0, 116 + 35 * newRow, 640, 151 + 35 * newRow, white, 1);
      SelectBlendMode(kBlendNone, 0);
    }
    DrawImage(10, 15, heading, 1);
    for (int32_t row = 0; row < 10; ++row) DrawRow(row);
    // With a single mode unlocked there is nothing to tell apart, so the title is left out.
    if (UnlockProgress.modesUnlocked != 0) {
      DrawImage(kModeTitleX[viewedMode], 60, modeTitles[viewedMode], 1);
    }
    PresentFrame();
  }
  return SceneId::Quit;
}
