// The frame-rate readout in the top-left corner.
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
