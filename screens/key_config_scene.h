// The key configuration: assigns pad bits to the eight logical buttons and writes key.dat.
#pragma once

#include <cstdint>

#include "platform/kit.h"

namespace KeyConfigState {
enum Value : int32_t { Normal = 0, Capture = 1, Apply = 2 };
}

class KeyConfigScene {
 public:
  KeyConfigScene();
  ~KeyConfigScene();
  KeyConfigScene(const KeyConfigScene&) = delete;
  KeyConfigScene& operator=(const KeyConfigScene&) = delete;

  int Run();
  void DrawAssignment(int32_t mask, int32_t x, int32_t y);

  ColorValue white = 0;
  KeyConfigState::Value state = KeyConfigState::Normal;
  int32_t cursor = 0;
  int32_t keyRecord[20] = {};  // the 80 bytes of key.dat; words 0..7 are the pad masks
  int32_t captured = 0;
  ImageHandle heading = -1;
  ImageHandle rowImages[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  ImageHandle directionImages[4] = {-1, -1, -1, -1};  // up, down, left, right
  ImageHandle digits[10];
  int32_t shownNumber = 0;

 private:
  void DrawRow(int32_t row);
  // One frame's work of the current state; returns the next SceneId, or -1 to go on.
  int NormalFrame();
  void CaptureFrame();
  void ApplyFrame();
};
