// The scene loop: the one-time set-up of everything that lives for the whole run, then one
// scene visit after another, each begun by the loading picture.
#include "screens/menu_backdrop.h"
#include "shell/game_state.h"

#if __has_include("screens/logo_scene.h")
#include "screens/logo_scene.h"
#define HAVE_LOGO_SCENE 1
#endif
#if __has_include("screens/title_scene.h")
#include "screens/title_scene.h"
#define HAVE_TITLE_SCENE 1
#endif
#if __has_include("screens/mode_select_scene.h")
#include "screens/mode_select_scene.h"
#define HAVE_MODE_SELECT_SCENE 1
#endif
#if __has_include("play/play_scene.h")
#include "play/play_scene.h"
#define HAVE_PLAY_SCENE 1
#endif
#if __has_include("screens/name_entry_scene.h")
#include "screens/name_entry_scene.h"
#define HAVE_NAME_ENTRY_SCENE 1
#endif
#if __has_include("screens/result_scene.h")
#include "screens/result_scene.h"
#define HAVE_RESULT_SCENE 1
#endif
#if __has_include("screens/ranking_scene.h")
#include "screens/ranking_scene.h"
#define HAVE_RANKING_SCENE 1
#endif
#if __has_include("screens/option_scene.h")
#include "screens/option_scene.h"
#define HAVE_OPTION_SCENE 1
#endif
#if __has_include("screens/key_config_scene.h")
#include "screens/key_config_scene.h"
#define HAVE_KEY_CONFIG_SCENE 1
#endif
#if __has_include("screens/ending_scene.h")
#include "screens/ending_scene.h"
#define HAVE_ENDING_SCENE 1
#endif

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
#ifdef HAVE_LOGO_SCENE
    case SceneId::Logo: return Visit<LogoScene>();
#endif
#ifdef HAVE_TITLE_SCENE
    case SceneId::Title: return Visit<TitleScene>();
#endif
#ifdef HAVE_MODE_SELECT_SCENE
    case SceneId::ModeSelect: return Visit<ModeSelectScene>();
#endif
#ifdef HAVE_PLAY_SCENE
    case SceneId::Play: return Visit<PlayScene>();
#endif
#ifdef HAVE_NAME_ENTRY_SCENE
    case SceneId::NameEntry: return Visit<NameEntryScene>();
#endif
#ifdef HAVE_RESULT_SCENE
    case SceneId::Results: return Visit<ResultScene>();
#endif
#ifdef HAVE_RANKING_SCENE
    case SceneId::Ranking: return Visit<RankingScene>();
#endif
#ifdef HAVE_OPTION_SCENE
    case SceneId::Options: return Visit<OptionScene>();
#endif
#ifdef HAVE_KEY_CONFIG_SCENE
    case SceneId::KeyConfig: return Visit<KeyConfigScene>();
#endif
#ifdef HAVE_ENDING_SCENE
    case SceneId::Ending: return Visit<EndingScene>();
#endif
    default: return SceneId::Quit;  // a scene this build does not have yet ends the game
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
  int seVolume = GameSettings.seVolume * 255 / 100;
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
