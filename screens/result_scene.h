// Results after a score-attack game: the grade, the unlocks it earns (stored in sav.dat) and
// the grade animation on the white stage.
#pragma once

#include <cstdint>

#include "platform/kit.h"

class ResultScene {
 public:
  ResultScene();
  ~ResultScene();
  ResultScene(const ResultScene&) = delete;
  ResultScene& operator=(const ResultScene&) = delete;

  int Run();

  ColorValue white = 0;
  ColorValue circleColour[3] = {};
  int32_t colourIndex = 0;
  int32_t stage = 0;  // 0..7
  int32_t stageTimer = 0;
  int32_t fadeStep = 0;     // 0 while not fading, then 1..25
  int32_t grade = 0;        // 0..10
  int32_t sheetCell = 0;    // 0..4
  int32_t cellCounter = 0;  // 0..19
  ImageHandle introRight[4][5];
  ImageHandle gradeRight[5];
  int32_t gradeRightHalfWidth = 0;
  int32_t gradeRightHeight = 0;
  ImageHandle introLeft[2][5];
  ImageHandle gradeLeft[5];
  int32_t gradeLeftHalfWidth = 0;
  int32_t gradeLeftHeight = 0;
  ImageHandle clashCells[6];
  ImageHandle caption[5];
  SoundHandle snare = -1;
  SoundHandle drumRoll = -1;
  SoundHandle clash = -1;
  int32_t unlockChanged = 0;

 private:
  void DrawStage();
  void DrawCircle(int x, int y, int radius);
  void NextStage(int32_t next);
};

// The grade (0..10) of a result: the highest whose threshold it reaches.
int32_t GradeOf(int32_t result);

// The four unlock rules, in order; true when any of them changed UnlockProgress.
bool ApplyUnlocks(int32_t result);
