// World motion: tile bobbing and drift, the push out of tile sides, bubble states and wobble,
// the rider's limits, growth waves, shots, bursts and items over single frames.
#include "tests/play/field_fixture.h"

namespace {

// Checks the movement of tiles, player, bubbles, shots, bursts and items by writing their fields
// straight into the scene and running single steps of a frame. MoveHorizontal handles x and
// MoveVertical handles y, and the two share one record: a slide, for instance, is halved on each
// axis by its own step, and MoveVertical then decides whether the bubble has come to rest. Most
// tests walk a table whose cases sit on either side of a limit. Where state could leak between
// cases, the test calls SetUp again, which replaces the scene, so references into the old one must
// not be kept.
constexpr const char* kMerge = "BubbleA@16.wav";

// An empty field in Playing: no tiles and no bubbles, the player on foot in mid-air.
class MotionTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    // A drift of 0 marks a tile as gone, so nothing blocks the player or the shots until a test
    // lays tiles itself.
    for (FloorTile& tile : scene->tiles) tile.drift = 0;
  }
};

TEST_F(MotionTest, TilesBobByTheirSpeedClass) {
  struct {
    // The speed classes 1 to 4 add 42, 32, 26 and 18 a frame, and the sum wraps at 2400: 2390 + 42
    // = 2432 becomes 32. Cases that step over 800, 1200 and 2000 expect the offset to become 1, 2
    // and 1.
    int32_t bobSpeed, bobAcc, bob;
    int32_t wantAcc, wantBob;
  } cases[] = {
      {1, 0, 0, 42, 0},      {4, 790, 0, 808, 1}, {3, 1190, 1, 1216, 2}, {2, 1990, 2, 2022, 1},
      {2, 2367, 1, 2399, 1}, {1, 2390, 1, 32, 1},  // a new cycle: bob keeps last frame's offset
      {1, 2358, 1, 0, 1},    {0, 500, 0, 500, 0},  // an unknown speed class adds nothing
  };
  for (const auto& c : cases) {
    FloorTile& tile = scene->tiles[3];
    tile.drift = 1;
    // Far above the scene's level, so the tile is not released and its x stays fixed while it
    // bobs.
    tile.holdLevel = 99;
    tile.bobSpeed = c.bobSpeed;
    tile.bobAcc = c.bobAcc;
    tile.bob = c.bob;
    scene->MoveHorizontal();
    EXPECT_EQ(tile.bobAcc, c.wantAcc) << "speed " << c.bobSpeed << " from " << c.bobAcc;
    EXPECT_EQ(tile.bob, c.wantBob) << "speed " << c.bobSpeed << " from " << c.bobAcc;
    EXPECT_EQ(tile.x, 3 * 3200) << "held tiles stay";
  }
  scene->tiles[3].drift = 0;
  scene->MoveHorizontal();
  EXPECT_EQ(scene->tiles[3].bobAcc, 500) << "a gone tile does not bob";
}

TEST_F(MotionTest, ReleasedTilesDriftAwayAndGoOnceOffTheField) {
  // A tile is released once the level exceeds its holdLevel. Drift 1 speeds it up leftwards and
  // drift 2 rightwards, by 1 a frame up to 50, and the new speed already counts in that frame: 100
  // with speed 49 ends at 150. A tile that has just left the field lasts one more frame: 64000
  // moves to 64050 and stays, and the next step removes it.
  struct {
    int32_t drift, x, vx, holdLevel;
    int32_t wantX, wantVx, wantDrift;
  } cases[] = {
      {1, 0, 0, 2, -1, -1, 1},
      {1, 0, 0, 3, 0, 0, 1},  // level 3 does not exceed holdLevel 3
      {2, 100, 49, 2, 150, 50, 2},
      {1, -3199, -50, 2, -3249, -50, 1},
      {1, -3249, -50, 2, -3299, -50, 0},  // goes, and still moves in that frame
      {2, 64000, 50, 2, 64050, 50, 2},
      {2, 64050, 50, 2, 64100, 50, 0},
  };
  scene->level = 3;
  for (const auto& c : cases) {
    // The same tile serves every case, so each field the step reads for drifting is written again.
    FloorTile& tile = scene->tiles[10];
    tile.drift = c.drift;
    tile.x = tile.left = c.x;
    tile.right = c.x + 3200;
    tile.vx = c.vx;
    tile.holdLevel = c.holdLevel;
    scene->MoveHorizontal();
    EXPECT_EQ(tile.x, c.wantX) << "from " << c.x;
    EXPECT_EQ(tile.vx, c.wantVx) << "from " << c.x;
    EXPECT_EQ(tile.drift, c.wantDrift) << "from " << c.x;
    EXPECT_EQ(tile.left, c.wantX);
    EXPECT_EQ(tile.right, c.wantX + 3200);
  }
}

TEST_F(MotionTest, ThePlayerIsPushedOneUnitClearOfATileSide) {
  // Tile 5 spans 16000..19200 across and 42400..45600 down; the player's box is 1500 wide.
  struct {
    const char* name;
    int32_t x, y;
    int32_t wantX;
  } cases[] = {
      {"over the right side", 16600, 37000, 16801},  // boxLeft 19000 -> 19201
      {"over the left side", 12200, 37000, 12099},   // boxRight 16100 -> 15999
      {"within the tile's width", 14600, 37000, 14600},
      {"touching the right edge", 16800, 37000, 16800},
      {"feet exactly on the top", 16600, 36300, 16600},
      {"head exactly at the bottom", 16600, 44400, 16600},
  };
  for (const auto& c : cases) {
    SetUp();
    scene->SetFloorTile(5, 0, 1, 20, 1);
    PlacePlayer(c.x, c.y);
    scene->player.vx = 250;
    scene->PushPlayerFromTiles();
    EXPECT_EQ(scene->player.x, c.wantX) << c.name;
    EXPECT_EQ(scene->player.boxLeft, c.wantX + 2400) << c.name;
    EXPECT_EQ(scene->player.centreX, c.wantX + 3200) << c.name;
    // A push also stops the player's sideways speed; without one the 250 must survive.
    EXPECT_EQ(scene->player.vx, c.wantX == c.x ? 250 : 0) << c.name;
  }
}

TEST_F(MotionTest, OnFootGravityAndItsCap) {
  PlacePlayer(1000, 2000);
  scene->player.vy = 0;
  scene->MoveVertical();
  // Gravity adds 30 before the move, so the first frame already falls by 30. From 480 the sum of
  // 510 is cut to 500, and y goes from 2030 to 2530.
  EXPECT_EQ(scene->player.vy, 30);
  EXPECT_EQ(scene->player.y, 2030);
  EXPECT_EQ(scene->player.boxTop, 3230);
  EXPECT_EQ(scene->player.boxBottom, 8130);
  EXPECT_EQ(scene->player.centreY, 5230);
  scene->player.vy = 480;
  scene->MoveVertical();
  EXPECT_EQ(scene->player.vy, 500);
  EXPECT_EQ(scene->player.y, 2530);
}

TEST_F(MotionTest, ARiderStaysBelowTheTopAndAboveTheSea) {
  // A rider moves by its vy less a steady lift of 20: 1000 - 300 - 20 = 680. When the centre is
  // less than the radius plus 1000 from the top, vy becomes 10 and y ends 10 below the limit: for
  // size 2 with radius 4000, a centre of 4999 is too high and y ends at 1810. At the sea line the
  // speed is kept, and y ends at 44800 + 300 = 45100.
  struct {
    const char* name;
    int32_t size, y, vy;
    int32_t wantY, wantVy;
  } cases[] = {
      {"centre 999 below the radius", 1, 999, -300, 1010, 10},
      {"centre 1000 below the radius", 1, 1000, -300, 680, -300},
      {"a grown bubble's radius counts", 2, 1799, 0, 1810, 10},
      {"sea line", 1, 44900, 300, 45100, 300},
      {"just above the sea line", 1, 44810, 0, 44790, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    // The bubble is centred on the player, whose centre is 3200 below its y.
    PlaceBubble(7, 30000, c.y + 3200, c.size, 0, BubbleState::Ridden);
    PlacePlayer(30000, c.y, PlayerMode::InBubble, 7);
    scene->player.vy = c.vy;
    scene->MoveVertical();
    EXPECT_EQ(scene->player.y, c.wantY) << c.name;
    EXPECT_EQ(scene->player.vy, c.wantVy) << c.name;
    EXPECT_EQ(scene->player.centreY, c.wantY + 3200) << c.name;
  }
}

TEST_F(MotionTest, RiddenAndSlidingBubblesMoveAcross) {
  PlacePlayer(10000, 20000);  // centreX 13200 before the player's own move
  scene->player.vx = 500;
  // A ridden bubble closes half the distance to the player's centre each frame: (13200 - 10001) /
  // 2 = 1599. The player is on foot with no bubble index here, so the bubble's state alone decides
  // this.
  PlaceBubble(0, 10001, 20000, 1, 0, BubbleState::Ridden);
  PlaceBubble(1, 13201, 20000, 1, 0, BubbleState::Ridden);
  Bubble& sliding = PlaceBubble(2, 5000, 20000, 1, 0, BubbleState::Absorbed);
  // The slide is halved first and the halved value is the step: -3 becomes -1, and x goes from
  // 5000 to 4999.
  sliding.slideX = -3;
  scene->MoveHorizontal();
  EXPECT_EQ(scene->bubbles[0].x, 10001 + 1599);
  EXPECT_EQ(scene->bubbles[1].x, 13201) << "-1 / 2 truncates to 0";
  EXPECT_EQ(sliding.slideX, -1);
  EXPECT_EQ(sliding.x, 4999);
  EXPECT_EQ(sliding.left, 4999 - 3200);
  EXPECT_EQ(sliding.right, 4999 + 3200);
  EXPECT_EQ(scene->player.x, 10500);
  EXPECT_EQ(scene->player.boxRight, 14400);
}

// One MoveVertical of a bubble in each state. The riseSpeed of 150 is that of level 0 with
// the speed-up button held (25 + 125): floating and fused bubbles rise by it, nothing else.
TEST_F(MotionTest, EachBubbleStateTakesItsVerticalStep) {
  // The limits are strict. A floating centre that reaches 0 stays and one at -1 is freed, and a
  // ride of 997 + 3 = 1000 lasts where 998 + 3 = 1001 pops. A slide counts as at rest when neither
  // axis exceeds 1 after halving, so slideY 3 becomes 1 and passes, while a slideX of 2, which
  // this step does not halve, keeps the bubble sliding.
  struct {
    const char* name;
    BubbleState::Value state;
    int32_t y;
    int32_t rideTime, fuse, slideX, slideY, pendingSize;
    bool ridden;  // the player's bubbleIndex
    int32_t wantState, wantY, wantSize;
  } cases[] = {
      {"floating rises", BubbleState::Floating, 10000, 0, 0, 0, 0, 0, false, BubbleState::Floating,
       9850, 1},
      {"floating centre at 0 stays", BubbleState::Floating, 150, 0, 0, 0, 0, 0, false,
       BubbleState::Floating, 0, 1},
      {"floating centre above the top", BubbleState::Floating, 149, 0, 0, 0, 0, 0, false,
       BubbleState::Free, -1, 1},
      {"fuse rises and counts", BubbleState::Fuse, 5000, 0, 5, 0, 0, 0, false, BubbleState::Fuse,
       4850, 1},
      {"fuse past the top explodes", BubbleState::Fuse, 100, 0, 0, 0, 0, 0, false,
       BubbleState::Exploding, -50, 1},
      {"exploding goes", BubbleState::Exploding, 5000, 0, 0, 0, 0, 0, false, BubbleState::Free,
       5000, 1},
      {"caught waits", BubbleState::Caught, 5000, 0, 0, 0, 0, 0, false, BubbleState::Caught, 5000,
       1},
      {"ridden counts its ride", BubbleState::Ridden, 20000, 0, 0, 0, 0, 0, true,
       BubbleState::Ridden, 20000, 1},
      {"ridden too long pops", BubbleState::Ridden, 20000, 998, 0, 0, 0, 0, true, BubbleState::Free,
       20000, 1},
      {"ridden at 997 lasts", BubbleState::Ridden, 20000, 997, 0, 0, 0, 0, true,
       BubbleState::Ridden, 20000, 1},
      {"left behind floats, over the pop", BubbleState::Ridden, 20000, 998, 0, 0, 0, 0, false,
       BubbleState::Floating, 20000, 1},
      {"absorbed at rest goes", BubbleState::Absorbed, 5000, 0, 0, 1, 3, 0, false,
       BubbleState::Free, 5001, 1},
      {"absorbed still sliding", BubbleState::Absorbed, 5000, 0, 0, 2, 3, 0, false,
       BubbleState::Absorbed, 5001, 1},
      {"absorbing at rest grows", BubbleState::Absorbing, 5000, 0, 0, 0, -2, 2, false,
       BubbleState::Floating, 4999, 3},
  };
  for (const auto& c : cases) {
    SetUp();
    scene->riseSpeed = 150;
    PlacePlayer(30000, 20000 - 3200);  // a rider's centre stays at 20000 with vy 20
    scene->player.vy = 20;
    scene->player.mode = PlayerMode::InBubble;
    scene->player.bubbleIndex = c.ridden ? 4 : 9;
    // Gives the player a bubble to sit in when the tested one is not ridden. A Caught bubble does
    // not move, so it adds no change of its own.
    PlaceBubble(9, 30000, 20000, 1, 0, BubbleState::Caught);
    Bubble& bubble = PlaceBubble(4, 30000, c.y, 1, 0, c.state);
    bubble.rideTime = c.rideTime;
    bubble.fuse = c.fuse;
    bubble.slideX = c.slideX;
    bubble.slideY = c.slideY;
    bubble.pendingSize = c.pendingSize;
    scene->MoveVertical();
    EXPECT_EQ(bubble.state, c.wantState) << c.name;
    EXPECT_EQ(bubble.y, c.wantY) << c.name;
    EXPECT_EQ(bubble.size, c.wantSize) << c.name;
    // The box is checked against the radius after the step, because an absorbing bubble grows from
    // size 1 to 3 within it.
    EXPECT_EQ(bubble.top, c.wantY - bubble.radius) << c.name << ": boxes also when freed";
    EXPECT_EQ(bubble.bottom, c.wantY + bubble.radius) << c.name;
    // The ride time advances by 3 even in the frame that pops the bubble or finds it left behind.
    if (c.state == BubbleState::Ridden) {
      EXPECT_EQ(bubble.rideTime, c.rideTime + 3) << c.name;
    }
    if (c.state == BubbleState::Absorbing) {
      // The pending size is cleared once added, or the bubble could grow by it again.
      EXPECT_EQ(bubble.pendingSize, 0) << c.name;
    }
  }
}

TEST_F(MotionTest, ABurstBubbleExplodesInTheEleventhFrameAndIsFreeAfterIt) {
  Bubble& bubble = PlaceBubble(0, 30000, 30000, 1, 0, BubbleState::Fuse);
  // A fuse of N holds the state for N frames; the next step turns it to Exploding, which itself
  // lasts a single step.
  bubble.fuse = 10;
  for (int frame = 1; frame <= 10; ++frame) {
    scene->MoveVertical();
    EXPECT_EQ(bubble.state, BubbleState::Fuse) << "frame " << frame;
  }
  scene->MoveVertical();
  EXPECT_EQ(bubble.state, BubbleState::Exploding);
  scene->MoveVertical();
  EXPECT_EQ(bubble.state, BubbleState::Free);
}

TEST_F(MotionTest, WobbleCellAndGlowRing) {
  // The phase advances by 1 and wraps to 0 at the bubble's period, and the wobble cell is the new
  // phase x 16 / period: for size 1, 4 x 16 / 53 gives 1 and 52 x 16 / 53 gives 15. The glow is
  // rideTime x radius / 1000, so 500 x 4000 / 1000 = 2000 for size 2.
  struct {
    int32_t size, phase, rideTime;
    int32_t wantPhase, wantWobble, wantGlow;
  } cases[] =
      {
          {1, 0, 0, 1, 0, 0},      {1, 2, 0, 3, 0, 0},       {1, 3, 0, 4, 1, 0},
          {1, 51, 0, 52, 15, 0},   {1, 52, 0, 0, 0, 0},      {2, 32, 0, 33, 8, 0},
          {3, 4, 0, 5, 1, 0},      {20, 184, 0, 185, 15, 0}, {25, 185, 0, 0, 0, 0},
          {2, 0, 500, 1, 0, 2000}, {1, 0, 1, 1, 0, 3},  // 1 x 3200 / 1000 truncates
      };
  for (const auto& c : cases) {
    // Caught keeps the bubble in place and leaves rideTime as set, while phase, wobble and glow
    // are still updated.
    Bubble& bubble = PlaceBubble(12, 30000, 30000, c.size, 0, BubbleState::Caught);
    bubble.phase = c.phase;
    bubble.rideTime = c.rideTime;
    scene->MoveVertical();
    EXPECT_EQ(bubble.phase, c.wantPhase) << "size " << c.size << " phase " << c.phase;
    EXPECT_EQ(bubble.wobble, c.wantWobble) << "size " << c.size << " phase " << c.phase;
    EXPECT_EQ(bubble.glow, c.wantGlow) << "size " << c.size << " rideTime " << c.rideTime;
  }
}

TEST_F(MotionTest, AGrowthWaveTakesAFrameForEachLiveBubbleInSlotOrder) {
  PlaceBubble(2, 10000, 30000, 1, 0, BubbleState::Floating);
  PlaceBubble(3, 20000, 30000, 1, 0, BubbleState::Caught);
  PlaceBubble(5, 30000, 30000, 4, 0, BubbleState::Ridden);
  // The player has to ride slot 5, or the step would turn that Ridden bubble to Floating as one
  // left behind.
  PlacePlayer(30000 - 3200, 30000 - 3200, PlayerMode::InBubble, 5);
  scene->growthWaves = 2;
  scene->growthSlot = 0;
  struct {
    int32_t slotAfter, wavesAfter, size2, size3, size5;
  } frames[] = {
      {2, 2, 1, 1, 4},                   // slot 0 is Free, but the wave starts there
      {3, 2, 2, 1, 4}, {5, 2, 2, 1, 4},  // a caught bubble does not grow
      {0, 1, 2, 1, 5},  // the ridden bubble grows; no live slot after 5 ends the wave
      {2, 1, 2, 1, 5},
  };
  int frame = 0;
  for (const auto& f : frames) {
    ++frame;
    scene->MoveVertical();
    EXPECT_EQ(scene->growthSlot, f.slotAfter) << "frame " << frame;
    EXPECT_EQ(scene->growthWaves, f.wavesAfter) << "frame " << frame;
    EXPECT_EQ(scene->bubbles[2].size, f.size2) << "frame " << frame;
    EXPECT_EQ(scene->bubbles[3].size, f.size3) << "frame " << frame;
    EXPECT_EQ(scene->bubbles[5].size, f.size5) << "frame " << frame;
    // The sound plays once for each frame of a wave, also in frames where the current slot is free
    // or caught and nothing grows.
    EXPECT_EQ(Played(kMerge), frame);
  }
  // Growing goes beyond the size number: the radius follows it.
  EXPECT_EQ(scene->bubbles[5].radius, 6000);
}

TEST_F(MotionTest, AGrowthWaveOverAnEmptyFieldTakesOneFrame) {
  // With no live slot to move on to, the first frame already ends the wave, but its sound is still
  // played.
  scene->growthWaves = 1;
  scene->MoveVertical();
  EXPECT_EQ(scene->growthWaves, 0);
  EXPECT_EQ(scene->growthSlot, 0);
  EXPECT_EQ(Played(kMerge), 1);
  scene->MoveVertical();
  EXPECT_EQ(Played(kMerge), 1);
}

TEST_F(MotionTest, ShotsFlyUntilTheyPassTheFieldsEdge) {
  // The shot's centre is tested after the move, not its box, and the edge itself still counts as
  // inside: 63200 + 800 = 64000 stays active and 64001 does not.
  struct {
    int32_t vx, vy, x, y;
    int32_t wantActive;
  } cases[] = {
      {800, 0, 63200, 20000, 1}, {800, 0, 63201, 20000, 0}, {-800, 0, 800, 20000, 1},
      {-800, 0, 799, 20000, 0},  {0, -800, 20000, 800, 1},  {0, -800, 20000, 799, 0},
      {0, 800, 20000, 47200, 1}, {0, 800, 20000, 47201, 0},
  };
  for (const auto& c : cases) {
    ::Shot& shot = scene->shots[1];
    shot = ::Shot{};
    shot.active = 1;
    shot.vx = c.vx;
    shot.vy = c.vy;
    shot.x = c.x;
    shot.y = c.y;
    shot.left = c.x - 1200;
    shot.right = c.x + 1200;
    shot.top = c.y - 1200;
    shot.bottom = c.y + 1200;
    scene->MoveHorizontal();
    scene->MoveVertical();
    EXPECT_EQ(shot.active, c.wantActive) << c.x << ", " << c.y;
    // A shot that goes out still completes its move, box included.
    EXPECT_EQ(shot.x, c.x + c.vx);
    EXPECT_EQ(shot.y, c.y + c.vy);
    EXPECT_EQ(shot.right, shot.x + 1200);
    EXPECT_EQ(shot.bottom, shot.y + 1200);
  }
}

TEST_F(MotionTest, AShotsTrailKeepsItsLastTwoCorners) {
  scene->player.aim = ShotDirection::Right;
  PlacePlayer(10000, 20000);
  InputState.pressed[LogicalButton::Shot] = InputState.held[LogicalButton::Shot] = 1;
  scene->WalkAndShoot();
  scene->MoveHorizontal();
  const ::Shot& shot = scene->shots[0];
  EXPECT_EQ(shot.left, 13200 + 800 - 1200) << "a new shot moves in the frame it is fired";
  // Index 0 holds the corner from before the latest move and index 1 the one before that. Firing
  // fills both with the starting corner, 13200 - 1200 = 12000, so after the first move they are
  // still equal.
  EXPECT_EQ(shot.trailLeft[0], 12000);
  EXPECT_EQ(shot.trailLeft[1], 12000);
  scene->MoveHorizontal();
  EXPECT_EQ(shot.trailLeft[0], 12800);
  EXPECT_EQ(shot.trailLeft[1], 12000);
  EXPECT_EQ(shot.trailTop[0], 23200 - 1200);
}

TEST_F(MotionTest, AShotFiredDownIsStoppedByTheTileUnderThePlayer) {
  scene->LayFloor();
  scene->player.aim = ShotDirection::Down;
  PlacePlayer(32000, 42400 - 6100 - 1);  // standing on tile 10
  InputState.pressed[LogicalButton::Shot] = InputState.held[LogicalButton::Shot] = 1;
  int32_t lastY = 0;
  int frames = 0;
  // The shot does not exist before the first pass, so that pass must run without looking at it.
  // The limit of 10 ends the loop if no tile ever stops the shot.
  while (frames < 10 && (frames == 0 || scene->shots[0].active == 1)) {
    ++frames;
    lastY = scene->shots[0].y;
    scene->WalkAndShoot();
    scene->MoveHorizontal();
    scene->PushPlayerFromTiles();
    scene->JumpAndAim();
    scene->MoveVertical();
    scene->ResolveContacts();
    // Releases the button after the first frame, so no further shot is fired.
    InputState = InputStateData{};
    if (frames == 1) {
      EXPECT_EQ(scene->shots[0].y, 39499 + 800);
    }
  }
  EXPECT_EQ(frames, 3) << "its box reaches the tile's top in the third frame";
  EXPECT_EQ(scene->shots[0].active, 0);
  // The shot starts at 39499 and falls 800 a frame. At 41099 its box ends at 42299, just above the
  // tile's top at 42400; at 41899 it ends at 43099 and is stopped there, without being moved back.
  EXPECT_EQ(lastY, 41099);
  EXPECT_EQ(scene->shots[0].y, 41899);
}

TEST_F(MotionTest, BurstParticlesTrailAndFall) {
  Burst& burst = scene->bursts[4];
  burst.active = 1;
  burst.age = 5;
  burst.life = 5;
  for (int32_t p = 0; p < kParticleCount; ++p) {
    for (int32_t k = 0; k < 4; ++k) {
      // Four different values per particle make the shift of the trail visible: each entry takes
      // over the one before it, and the oldest, 997, drops out.
      burst.partX[p][k] = 1000 - k;
      burst.partY[p][k] = 2000 - k;
    }
    burst.partVX[p] = 10 + p;
    burst.partVY[p] = -20;
  }
  scene->MoveVertical();
  EXPECT_EQ(burst.age, 6);
  EXPECT_EQ(burst.active, 0) << "past its life; the particles still move in this frame";
  EXPECT_EQ(burst.partX[3][0], 1013);
  EXPECT_EQ(burst.partX[3][1], 1000);
  EXPECT_EQ(burst.partX[3][2], 999);
  EXPECT_EQ(burst.partX[3][3], 998);
  EXPECT_EQ(burst.partY[3][0], 1980);
  EXPECT_EQ(burst.partY[3][3], 1998);
  // Gravity adds 5 after the move, so this frame still used -20 and y went from 2000 to 1980.
  EXPECT_EQ(burst.partVY[3], -15);
  scene->MoveVertical();
  EXPECT_EQ(burst.age, 6) << "an ended burst no longer counts";
}

TEST_F(MotionTest, ItemsTurnAtTheSidesAndAreLostBelowTheField) {
  // Passing a side puts the item back on the edge and turns it: 63995 + 10 = 64005 becomes 64000
  // with speed -10. Landing exactly on 0 or 64000 does not turn it, and a y of exactly 48000 does
  // not lose it.
  struct {
    int32_t x, vx, y;
    int32_t wantX, wantVx, wantY, wantKind;
  } cases[] = {
      {63990, 10, 1000, 64000, 10, 1050, ItemKind::ScoreDouble},
      {63995, 10, 1000, 64000, -10, 1050, ItemKind::ScoreDouble},
      {0, 10, 1000, 10, 10, 1050, ItemKind::ScoreDouble},
      {5, -10, 1000, 0, 10, 1050, ItemKind::ScoreDouble},
      {10, -10, 1000, 0, -10, 1050, ItemKind::ScoreDouble},
      {20000, 10, 47950, 20010, 10, 48000, ItemKind::ScoreDouble},
      {20000, 10, 47951, 20010, 10, 48001, ItemKind::NoItem},
  };
  for (const auto& c : cases) {
    Item& item = scene->items[2];
    item = Item{};
    item.kind = ItemKind::ScoreDouble;
    item.x = c.x;
    item.vx = c.vx;
    item.y = c.y;
    item.vy = 50;
    item.glow = 7;
    scene->MoveHorizontal();
    scene->MoveVertical();
    EXPECT_EQ(item.x, c.wantX) << c.x << ", " << c.y;
    EXPECT_EQ(item.vx, c.wantVx) << c.x << ", " << c.y;
    EXPECT_EQ(item.y, c.wantY) << c.x << ", " << c.y;
    EXPECT_EQ(item.kind, c.wantKind) << c.x << ", " << c.y;
    // An item's x and y are a corner, not its centre, so its box lies 500 to 3500 beyond them. The
    // box is updated even for an item that has just been lost.
    EXPECT_EQ(item.left, c.wantX + 500);
    EXPECT_EQ(item.right, c.wantX + 3500);
    EXPECT_EQ(item.top, c.wantY + 500);
    EXPECT_EQ(item.bottom, c.wantY + 3500);
    EXPECT_EQ(item.glow, 8);
  }
}

}  // namespace
