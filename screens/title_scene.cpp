// The title scene: game start, ranking, options and quit; the row is kept in titleCursor.
#include "screens/title_scene.h"

#include "screens/menu_backdrop.h"
#include "shell/game_state.h"
#include "shell/menu_helpers.h"

namespace {

// Shows the main menu and turns the chosen row into the SceneId that Run returns. The constructor
// loads the pictures, then Run repeats input and drawing until a choice, key code 1 or a nonzero
// ProcessMessage ends it. kRows and rowImages must keep the same order, because titleCursor
// indexes both.
struct TitleRow {
  int x, y;
  int next;  // SceneId
};
constexpr TitleRow kRows[4] = {
    {60, 220, SceneId::ModeSelect},
    {70, 290, SceneId::Ranking},
    {70, 350, SceneId::Options},
    {110, 410, SceneId::Quit},
};

}  // namespace

TitleScene::TitleScene() {
  artImage = LoadImageFile("data/graph/g_kopelu.dat");
  titleImage = LoadImageFile("data/graph/s_title.dat");
  noticeImage = LoadImageFile("data/graph/s_copyright.dat");
  rowImages[0] = LoadImageFile("data/graph/s_gamestart.dat");
  rowImages[1] = LoadImageFile("data/graph/s_ranking.dat");
  rowImages[2] = LoadImageFile("data/graph/s_option.dat");
  rowImages[3] = LoadImageFile("data/graph/s_quit.dat");
}

// Also frees the backdrop picture loaded in Run, so that handle is dead once the visit ends.
TitleScene::~TitleScene() { DeleteAllImages(0); }

int TitleScene::Run() {
  MenuBackdrop.picture = LoadImageFile("data/graph/g_bg.dat");
  // Replacing the marker with 0 selects the first row and keeps later visits from restarting the
  // music.
  if (titleCursor == TitleMusicRestart) {
    StartMusicFile("data/bgm/title.mp3", 3);
    SetMusicVolume(VolumeLevel(GameSettings.bgmVolume));
    titleCursor = 0;
  }
  while (ProcessMessage() == 0) {
    PollInput();
    if (IsKeyDown(1) == 1) return SceneId::Quit;
    ClearDrawTarget();
    DrawMenuBackdrop();
    DrawFpsReadout();
    MoveCursor(titleCursor, 3);
    // Drawn first, 20 right and 10 down, this subtracted copy becomes the art's shadow.
    SelectBlendMode(kBlendSubtract, 20);
    DrawImage(330, 20, artImage, 1);
    SelectBlendMode(kBlendNone, 0);
    DrawImage(310, 10, artImage, 1);
    DrawImage(5, 30, titleImage, 1);
    DrawImage(520, 450, noticeImage, 1);
    // Dims all four rows; the current one is redrawn unblended on top below.
    SelectBlendMode(kBlendMultiply, 64);
    for (int row = 0; row < 4; ++row) DrawImage(kRows[row].x, kRows[row].y, rowImages[row], 1);
    SelectBlendMode(kBlendNone, 0);
    // A titleCursor above 3 cannot come from the menu; such a row is simply not highlighted.
    if (titleCursor < 4) {
      const TitleRow& row = kRows[titleCursor];
      if (InputState.pressed[LogicalButton::Jump]) {
        PlaySound(MenuSounds.decide);
        return row.next;
      }
      DrawImage(row.x, row.y, rowImages[titleCursor], 1);
    }
    PresentFrame();
  }
  return SceneId::Quit;
}
