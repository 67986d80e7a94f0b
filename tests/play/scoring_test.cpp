// Bursts and what they are worth: particles, explosion scoring, chains, pop-ups, items,
// level-ups and the booking of a frame's score.
#include <cstdlib>
#include <vector>

#include "tests/play/field_fixture.h"

namespace {

using ScoringTest = FieldTest;

// The direction tables give the expected unit velocities in hundredths: entries 0 to 7 go round
// the circle in steps of 45 degrees, and entries 8 to 15 lie halfway between them. The bubble
// itself is not removed by the burst; it changes to Fuse with 10 on its count, and the same call
// takes one off `next`, here from 8 to 7.
TEST_F(ScoringTest, BurstStartsSixteenParticlesAndPutsTheBubbleOnItsFuse) {
  const int32_t dirX[16] = {100, 71, 0, -71, -100, -71, 0, 71, 93, 36, -36, -93, -93, -36, 36, 93};
  const int32_t dirY[16] = {0, -71, -100, -71, 0, 71, 100, 71, -37, -93, -93, -37, 37, 93, 93, 37};
  PlaceBubble(4, 12345, 23456, 1, 2);
  scene->chain = 1;
  scene->bursts[0].active = 1;  // the effect takes the lowest free slot
  srand(11);
  scene->BurstBubble(4);

  const Burst& burst = scene->bursts[1];
  EXPECT_EQ(burst.active, 1);
  EXPECT_EQ(burst.colour, 2);
  EXPECT_EQ(burst.age, 0);
  EXPECT_EQ(burst.life, 12);  // s = 3 + 1 + 16 = 20
  // The effect keeps its centre in units a hundred times coarser than the bubble's, with the
  // remainder cut off: 12345 / 100 = 123 and 23456 / 100 = 234.
  EXPECT_EQ(burst.x, 123);
  EXPECT_EQ(burst.y, 234);
  EXPECT_EQ(burst.radius, 32);
  // Reseeding with the value used before BurstBubble replays its random numbers. Each particle
  // takes two, X before Y, so the loop below has to draw in that order. With s = 20 the integer
  // division turns 20 to 39 into a factor of 2 or 3.
  srand(11);
  for (int p = 0; p < 16; ++p) {
    SCOPED_TRACE(p);
    const int factorX = (20 + rand() % 20) / 10;
    const int factorY = (20 + rand() % 20) / 10;
    // Particles start 400 units below the bubble's position on both axes: 12345 - 400 = 11945 and
    // 23456 - 400 = 23056.
    EXPECT_EQ(burst.partX[p][0], 11945);
    EXPECT_EQ(burst.partY[p][0], 23056);
    for (int t = 1; t < 4; ++t) {
      EXPECT_EQ(burst.partX[p][t], -10000);
      EXPECT_EQ(burst.partY[p][t], -10000);
    }
    EXPECT_EQ(burst.partVX[p], dirX[p] * factorX);
    EXPECT_EQ(burst.partVY[p], dirY[p] * factorY);
  }
  EXPECT_EQ(scene->bubbles[4].state, BubbleState::Fuse);
  EXPECT_EQ(scene->bubbles[4].fuse, 10);
  EXPECT_EQ(scene->burstFreeze, 10);
  EXPECT_EQ(scene->next, 7);
  EXPECT_EQ(scene->nextFlash, 20);
}

// A burst that finds no free effect slot must still do its game work: fuse, count and freeze.
// Comparing the next random number with the first one of the same seed shows whether particles
// were drawn, because a single extra draw would shift the sequence.
TEST_F(ScoringTest, SeventeenthBurstHasNoEffectButCountsAndFuses) {
  for (Burst& burst : scene->bursts) burst.active = 1;
  PlaceBubble(0, 20000, 20000);
  srand(3);
  scene->BurstBubble(0);
  const int firstDraw = rand();
  srand(3);
  EXPECT_EQ(firstDraw, rand());  // no particle was drawn
  EXPECT_EQ(scene->bubbles[0].state, BubbleState::Fuse);
  EXPECT_EQ(scene->next, 7);
  EXPECT_EQ(scene->burstFreeze, 10);
}

// The count is taken as a difference because the starting `next` depends on the mode: 8 in
// ScoreAttack and Endless, 1 in MegaSpeed. The last case goes from 1 to -1, so `next` may fall
// below zero and is not clamped.
TEST_F(ScoringTest, BurstCountsTwiceOnlyInMegaSpeedUnderScoreDouble) {
  struct Case {
    uint8_t mode;
    int32_t doubleTimer, counted;
  };
  for (const Case c : {Case{GameModeKind::ScoreAttack, 0, 1},
                       Case{GameModeKind::ScoreAttack, 50, 1}, Case{GameModeKind::Endless, 50, 1},
                       Case{GameModeKind::MegaSpeed, 0, 1}, Case{GameModeKind::MegaSpeed, 50, 2}}) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.doubleTimer);
    MakeScene(c.mode);
    const int32_t before = scene->next;
    scene->doubleTimer = c.doubleTimer;
    PlaceBubble(0, 20000, 20000);
    scene->BurstBubble(0);
    EXPECT_EQ(before - scene->next, c.counted);
  }
}

// Bubble 0 explodes and catches the three bubbles 5000 or 6000 units away, while bubble 5, at
// 18000, is out of reach. The number caught has to be known before any of them is scored, since it
// multiplies each one's share. The caught bubbles go to Fuse and do not explode within the same
// call.
TEST_F(ScoringTest, ExplosionScoresChainTimesCaughtTimesSizes) {
  PlaceBubble(0, 32000, 15000, 1, 0, BubbleState::Exploding);
  PlaceBubble(1, 27000, 15000, 1);
  PlaceBubble(2, 38000, 15000, 2);
  PlaceBubble(3, 32000, 20000, 1);
  PlaceBubble(5, 50000, 15000, 1);
  scene->chain = 1;
  scene->ResolveContacts();

  EXPECT_EQ(scene->score, 1200);  // 1*1*3*100 + 1*2*3*100 + 1*1*3*100
  // The score above used chain 1, so the chain is raised after scoring; the pop-up shows the
  // raised value.
  EXPECT_EQ(scene->chain, 2);
  EXPECT_EQ(scene->caught, 3);
  EXPECT_EQ(scene->stopTimer, scene->stopLength);
  const ScorePopup& popup = scene->popups[0];
  // A new pop-up starts at age 1, as age 0 marks a free slot. Its position is the average of the
  // caught bubbles, not the place of the explosion: x is (27000 + 38000 + 32000) / 3 = 32333, then
  // 323.
  EXPECT_EQ(popup.age, 1);
  EXPECT_EQ(popup.count, 3);
  EXPECT_EQ(popup.chain, 2);
  EXPECT_EQ(popup.x, 323);  // 97000 / 3 / 100
  EXPECT_EQ(popup.y, 166);  // 50000 / 3 / 100
  EXPECT_EQ(Played(kBurstSound), 1);
  // The three bursts, in slot order, still use chain 1: life = 3 * size + 1 + 8.
  EXPECT_EQ(scene->bursts[0].life, 12);
  EXPECT_EQ(scene->bursts[1].life, 15);
  EXPECT_EQ(scene->bursts[2].life, 12);
  for (int slot : {1, 2, 3}) EXPECT_EQ(scene->bubbles[slot].state, BubbleState::Fuse);
  EXPECT_EQ(scene->bubbles[5].state, BubbleState::Floating);
  EXPECT_EQ(scene->next, 5);
}

// The sound follows the chain after it was raised: 2 and 3 give the burst sound, 4 and 6 the chain
// sound, 7 and 10 the big one. The cases 2, 3, 5 and 6 sit on both sides of the two switches, at 4
// and at 7.
TEST_F(ScoringTest, ChainSoundByTheRaisedChain) {
  struct Case {
    int32_t chainBefore;
    const char* sound;
  };
  for (const Case c : {Case{1, kBurstSound}, Case{2, kBurstSound}, Case{3, kChainSound},
                       Case{5, kChainSound}, Case{6, kBigChainSound}, Case{9, kBigChainSound}}) {
    SCOPED_TRACE(c.chainBefore);
    MakeScene(GameModeKind::ScoreAttack);
    PlaceBubble(0, 20000, 15000, 1, 0, BubbleState::Exploding);
    PlaceBubble(1, 25000, 15000);
    scene->chain = c.chainBefore;
    scene->ResolveContacts();
    EXPECT_EQ(scene->chain, c.chainBefore + 1);
    // The sum makes sure that the three sounds exclude each other, so a long chain does not add
    // its sound on top of the burst's.
    EXPECT_EQ(Played(kBurstSound) + Played(kChainSound) + Played(kBigChainSound), 1);
    EXPECT_EQ(Played(c.sound), 1);
  }
}

TEST_F(ScoringTest, FullPopupPoolShowsNothingElseUnchanged) {
  // Any age other than 0 keeps a slot taken. The ages must still be 7 afterwards, so a full pool
  // neither reuses an old pop-up nor ages it here.
  for (ScorePopup& popup : scene->popups) popup.age = 7;
  PlaceBubble(0, 20000, 15000, 1, 0, BubbleState::Exploding);
  PlaceBubble(1, 25000, 15000, 2);
  scene->chain = 3;
  scene->ResolveContacts();
  for (const ScorePopup& popup : scene->popups) EXPECT_EQ(popup.age, 7);
  // Chain 3 times one caught times size 2 times 100.
  EXPECT_EQ(scene->score, 600);
  EXPECT_EQ(scene->chain, 4);
  EXPECT_EQ(Played(kChainSound), 1);
}

// A level-up adds to `next` instead of replacing it, so bursts beyond the target stay as debt.
// Five bursts take `next` from 1 to -4; each frame then gives one level and adds 1, through -3,
// -2, -1 and 0. At 0 a level is still due, which gives level 5 and `next` 1, and the sixth frame
// changes nothing.
TEST_F(ScoringTest, MegaSpeedLevelsUpOnceAFrameUntilTheDebtIsPaid) {
  struct Case {
    const char* name;
    int32_t bursts, doubleTimer;
    std::vector<int32_t> levels, nexts;
  };
  const Case cases[] = {
      {"five bursts in one frame", 5, 0, {1, 2, 3, 4, 5, 5}, {-3, -2, -1, 0, 1, 1}},
      {"one burst under ScoreDouble", 1, 600, {1, 2, 2}, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeScene(GameModeKind::MegaSpeed);
    ASSERT_EQ(scene->next, 1);
    scene->doubleTimer = c.doubleTimer;
    for (int i = 0; i < c.bursts; ++i) {
      PlaceBubble(i, 5000 + i * 10000, 10000);
      scene->BurstBubble(i);
    }
    std::vector<int32_t> levels, nexts;
    for (size_t frame = 0; frame < c.levels.size(); ++frame) {
      scene->ResolveContacts();
      levels.push_back(scene->level);
      nexts.push_back(scene->next);
    }
    EXPECT_EQ(levels, c.levels);
    EXPECT_EQ(nexts, c.nexts);
  }
}

// The item is chosen by the level just reached, divided by the mode's item period of 1 or 10.
// MegaSpeed's level 20 therefore drops what ScoreAttack's level 2 does, and level 11 is no
// multiple of 10 and drops nothing.
TEST_F(ScoringTest, LevelUpDropsItemKindsByLevel) {
  struct Case {
    uint8_t mode;
    int32_t levelBefore, kind;  // 0: no item at that level
  };
  const Case cases[] = {
      {GameModeKind::ScoreAttack, 0, ItemKind::BubbleBonus},
      {GameModeKind::ScoreAttack, 1, ItemKind::BubbleGrowth},
      {GameModeKind::ScoreAttack, 2, ItemKind::ScoreDouble},
      {GameModeKind::Endless, 0, ItemKind::BubbleBonus},
      {GameModeKind::MegaSpeed, 9, ItemKind::BubbleBonus},
      {GameModeKind::MegaSpeed, 10, ItemKind::NoItem},
      {GameModeKind::MegaSpeed, 19, ItemKind::BubbleGrowth},
      {GameModeKind::MegaSpeed, 29, ItemKind::ScoreDouble},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.levelBefore);
    MakeScene(c.mode);
    scene->level = c.levelBefore;
    scene->next = 0;
    srand(5);
    scene->ResolveContacts();
    EXPECT_EQ(scene->level, c.levelBefore + 1);
    EXPECT_EQ(scene->levelUpTimer, 1);
    EXPECT_EQ(scene->levelFlash, 19);  // set to 20, counted once in the same frame
    const Item& item = scene->items[0];
    EXPECT_EQ(item.kind, c.kind);
    if (c.kind == ItemKind::NoItem) continue;
    // The drop draws two numbers, first for the column and then for the direction. The column is
    // the middle of one of 64 strips 1000 units wide, so x runs from 500 to 63500.
    srand(5);
    const int r1 = rand();
    const int r2 = rand();
    EXPECT_EQ(item.x, (r1 % 64) * 1000 + 500);
    EXPECT_EQ(item.y, 0);
    EXPECT_EQ(item.vx, r2 % 2 == 0 ? 10 : -10);
    EXPECT_EQ(item.vy, 50);
    EXPECT_EQ(item.glow, 0);
  }
}

// The level-up goes through in full, but without a free slot the two random numbers of a drop are
// not drawn either, which the reseeded comparison shows.
TEST_F(ScoringTest, LevelUpWithAFullItemPoolDropsNothing) {
  for (Item& item : scene->items)
    item.kind = ItemKind::ScoreDouble;  // boxes at 0, clear of the player
  scene->next = 0;
  srand(5);
  scene->ResolveContacts();
  const int firstDraw = rand();
  EXPECT_EQ(scene->level, 1);
  EXPECT_EQ(scene->next, 8);
  EXPECT_EQ(scene->levelUpTimer, 1);
  for (const Item& item : scene->items) EXPECT_EQ(item.kind, ItemKind::ScoreDouble);
  srand(5);
  EXPECT_EQ(firstDraw, rand());
}

// At the cap of 99 the level stands still while the rest of the level-up runs, with its timer, its
// flash and a new target of 24 + 8 = 32. No item falls, as no new level was reached.
TEST_F(ScoringTest, LevelCapKeepsTheLevelAndTopsUpNext) {
  scene->level = 99;
  scene->next = 0;
  scene->ResolveContacts();
  EXPECT_EQ(scene->level, 99);
  EXPECT_EQ(scene->next, 99 / 4 + 8);
  EXPECT_EQ(scene->levelUpTimer, 1);
  EXPECT_EQ(scene->levelFlash, 19);
  for (const Item& item : scene->items) EXPECT_EQ(item.kind, ItemKind::NoItem);
}

// A timer item sets its timer to 600 rather than adding to what is left: ScoreDouble ends at 600 -
// 1 = 599, not 699. Growth items do add up, from one wave to two. bonusTimer is not counted down
// in this call, so it stays at exactly 50 or 600.
TEST_F(ScoringTest, ItemsPickedUpSetTimersAndQueueWaves) {
  struct Case {
    ItemKind::Value kind;
    int32_t wantDouble, wantBonus, wantWaves;
  };
  // doubleTimer starts at 100 and bonusTimer at 50; one wave is queued already. The
  // booking of the same frame counts doubleTimer down once.
  const Case cases[] = {{ItemKind::ScoreDouble, 599, 50, 1},
                        {ItemKind::BubbleBonus, 99, 600, 1},
                        {ItemKind::BubbleGrowth, 99, 50, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    MakeScene(GameModeKind::ScoreAttack);
    scene->doubleTimer = 100;
    scene->bonusTimer = 50;
    scene->growthWaves = 1;
    Item& item = scene->items[2];
    item.kind = c.kind;
    item.left = scene->player.boxRight - 1;  // overlaps the player's box by one unit
    item.right = item.left + 3000;
    item.top = scene->player.boxTop;
    item.bottom = item.top + 3000;
    scene->ResolveContacts();
    EXPECT_EQ(item.kind, ItemKind::NoItem);
    EXPECT_EQ(scene->doubleTimer, c.wantDouble);
    EXPECT_EQ(scene->bonusTimer, c.wantBonus);
    EXPECT_EQ(scene->growthWaves, c.wantWaves);
    EXPECT_EQ(Played(kItemSound), 1);
  }

  // An item whose box only shares the player's right edge stays.
  MakeScene(GameModeKind::ScoreAttack);
  Item& item = scene->items[0];
  item.kind = ItemKind::ScoreDouble;
  item.left = scene->player.boxRight;
  item.right = item.left + 3000;
  item.top = scene->player.boxTop;
  item.bottom = item.top + 3000;
  scene->ResolveContacts();
  EXPECT_EQ(item.kind, ItemKind::ScoreDouble);
  EXPECT_EQ(Played(kItemSound), 0);
}

// The last frame of the timer still doubles, so the gain must be booked before doubleTimer is
// counted down. The gain is cleared once booked; otherwise the second call would add it again.
TEST_F(ScoringTest, ScoreDoubleDoublesTheWholeFrameGain) {
  scene->doubleTimer = 1;
  scene->gain = 150;
  scene->ResolveContacts();
  EXPECT_EQ(scene->score, 300);
  EXPECT_EQ(scene->gain, 0);
  EXPECT_EQ(scene->doubleTimer, 0);
  scene->gain = 150;
  scene->ResolveContacts();
  EXPECT_EQ(scene->score, 450);
}

// The shown number starts at 0 and climbs towards `next`, which is 8 here. When `next` falls to 2,
// below the 3 on show, the display follows in the same frame instead of stepping down.
TEST_F(ScoringTest, ShownNextCountsUpOneAFrameAndDropsAtOnce) {
  std::vector<int32_t> shown;
  for (int frame = 0; frame < 3; ++frame) {
    scene->ResolveContacts();
    shown.push_back(scene->nextShown);
  }
  scene->next = 2;
  scene->ResolveContacts();
  shown.push_back(scene->nextShown);
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 2}));
}

}  // namespace
