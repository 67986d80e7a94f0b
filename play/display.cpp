// The play display: score, level, next, clock, timers and warnings over the field.
#include "play/play_scene.h"

void PlayScene::DrawDisplay() {}

int32_t TimeDigit(int32_t frames, uint32_t k) {
  (void)frames;
  (void)k;
  return 0;
}
