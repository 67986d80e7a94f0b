// The play field's geometry: its size, the boxes of the player and the shots, and the box rules
// that the motion, the contacts and the display share.
#pragma once

#include <cstdint>

#include "play/play_scene.h"

constexpr int32_t kFieldWidth = 64000;
constexpr int32_t kFieldHeight = 48000;
constexpr int32_t kTileWidth = 3200;
constexpr int32_t kShotHalf = 1200;  // a shot's box reaches this far from its centre

// The player's box and centre, as offsets from the top-left corner of its 64 x 64 sprite.
constexpr int32_t kPlayerBoxLeft = 2400;
constexpr int32_t kPlayerBoxRight = 3900;
constexpr int32_t kPlayerBoxTop = 1200;
constexpr int32_t kPlayerBoxBottom = 6100;
constexpr int32_t kPlayerCentre = 3200;

inline void SetPlayerX(Player& player, int32_t x) {
  player.x = x;
  player.boxLeft = x + kPlayerBoxLeft;
  player.boxRight = x + kPlayerBoxRight;
  player.centreX = x + kPlayerCentre;
}

inline void SetPlayerY(Player& player, int32_t y) {
  player.y = y;
  player.boxTop = y + kPlayerBoxTop;
  player.boxBottom = y + kPlayerBoxBottom;
  player.centreY = y + kPlayerCentre;
}

// Strict: spans that only share an end do not overlap.
inline bool SpansOverlap(int32_t aLow, int32_t aHigh, int32_t bLow, int32_t bHigh) {
  return aLow < bHigh && bLow < aHigh;
}

// Strict: boxes that only share an edge do not overlap.
inline bool BoxesOverlap(int32_t aLeft, int32_t aRight, int32_t aTop, int32_t aBottom,
                         int32_t bLeft, int32_t bRight, int32_t bTop, int32_t bBottom) {
  return SpansOverlap(aLeft, aRight, bLeft, bRight) && SpansOverlap(aTop, aBottom, bTop, bBottom);
}

// A bubble that shots burst, explosions catch and the top warning marks.
inline bool InPlay(const Bubble& bubble) {
  return bubble.state == BubbleState::Floating || bubble.state == BubbleState::Ridden ||
         bubble.state == BubbleState::Absorbed || bubble.state == BubbleState::Absorbing;
}
