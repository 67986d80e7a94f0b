// The idioms every scene shares: a sound played once, a volume setting as a level, the cursor move.
#pragma once

#include <cstdint>

#include "platform/kit.h"
#include "shell/game_state.h"

// Plays a sound once, from its start even while it is still playing.
void PlaySound(SoundHandle sound);

// A volume setting (0..100, more from an altered cfg.dat) as SetSoundVolume and SetMusicVolume
// take it (255 at 100).
int VolumeLevel(int percent);

// Moves a menu cursor over the rows 0..last with the move sound. Down is taken before Up, so
// both in one frame move down and back up again.
template <typename Row>
void MoveCursor(Row& cursor, int last) {
  if (cursor < last && InputState.pressed[LogicalButton::Down]) {
    PlaySound(MenuSounds.move);
    cursor += 1;
  }
  if (cursor > 0 && InputState.pressed[LogicalButton::Up]) {
    PlaySound(MenuSounds.move);
    cursor -= 1;
  }
}
