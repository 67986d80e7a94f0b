// The scene loop: the one-time set-up of everything that lives for the whole run, then one
// scene visit after another, each begun by the loading picture.
#include "play/play_scene.h"
#include "program/program.h"
#include "screens/ending_scene.h"
#include "screens/key_config_scene.h"
#include "screens/logo_scene.h"
#include "screens/menu_backdrop.h"
#include "screens/mode_select_scene.h"
#include "screens/name_entry_scene.h"
#include "screens/option_scene.h"
#include "screens/ranking_scene.h"
#include "screens/result_scene.h"
#include "screens/title_scene.h"
#include "shell/game_state.h"
#include "shell/menu_helpers.h"

namespace {

// One visit: the scene object lives exactly as long as its Run, and its clean-up runs
// before the loop goes on.
template <typename Scene>
int Visit() {
  Scene scene;
  return scene.Run();
}

int RunScene(int sceneId) {
  switch (sceneId) {
    case SceneId::Logo:
      return Visit<LogoScene>();
    case SceneId::Title:
      return Visit<TitleScene>();
    case SceneId::ModeSelect:
      return Visit<ModeSelectScene>();
    case SceneId::Play:
      return Visit<PlayScene>();
    case SceneId::NameEntry:
      return Visit<NameEntryScene>();
    case SceneId::Results:
      return Visit<ResultScene>();
    case SceneId::Ranking:
      return Visit<RankingScene>();
    case SceneId::Options:
      return Visit<OptionScene>();
    case SceneId::KeyConfig:
      return Visit<KeyConfigScene>();
    case SceneId::Ending:
      return Visit<EndingScene>();
    default:
      return SceneId::Quit;
  }
}

}  // namespace

int RunSceneLoop() {
  InputState.padWord = 0;
  for (uint8_t& key : InputState.keySnapshot) key = 0;
  LoadKeyConfig();
  InitMenuBackdrop();
  whiteColor = MakeColorValue(255, 255, 255);
  FpsCounter.frameCount = 0;
  FpsCounter.latestTick = GetTickCount();
  FpsCounter.fps = 0.0;
  LoadProgress();

  MenuSounds.move = LoadSoundFile("data/se/pochi01@11.wav", 3, -1);
  MenuSounds.decide = LoadSoundFile("data/se/cursor04.wav", 3, -1);
  MenuSounds.cancel = LoadSoundFile("data/se/cursor05.wav", 3, -1);
  int seVolume = VolumeLevel(GameSettings.seVolume);
  SetSoundVolume(seVolume, MenuSounds.move);
  SetSoundVolume(seVolume, MenuSounds.decide);
  SetSoundVolume(seVolume, MenuSounds.cancel);
  SetTextWeight(6);
  SetTextFace("MS UI Gothic", -1);

  int sceneId = SceneId::Logo;
  while (sceneId < SceneId::Quit) {
    // Drawn over the last frame of the previous scene, without clearing; the next scene's
    // DeleteAllImages releases this handle with its own pictures.
    ImageHandle loading = LoadImageFile("data/graph/s_nowloading.dat");
    DrawImage(0, 0, loading, 1);
    PresentFrame();
    sceneId = RunScene(sceneId);
  }
  return 1;
}
