// The player's walk, shots, jumps and aim, turned from the held and pressed buttons into speeds.
#include "play/field.h"
#include "play/play_scene.h"
#include "shell/game_state.h"
#include "shell/menu_helpers.h"

namespace {

constexpr int32_t kFriction = 100;
constexpr int32_t kShotSpeed = 800;
constexpr int32_t kJumpSpeed = -500;
constexpr int32_t kBoostFrames = 19;

// One side of a steered axis. The two sides run one after the other, so pushing against the
// motion brakes by the acceleration plus the other side's friction, and both held cancel.
void SteerNegative(int32_t& speed, bool held, int32_t accel, int32_t top) {
  if (held) {
    speed -= accel;
    if (speed < -top) speed = -top;
  } else if (speed < -kFriction) {
    speed += kFriction;
  } else if (speed < 0) {
    speed = 0;
  }
}

void SteerPositive(int32_t& speed, bool held, int32_t accel, int32_t top) {
  if (held) {
    speed += accel;
    if (speed > top) speed = top;
  } else if (speed > kFriction) {
    speed -= kFriction;
  } else if (speed > 0) {
    speed = 0;
  }
}

bool Held(int button) { return InputState.held[button] != 0; }
bool Pressed(int button) { return InputState.pressed[button] != 0; }

}  // namespace

void PlayScene::WalkAndShoot() {
  const bool inBubble = player.mode == PlayerMode::InBubble;
  const int32_t accel = inBubble ? 60 : 100;
  const int32_t top = inBubble ? 300 : 500;

  const bool left = Held(LogicalButton::Left);
  SteerNegative(player.vx, left, accel, top);
  if (left) player.facing = ShotDirection::Left;
  const bool right = Held(LogicalButton::Right);
  SteerPositive(player.vx, right, accel, top);
  if (right) player.facing = ShotDirection::Right;

  if (!Pressed(LogicalButton::Shot)) return;
  for (Shot& shot : shots) {
    if (shot.active != 0) continue;
    shot.active = 1;
    shot.x = player.centreX;
    shot.y = player.centreY;
    shot.trailLeft[0] = shot.trailLeft[1] = shot.x - kShotHalf;
    shot.trailTop[0] = shot.trailTop[1] = shot.y - kShotHalf;
    // The aim is the previous frame's: JumpAndAim sets it later in this frame.
    shot.dir = player.aim;
    shot.left = shot.x - kShotHalf;
    shot.right = shot.x + kShotHalf;
    shot.top = shot.y - kShotHalf;
    shot.bottom = shot.y + kShotHalf;
    shot.vx = 0;
    shot.vy = 0;
    switch (shot.dir) {
      case ShotDirection::Up:
        shot.vy = -kShotSpeed;
        break;
      case ShotDirection::Down:
        shot.vy = kShotSpeed;
        break;
      case ShotDirection::Left:
        shot.vx = -kShotSpeed;
        break;
      case ShotDirection::Right:
        shot.vx = kShotSpeed;
        break;
    }
    PlaySound(shotSound);
    break;
  }
}

void PlayScene::JumpAndAim() {
  const bool jumpPressed = Pressed(LogicalButton::Jump);
  const bool jumpHeld = Held(LogicalButton::Jump);
  const bool up = Held(LogicalButton::Up);
  const bool down = Held(LogicalButton::Down);

  if (player.mode == PlayerMode::OnFoot) {
    // A jump may start whenever jumpTime is 0, in the air too.
    if (player.jumpTime == 0 && jumpPressed) {
      PlaySound(jumpSound);
      player.jumpTime = 1;
      player.vy = kJumpSpeed;
    }
    if (player.jumpTime >= 1 && player.jumpTime <= kBoostFrames && jumpHeld) {
      player.vy -= 31;
      player.jumpTime += 1;
    }
    if (player.jumpTime > 0 && !jumpHeld) player.jumpTime = 20;
  } else {
    if (jumpPressed) {
      // bubbleIndex keeps the slot just left, so the contact pass does not put the player
      // straight back into it.
      player.jumpTime = 1;
      player.vy = kJumpSpeed;
      player.mode = PlayerMode::OnFoot;
      // Only a bubble still ridden floats on. One caught by an explosion in the last frame
      // (the rider stays inside for that frame) is already scored and on its fuse: it must
      // still explode, not come back as a floating bubble.
      Bubble& bubbleLeft = bubbles[player.bubbleIndex];
      if (bubbleLeft.state == BubbleState::Ridden) bubbleLeft.state = BubbleState::Floating;
    }
    if (jumpHeld && player.jumpTime >= 1 && player.jumpTime <= kBoostFrames) {
      player.vy -= 30;
      player.jumpTime += 1;
    }
    // The steering still runs in the frame of leaving: the mode was tested once, above.
    SteerNegative(player.vy, up, 60, 300);
    SteerPositive(player.vy, down, 60, 300);
  }

  if (up) {
    player.aim = ShotDirection::Up;
  } else if (down) {
    player.aim = ShotDirection::Down;
  } else {
    player.aim = player.facing;
  }
}
