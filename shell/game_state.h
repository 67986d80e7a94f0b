// The program-wide state that every scene reads and writes, and the shell's helpers:
// input, saved files, the frame-rate readout and the digit helpers.
#pragma once

#include <cstdint>

#include "platform/kit.h"

namespace SceneId {
enum Value : int {
  Logo = 0,
  Title = 1,
  ModeSelect = 2,
  Play = 3,
  NameEntry = 4,
  Results = 5,
  Ranking = 6,
  Options = 7,
  KeyConfig = 8,
  Ending = 9,
  Quit = 10,  // 10 or more ends the program
};
}

namespace LogicalButton {
enum Value : int { Up = 0, Down, Left, Right, Jump, Shot, SpeedUp, Pause, Count };
}

namespace GameModeKind {
enum Value : uint8_t { ScoreAttack = 0, Endless = 1, MegaSpeed = 2 };
}

constexpr uint8_t TitleMusicRestart = 255;
constexpr uint8_t SymbolSetOffset = 40;
constexpr uint8_t NameEndSymbol = 37;

struct GameSettingsData {
  uint8_t seVolume = 50;
  uint8_t bgmVolume = 50;
  uint8_t fullScreen = 1;
  uint8_t color32 = 1;
};

struct UnlockProgressData {
  uint8_t modesUnlocked = 0;
  uint8_t bgmsUnlocked = 1;
};

struct ScoreTableData {
  int32_t scores[3][10] = {};
  uint8_t names[3][10][8] = {};
};

struct LastGameResultData {
  int32_t lastScore = -1;
  uint8_t clearBonus = 0;
};

struct KeyConfigData {
  int32_t padMasks[8] = {};
};

struct InputStateData {
  uint8_t held[8] = {};
  uint8_t pressed[8] = {};
  int32_t padWord = 0;
  int32_t prevPadWord = 0;
  int32_t padEdge = 0;
  uint8_t keySnapshot[256] = {};
  uint8_t keyPrevious[256] = {};
  uint8_t keyNewlyDown[256] = {};
};

struct MenuSoundsData {
  SoundHandle move = -1;
  SoundHandle decide = -1;
  SoundHandle cancel = -1;
};

struct FpsCounterData {
  int32_t frameCount = 0;
  uint32_t previousTick = 0;
  uint32_t latestTick = 0;
  double fps = 0.0;
};

extern GameSettingsData GameSettings;
extern UnlockProgressData UnlockProgress;
extern uint8_t GameMode;   // GameModeKind of the next or last game
extern uint8_t BgmChoice;  // 0 none, 1-4 a.mp3..d.mp3, 5 one of them at random
extern uint8_t titleCursor;
extern LastGameResultData LastGameResult;
extern ScoreTableData ScoreTable;
extern uint8_t PlayerName[8];
extern KeyConfigData KeyConfig;
extern int32_t keyScanCodes[8];
extern InputStateData InputState;
extern MenuSoundsData MenuSounds;
extern ColorValue whiteColor;
extern FpsCounterData FpsCounter;

// The pad masks of a first start (and of the key configuration's reset) and the fixed keys.
constexpr int32_t kDefaultPadMasks[8] = {8, 1, 2, 4, 16, 32, 64, 128};
constexpr int32_t kKeyScanCodes[8] = {200, 208, 203, 205, 44, 45, 46, 30};

// Puts every program-wide variable back to its start value (for tests and the runner).
void ResetGameState();

// Input
void PollInput();
int32_t CaptureNewButton();

// Saved files, in the working directory
void LoadSettings();   // cfg.dat
void LoadProgress();   // sav.dat, scr.dat, name
void LoadKeyConfig();  // key.dat: the pad masks, and the fixed keys
void SaveSettings(
    const GameSettingsData& workingCopy);           // stores it in GameSettings, writes cfg.dat
void SaveUnlockProgress();                          // sav.dat
void SaveScoreTable();                              // scr.dat
void SavePlayerName();                              // name
void SaveKeyConfig(const int32_t workingCopy[20]);  // key.dat, 80 bytes

// Frame-rate readout
void DrawFpsReadout();
