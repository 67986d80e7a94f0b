// Player control: walking and steering speeds, firing, jumps, leaving a bubble and the aim.
#include <vector>

#include "tests/play/field_fixture.h"

namespace {

constexpr const char* kShotSound = "shoot19.wav";
constexpr const char* kJumpSound = "swing25_c.wav";

class ControlTest : public FieldTest {
 protected:
  // Sets the held flags of this frame; `pressed` lists the buttons newly down this frame,
  // which also count as held.
  static void Buttons(std::vector<int> held, std::vector<int> pressed = {}) {
    // Replacing the whole state drops whatever was held before, so Buttons({}) after a press
    // stands for a release.
    InputState = InputStateData{};
    for (int button : held) InputState.held[button] = 1;
    for (int button : pressed) InputState.held[button] = InputState.pressed[button] = 1;
  }

  // Puts the player into the bubble of `slot`, as the contact pass would.
  void Ride(int32_t slot) {
    // The bubble's state, the player's mode and the index have to agree, since jumping out depends
    // on all three.
    scene->bubbles[slot].state = BubbleState::Ridden;
    scene->player.mode = PlayerMode::InBubble;
    scene->player.bubbleIndex = slot;
  }
};

using LogicalButton::Down;
using LogicalButton::Jump;
using LogicalButton::Left;
using LogicalButton::Right;
using LogicalButton::Shot;
using LogicalButton::Up;

// Horizontal speed (WalkAndShoot) and vertical steering inside a bubble (JumpAndAim), frame
// by frame with the same buttons held throughout.
struct SteerCase {
  const char* name;
  int32_t mode;
  bool vertical;
  int32_t start;
  std::vector<int> held;
  // One expected speed after each call; the length of the list sets how many frames run.
  std::vector<int32_t> speeds;
};

TEST_F(ControlTest, SpeedsFollowAccelerationTopSpeedAndFriction) {
  // On foot a held side adds 100 up to 500, in a bubble 60 up to 300. Friction takes 100 towards
  // zero and stops there, and acts only while the button for the direction of movement is up. So
  // Right against -500 gains 100 + 100 = 200 a frame. With both sides held at -500, Left is cut
  // off by the limit and Right adds 100, which gives -400; from there the two cancel.
  const std::vector<SteerCase> cases = {
      {"release at -500 on foot",
       PlayerMode::OnFoot,
       false,
       -500,
       {},
       {-400, -300, -200, -100, 0, 0}},
      {"release at 150 on foot", PlayerMode::OnFoot, false, 150, {}, {50, 0}},
      {"Left to the top speed",
       PlayerMode::OnFoot,
       false,
       0,
       {Left},
       {-100, -200, -300, -400, -500, -500}},
      {"Right against -500 brakes by 200",
       PlayerMode::OnFoot,
       false,
       -500,
       {Right},
       {-300, -100, 100, 200}},
      {"both held cancel", PlayerMode::OnFoot, false, 200, {Left, Right}, {200, 200}},
      {"both held at -500: the limit cuts Left",
       PlayerMode::OnFoot,
       false,
       -500,
       {Left, Right},
       {-400, -400}},
      {"in a bubble Right to 300",
       PlayerMode::InBubble,
       false,
       0,
       {Right},
       {60, 120, 180, 240, 300, 300}},
      {"in a bubble release at 300", PlayerMode::InBubble, false, 300, {}, {200, 100, 0}},
      {"steer down to 300", PlayerMode::InBubble, true, 0, {Down}, {60, 120, 180, 240, 300, 300}},
      {"steer up to -300",
       PlayerMode::InBubble,
       true,
       0,
       {Up},
       {-60, -120, -180, -240, -300, -300}},
      {"vertical release at 300", PlayerMode::InBubble, true, 300, {}, {200, 100, 0}},
      {"vertical release at 160", PlayerMode::InBubble, true, 160, {}, {60, 0}},
      {"vertical release at -300", PlayerMode::InBubble, true, -300, {}, {-200, -100, 0}},
      {"Up and Down cancel", PlayerMode::InBubble, true, 120, {Up, Down}, {120, 120}},
      {"Up and Down at -300: the limit cuts Up",
       PlayerMode::InBubble,
       true,
       -300,
       {Up, Down},
       {-240, -240}},
  };
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Run again so that each case starts from a fresh scene. The reference below is bound after
    // it, so that it points into that scene.
    SetUp();
    if (c.mode == PlayerMode::InBubble) Ride(4);
    int32_t& speed = c.vertical ? scene->player.vy : scene->player.vx;
    speed = c.start;
    for (size_t frame = 0; frame < c.speeds.size(); ++frame) {
      Buttons(c.held);
      if (c.vertical) {
        scene->JumpAndAim();
      } else {
        scene->WalkAndShoot();
      }
      EXPECT_EQ(speed, c.speeds[frame]) << "frame " << frame + 1;
    }
  }
}

TEST_F(ControlTest, FacingFollowsTheLastSideHeldAndRightWinsWhenBoth) {
  Buttons({Left});
  scene->WalkAndShoot();
  EXPECT_EQ(scene->player.facing, ShotDirection::Left);
  Buttons({});
  scene->WalkAndShoot();
  EXPECT_EQ(scene->player.facing, ShotDirection::Left);
  // With both held the speeds cancel, but facing is still set, and Right has the last word.
  Buttons({Left, Right});
  scene->WalkAndShoot();
  EXPECT_EQ(scene->player.facing, ShotDirection::Right);
}

TEST_F(ControlTest, AimIsUpThenDownThenFacing) {
  struct {
    std::vector<int> held;
    ShotDirection::Value facing;
    int32_t aim;
  } cases[] = {
      {{Up}, ShotDirection::Left, ShotDirection::Up},
      {{Down}, ShotDirection::Left, ShotDirection::Down},
      {{Up, Down}, ShotDirection::Right, ShotDirection::Up},
      {{}, ShotDirection::Left, ShotDirection::Left},
      {{Left}, ShotDirection::Right, ShotDirection::Right},  // facing is WalkAndShoot's to set
  };
  for (int32_t mode : {PlayerMode::OnFoot, PlayerMode::InBubble}) {
    for (const auto& c : cases) {
      SetUp();
      if (mode == PlayerMode::InBubble) Ride(0);
      scene->player.facing = c.facing;
      Buttons(c.held);
      scene->JumpAndAim();
      EXPECT_EQ(scene->player.aim, c.aim) << "mode " << mode << ", facing " << c.facing;
    }
  }
}

TEST_F(ControlTest, AShotStartsAtThePlayersCentreAlongTheAim) {
  struct {
    ShotDirection::Value aim;
    int32_t vx, vy;
  } cases[] = {{ShotDirection::Up, 0, -800},
               {ShotDirection::Down, 0, 800},
               {ShotDirection::Left, -800, 0},
               {ShotDirection::Right, 800, 0}};
  for (const auto& c : cases) {
    SetUp();
    scene->player.aim = c.aim;
    scene->player.centreX = 20000;
    scene->player.centreY = 30000;
    Buttons({}, {Shot});
    scene->WalkAndShoot();
    // The leading :: is needed because the using-declaration of LogicalButton::Shot hides the type
    // of the same name.
    const ::Shot& shot = scene->shots[0];
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(shot.dir, c.aim);
    EXPECT_EQ(shot.x, 20000);
    EXPECT_EQ(shot.y, 30000);
    // The box reaches 1200 each way from the centre. Both trail entries start on it too, so a
    // reused slot shows no trail from its last flight.
    EXPECT_EQ(shot.left, 18800);
    EXPECT_EQ(shot.right, 21200);
    EXPECT_EQ(shot.top, 28800);
    EXPECT_EQ(shot.bottom, 31200);
    EXPECT_EQ(shot.trailLeft[0], 18800);
    EXPECT_EQ(shot.trailLeft[1], 18800);
    EXPECT_EQ(shot.trailTop[0], 28800);
    EXPECT_EQ(shot.trailTop[1], 28800);
    EXPECT_EQ(shot.vx, c.vx);
    EXPECT_EQ(shot.vy, c.vy);
    EXPECT_EQ(scene->shots[1].active, 0);
    EXPECT_EQ(Played(kShotSound), 1);
  }
}

TEST_F(ControlTest, AtMostTwoShotsAndOnlyOnAPress) {
  Buttons({}, {Shot});
  scene->WalkAndShoot();
  Buttons({Shot});  // held on: no second shot
  scene->WalkAndShoot();
  EXPECT_EQ(scene->shots[1].active, 0);
  Buttons({}, {Shot});
  scene->WalkAndShoot();
  EXPECT_EQ(scene->shots[1].active, 1);
  EXPECT_EQ(Played(kShotSound), 2);

  // A copy, because a reference to the slot would compare it with itself if the next call
  // overwrote it.
  const ::Shot before = scene->shots[0];
  Buttons({}, {Shot});
  scene->WalkAndShoot();
  EXPECT_EQ(Played(kShotSound), 2) << "both in flight: no shot and no sound";
  EXPECT_EQ(scene->shots[0].x, before.x);

  // A freed slot 0 is taken before anything else.
  scene->shots[0].active = 0;
  scene->player.aim = ShotDirection::Up;
  Buttons({}, {Shot});
  scene->WalkAndShoot();
  EXPECT_EQ(scene->shots[0].active, 1);
  EXPECT_EQ(scene->shots[0].dir, ShotDirection::Up);
}

TEST_F(ControlTest, AShotTakesTheAimOfThePreviousFrame) {
  scene->player.facing = ShotDirection::Right;
  scene->player.aim = ShotDirection::Right;
  Buttons({Up}, {Shot});
  // WalkAndShoot runs before JumpAndAim in a frame, so the shot reads the aim left by the frame
  // before. Up, held from this frame on, counts only for the second shot.
  scene->WalkAndShoot();
  scene->JumpAndAim();
  EXPECT_EQ(scene->shots[0].dir, ShotDirection::Right);
  Buttons({Up}, {Shot});
  scene->WalkAndShoot();
  EXPECT_EQ(scene->shots[1].dir, ShotDirection::Up);
}

// vy after each JumpAndAim, with the gravity of MoveVertical added by hand, as a frame does.
TEST_F(ControlTest, ATapBoostsOnceAndAHeldJumpNineteenTimes) {
  Buttons({}, {Jump});
  scene->JumpAndAim();
  // The press sets -500 and the first boost of -31 follows in the same call, which is why jumpTime
  // is already 2.
  EXPECT_EQ(scene->player.vy, -531);
  EXPECT_EQ(scene->player.jumpTime, 2);
  EXPECT_EQ(Played(kJumpSound), 1);
  Buttons({});
  scene->JumpAndAim();
  // Letting go moves jumpTime straight to 20, the value at which boosting ends, so pressing again
  // in the air cannot resume it.
  EXPECT_EQ(scene->player.jumpTime, 20);
  EXPECT_EQ(scene->player.vy, -531);
  Buttons({}, {Jump});  // in the air after a jump: no new jump, no resumed boost
  scene->JumpAndAim();
  EXPECT_EQ(scene->player.vy, -531);
  EXPECT_EQ(Played(kJumpSound), 1);

  SetUp();
  int boosts = 0;
  // Runs past the last boost in frame 19, so that frames 20 to 25 show gravity alone.
  for (int frame = 1; frame <= 25; ++frame) {
    if (frame == 1) {
      Buttons({}, {Jump});
    } else {
      Buttons({Jump});
    }
    const int32_t before = scene->player.vy;
    scene->JumpAndAim();
    // Frame 1 is left out because its press lowers vy by itself, boost or not.
    if (scene->player.vy < before && frame > 1) ++boosts;
    scene->player.vy += 30;
    if (frame == 19) {
      // Each frame nets -31 + 30 = -1 on top of the -500 start, so 19 frames give -519. The six
      // that remain only add 30 each, which ends at -339.
      EXPECT_EQ(scene->player.vy, -519);
    }
  }
  EXPECT_EQ(boosts, 18) << "the first of the 19 boosts comes in the frame of the press";
  EXPECT_EQ(scene->player.jumpTime, 20);
  EXPECT_EQ(scene->player.vy, -519 + 6 * 30);
  EXPECT_EQ(Played(kJumpSound), 1);
}

TEST_F(ControlTest, AJumpStartsInTheAirWheneverJumpTimeIsZero) {
  scene->player.vy = 300;  // walked off a tile
  Buttons({}, {Jump});
  scene->JumpAndAim();
  // The jump replaces the falling speed; added to it, the result would be -231.
  EXPECT_EQ(scene->player.vy, -531);
  EXPECT_EQ(Played(kJumpSound), 1);
}

TEST_F(ControlTest, LeavingABubble) {
  // The jump out gives -500 and a boost of -30, then vertical steering acts in the same call. With
  // nothing held friction takes off 100, for -430; Down adds another 60, for -370; Up runs past
  // the limit and is cut to -300.
  struct {
    std::vector<int> held;
    int32_t vy;
  } cases[] = {{{}, -430}, {{Down}, -370}, {{Up}, -300}};
  for (const auto& c : cases) {
    SetUp();
    Ride(6);
    std::vector<int> held = c.held;
    Buttons(held, {Jump});
    scene->JumpAndAim();
    EXPECT_EQ(scene->player.vy, c.vy);
    EXPECT_EQ(scene->player.mode, PlayerMode::OnFoot);
    EXPECT_EQ(scene->player.jumpTime, 2);
    EXPECT_EQ(scene->player.bubbleIndex, 6) << "kept, so the bubble just left is not re-entered";
    EXPECT_EQ(scene->bubbles[6].state, BubbleState::Floating);
    EXPECT_EQ(Played(kJumpSound), 0);
    // On foot from the next frame: the on-foot boost of -31 follows while Jump stays held.
    held.push_back(Jump);
    Buttons(held);
    scene->JumpAndAim();
    // jumpTime goes on from 2 to 3, so the hold that began inside the bubble is carried on and
    // does not start a new jump.
    EXPECT_EQ(scene->player.jumpTime, 3);
  }
}

// An explosion in a higher slot catches the ridden bubble after it counted as touched, so the
// rider is still inside it, now on its fuse, in the next frame. Jumping out then must not float
// the burst bubble again.
TEST_F(ControlTest, JumpingOutOfABubbleCaughtLastFrameLeavesItOnItsFuse) {
  PlacePlayer(20000, 20000, PlayerMode::InBubble, 2);
  // Slot 2 comes before the exploding slot 5, which keeps the rider inside. The centres are 4000
  // apart, within reach, and the differing colours rule out a merge.
  PlaceBubble(2, 23200, 23200, 1, 0, BubbleState::Ridden);
  PlaceBubble(5, 27200, 23200, 1, 1, BubbleState::Exploding);
  scene->ResolveContacts();
  ASSERT_EQ(scene->bubbles[2].state, BubbleState::Fuse);
  ASSERT_EQ(scene->player.mode, PlayerMode::InBubble);

  Buttons({}, {Jump});
  scene->JumpAndAim();
  EXPECT_EQ(scene->player.mode, PlayerMode::OnFoot);
  EXPECT_EQ(scene->player.vy, -430);
  // Leaving sets a bubble back to Floating only from Ridden. Without that condition a bubble
  // already counted as caught would float on and could be caught again.
  EXPECT_EQ(scene->bubbles[2].state, BubbleState::Fuse);
}

TEST_F(ControlTest, AHeldJumpCarriesOnIntoABubbleWithoutAReleaseStop) {
  Ride(2);
  scene->player.jumpTime = 5;
  scene->player.vy = -400;
  Buttons({Jump});
  scene->JumpAndAim();
  EXPECT_EQ(scene->player.jumpTime, 6);
  EXPECT_EQ(scene->player.vy, -400 - 30 + 100);  // boost, then the friction of the free Up side
  Buttons({});
  scene->JumpAndAim();
  // On foot a release would set jumpTime to 20; inside a bubble it stays at 6, so the remaining
  // boosts are not cut off.
  EXPECT_EQ(scene->player.jumpTime, 6);
}

}  // namespace
