// The contact steps of a frame: the sea, the floor and the sides, shots, explosions, riding,
// merges and the top of the screen.
#include <cstdlib>
#include <vector>

#include "tests/play/field_fixture.h"

namespace {

using ContactsTest = FieldTest;

TEST_F(ContactsTest, SeaLineEndsTheGameWithSplashDropsAndStillScoresTheFrame) {
  struct Case {
    int32_t y;
    bool falls;
  };
  // The limit is y 48000 itself; one unit more falls. In both cases the head, at y + 1200, is
  // already below the floor tiles' lower edge of 45600, so the floor does not push the player.
  for (const Case c : {Case{48000, false}, Case{48001, true}}) {
    SCOPED_TRACE(c.y);
    MakeScene(GameModeKind::ScoreAttack);
    PlacePlayer(10000, c.y);
    scene->gain = 30;
    // Seeded so that the loop below can replay the same numbers after a second srand(7). This
    // holds only while ResolveContacts draws no other random number before the drops and takes vx
    // before vy for each of them.
    srand(7);
    scene->ResolveContacts();

    EXPECT_EQ(scene->state, c.falls ? PlayState::GameOver : PlayState::Playing);
    EXPECT_EQ(scene->splashOn, c.falls ? 1 : 0);
    EXPECT_EQ(Played(kSplashSound), c.falls ? 1 : 0);
    EXPECT_EQ(scene->score, 30);
    if (!c.falls) continue;

    const auto& log = headless::AudioLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].op, "HaltMusic");
    EXPECT_EQ(log[1].op, "StartSound");
    EXPECT_EQ(log[1].arg1, 1);
    EXPECT_EQ(log[1].arg2, 1);
    srand(7);
    for (const SplashDrop& drop : scene->splashDrops) {
      // Two statements fix the order of the draws. vx lies in -100..99 and vy in -999..-500: r1 =
      // 250 gives -50, r2 = 620 gives -620.
      const int r1 = rand();
      const int r2 = rand();
      EXPECT_EQ(drop.x, 10000 + 3200);
      EXPECT_EQ(drop.y, c.y);
      EXPECT_EQ(drop.vx, r1 % 200 - 100);
      EXPECT_EQ(drop.vy, -500 - r2 % 500);
    }
  }
}

TEST_F(ContactsTest, FloorPushesTheBoxOutHeadFirstAndCarriesOnReleasedTiles) {
  struct Case {
    const char* name;
    int32_t x, y, level;
    int32_t wantX, wantY, wantLanded;
  };
  // Floor tiles are 3200 wide and span y 42400 to 45600. In the first case the feet at 36330 +
  // 6100 = 42430 are pushed up to 42399. In the second the head at 42000 and the feet at 46900 lie
  // beyond both edges, and the head is moved down to 45601, which still counts as landing.
  const Case cases[] = {
      // Feet 30 into tiles 10 and 11: one push up to 1 above the top; the second tile is
      // tested against the moved box.
      {"feet", 32000, 36330, 0, 32000, 36299, 1},
      // The box reaches past both edges of the tile: the head test wins.
      {"head first", 32000, 40800, 0, 32000, 44401, 1},
      // Tile 0 drifts at -3 once level exceeds its holdLevel 4.
      {"released tile carries", -2000, 36330, 5, -2003, 36299, 1},
      {"held tile stays", -2000, 36330, 4, -2000, 36299, 1},
      {"wholly above", 32000, 36000, 0, 32000, 36000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeScene(GameModeKind::ScoreAttack);
    scene->level = c.level;
    scene->tiles[0].vx = -3;
    PlacePlayer(c.x, c.y);
    // Nonzero marks: a landing has to clear both, and the case wholly above has to leave them as
    // they are.
    scene->player.vy = 120;
    scene->player.jumpTime = 7;
    scene->ResolveContacts();
    const Player& p = scene->player;
    EXPECT_EQ(p.x, c.wantX);
    EXPECT_EQ(p.y, c.wantY);
    EXPECT_EQ(p.landed, c.wantLanded);
    EXPECT_EQ(p.landedBefore, c.wantLanded);
    EXPECT_EQ(p.boxTop, c.wantY + 1200);
    EXPECT_EQ(p.boxBottom, c.wantY + 6100);
    EXPECT_EQ(p.centreY, c.wantY + 3200);
    EXPECT_EQ(p.boxLeft, c.x + 2400);  // the carry moves x alone
    EXPECT_EQ(p.vy, c.wantLanded ? 0 : 120);
    EXPECT_EQ(p.jumpTime, c.wantLanded ? 0 : 7);
    EXPECT_EQ(Played(kLandSound), c.wantLanded);
  }
}

TEST_F(ContactsTest, LandingSoundOnlyOnTheFirstFrameOfContact) {
  // Played counts from the start of the test, so {1, 1, 1} is one sound in the first frame and
  // none later. This also needs PlacePlayer to leave landedBefore alone, or each frame would count
  // as a first contact.
  std::vector<int> sounds;
  for (int frame = 0; frame < 3; ++frame) {
    PlacePlayer(32000, 36330);  // gravity's 30 into the tile again
    scene->ResolveContacts();
    sounds.push_back(Played(kLandSound));
  }
  EXPECT_EQ(sounds, (std::vector<int>{1, 1, 1}));
}

TEST_F(ContactsTest, ScreenSidesClampXFromTheBoxOfBeforeTheCarry) {
  struct Case {
    int32_t x, wantX;
  };
  // -2400 puts the left side of the box at 0, so -2401 is the first x to be moved; on the right
  // 60100 is the last x that stays. At y 20000 the player is far above the floor, which takes no
  // part.
  for (const Case c : {Case{-9000, -2400}, Case{-2401, -2400}, Case{-2400, -2400},
                       Case{60100, 60100}, Case{60101, 60100}, Case{70000, 60100}}) {
    SCOPED_TRACE(c.x);
    PlacePlayer(c.x, 20000);
    scene->ResolveContacts();
    EXPECT_EQ(scene->player.x, c.wantX);
    // The clamp corrects x alone: from -9000, x becomes -2400 while boxLeft stays at -6600.
    EXPECT_EQ(scene->player.boxLeft, c.x + 2400);
  }
}

TEST_F(ContactsTest, ShotsStopAtTilesAndBurstTheLowestQualifyingSlot) {
  struct Placed {
    int slot;
    int32_t dx, dy, size, colour;
  };
  struct Case {
    const char* name;
    int32_t shotX, shotY;
    bool tileGone;  // tile 5, x 16000..19200
    std::vector<Placed> bubbles;
    int burstSlot;  // -1 none
    bool stillActive;
  };
  // A shot's box reaches 1200 each way from its centre. At y 42000 it dips 800 into the tile top
  // at 42400; at 41200 it only meets it. At x 17200 its left side lies on the edge of tile 4 at
  // 16000. Reach is the bubble's radius, 3200 for size 1, plus 1200, and the distance must be
  // less: 2640 and 3520 give exactly 4400, 3200 and 3200 about 4525.
  const Case cases[] = {
      {"a tile stops it before any bubble", 17600, 42000, false, {{0, 0, -1000, 1, 0}}, -1, false},
      {"a box that only meets the tile's top flies on", 17600, 41200, false, {}, -1, true},
      {"a box that only meets a tile's side flies on", 17200, 42000, true, {}, -1, true},
      {"centre at the floor line bursts nothing", 17600, 44000, true, {{0, 0, 0, 1, 0}}, -1, true},
      {"just above the floor line", 17600, 43999, true, {{0, 0, 0, 1, 0}}, 0, false},
      {"lowest slot, not the nearest",
       20000,
       10000,
       false,
       {{6, 0, 0, 1, 0}, {2, 3000, 0, 2, 1}},
       2,
       false},
      {"boxes overlap but the centre is out of reach",
       20000,
       10000,
       false,
       {{0, 3200, 3200, 1, 0}},
       -1,
       true},
      {"just within reach", 20000, 10000, false, {{0, 4399, 0, 1, 0}}, 0, false},
      {"exactly at reach is out", 20000, 10000, false, {{0, 2640, 3520, 1, 0}}, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeScene(GameModeKind::ScoreAttack);
    // A tile with drift 0 no longer stops shots, which opens a gap in the floor for the cases near
    // the floor line.
    if (c.tileGone) scene->tiles[5].drift = 0;
    for (const Placed& b : c.bubbles) {
      PlaceBubble(b.slot, c.shotX + b.dx, c.shotY + b.dy, b.size, b.colour);
    }
    PlaceShot(1, c.shotX, c.shotY);
    scene->ResolveContacts();

    EXPECT_EQ(scene->shots[1].active, c.stillActive ? 1 : 0);
    for (const Placed& b : c.bubbles) {
      EXPECT_EQ(scene->bubbles[b.slot].state,
                b.slot == c.burstSlot ? BubbleState::Fuse : BubbleState::Floating)
          << b.slot;
    }
    EXPECT_EQ(Played(kBurstSound), c.burstSlot >= 0 ? 1 : 0);
    if (c.burstSlot < 0) continue;
    EXPECT_EQ(scene->chain, 1);
    EXPECT_EQ(scene->score, scene->bubbles[c.burstSlot].size * 100);
    EXPECT_EQ(scene->next, 7);
  }
}

TEST_F(ContactsTest, ExplosionCatchesEachBubbleOnceWhateverItsColour) {
  PlaceBubble(0, 20000, 10000, 1, 0, BubbleState::Exploding);
  PlaceBubble(1, 26000, 10000, 1, 1, BubbleState::Exploding);
  PlaceBubble(2, 23000, 10000, 1, 2);  // within reach of both explosions
  Bubble& fused = PlaceBubble(3, 17000, 10000, 1, 0, BubbleState::Fuse);
  fused.fuse = 5;
  PlaceBubble(4, 40000, 10000);  // out of reach
  scene->chain = 1;
  scene->ResolveContacts();

  // The first explosion to reach slot 2 puts it on its fuse, and from then on it no longer counts
  // as floating, so the second explosion passes it by. Otherwise it would be counted and scored
  // twice.
  EXPECT_EQ(scene->caught, 1);
  EXPECT_EQ(scene->bubbles[2].state, BubbleState::Fuse);
  // A new fuse starts at 10, and this call does not burn fuses down: slot 3 keeps its 5.
  EXPECT_EQ(scene->bubbles[2].fuse, 10);
  EXPECT_EQ(scene->bubbles[3].fuse, 5);  // already on its fuse: not caught again
  EXPECT_EQ(scene->bubbles[4].state, BubbleState::Floating);
  EXPECT_EQ(scene->score, 100);
  EXPECT_EQ(scene->chain, 2);
  EXPECT_EQ(scene->popups[0].count, 1);
}

TEST_F(ContactsTest, EnteringNoGrabAndLeaving) {
  // The player's box corners lie within reach of both centres; colours differ, so no merge.
  const int32_t px = 20000, py = 20000;
  // 3200 is the offset of the player's centre, so both bubbles sit right on the player and the
  // slot order decides which is entered.
  const int32_t cx = px + 3200, cy = py + 3200;
  PlaceBubble(1, cx, cy, 1, 0).rideTime = 500;
  PlaceBubble(4, cx, cy, 1, 1);
  PlacePlayer(px, py);
  scene->ResolveContacts();
  EXPECT_EQ(scene->player.mode, PlayerMode::InBubble);
  EXPECT_EQ(scene->player.bubbleIndex, 1);
  EXPECT_EQ(scene->bubbles[1].state, BubbleState::Ridden);
  EXPECT_EQ(scene->bubbles[1].rideTime, 500);  // ride time adds up over rides
  EXPECT_EQ(scene->bubbles[4].state, BubbleState::Floating);
  EXPECT_EQ(scene->bubbles[4].noGrab, 1);

  // A jump out keeps bubbleIndex: neither the old bubble nor the noGrab one is entered.
  scene->player.mode = PlayerMode::OnFoot;
  // Without the kept bubbleIndex the player would be pulled back into slot 1 in the frame after
  // the jump.
  scene->ResolveContacts();
  EXPECT_EQ(scene->player.mode, PlayerMode::OnFoot);
  EXPECT_EQ(scene->player.bubbleIndex, 1);
  EXPECT_EQ(scene->bubbles[4].state, BubbleState::Floating);

  // A frame apart clears noGrab and bubbleIndex.
  PlacePlayer(50000, py, PlayerMode::OnFoot, 1);
  scene->ResolveContacts();
  EXPECT_EQ(scene->player.bubbleIndex, -1);
  EXPECT_EQ(scene->bubbles[4].noGrab, 0);

  // Back in touch, the lowest slot that may be entered is entered.
  scene->bubbles[1].state = BubbleState::Floating;
  // Slot 0 comes first, but its noGrab is set and the player touches it in this call, so the flag
  // is not cleared and slot 1 is entered instead. Slot 4 may be entered again as well, but comes
  // later.
  PlaceBubble(0, cx, cy, 1, 2).noGrab = 1;
  PlacePlayer(px, py);
  scene->ResolveContacts();
  EXPECT_EQ(scene->player.bubbleIndex, 1);
  EXPECT_EQ(scene->bubbles[0].state, BubbleState::Floating);
}

TEST_F(ContactsTest, CaughtRiddenBubbleKeepsItsRiderOnlyWhenTheExplosionComesInALaterSlot) {
  struct Case {
    int explodingSlot;
    int32_t wantMode, wantBubbleIndex;
  };
  // The ridden bubble sits in slot 5: a lower exploding slot catches it before its own turn
  // counts the touch, a higher one after.
  for (const Case c : {Case{0, PlayerMode::OnFoot, -1}, Case{9, PlayerMode::InBubble, 5}}) {
    SCOPED_TRACE(c.explodingSlot);
    MakeScene(GameModeKind::ScoreAttack);
    const int32_t px = 20000, py = 20000;
    PlaceBubble(5, px + 3200, py + 3200, 1, 0, BubbleState::Ridden);
    PlaceBubble(c.explodingSlot, px + 3200 + 5000, py + 3200, 1, 1, BubbleState::Exploding);
    PlacePlayer(px, py, PlayerMode::InBubble, 5);
    scene->chain = 1;
    scene->ResolveContacts();
    EXPECT_EQ(scene->caught, 1);
    EXPECT_EQ(scene->bubbles[5].state, BubbleState::Fuse);
    EXPECT_EQ(scene->player.mode, c.wantMode);
    EXPECT_EQ(scene->player.bubbleIndex, c.wantBubbleIndex);
    EXPECT_EQ(scene->score, 100);
  }
}

TEST_F(ContactsTest, ShotFromInsideBurstsTheRiddenBubbleAndPutsThePlayerOnFoot) {
  const int32_t px = 20000, py = 20000;
  PlaceBubble(0, px + 3200, py + 3200, 1, 0, BubbleState::Ridden);
  PlacePlayer(px, py, PlayerMode::InBubble, 0);
  // The shot starts at the bubble's own centre. Shots are handled before riding, so at the touch
  // check the bubble is already on its fuse and the rider drops out in the same call. Unlike a
  // jump out, this clears bubbleIndex.
  PlaceShot(0, px + 3200, py + 3200);
  scene->ResolveContacts();
  EXPECT_EQ(scene->bubbles[0].state, BubbleState::Fuse);
  EXPECT_EQ(scene->player.mode, PlayerMode::OnFoot);
  EXPECT_EQ(scene->player.bubbleIndex, -1);
}

TEST_F(ContactsTest, PairMergesByRelativeSize) {
  struct Case {
    const char* name;
    int32_t sizeLow, sizeHigh, colourHigh;
    // Growth is held back only in a merge of equals: the absorbing bubble keeps its size and
    // stores the partner's in pendingSize. A bigger bubble grows at once, 4 + 1 = 5.
    int32_t wantStateLow, wantStateHigh, wantSizeLow, wantSizeHigh, wantPendingHigh;
    // Equal partners each cover half of 5001 and 1001, cut to 2500 and 500, which leaves their x
    // one unit apart, at 22500 and 22501. With unequal sizes the smaller one covers the full
    // distance.
    int32_t wantSlideLowX, wantSlideLowY, wantSlideHighX;
  };
  // Slot 3 at (20000, 20000), slot 9 at (25001, 21001): odd distances show the truncation.
  const Case cases[] = {
      {"equal: both slide halfway", 1, 1, 0, BubbleState::Absorbed, BubbleState::Absorbing, 1, 1, 1,
       2500, 500, -2500},
      {"lower slot bigger", 4, 1, 0, BubbleState::Floating, BubbleState::Absorbed, 5, 1, 0, 0, 0,
       -5001},
      {"higher slot bigger", 1, 4, 0, BubbleState::Absorbed, BubbleState::Floating, 1, 5, 0, 5001,
       1001, 0},
      {"other colour", 1, 1, 1, BubbleState::Floating, BubbleState::Floating, 1, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeScene(GameModeKind::ScoreAttack);
    Bubble& placedLow = PlaceBubble(3, 20000, 20000, c.sizeLow, 0);
    placedLow.slideX = placedLow.slideY = 0;
    PlaceBubble(9, 25001, 21001, c.sizeHigh, c.colourHigh).slideX = 0;
    scene->ResolveContacts();
    const Bubble& low = scene->bubbles[3];
    const Bubble& high = scene->bubbles[9];
    EXPECT_EQ(low.state, c.wantStateLow);
    EXPECT_EQ(high.state, c.wantStateHigh);
    EXPECT_EQ(low.size, c.wantSizeLow);
    EXPECT_EQ(high.size, c.wantSizeHigh);
    EXPECT_EQ(high.pendingSize, c.wantPendingHigh);
    EXPECT_EQ(low.slideX, c.wantSlideLowX);
    EXPECT_EQ(high.slideX, c.wantSlideHighX);
    EXPECT_EQ(low.slideY, c.wantSlideLowY);
    EXPECT_EQ(Played(kMergeSound), c.colourHigh == 0 ? 1 : 0);
  }
}

TEST_F(ContactsTest, BubbleMergesWithEveryPartnerInTurn) {
  // The neighbours lie 6000 to either side of slot 0, so they are 12000 apart and out of each
  // other's reach. Both have to merge into slot 0 within one call: 3 + 1 + 1 = 5.
  PlaceBubble(0, 20000, 20000, 3);
  PlaceBubble(1, 26000, 20000, 1);
  PlaceBubble(2, 14000, 20000, 1);
  scene->ResolveContacts();
  EXPECT_EQ(scene->bubbles[0].size, 5);
  EXPECT_EQ(scene->bubbles[0].radius, 6000);
  EXPECT_EQ(scene->bubbles[1].state, BubbleState::Absorbed);
  EXPECT_EQ(scene->bubbles[2].state, BubbleState::Absorbed);
  EXPECT_EQ(Played(kMergeSound), 2);
}

TEST_F(ContactsTest, RiddenBubbleAbsorbsItsColourWhateverTheSizes) {
  // dx puts the floating bubble within reach of the ridden one and clear of the player's box.
  struct Case {
    int32_t riddenSize, floatingSize, dx;
  };
  // The floating bubble is the bigger one in the first case and sits in the lower slot in both, so
  // neither size nor slot order may decide: the ridden bubble has to be the one that stays.
  for (const Case c : {Case{1, 3, 5501}, Case{6, 1, 3901}}) {
    SCOPED_TRACE(c.riddenSize * 10 + c.floatingSize);
    MakeScene(GameModeKind::ScoreAttack);
    const int32_t px = 20000, py = 20000;
    const int32_t cx = px + 3200, cy = py + 3200;
    PlaceBubble(5, cx, cy, c.riddenSize, 1, BubbleState::Ridden);
    PlacePlayer(px, py, PlayerMode::InBubble, 5);
    PlaceBubble(2, cx + c.dx, cy, c.floatingSize, 1);
    scene->ResolveContacts();
    EXPECT_EQ(scene->bubbles[2].state, BubbleState::Absorbed);
    // Half the distance, unlike the full one between floating bubbles of unequal size: 5501 gives
    // -2750 and 3901 gives -1950.
    EXPECT_EQ(scene->bubbles[2].slideX, -(c.dx / 2));  // toward zero
    EXPECT_EQ(scene->bubbles[5].size, c.riddenSize + c.floatingSize);
    EXPECT_EQ(scene->bubbles[5].state, BubbleState::Ridden);
    EXPECT_EQ(scene->player.bubbleIndex, 5);
    EXPECT_EQ(Played(kMergeSound), 1);
  }
}

TEST_F(ContactsTest, OnlyAFloatingBubbleAboveTheTopEndsTheGame) {
  struct Case {
    BubbleState::Value state;
    int32_t top;
    bool ends;
    int32_t bubbleIndex = -1;  // 0: the player's last bubble, floating after a jump out
  };
  const Case cases[] = {
      {BubbleState::Floating, 0, false},    {BubbleState::Floating, -1, true},
      {BubbleState::Ridden, -1, false},     {BubbleState::Fuse, -1, false},
      {BubbleState::Absorbing, -1, false},  {BubbleState::Absorbed, -1, false},
      {BubbleState::Floating, -1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.top << " " << c.bubbleIndex);
    MakeScene(GameModeKind::ScoreAttack);
    scene->player.bubbleIndex = c.bubbleIndex;
    // Size 1 has a radius of 3200, so c.top is the y of the bubble's upper edge: 0 still plays, -1
    // ends the game.
    PlaceBubble(0, 5000, 3200 + c.top, 1, 0, c.state);
    scene->gain = 40;
    scene->ResolveContacts();
    EXPECT_EQ(scene->state, c.ends ? PlayState::GameOver : PlayState::Playing);
    EXPECT_EQ(Played(kTopSound), c.ends ? 1 : 0);
    EXPECT_EQ(Calls("HaltMusic"), 0);  // the music plays on
    EXPECT_EQ(scene->score, 40);
  }
}

TEST_F(ContactsTest, WholeFrameGameOverBySeaHaltsTheMusicAndByTopKeepsIt) {
  struct Case {
    bool bySea;  // else a bubble rises past the top
    int halts, splashes, bells;
  };
  for (const Case c : {Case{true, 1, 1, 0}, Case{false, 0, 0, 1}}) {
    SCOPED_TRACE(c.bySea ? "sea" : "top");
    MakeScene(GameModeKind::ScoreAttack);
    scene->riseAcc = 0;  // no row spawns
    scene->stateTimer = 0;
    if (c.bySea) {
      // Ten units short of the limit of 48000, so the player crosses it only through the frame's
      // own movement, which therefore has to come before the contacts.
      PlacePlayer(10000, 47990);
      scene->player.vy = 200;
    } else {
      // The upper edge is at 3210 - 3200 = 10, so the bubble leaves the screen only by rising
      // within this frame.
      PlaceBubble(0, 5000, 3210);
    }
    StartMusicFile("data/bgm/a.mp3", 3);
    // Cleared after the music has started, so that the log holds only what the frame itself does.
    headless::ClearAudioLog();
    scene->PlayingFrame();
    EXPECT_EQ(scene->state, PlayState::GameOver);
    EXPECT_EQ(scene->splashOn, c.bySea ? 1 : 0);
    EXPECT_EQ(Calls("HaltMusic"), c.halts);
    EXPECT_EQ(Played(kSplashSound), c.splashes);
    EXPECT_EQ(Played(kTopSound), c.bells);
  }
}

}  // namespace
