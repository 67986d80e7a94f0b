// Per-frame input: the eight logical buttons from the fixed keys and the pad masks, and the
// capture of a new pad bit for the key configuration.
#include "shell/game_state.h"

namespace {

void ReadPadWord(int which) {
  InputState.prevPadWord = InputState.padWord;
  InputState.padWord = ReadPadState(which);
  InputState.padEdge = InputState.padWord & ~InputState.prevPadWord;
}

}  // namespace

void PollInput() {
  ReadPadWord(1);
  for (int b = 0; b < LogicalButton::Count; ++b) {
    int c = keyScanCodes[b];
    InputState.keyPrevious[c] = InputState.keySnapshot[c];
  }
  ReadKeyboardSnapshot(InputState.keySnapshot);
  for (int b = 0; b < LogicalButton::Count; ++b) {
    int c = keyScanCodes[b];
    InputState.keyNewlyDown[c] =
        static_cast<uint8_t>(~InputState.keyPrevious[c] & InputState.keySnapshot[c]);
  }
  for (int b = 0; b < LogicalButton::Count; ++b) {
    int c = keyScanCodes[b];
    int32_t mask = KeyConfig.padMasks[b];
    InputState.held[b] = ((InputState.padWord & mask) != 0 || InputState.keySnapshot[c] != 0);
    InputState.pressed[b] = ((InputState.padEdge & mask) != 0 || InputState.keyNewlyDown[c] != 0);
  }
}

int32_t CaptureNewButton() {
  // The keyboard is merged in here, so a key held since the last poll shows up as a new bit.
  ReadPadWord(0x1001);
  uint32_t edge = static_cast<uint32_t>(InputState.padEdge);
  if (edge != 0 && (edge & (edge - 1)) == 0) return InputState.padEdge;
  return 0;
}
