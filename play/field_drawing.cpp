// The play field's drawing: the player's picture cell and the world layers in their order.
#include "play/play_scene.h"

void PlayScene::PickPlayerCell() {}

void PlayScene::Draw() {}
