// Small drawing pieces shared by the mode select, name entry and ranking screens: the name
// glyphs, right-aligned figures and a value paged with the left and right arrows.
#include "screens/road_widgets.h"

#include "shell/game_state.h"

ImageHandle NameGlyph(const ImageHandle glyphs[80], int32_t index) {
  // Bytes of 80 or more come only from an edited file; they show nothing.
  if (index < 0 || index >= 80) return -1;
  return glyphs[index];
}

void DrawFigure(int32_t value, int unitsX, int y, int pitch, const ImageHandle digits[10]) {
  const int32_t count = CountDigits(value);
  for (int32_t k = 1; k <= count; ++k) {
    const int32_t digit = DecimalDigit(value, static_cast<uint32_t>(k));
    if (digit < 0 || digit > 9) continue;
    DrawImage(unitsX - pitch * (k - 1), y, digits[digit], 1);
  }
}

void StepWithArrows(int32_t& value, int32_t last, const ImageHandle arrows[2], int leftX,
                    int rightX, int y) {
  if (value < last) {
    DrawImage(rightX, y, arrows[1], 1);
    if (InputState.pressed[LogicalButton::Right]) {
      StartSound(MenuSounds.move, 1, 1);
      ++value;
    }
  }
  if (value > 0) {
    DrawImage(leftX, y, arrows[0], 1);
    if (InputState.pressed[LogicalButton::Left]) {
      StartSound(MenuSounds.move, 1, 1);
      --value;
    }
  }
}
