// The ranking: files the last result in its mode's table (and scr.dat) on entry, then shows
// the ten best of each unlocked mode, table by table.
#pragma once

#include <cstdint>

#include "platform/kit.h"

class RankingScene {
 public:
  RankingScene();
  ~RankingScene();
  RankingScene(const RankingScene&) = delete;
  RankingScene& operator=(const RankingScene&) = delete;

  int Run();
  void InsertLastScore();

  ColorValue white = 0;
  int32_t newRow = 10;  // row of the played mode's table that took the result; 10 none
  int32_t viewedMode = 0;
  ImageHandle heading = -1;
  ImageHandle rankLabels[10];
  ImageHandle glyphs[80];
  ImageHandle arrows[2] = {-1, -1};  // 0 left, 1 right
  ImageHandle modeTitles[3] = {-1, -1, -1};
  ImageHandle digits[10];
  int32_t shownScores[3][10] = {};

 private:
  void DrawRow(int32_t row) const;
};
