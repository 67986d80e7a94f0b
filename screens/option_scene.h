// The options screen: both volumes, full screen, colour depth, reset and the way to the key
// configuration, edited on a working copy that the clean-up stores.
#pragma once

#include <cstdint>

#include "platform/kit.h"

namespace OptionRow {
enum Value : int32_t {
  SoundVolume = 0,
  MusicVolume = 1,
  FullScreen = 2,
  ColourDepth = 3,
  Reset = 4,
  KeyConfiguration = 5,
  Back = 6,
  Count = 7,
};
}

class OptionScene {
 public:
  OptionScene();
  ~OptionScene();
  OptionScene(const OptionScene&) = delete;
  OptionScene& operator=(const OptionScene&) = delete;

  int Run();

  ColorValue white = 0;
  int32_t cursor = 0;        // OptionRow
  int32_t settings[4] = {};  // seVolume, bgmVolume, fullScreen, color32
  ImageHandle heading = -1;
  ImageHandle rowImages[7] = {-1, -1, -1, -1, -1, -1, -1};
  ImageHandle digits[10];
  ImageHandle onOffCells[2] = {-1, -1};
  ImageHandle depthCells[2] = {-1, -1};

 private:
  void DrawRow(int32_t row);
  void DrawVolume(int32_t volume, int32_t baseX, int32_t y);
  // Returns the next SceneId, or -1 to go on.
  int HandleRowInput();
};
