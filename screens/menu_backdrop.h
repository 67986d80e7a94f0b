// The moving background behind every menu screen: a picture, a scrolling checker of faint
// boxes and five rising circles. Its animation runs on from one menu screen to the next.
#pragma once

#include <cstdint>

#include "platform/kit.h"

struct BackdropCircle {
  int32_t x = 0;       // pixels
  int32_t y = 0;       // hundredths of a pixel
  int32_t radius = 0;  // pixels
  int32_t speed = 0;   // hundredths of a pixel per frame
};

struct MenuBackdropData {
  ImageHandle picture = -1;
  ColorValue white = 0;
  BackdropCircle circles[5];
  int32_t boxOffset = 0;
};

extern MenuBackdropData MenuBackdrop;

void InitMenuBackdrop();
void DrawMenuBackdrop();
