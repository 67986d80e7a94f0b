// Small drawing pieces shared by the mode select, name entry and ranking screens: the name
// glyphs and a value paged with the left and right arrows.
#include "screens/road_widgets.h"

#include "shell/game_state.h"
#include "shell/menu_helpers.h"

ImageHandle NameGlyph(const ImageHandle glyphs[80], int32_t index) {
  // Bytes of 80 or more come only from an edited file; they show nothing.
  if (index < 0 || index >= 80) return -1;
  return glyphs[index];
}

void StepWithArrows(int32_t& value, int32_t last, const ImageHandle arrows[2], int leftX,
                    int rightX, int y) {
  if (value < last) {
    DrawImage(rightX, y, arrows[1], 1);
    if (InputState.pressed[LogicalButton::Right]) {
      PlaySound(MenuSounds.move);
      ++value;
    }
  }
  if (value > 0) {
    DrawImage(leftX, y, arrows[0], 1);
    if (InputState.pressed[LogicalButton::Left]) {
      PlaySound(MenuSounds.move);
      --value;
    }
  }
}
