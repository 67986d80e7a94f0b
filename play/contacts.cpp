// Contacts: everything that touched in a frame, settled in a fixed order of thirteen steps.
#include <cstdlib>

#include "play/field.h"
#include "play/play_scene.h"
#include "shell/menu_helpers.h"

namespace {

constexpr int32_t kShotFloorLine = 44000;  // shots at or below it burst nothing

bool BubblesOverlap(const Bubble& a, const Bubble& b) {
  return BoxesOverlap(a.left, a.right, a.top, a.bottom, b.left, b.right, b.top, b.bottom);
}

// Always called after a box test between the same two things, which keeps the squares
// well inside 32 bits.
bool WithinReach(int32_t x, int32_t y, int32_t centreX, int32_t centreY, int32_t reach) {
  const int32_t dx = x - centreX;
  const int32_t dy = y - centreY;
  return dx * dx + dy * dy < reach * reach;
}

// What the pass over the bubbles gathers for the steps after it.
struct PassResult {
  int32_t touchCount = 0;
  bool topHit = false;
  int32_t caughtSumX = 0;
  int32_t caughtSumY = 0;
};

// Step 1: a player whose top has passed the field's bottom edge is in the sea.
void FallIntoSea(PlayScene& scene) {
  Player& player = scene.player;
  if (player.y <= kFieldHeight) return;
  HaltMusic();
  PlaySound(scene.splashSound);
  scene.state = PlayState::GameOver;
  scene.splashOn = 1;
  for (SplashDrop& drop : scene.splashDrops) {
    drop.x = player.centreX;
    drop.y = player.y;
    drop.vx = rand() % 200 - 100;
    drop.vy = -500 - rand() % 500;
  }
}

// Step 2.
void StandOnFloor(PlayScene& scene) {
  Player& player = scene.player;
  player.landed = 0;
  for (const FloorTile& tile : scene.tiles) {
    if (tile.drift == 0) continue;
    if (!SpansOverlap(player.boxLeft, player.boxRight, tile.left, tile.right)) continue;
    int32_t push = 0;
    // The head test comes first, so a box reaching past both edges goes down.
    if (player.boxTop < tile.bottom && tile.bottom < player.boxBottom) {
      push = tile.bottom - player.boxTop + 1;
    } else if (player.boxTop < tile.top && tile.top < player.boxBottom) {
      push = tile.top - player.boxBottom - 1;
    }
    if (push == 0) continue;
    SetPlayerY(player, player.y + push);
    player.vy = 0;
    player.jumpTime = 0;
    player.landed += 1;
    // A drifting tile carries the player; the horizontal box catches up next frame.
    if (tile.holdLevel < scene.level) player.x += tile.vx;
  }
  if (player.landedBefore == 0 && player.landed > 0) PlaySound(scene.landSound);
  player.landedBefore = player.landed;
}

// Step 3: the box still stands where it was before the floor's carry.
void KeepInsideSides(PlayScene& scene) {
  Player& player = scene.player;
  if (player.boxLeft < 0) player.x = -kPlayerBoxLeft;
  if (player.boxRight > kFieldWidth) player.x = kFieldWidth - kPlayerBoxRight;
}

// Step 4.
void HitWithShots(PlayScene& scene) {
  for (Shot& shot : scene.shots) {
    if (shot.active == 0) continue;
    for (const FloorTile& tile : scene.tiles) {
      if (tile.drift == 0) continue;
      if (BoxesOverlap(shot.left, shot.right, shot.top, shot.bottom, tile.left, tile.right,
                       tile.top, tile.bottom)) {
        shot.active = 0;
      }
    }
    if (shot.active == 0 || shot.y >= kShotFloorLine) continue;
    // The lowest qualifying slot is hit, not the nearest bubble.
    for (int32_t i = 0; i < kBubbleCount; ++i) {
      Bubble& bubble = scene.bubbles[i];
      if (!InPlay(bubble)) continue;
      if (!BoxesOverlap(shot.left, shot.right, shot.top, shot.bottom, bubble.left, bubble.right,
                        bubble.top, bubble.bottom)) {
        continue;
      }
      if (!WithinReach(shot.x, shot.y, bubble.x, bubble.y, bubble.radius + kShotHalf)) continue;
      scene.chain = 1;
      scene.gain += bubble.size * 100;
      scene.BurstBubble(i);
      shot.active = 0;
      PlaySound(scene.burstSound);
      break;
    }
  }
}

// Step 5a: a bubble already Caught, on its fuse or exploding is not caught again.
void CatchNeighbours(PlayScene& scene, int32_t i, PassResult& pass) {
  const Bubble& exploding = scene.bubbles[i];
  for (int32_t j = 0; j < kBubbleCount; ++j) {
    Bubble& other = scene.bubbles[j];
    if (j == i || !InPlay(other) || !BubblesOverlap(exploding, other)) continue;
    if (!WithinReach(other.x, other.y, exploding.x, exploding.y, exploding.radius + other.radius)) {
      continue;
    }
    other.state = BubbleState::Caught;
    pass.caughtSumX += other.x;
    pass.caughtSumY += other.y;
    scene.caught += 1;
  }
}

bool PlayerCornerWithin(const Player& player, const Bubble& bubble) {
  return WithinReach(player.boxLeft, player.boxTop, bubble.x, bubble.y, bubble.radius) ||
         WithinReach(player.boxRight, player.boxTop, bubble.x, bubble.y, bubble.radius) ||
         WithinReach(player.boxLeft, player.boxBottom, bubble.x, bubble.y, bubble.radius) ||
         WithinReach(player.boxRight, player.boxBottom, bubble.x, bubble.y, bubble.radius);
}

// Step 5b.
void TouchPlayer(PlayScene& scene, int32_t i, PassResult& pass) {
  Player& player = scene.player;
  Bubble& bubble = scene.bubbles[i];
  if (!BoxesOverlap(player.boxLeft, player.boxRight, player.boxTop, player.boxBottom, bubble.left,
                    bubble.right, bubble.top, bubble.bottom)) {
    if (i != player.bubbleIndex) bubble.noGrab = 0;
    return;
  }
  if (!PlayerCornerWithin(player, bubble)) return;
  if (player.mode == PlayerMode::OnFoot) {
    if (i != player.bubbleIndex && bubble.noGrab == 0) {
      // rideTime adds up over every ride of this bubble.
      player.mode = PlayerMode::InBubble;
      player.bubbleIndex = i;
      bubble.state = BubbleState::Ridden;
    }
    pass.touchCount += 1;
  } else if (i == player.bubbleIndex) {
    pass.touchCount += 1;
  } else {
    bubble.noGrab = 1;
  }
}

bool MayMerge(const Bubble& a, const Bubble& b) {
  return a.colour == b.colour && BubblesOverlap(a, b) &&
         WithinReach(b.x, b.y, a.x, a.y, a.radius + b.radius);
}

// Step 5c.2, one partner: the merge is applied with the values as they stand now.
void MergePair(PlayScene& scene, int32_t i, int32_t j) {
  Bubble& a = scene.bubbles[i];
  Bubble& b = scene.bubbles[j];
  if (a.size == b.size) {
    // The two meet halfway; the higher slot takes the added size when its slide ends.
    a.state = BubbleState::Absorbed;
    a.slideX = (b.x - a.x) / 2;
    a.slideY = (b.y - a.y) / 2;
    b.state = BubbleState::Absorbing;
    b.slideX = (a.x - b.x) / 2;
    b.slideY = (a.y - b.y) / 2;
    b.pendingSize = a.size;
  } else if (a.size > b.size) {
    scene.SetBubbleSize(i, a.size + b.size);
    b.state = BubbleState::Absorbed;
    b.slideX = a.x - b.x;
    b.slideY = a.y - b.y;
  } else {
    a.state = BubbleState::Absorbed;
    a.slideX = b.x - a.x;
    a.slideY = b.y - a.y;
    scene.SetBubbleSize(j, b.size + a.size);
  }
  PlaySound(scene.mergeSound);
}

// Step 5c: only for a bubble that was Floating when this sub-step began.
void FloatingBubble(PlayScene& scene, int32_t i, PassResult& pass) {
  Bubble& bubble = scene.bubbles[i];
  const int32_t rider = scene.player.bubbleIndex;

  if (rider != -1 && rider != i) {
    // The player's bubble swallows its colour whatever the sizes, and grows at once.
    Bubble& ridden = scene.bubbles[rider];
    if (MayMerge(ridden, bubble)) {
      bubble.slideX = (ridden.x - bubble.x) / 2;
      bubble.slideY = (ridden.y - bubble.y) / 2;
      bubble.state = BubbleState::Absorbed;
      scene.SetBubbleSize(rider, ridden.size + bubble.size);
      PlaySound(scene.mergeSound);
    }
  }

  if (rider != i) {
    // Bubble i's state is not looked at again: it may merge with several partners.
    for (int32_t j = 0; j < kBubbleCount; ++j) {
      if (j == i || j == rider) continue;
      const Bubble& other = scene.bubbles[j];
      if (other.state == BubbleState::Floating && MayMerge(bubble, other)) MergePair(scene, i, j);
    }
  }

  if (bubble.top < 0) pass.topHit = true;
}

// Step 5.
PassResult PassOverBubbles(PlayScene& scene) {
  PassResult pass;
  scene.caught = 0;
  for (int32_t i = 0; i < kBubbleCount; ++i) {
    if (scene.bubbles[i].state == BubbleState::Exploding) CatchNeighbours(scene, i, pass);
    const int32_t state = scene.bubbles[i].state;
    if (state == BubbleState::Floating || state == BubbleState::Ridden) TouchPlayer(scene, i, pass);
    // A bubble entered just now is Ridden and skips this.
    if (scene.bubbles[i].state == BubbleState::Floating) FloatingBubble(scene, i, pass);
  }
  return pass;
}

// Step 6: bubbleIndex outlives a jump out and clears only once no bubble is touched.
void LeaveBubble(PlayScene& scene, const PassResult& pass) {
  if (pass.touchCount != 0) return;
  scene.player.mode = PlayerMode::OnFoot;
  scene.player.bubbleIndex = -1;
}

// Step 8: the music plays on, unlike a fall into the sea.
void ReachTop(PlayScene& scene, const PassResult& pass) {
  if (!pass.topHit) return;
  PlaySound(scene.topSound);
  scene.state = PlayState::GameOver;
}

}  // namespace

// Every step runs also in a frame that ends the game: that frame is still scored.
void PlayScene::ResolveContacts() {
  FallIntoSea(*this);                                 // 1
  StandOnFloor(*this);                                // 2
  KeepInsideSides(*this);                             // 3
  HitWithShots(*this);                                // 4
  const PassResult pass = PassOverBubbles(*this);     // 5
  LeaveBubble(*this, pass);                           // 6
  ScoreExplosions(pass.caughtSumX, pass.caughtSumY);  // 7
  ReachTop(*this, pass);                              // 8
  PickUpItems();                                      // 9
  LevelUp();                                          // 10
  ShowNextFigure();                                   // 11
  BookScore();                                        // 12
  CountDownFlashes();                                 // 13
}
