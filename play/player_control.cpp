// The player's walk, shots, jumps and the aim, read from the input of each frame.
#include "play/play_scene.h"

void PlayScene::WalkAndShoot() {}

void PlayScene::JumpAndAim() {}
