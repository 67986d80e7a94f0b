// Mode select: the game mode and the play music among what is unlocked, before each game.
#include "screens/mode_select_scene.h"

#include <algorithm>

#include "screens/menu_backdrop.h"
#include "screens/road_widgets.h"
#include "shell/game_state.h"
#include "shell/menu_helpers.h"

// Shift-JIS bytes of the descriptions, by mode.
const char* const kModeDescriptions[3][2] = {
    // 手軽に遊べるいつものモード / 2分以内にスコアを稼げ！
    {"\x8E\xE8\x8C\x79\x82\xC9\x97\x56\x82\xD7\x82\xE9\x82\xA2\x82\xC2\x82\xE0\x82\xCC\x83\x82"
     "\x81\x5B\x83\x68",
     "\x32\x95\xAA\x88\xC8\x93\xE0\x82\xC9\x83\x58\x83\x52\x83\x41\x82\xF0\x89\xD2\x82\xB0\x81"
     "\x49"},
    // 時間制限無しのサバイバルモード / 限界にチャレンジせよ！
    {"\x8E\x9E\x8A\xD4\x90\xA7\x8C\xC0\x96\xB3\x82\xB5\x82\xCC\x83\x54\x83\x6F\x83\x43\x83\x6F"
     "\x83\x8B\x83\x82\x81\x5B\x83\x68",
     "\x8C\xC0\x8A\x45\x82\xC9\x83\x60\x83\x83\x83\x8C\x83\x93\x83\x57\x82\xB9\x82\xE6\x81\x49"},
    // 泡1個でレベルアップする超高速モード / このスピードについてこれるか!?
    {"\x96\x41\x31\x8C\xC2\x82\xC5\x83\x8C\x83\x78\x83\x8B\x83\x41\x83\x62\x83\x76\x82\xB7\x82"
     "\xE9\x92\xB4\x8D\x82\x91\xAC\x83\x82\x81\x5B\x83\x68",
     "\x82\xB1\x82\xCC\x83\x58\x83\x73\x81\x5B\x83\x68\x82\xC9\x82\xC2\x82\xA2\x82\xC4\x82\xB1"
     "\x82\xEA\x82\xE9\x82\xA9\x21\x3F"},
};

namespace {

// Only an edited sav.dat holds more than the result screen ever unlocks; the choices stop at
// the last mode and the last music choice that have a title.
constexpr int32_t kLastMode = 2;
constexpr int32_t kLastBgm = 5;

}  // namespace

// Loads no pictures; Run does that once it knows the menu will be shown.
ModeSelectScene::ModeSelectScene() : white(MakeColorValue(255, 255, 255)) {}

// Stores the choices on every way out of Run, including cancel and quit, not just when a game
// starts. The scene loop destroys this object before it builds the next scene, so the globals are
// already set by then.
ModeSelectScene::~ModeSelectScene() {
  GameMode = static_cast<uint8_t>(chosenMode);
  BgmChoice = static_cast<uint8_t>(chosenBgm);
  DeleteAllImages(0);
}

int ModeSelectScene::Run() {
  chosenMode = GameMode;
  chosenBgm = BgmChoice;
  // With no further mode unlocked there is nothing to choose: the menu is skipped, the mode is
  // forced to score attack and the stored music choice is kept.
  if (UnlockProgress.modesUnlocked == 0) {
    chosenMode = GameModeKind::ScoreAttack;
    return SceneId::Play;
  }
  // The unlock values serve as the highest selectable index, not as a count: 1 offers modes 0 and
  // 1, and a stored 7 is cut to 2, the last index of modeTitles and kModeDescriptions.
  const int32_t lastMode = std::min<int32_t>(UnlockProgress.modesUnlocked, kLastMode);
  const int32_t lastBgm = std::min<int32_t>(UnlockProgress.bgmsUnlocked, kLastBgm);

  MenuBackdrop.picture = LoadImageFile("data/graph/g_bg.dat");
  heading = LoadImageFile("data/graph/s_modeselect.dat");
  modeLabel = LoadImageFile("data/graph/s_mode.dat");
  modeTitles[0] = LoadImageFile("data/graph/s_scoreattack.dat");
  modeTitles[1] = LoadImageFile("data/graph/s_endless.dat");
  modeTitles[2] = LoadImageFile("data/graph/s_megaspeed.dat");
  bgmLabel = LoadImageFile("data/graph/s_bgm.dat");
  noteImage = LoadImageFile("data/graph/s_onpu.dat");
  bgmTitles[0] = LoadImageFile("data/graph/s_bgm0.dat");
  bgmTitles[1] = LoadImageFile("data/graph/s_bgm1.dat");
  bgmTitles[2] = LoadImageFile("data/graph/s_bgm2.dat");
  bgmTitles[3] = LoadImageFile("data/graph/s_bgm3.dat");
  bgmTitles[4] = LoadImageFile("data/graph/s_bgm4.dat");
  bgmTitles[5] = LoadImageFile("data/graph/s_bgm5.dat");
  goLabel = LoadImageFile("data/graph/s_go.dat");
  backLabel = LoadImageFile("data/graph/s_back.dat");
  artShadow = LoadImageFile("data/graph/g_kopelu_a.dat");
  LoadImageCells("data/graph/s_lr.dat", 2, 2, 1, 18, 25, arrows);

  // Taken once before the loop; it points into InputState itself, so it shows the new flags after
  // each PollInput.
  const uint8_t* pressed = InputState.pressed;
  while (ProcessMessage() == 0) {
    PollInput();
    if (IsKeyDown(1) == 1) return SceneId::Quit;
    if (pressed[LogicalButton::Shot]) {
      PlaySound(MenuSounds.cancel);
      return SceneId::Title;
    }
    ClearDrawTarget();
    DrawMenuBackdrop();
    DrawFpsReadout();

    // Rows are 0 mode, 1 music, 2 go and 3 back. Moving before the drawing lets the highlight
    // below follow in the same frame.
    MoveCursor(cursorRow, 3);

    DrawImage(10, 15, heading, 1);
    SelectBlendMode(kBlendSubtract, 18);
    DrawImage(330, 20, artShadow, 1);
    SelectBlendMode(kBlendAdd, 20);
    DrawRectangle(0, 170, 640, 320, white, 1);
    // A blend mode stays in force until the next SelectBlendMode. All four labels are drawn with
    // multiply here, and the switch below draws the cursor's label again without a blend to
    // highlight it.
    SelectBlendMode(kBlendMultiply, 0);
    DrawImage(320, 190, modeLabel, 1);
    DrawImage(320, 270, bgmLabel, 1);
    DrawImage(291, 360, goLabel, 1);
    DrawImage(283, 420, backLabel, 1);
    SelectBlendMode(kBlendNone, 0);
    // The title and description are drawn before StepWithArrows runs, so a newly stepped choice
    // appears in the next frame.
    DrawImage(420 + modeOffsetX[chosenMode], 183, modeTitles[chosenMode], 1);
    if (chosenBgm != 0) DrawImage(420, 272, noteImage, 1);
    DrawImage(440 + bgmOffsetX[chosenBgm], 272, bgmTitles[chosenBgm], 1);
    DrawTextLine(10, 220, kModeDescriptions[chosenMode][0], white, 0);
    DrawTextLine(10, 240, kModeDescriptions[chosenMode][1], white, 0);

    switch (cursorRow) {
      case 0:
        StepWithArrows(chosenMode, lastMode, arrows, 400, 615, 195);
        DrawImage(320, 190, modeLabel, 1);
        break;
      case 1:
        StepWithArrows(chosenBgm, lastBgm, arrows, 400, 615, 270);
        DrawImage(320, 270, bgmLabel, 1);
        break;
      case 2:
        DrawImage(291, 360, goLabel, 1);
        break;
      // Row 3, back. Decide has to return here, ahead of the check after the switch that starts a
      // game.
      default:
        if (pressed[LogicalButton::Jump]) {
          PlaySound(MenuSounds.decide);
          return SceneId::Title;
        }
        DrawImage(283, 420, backLabel, 1);
        break;
    }
    // Decide starts the game from the mode and music rows as well as from the go row, with
    // whatever is chosen at that moment.
    if (cursorRow != 3 && pressed[LogicalButton::Jump]) {
      PlaySound(MenuSounds.decide);
      return SceneId::Play;
    }
    PresentFrame();
  }
  return SceneId::Quit;
}
