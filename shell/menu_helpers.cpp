// The idioms every scene shares: a sound played once, a volume setting as a level.
#include "shell/menu_helpers.h"

void PlaySound(SoundHandle sound) { StartSound(sound, 1, 1); }

int VolumeLevel(int percent) { return percent * 255 / 100; }
