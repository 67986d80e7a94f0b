// Bursts, chains, scoring, level-up and items: what a frame's bursts are worth.
#include <cstdlib>

#include "play/field.h"
#include "play/play_scene.h"
#include "shell/game_state.h"
#include "shell/menu_helpers.h"

namespace {

// Base direction of each burst particle, length about 100, y downward.
constexpr int32_t kParticleDirX[kParticleCount] = {100, 71, 0,   -71, -100, -71, 0,  71,
                                                   93,  36, -36, -93, -93,  -36, 36, 93};
constexpr int32_t kParticleDirY[kParticleCount] = {0,   -71, -100, -71, 0,  71, 100, 71,
                                                   -37, -93, -93,  -37, 37, 93, 93,  37};

constexpr int32_t kFlashFrames = 20;
constexpr int32_t kItemFrames = 600;

bool Overlaps(const Item& item, const Player& player) {
  return BoxesOverlap(item.left, item.right, item.top, item.bottom, player.boxLeft, player.boxRight,
                      player.boxTop, player.boxBottom);
}

}  // namespace

void PlayScene::BurstBubble(int32_t slot) {
  Bubble& bubble = bubbles[slot];

  // While ScoreDouble runs, a mega-speed burst counts as two levels.
  next -= (GameMode == GameModeKind::MegaSpeed && doubleTimer != 0) ? 2 : 1;
  nextFlash = kFlashFrames;

  for (Burst& burst : bursts) {
    if (burst.active != 0) continue;
    burst.active = 1;
    burst.colour = bubble.colour;
    burst.age = 0;
    burst.x = bubble.x;
    burst.y = bubble.y;
    burst.radius = bubble.radius;
    const int32_t s = 3 * bubble.size + chain + 16;
    burst.life = s - 8;
    for (int p = 0; p < kParticleCount; ++p) {
      // The 8 x 8 particle picture is drawn from its top-left corner.
      burst.partX[p][0] = burst.x - 400;
      burst.partY[p][0] = burst.y - 400;
      for (int t = 1; t < 4; ++t) {
        burst.partX[p][t] = -10000;
        burst.partY[p][t] = -10000;
      }
      const int32_t r1 = rand();
      burst.partVX[p] = kParticleDirX[p] * ((s + r1 % s) / 10);
      const int32_t r2 = rand();
      burst.partVY[p] = kParticleDirY[p] * ((s + r2 % s) / 10);
    }
    burst.x /= 100;
    burst.y /= 100;
    burst.radius /= 100;
    break;
  }

  bubble.state = BubbleState::Fuse;
  bubble.fuse = 10;
  burstFreeze = 10;
}

void PlayScene::ScoreExplosions(int32_t caughtSumX, int32_t caughtSumY) {
  if (caught <= 0) return;
  stopTimer = stopLength;
  // Every burst of this frame still sees the chain from before the raise below.
  for (int32_t i = 0; i < kBubbleCount; ++i) {
    if (bubbles[i].state != BubbleState::Caught) continue;
    gain += chain * bubbles[i].size * caught * 100;
    BurstBubble(i);
  }
  chain += 1;

  for (ScorePopup& popup : popups) {
    if (popup.age != 0) continue;
    popup.age = 1;
    popup.x = caughtSumX / caught / 100;
    popup.y = caughtSumY / caught / 100;
    popup.chain = chain;
    popup.count = caught;
    break;
  }

  if (chain < 4) {
    PlaySound(burstSound);
  } else if (chain < 7) {
    PlaySound(chainSound);
  } else {
    PlaySound(bigChainSound);
  }
}

void PlayScene::PickUpItems() {
  for (Item& item : items) {
    if (item.kind == ItemKind::NoItem || !Overlaps(item, player)) continue;
    // The timers restart rather than add up.
    if (item.kind == ItemKind::ScoreDouble) {
      doubleTimer = kItemFrames;
    } else if (item.kind == ItemKind::BubbleBonus) {
      bonusTimer = kItemFrames;
    } else if (item.kind == ItemKind::BubbleGrowth) {
      growthWaves += 1;
    }
    item.kind = ItemKind::NoItem;
    PlaySound(itemSound);
  }
}

void PlayScene::LevelUp() {
  // One level a frame: a deeper debt of bursts levels up again in the following frames.
  if (next > 0) return;
  if (level < levelCap) {
    ApplyLevel(level + 1);
    if (level % itemPeriod == 0) {
      for (Item& item : items) {
        if (item.kind != ItemKind::NoItem) continue;
        item.kind = static_cast<ItemKind::Value>(level % 3 + 1);
        item.x = (rand() % 64) * 1000 + 500;
        item.y = 0;
        item.glow = 0;
        item.vx = (rand() % 2 == 0) ? 10 : -10;
        item.vy = 50;
        break;
      }
    }
  } else {
    // At the cap the level stays, but next is topped up as for a level-up.
    ApplyLevel(levelCap);
  }
  levelUpTimer = 1;
  levelFlash = kFlashFrames;
}

void PlayScene::ShowNextFigure() {
  // The figure counts up after a level-up and drops at once with every burst.
  if (nextShown == next) return;
  if (next > nextShown) {
    nextShown += 1;
  } else {
    nextShown = next;
  }
}

void PlayScene::BookScore() {
  if (doubleTimer > 0) {
    gain *= 2;
    doubleTimer -= 1;
  }
  score += gain;
  gain = 0;
}

void PlayScene::CountDownFlashes() {
  if (levelFlash > 0) levelFlash -= 1;
  if (nextFlash > 0) nextFlash -= 1;
  if (scoreFlash > 0) scoreFlash -= 1;
  warnBlink += 1;
}
