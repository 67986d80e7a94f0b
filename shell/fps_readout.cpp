// The frame-rate readout in the top-left corner and the digit helpers for drawn figures.
#include "shell/game_state.h"

void DrawFpsReadout() {
  if (FpsCounter.frameCount >= 30) {
    FpsCounter.previousTick = FpsCounter.latestTick;
    FpsCounter.latestTick = GetTickCount();
    // Unsigned subtraction gives the true interval across a wrap of the tick count.
    uint32_t elapsed = FpsCounter.latestTick - FpsCounter.previousTick;
    // Thirty frames within one millisecond have no finite rate: keep the last figure.
    if (elapsed != 0) FpsCounter.fps = 30000.0 / elapsed;
    FpsCounter.frameCount = 0;
  }
  FpsCounter.frameCount += 1;
  DrawTextFormatted(0, 0, whiteColor, "%2.1f", FpsCounter.fps);
}

int32_t DecimalDigit(int32_t value, uint32_t k) {
  if (k == 0) return value;
  if (k > 9) return 0;
  int32_t divisor = 1;
  for (uint32_t i = 1; i < k; ++i) divisor *= 10;
  return (value / divisor) % 10;
}

int32_t CountDigits(int32_t value) {
  // Capped at 9: a ten-digit figure is drawn without its leading digit.
  int32_t limit = 10;
  for (int32_t n = 1; n <= 8; ++n, limit *= 10) {
    if (value < limit) return n;
  }
  return 9;
}
