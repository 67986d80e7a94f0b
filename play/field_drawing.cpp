// The play field's drawing: the player's picture cell and the world layers in their order.
#include "play/play_scene.h"
#include "shell/game_state.h"

namespace {

// A bubble is squeezed by these divisors of its radius, by wobble cell; divX + divY is
// always 200, so the bubble keeps its area while it wobbles.
constexpr int32_t kWobbleDivX[16] = {105, 105, 104, 103, 101, 99,  97,  96,
                                     95,  95,  96,  97,  99,  101, 103, 104};
constexpr int32_t kWobbleDivY[16] = {95,  95,  96,  97,  99,  101, 103, 104,
                                     105, 105, 104, 103, 101, 99,  97,  96};

constexpr int32_t kSeaY = 448;
constexpr int32_t kSeaCellWidth = 256;

// With Shot held the player aims: Up and Down have their own cells, any other aim shows
// the pose of the current movement.
int32_t AimingCell(int32_t aim, int32_t sidewaysCell) {
  if (aim == ShotDirection::Up) return 2;
  if (aim == ShotDirection::Down) return 3;
  return sidewaysCell;
}

}  // namespace

void PlayScene::PickPlayerCell() {
  const bool shotHeld = InputState.held[LogicalButton::Shot] != 0;
  const bool sidewaysHeld =
      InputState.held[LogicalButton::Left] != 0 || InputState.held[LogicalButton::Right] != 0;
  player.cell = 0;
  if (player.mode == PlayerMode::InBubble) {
    if (bubbles[player.bubbleIndex].size < 3) {
      // A small bubble gives no room to aim.
      player.cell = sidewaysHeld ? 10 : 9;
    } else if (!shotHeld) {
      player.cell = sidewaysHeld ? 12 : 11;
    } else {
      player.cell = AimingCell(player.aim, 13);
    }
  } else if (player.jumpTime != 0) {
    player.cell = shotHeld ? AimingCell(player.aim, 13) : 8;
  } else if (sidewaysHeld) {
    // The walk keeps its phase while standing, jumping or riding.
    player.walkTime += 1;
    if (player.walkTime >= 20) player.walkTime = 0;
    player.cell =
        shotHeld ? AimingCell(player.aim, 14 + player.walkTime / 5) : 4 + player.walkTime / 5;
  } else {
    player.cell = shotHeld ? AimingCell(player.aim, 1) : 0;
  }
}

void PlayScene::Draw() {
  DrawImage(0, 0, skyPic, 0);

  const ImageHandle* playerSheet =
      player.facing == ShotDirection::Left ? playerLeftPics : playerRightPics;
  DrawImage(player.x / 100, player.y / 100, playerSheet[player.cell], 1);

  for (const Shot& shot : shots) {
    if (shot.active == 0) continue;
    const ImageHandle picture = shotPics[shot.dir];
    SelectBlendMode(kBlendAlpha, 64);
    DrawImage(shot.trailLeft[1] / 100, shot.trailTop[1] / 100, picture, 1);
    SelectBlendMode(kBlendAlpha, 128);
    DrawImage(shot.trailLeft[0] / 100, shot.trailTop[0] / 100, picture, 1);
    SelectBlendMode(kBlendNone, 0);
    DrawImage(shot.left / 100, shot.top / 100, picture, 1);
  }

  for (const FloorTile& tile : tiles) {
    if (tile.drift == 0) continue;
    DrawImage(tile.x / 100, tile.y / 100 + tile.bob, mapPics[tile.look], 1);
  }

  for (const Bubble& bubble : bubbles) {
    if (bubble.state == BubbleState::Free) continue;
    const int32_t divX = kWobbleDivX[bubble.wobble];
    const int32_t divY = kWobbleDivY[bubble.wobble];
    const int32_t cx = bubble.x / 100;
    const int32_t cy = bubble.y / 100;
    const int32_t hw = bubble.radius / divX;
    const int32_t hh = bubble.radius / divY;
    DrawImageStretched(cx - hw, cy - hh, cx + hw, cy + hh, bubblePics[bubble.colour], 1);
    SelectBlendMode(kBlendAdd, 50);
    DrawEllipse(cx, cy, bubble.glow / divX, bubble.glow / divY, MakeColorValue(255, 255, 255), 1);
    SelectBlendMode(kBlendNone, 0);
    DrawEllipse(cx, cy, hw, hh, white, 0);
  }

  if (splashOn != 0) {
    for (const SplashDrop& drop : splashDrops) {
      DrawImage(drop.x / 100, drop.y / 100, waterPic, 1);
    }
  }

  // The slower layers jump back to their start at the wrap; their pictures repeat every
  // 32, 64 and 128 pixels so the jump does not show.
  seaScroll += 1;
  if (seaScroll >= kSeaCellWidth) seaScroll = 0;
  for (int32_t i = 0; i < 3; ++i) DrawImage(kSeaCellWidth * i, kSeaY, seaPics[0], 1);
  for (int32_t i = 0; i < 3; ++i) {
    DrawImage(kSeaCellWidth * i - seaScroll / 8, kSeaY, seaPics[1], 1);
  }
  for (int32_t i = 0; i < 3; ++i) {
    DrawImage(kSeaCellWidth * i - seaScroll / 4, kSeaY, seaPics[2], 1);
  }
  for (int32_t i = 0; i < 3; ++i) {
    DrawImage(kSeaCellWidth * i - seaScroll / 2, kSeaY, seaPics[3], 1);
  }
  for (int32_t i = 0; i < 4; ++i) {
    DrawImage(kSeaCellWidth * i - seaScroll, kSeaY, seaPics[4], 1);
  }

  for (const Burst& burst : bursts) {
    if (burst.active != 1) continue;
    const int32_t cx = burst.x;
    const int32_t cy = burst.y;
    const int32_t r = burst.radius;
    if (burst.age < 3) {
      DrawImageStretched(cx - 2 * r, cy - 2 * r, cx + 2 * r, cy + 2 * r, effectPics[1], 1);
    }
    if (burst.age < 10) {
      const int32_t spread = r + 2 * burst.age;
      SelectBlendMode(kBlendAlpha, 255 - 25 * burst.age);
      DrawImageStretched(cx - spread, cy - spread, cx + spread, cy + spread, effectPics[0], 1);
    }
    // Oldest trail entry first and faintest, the particles' current places last and opaque.
    constexpr int32_t kTrailOpacity[4] = {0, 128, 64, 32};
    const ImageHandle particle = splashPics[burst.colour];
    for (int32_t k = 3; k >= 0; --k) {
      if (k > 0) {
        SelectBlendMode(kBlendAlpha, kTrailOpacity[k]);
      } else {
        SelectBlendMode(kBlendNone, 0);
      }
      for (int32_t p = 0; p < kParticleCount; ++p) {
        DrawImage(burst.partX[p][k] / 100, burst.partY[p][k] / 100, particle, 1);
      }
    }
  }

  for (Item& item : items) {
    if (item.kind == ItemKind::NoItem) continue;
    const int32_t ix = item.x / 100;
    const int32_t iy = item.y / 100;
    const int32_t g = item.glow;
    SelectBlendMode(kBlendAlpha, 64);
    DrawImageStretched(ix - g + 12, iy - g + 12, ix + g + 12, iy + g + 12, effectPics[0], 1);
    // The ring grows to 21 once, then pulses through 13..21.
    if (item.glow > 20) item.glow = 12;
    SelectBlendMode(kBlendNone, 0);
    DrawImage(ix, iy, itemPics[item.kind - 1], 1);
  }

  DrawDisplay();
}
