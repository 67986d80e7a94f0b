// One frame of motion on the field: tiles bob and drift, bubbles rise, follow, slide and explode,
// growth waves run, shots, particles and items fly, and the player moves by its speeds.
// Every horizontal move comes before every vertical one.
#include "play/field.h"
#include "play/play_scene.h"
#include "shell/menu_helpers.h"

namespace {

constexpr int32_t kBobCycle = 2400;
constexpr int32_t kRiderTopLine = 1000;

int32_t BobStep(int32_t bobSpeed) {
  switch (bobSpeed) {
    case 1:
      return 42;
    case 2:
      return 32;
    case 3:
      return 26;
    case 4:
      return 18;
    default:
      return 0;
  }
}

int32_t BobOffset(int32_t bobAcc) {
  if (bobAcc < 800) return 0;
  if (bobAcc < 1200) return 1;
  if (bobAcc < 2000) return 2;
  return 1;
}

// A merge slide is over once both components have halved down to -1..1.
bool SlideAtRest(const Bubble& bubble) {
  return bubble.slideX >= -1 && bubble.slideX <= 1 && bubble.slideY >= -1 && bubble.slideY <= 1;
}

// One axis of a shot's flight. A shot that leaves the field still updates its box and trail in
// that frame; the trail keeps the box edge of one and two frames ago.
void MoveShotAlong(Shot& shot, int32_t& centre, int32_t speed, int32_t limit, int32_t (&trail)[2],
                   int32_t& low, int32_t& high) {
  centre += speed;
  if (centre > limit || centre < 0) shot.active = 0;
  trail[1] = trail[0];
  trail[0] = low;
  low = centre - kShotHalf;
  high = centre + kShotHalf;
}

}  // namespace

void PlayScene::MoveHorizontal() {
  for (FloorTile& tile : tiles) {
    if (tile.drift == 0) continue;
    tile.bobAcc += BobStep(tile.bobSpeed);
    if (tile.bobAcc >= kBobCycle) {
      tile.bobAcc -= kBobCycle;  // bob keeps last frame's offset for this frame
    } else {
      tile.bob = BobOffset(tile.bobAcc);
    }
    if (tile.holdLevel >= level) continue;
    // The off-screen test sees x before this frame's move, so a tile moves in the frame it goes.
    if (tile.drift == 1) {
      if (tile.vx > -50) tile.vx -= 1;
      if (tile.x < -kTileWidth) tile.drift = 0;
    } else if (tile.drift == 2) {
      if (tile.vx < 50) tile.vx += 1;
      if (tile.x > kFieldWidth) tile.drift = 0;
    }
    tile.x += tile.vx;
    tile.left = tile.x;
    tile.right = tile.x + kTileWidth;
  }

  for (Bubble& bubble : bubbles) {
    if (bubble.state == BubbleState::Free) continue;
    if (bubble.state == BubbleState::Ridden) {
      bubble.x += (player.centreX - bubble.x) / 2;
    } else if (bubble.state == BubbleState::Absorbed || bubble.state == BubbleState::Absorbing) {
      bubble.slideX /= 2;
      bubble.x += bubble.slideX;
    }
    bubble.left = bubble.x - bubble.radius;
    bubble.right = bubble.x + bubble.radius;
  }

  for (Shot& shot : shots) {
    if (shot.active != 0) {
      MoveShotAlong(shot, shot.x, shot.vx, kFieldWidth, shot.trailLeft, shot.left, shot.right);
    }
  }

  for (Item& item : items) {
    if (item.kind == ItemKind::NoItem) continue;
    item.x += item.vx;
    if (item.x < 0) {
      item.x = 0;
      item.vx = -item.vx;
    } else if (item.x > kFieldWidth) {
      item.x = kFieldWidth;
      item.vx = -item.vx;
    }
    item.left = item.x + 500;
    item.right = item.x + 3500;
  }

  SetPlayerX(player, player.x + player.vx);
}

void PlayScene::PushPlayerFromTiles() {
  for (const FloorTile& tile : tiles) {
    if (tile.drift == 0) continue;
    if (!SpansOverlap(player.boxTop, player.boxBottom, tile.top, tile.bottom)) continue;
    int32_t push = 0;
    if (player.boxLeft < tile.right && player.boxRight > tile.right) {
      push = tile.right - player.boxLeft + 1;
    } else if (player.boxRight > tile.left && player.boxLeft < tile.left) {
      push = tile.left - player.boxRight - 1;
    }
    if (push != 0) {
      SetPlayerX(player, player.x + push);
      player.vx = 0;
    }
  }
}

void PlayScene::MoveVertical() {
  if (player.mode == PlayerMode::OnFoot) {
    player.vy += 30;
    if (player.vy > 500) player.vy = 500;
  } else {
    const int32_t r = bubbles[player.bubbleIndex].radius;
    // Keeps the ridden bubble's top about 10 pixels below the top edge.
    if (player.centreY - r < kRiderTopLine) {
      player.y = kRiderTopLine + r - kPlayerCentre;
      player.vy = 10;
    } else {
      player.y -= 20;
    }
    // A rider never reaches the sea line.
    if (player.y > 44800) player.y = 44800;
  }
  SetPlayerY(player, player.y + player.vy);

  for (int32_t i = 0; i < kBubbleCount; ++i) {
    Bubble& bubble = bubbles[i];
    switch (bubble.state) {
      case BubbleState::Free:
        continue;
      case BubbleState::Floating:
        bubble.y -= riseSpeed;
        if (bubble.y < 0) bubble.state = BubbleState::Free;
        break;
      case BubbleState::Ridden:
        bubble.y += (player.centreY - bubble.y) / 2;
        bubble.rideTime += 3;
        if (bubble.rideTime > 1000) bubble.state = BubbleState::Free;
        // A bubble its rider has left floats on; this wins over the pop.
        if (i != player.bubbleIndex) bubble.state = BubbleState::Floating;
        break;
      case BubbleState::Absorbed:
        bubble.slideY /= 2;
        bubble.y += bubble.slideY;
        if (SlideAtRest(bubble)) bubble.state = BubbleState::Free;
        break;
      case BubbleState::Absorbing:
        bubble.slideY /= 2;
        bubble.y += bubble.slideY;
        if (SlideAtRest(bubble)) {
          SetBubbleSize(i, bubble.size + bubble.pendingSize);
          bubble.pendingSize = 0;
          bubble.state = BubbleState::Floating;
        }
        break;
      case BubbleState::Fuse:
        bubble.y -= riseSpeed;
        bubble.fuse -= 1;
        if (bubble.fuse < 0) bubble.state = BubbleState::Exploding;
        break;
      case BubbleState::Exploding:
        bubble.state = BubbleState::Free;
        break;
      case BubbleState::Caught:  // waits for the contact pass
        break;
    }
    bubble.top = bubble.y - bubble.radius;
    bubble.bottom = bubble.y + bubble.radius;
    bubble.phase += 1;
    if (bubble.phase >= bubble.period) bubble.phase = 0;
    bubble.wobble = bubble.phase * 16 / bubble.period;
    bubble.glow = bubble.rideTime * bubble.radius / 1000;
  }

  if (growthWaves > 0) {
    const Bubble& reached = bubbles[growthSlot];
    if (reached.state == BubbleState::Floating || reached.state == BubbleState::Ridden) {
      SetBubbleSize(growthSlot, reached.size + 1);
    }
    int32_t nextSlot = growthSlot + 1;
    while (nextSlot < kBubbleCount && bubbles[nextSlot].state == BubbleState::Free) ++nextSlot;
    if (nextSlot < kBubbleCount) {
      growthSlot = nextSlot;
    } else {
      growthWaves -= 1;
      growthSlot = 0;
    }
    PlaySound(mergeSound);  // every frame of a wave, also when nothing grew
  }

  for (Shot& shot : shots) {
    if (shot.active != 0) {
      MoveShotAlong(shot, shot.y, shot.vy, kFieldHeight, shot.trailTop, shot.top, shot.bottom);
    }
  }

  for (Burst& burst : bursts) {
    if (burst.active != 1) continue;
    burst.age += 1;
    if (burst.age > burst.life) burst.active = 0;
    for (int32_t p = 0; p < kParticleCount; ++p) {
      for (int32_t k = 3; k > 0; --k) {
        burst.partX[p][k] = burst.partX[p][k - 1];
        burst.partY[p][k] = burst.partY[p][k - 1];
      }
      burst.partX[p][0] += burst.partVX[p];
      burst.partY[p][0] += burst.partVY[p];
      burst.partVY[p] += 5;
    }
  }

  for (Item& item : items) {
    if (item.kind == ItemKind::NoItem) continue;
    item.y += item.vy;
    if (item.y > kFieldHeight) item.kind = ItemKind::NoItem;
    item.top = item.y + 500;
    item.bottom = item.y + 3500;
    item.glow += 1;
  }
}
