// The play scene's frame loop and its five states: the ready phase with the start zoom, play
// with the level-up banner, the clock and the pause button, the pause menu, and the two endings.
#include <cstdlib>

#include "platform/kit.h"
#include "play/play_scene.h"
#include "shell/game_state.h"
#include "shell/menu_helpers.h"

namespace {

constexpr int kCarryOn = -1;
constexpr int kEndFrames = 120;  // an ending shows frames 0..120 and hands over in the next

bool Pressed(int button) { return InputState.pressed[button] != 0; }

// Halts whatever played before and starts the game's track.
void StartPlayMusic() {
  static const char* const kTracks[4] = {"data/bgm/a.mp3", "data/bgm/b.mp3", "data/bgm/c.mp3",
                                         "data/bgm/d.mp3"};
  HaltMusic();
  int track = BgmChoice;
  if (track == 5) track = (rand() % 8 + 2) / 2;  // 1, 1, 2, 2, 3, 3, 4, 4: each one in four
  if (track >= 1 && track <= 4) StartMusicFile(kTracks[track - 1], 3);
  titleCursor = TitleMusicRestart;
  SetMusicVolume(VolumeLevel(GameSettings.bgmVolume));
}

}  // namespace

int PlayScene::Run() {
  StartPlayMusic();
  while (ProcessMessage() == 0) {
    PollInput();
    if (IsKeyDown(1) == 1) return SceneId::Quit;
    ClearDrawTarget();

    int nextScene = kCarryOn;
    switch (state) {
      case PlayState::Ready:
        nextScene = ReadyFrame();
        break;
      case PlayState::Playing:
        nextScene = PlayingFrame();
        break;
      case PlayState::Paused:
        nextScene = PausedFrame();
        break;
      case PlayState::GameOver:
        nextScene = GameOverFrame();
        break;
      case PlayState::TimeUp:
        nextScene = TimeUpFrame();
        break;
    }
    // A frame that decides the next scene is not presented.
    if (nextScene != kCarryOn) return nextScene;
    PresentFrame();
  }
  return SceneId::Quit;
}

// The world settles for 80 frames: nothing spawns, and the buttons neither move nor fire.
int PlayScene::ReadyFrame() {
  MoveHorizontal();
  PushPlayerFromTiles();
  MoveVertical();
  ResolveContacts();
  PickPlayerCell();
  Draw();
  DrawFpsReadout();

  stateTimer += 1;
  if (stateTimer >= 80) {
    stateTimer = 1;  // the start zoom's first step
    state = PlayState::Playing;
  } else {
    DrawImage(259, 200, readyPics[0], 1);
  }
  return kCarryOn;
}

int PlayScene::PlayingFrame() {
  prevScore = score;
  SpawnBubbleRows();
  WalkAndShoot();
  MoveHorizontal();
  PushPlayerFromTiles();
  JumpAndAim();
  MoveVertical();
  ResolveContacts();
  PickPlayerCell();
  // The speed-up button's single point a frame does not flash the score.
  if (score > prevScore + 1) scoreFlash = 20;
  Draw();
  DrawFpsReadout();

  if (stateTimer > 0) {
    stateTimer += 1;
    const int t = stateTimer;
    SelectBlendMode(kBlendAlpha, 265 - 10 * t);
    DrawImageStretched(259 - 2 * t, 200 - t, 381 + 2 * t, 243 + t, readyPics[1], 1);
    SelectBlendMode(kBlendNone, 0);
    if (t >= 25) stateTimer = 0;
  }

  if (levelUpTimer > 0) DrawLevelUpBanner();

  if (GameMode == GameModeKind::ScoreAttack) {
    timeLeft -= 1;
    // Time up wins over a game over found by the contacts in this same frame.
    if (timeLeft == 0) {
      HaltMusic();
      PlaySound(timeUpSound);
      state = PlayState::TimeUp;
    }
  }

  // A game that ended in this frame stays ended.
  if (state == PlayState::Playing && Pressed(LogicalButton::Pause)) {
    pauseCursor = 0;
    PlaySound(MenuSounds.decide);
    state = PlayState::Paused;
  }
  return kCarryOn;
}

// Score attack brings the banner up from the bottom edge, endless drops it from the top;
// mega speed levels up with every burst and shows none.
void PlayScene::DrawLevelUpBanner() {
  levelUpTimer += 1;
  const int u = levelUpTimer;
  if (u >= 77) {
    levelUpTimer = 0;
    return;
  }
  if (GameMode == GameModeKind::MegaSpeed) return;

  const bool fromBottom = GameMode == GameModeKind::ScoreAttack;
  if (u <= 8) {
    levelUpY = fromBottom ? 484 - 4 * u : 5 * u - 30;
    SelectBlendMode(kBlendAlpha, 31 * u);
  } else if (u <= 67) {
    levelUpY = fromBottom ? 452 : 10;
  } else {
    levelUpY = fromBottom ? 4 * u + 180 : 350 - 5 * u;
    SelectBlendMode(kBlendAlpha, 2360 - 31 * u);
  }
  DrawImage(fromBottom ? 10 : 260, levelUpY, levelUpPic, 1);
  SelectBlendMode(kBlendNone, 0);
}

// The world stands still; only Draw's own display counters advance.
int PlayScene::PausedFrame() {
  Draw();
  DrawFpsReadout();

  MoveCursor(pauseCursor, 2);
  // Pause resumes with the cancel sound; the rest of the frame still runs, so a Jump in the
  // same frame still acts on the row under the cursor.
  if (Pressed(LogicalButton::Pause)) {
    PlaySound(MenuSounds.cancel);
    state = PlayState::Playing;
  }

  DrawImage(292, 140, pausePic, 1);
  const ImageHandle rows[3] = {continuePic, retryPic, stopPic};
  const int rowX[3] = {281, 276, 291};
  SelectBlendMode(kBlendMultiply, 0);
  for (int row = 0; row < 3; ++row) DrawImage(rowX[row], 180 + 40 * row, rows[row], 1);
  SelectBlendMode(kBlendNone, 0);
  DrawImage(rowX[pauseCursor], 180 + 40 * pauseCursor, rows[pauseCursor], 1);

  if (Pressed(LogicalButton::Jump)) {
    PlaySound(MenuSounds.decide);
    if (pauseCursor == 1) return SceneId::Play;
    if (pauseCursor == 2) return SceneId::Title;
    state = PlayState::Playing;
  }
  return kCarryOn;
}

// The field darkens and only the splash drops move while the caption fades in.
int PlayScene::GameOverFrame() {
  const int t = stateTimer;
  const int shade = t < 51 ? 255 - t : 204;
  SetColorScale(shade, shade, shade);
  if (splashOn) {
    for (SplashDrop& drop : splashDrops) {
      drop.x += drop.vx;
      drop.y += drop.vy;
      drop.vy += 25;
    }
  }
  Draw();
  DrawFpsReadout();
  SetColorScale(255, 255, 255);

  if (t <= 51) {
    SelectBlendMode(kBlendAlpha, 5 * t);
    DrawImage(219, 221, gameOverPic, 1);
    SelectBlendMode(kBlendNone, 0);
  } else if (t <= kEndFrames) {
    DrawImage(219, 221, gameOverPic, 1);
  } else {
    LastGameResult.clearBonus = 0;
    LastGameResult.lastScore = GameMode == GameModeKind::MegaSpeed ? level : score;
    return SceneId::NameEntry;
  }
  stateTimer += 1;
  return kCarryOn;
}

// The field stands still while the caption narrows into place.
int PlayScene::TimeUpFrame() {
  const int t = stateTimer;
  Draw();
  DrawFpsReadout();

  if (t <= 15) {
    DrawImageStretched(166 + 4 * t, 222, 474 - 4 * t, 258, timeUpPic, 1);
  } else if (t <= kEndFrames) {
    DrawImage(256, 222, timeUpPic, 1);
  } else {
    LastGameResult.clearBonus = 1;
    LastGameResult.lastScore = score;
    return SceneId::NameEntry;
  }
  stateTimer += 1;
  return kCarryOn;
}
