// Bursts, chains, scoring, level-up and items: what a frame's bursts are worth.
#include "play/play_scene.h"

void PlayScene::BurstBubble(int32_t slot) { (void)slot; }
