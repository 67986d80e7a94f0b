// The program-wide variables every scene shares, with the values the program starts with.
#include "shell/game_state.h"

#include <cstring>

// Holds the state that outlasts any single scene object, so one visit can leave settings, input
// and results for the next. ResetGameState repeats these start values, so a default changed here
// must change there too.
GameSettingsData GameSettings;
UnlockProgressData UnlockProgress;
uint8_t GameMode = GameModeKind::ScoreAttack;
uint8_t BgmChoice = 1;
uint8_t titleCursor = TitleMusicRestart;
LastGameResultData LastGameResult;
ScoreTableData ScoreTable;
uint8_t PlayerName[8] = {};
KeyConfigData KeyConfig;
int32_t keyScanCodes[8] = {};
InputStateData InputState;
MenuSoundsData MenuSounds;
ColorValue whiteColor = 0;
FpsCounterData FpsCounter;

// Touches memory only: keyScanCodes stay zero until LoadKeyConfig runs, and whiteColor until
// RunSceneLoop sets it.
void ResetGameState() {
  GameSettings = GameSettingsData{};
  UnlockProgress = UnlockProgressData{};
  GameMode = GameModeKind::ScoreAttack;
  BgmChoice = 1;
  titleCursor = TitleMusicRestart;
  LastGameResult = LastGameResultData{};
  ScoreTable = ScoreTableData{};
  std::memset(PlayerName, 0, sizeof PlayerName);
  KeyConfig = KeyConfigData{};
  std::memset(keyScanCodes, 0, sizeof keyScanCodes);
  InputState = InputStateData{};
  MenuSounds = MenuSoundsData{};
  whiteColor = 0;
  FpsCounter = FpsCounterData{};
}
