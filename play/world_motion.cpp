// Moving the field and the player each frame: horizontal drift, the push out of tiles, vertical fall.
#include "play/play_scene.h"

void PlayScene::MoveHorizontal() {}

void PlayScene::PushPlayerFromTiles() {}

void PlayScene::MoveVertical() {}
