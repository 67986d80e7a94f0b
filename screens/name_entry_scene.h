// Name entry: a result that reaches its mode's table takes a name of up to eight symbols,
// picked on a scrolling wheel, while the clear bonus counts into the score.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/kit.h"

class NameEntryScene {
 public:
  NameEntryScene();
  ~NameEntryScene();
  NameEntryScene(const NameEntryScene&) = delete;
  NameEntryScene& operator=(const NameEntryScene&) = delete;

  int Run();

  FILE* nameFile = nullptr;
  int32_t changed = 0;
  int32_t nameLength = 0;   // also the cursor slot
  int32_t wheelSymbol = 0;  // 0..37
  int32_t wheelSet = 0;     // 0 or 1
  int32_t symbols[8] = {};
  int32_t sets[8] = {};
  int32_t wheelCells[9] = {};
  int32_t blink = 0;
  int32_t repeat = 0;  // > 0 after a forward step, < 0 after a backward one
  int32_t scroll = 0;  // pixels
  ImageHandle glyphs[80];
  ImageHandle entryArt = -1;
  ImageHandle rankInLabel = -1;
  ImageHandle scoreLabel = -1;
  ImageHandle nameLabel = -1;
  ImageHandle clearBonusLabel = -1;
  ImageHandle digits[10];
  int32_t shownScore = 0;
  int32_t shownBonus = 0;
  int32_t drainTimer = 0;
  int32_t bonusLeft = 0;

 private:
  int Finish();
};
