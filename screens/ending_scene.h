// The ending after the highest grade: the ending text scrolls up over a still picture with
// its own music; decide fades out to the ranking.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/kit.h"

namespace EndingState {
enum Value : int32_t { FadeIn = 0, Show = 1, FadeOut = 2 };
}

constexpr int kEndingSlots = 256;
constexpr int kEndingSlotBytes = 64;  // 63 bytes of text and the terminating NUL

class EndingScene {
 public:
  EndingScene();
  ~EndingScene();
  EndingScene(const EndingScene&) = delete;
  EndingScene& operator=(const EndingScene&) = delete;

  int Run();

  EndingState::Value state = EndingState::FadeIn;
  int32_t fade = 0;  // the colour scale is 5 * fade
  ColorValue white = 0;
  int32_t scroll = 5300;  // tenths of a pixel
  char lines[kEndingSlots][kEndingSlotBytes];
  ImageHandle backImage = -1;
};

// Fills the slots from an ending text stream: one read per slot of at most 63 bytes up to and
// including a LF (a CR right before a LF is dropped), then each slot's closing LF becomes a
// space. Slots after the end of the stream keep what they held.
void ReadEndingText(FILE* file, char lines[kEndingSlots][kEndingSlotBytes]);
