// The play scene's frame loop and its five states.
#include "platform/kit.h"
#include "play/play_scene.h"
#include "shell/game_state.h"

int PlayScene::Run() {
  while (ProcessMessage() == 0) {
    PollInput();
    if (IsKeyDown(1) == 1) return SceneId::Quit;
    ClearDrawTarget();
    PresentFrame();
  }
  return SceneId::Quit;
}

int PlayScene::ReadyFrame() { return -1; }
int PlayScene::PlayingFrame() { return -1; }
int PlayScene::PausedFrame() { return -1; }
int PlayScene::GameOverFrame() { return -1; }
int PlayScene::TimeUpFrame() { return -1; }
