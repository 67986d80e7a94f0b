// Mode select: the game mode and the play music among what is unlocked, before each game.
#pragma once

#include <cstdint>

#include "platform/kit.h"

class ModeSelectScene {
 public:
  ModeSelectScene();
  ~ModeSelectScene();
  ModeSelectScene(const ModeSelectScene&) = delete;
  ModeSelectScene& operator=(const ModeSelectScene&) = delete;

  int Run();

  int32_t cursorRow = 0;  // 0 mode, 1 music, 2 go, 3 back
  ColorValue white = 0;
  int32_t chosenMode = 0;
  int32_t modeOffsetX[3] = {2, 22, 0};
  int32_t chosenBgm = 0;
  int32_t bgmOffsetX[6] = {54, 24, 0, 43, 53, 38};
  ImageHandle heading = -1;
  ImageHandle arrows[2] = {-1, -1};  // 0 left, 1 right
  ImageHandle modeLabel = -1;
  ImageHandle modeTitles[3] = {-1, -1, -1};
  ImageHandle bgmLabel = -1;
  ImageHandle noteImage = -1;
  ImageHandle bgmTitles[6] = {-1, -1, -1, -1, -1, -1};
  ImageHandle goLabel = -1;
  ImageHandle backLabel = -1;
  ImageHandle artShadow = -1;
};

// The two description lines of each mode, in Shift-JIS.
extern const char* const kModeDescriptions[3][2];
