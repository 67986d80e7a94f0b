// The play field's world layers, checked in the headless draw log, and the player's cell.
#include <string>
#include <tuple>
#include <vector>

#include "tests/play/draw_fixture.h"

namespace {

using drawtest::DrawCall;

// Checks what Draw() puts on the field below the display, and which cell PickPlayerCell() chooses
// for the player. A test fills slots of the scene, which starts with an empty field, calls Draw()
// and reads the log back. LayerOf() names the layer of a call by its picture, and Layers() folds
// the log into a sequence that shows order and blending at once. The other drawing tests pick the
// calls of one sheet with CallsOf() and compare corners. Scene positions are in hundredths of a
// pixel and are cut toward zero when drawn. Draw() also changes some state, such as the sea scroll
// and the item glow, so those values are checked after the frame.
class FieldDrawing : public drawtest::DrawFixture {
 protected:
  // The world layer a call belongs to; "display" for everything the display pass draws.
  std::string LayerOf(const DrawCall& call) const {
    const PlayScene& s = *scene;
    // Ellipses are told apart by their fill flag, before the handles are compared, because they
    // draw no picture.
    if (call.op == "DrawEllipse") return call.flag == 1 ? "glow" : "outline";
    if (call.handle == s.skyPic) return "sky";
    if (IsIn(call.handle, s.playerLeftPics, 20) || IsIn(call.handle, s.playerRightPics, 20)) {
      return "player";
    }
    if (IsIn(call.handle, s.shotPics, 4)) return "shot";
    if (IsIn(call.handle, s.mapPics, 4)) return "tile";
    if (IsIn(call.handle, s.bubblePics, 3)) return "bubble";
    if (call.handle == s.waterPic) return "drop";
    if (IsIn(call.handle, s.seaPics, 5)) return "sea";
    if (call.handle == s.effectPics[1]) return "flash";
    // Bursts and items share this ring picture, so the name stands for both. Their blending and
    // their place in the order tell them apart.
    if (call.handle == s.effectPics[0]) return "ring";
    if (IsIn(call.handle, s.splashPics, 3)) return "particle";
    if (IsIn(call.handle, s.itemPics, 3)) return "item";
    // A picture from no known world sheet also ends up here. In the middle of the field layers it
    // would cut the world part short and fail the order test.
    return "display";
  }

  // Layers with their blending (the parameter only where a mode uses it), runs of equal
  // entries folded into one.
  std::vector<std::tuple<std::string, int, int>> Layers(const std::vector<DrawCall>& log) const {
    // Folding merges neighbours alone, so a layer that comes back later is listed again, as the
    // ring is: once for the burst and once for the item.
    std::vector<std::tuple<std::string, int, int>> out;
    for (const DrawCall& call : log) {
      std::tuple<std::string, int, int> entry{LayerOf(call), call.blendMode,
                                              call.blendMode == 0 ? 0 : call.blendParam};
      if (out.empty() || out.back() != entry) out.push_back(entry);
    }
    return out;
  }

  // Puts a floating bubble in the slot and returns it, so a test can change single fields
  // afterwards. Colour 1 selects cell 1 of the bubble sheet.
  Bubble& PutBubble(int slot, int32_t x, int32_t y, int32_t wobble) {
    Bubble& b = scene->bubbles[slot];
    b.state = BubbleState::Floating;
    b.colour = 1;
    b.x = x;
    b.y = y;
    b.radius = 3200;
    b.size = 1;
    b.wobble = wobble;
    b.glow = 0;
    return b;
  }
};

// One object of each kind is set up so that no layer is missing from the frame. The burst has age
// 0, at which both its flash and a ring of full opacity are due.
TEST_F(FieldDrawing, LayersComeInTheirOrderWithTheirBlending) {
  PlayScene& s = *scene;
  s.shots[0] = Shot{1,     ShotDirection::Up, 30000,          30000, 28800, 31200, 28800,
                    31200, {28800, 28800},    {30000, 30800}, 0,     -800};
  s.tiles[5].drift = 1;
  PutBubble(0, 32000, 24000, 0);
  s.splashOn = 1;
  Burst& burst = s.bursts[0];
  burst.active = 1;
  burst.colour = 2;
  burst.x = 100;
  burst.y = 100;
  burst.radius = 32;
  s.items[0].kind = ItemKind::ScoreDouble;
  s.items[0].x = 20000;
  s.items[0].glow = 5;

  s.Draw();
  const std::vector<DrawCall> log = TakeLog();
  std::vector<std::tuple<std::string, int, int>> layers = Layers(log);
  // The log is split at the first display entry. The world part must match exactly, and the loop
  // after it makes sure that no field layer is drawn over the display.
  size_t firstDisplay = 0;
  while (firstDisplay < layers.size() && std::get<0>(layers[firstDisplay]) != "display") {
    ++firstDisplay;
  }
  const std::vector<std::tuple<std::string, int, int>> world(layers.begin(),
                                                             layers.begin() + firstDisplay);
  const std::vector<std::tuple<std::string, int, int>> expected = {
      {"sky", 0, 0},      {"player", 0, 0},    {"shot", 1, 64},     {"shot", 1, 128},
      {"shot", 0, 0},     {"tile", 0, 0},      {"bubble", 0, 0},    {"glow", 2, 50},
      {"outline", 0, 0},  {"drop", 0, 0},      {"sea", 0, 0},       {"flash", 0, 0},
      {"ring", 1, 255},   {"particle", 1, 32}, {"particle", 1, 64}, {"particle", 1, 128},
      {"particle", 0, 0}, {"ring", 1, 64},     {"item", 0, 0},
  };
  EXPECT_EQ(world, expected);
  for (size_t i = firstDisplay; i < layers.size(); ++i) {
    EXPECT_EQ(std::get<0>(layers[i]), "display") << "a world layer after the display pass";
  }

  // Folded runs hide how many calls they hold, so the repeated layers are counted here. Sixteen
  // sea calls are three copies of four layers and four copies of the fifth.
  int drops = 0, sea = 0, particles = 0;
  for (const DrawCall& call : log) {
    const std::string layer = LayerOf(call);
    drops += layer == "drop";
    sea += layer == "sea";
    particles += layer == "particle";
    if (layer == "sky") {
      EXPECT_EQ(call.flag, 0) << "the sky is drawn opaque";
      EXPECT_EQ(call.x1, 0);
      EXPECT_EQ(call.y1, 0);
      EXPECT_EQ(call.file, "data/graph/g_sky.dat");
    } else if (call.op == "DrawImage" || call.op == "DrawImageStretched") {
      // For pictures the flag means transparency, while for ellipses it means filled, hence the
      // test on the operation first.
      EXPECT_EQ(call.flag, 1) << layer << " is drawn with transparency";
    }
    if (layer == "bubble") {
      EXPECT_EQ(call.file, "data/graph/g_bubble.dat");
      EXPECT_EQ(call.cell, 1);
    }
  }
  EXPECT_EQ(drops, kSplashDropCount);
  EXPECT_EQ(sea, 16);
  EXPECT_EQ(particles, 4 * kParticleCount);
}

// x 12399 becomes pixel 123, cut and not rounded to 124. Facing chooses the sheet, and Draw() must
// use the stored cell 7 as it stands.
TEST_F(FieldDrawing, PlayerSheetFollowsFacingAtTheSpriteCorner) {
  PlayScene& s = *scene;
  s.player.x = 12399;
  s.player.y = 35000;
  s.player.cell = 7;
  s.player.facing = ShotDirection::Left;
  s.Draw();
  std::vector<DrawCall> left = CallsOf(TakeLog(), s.playerLeftPics, 20);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(CellOf(left[0], s.playerLeftPics, 20), 7);
  EXPECT_EQ(left[0].x1, 123);
  EXPECT_EQ(left[0].y1, 350);

  s.player.facing = ShotDirection::Right;
  s.Draw();
  std::vector<DrawCall> right = CallsOf(TakeLog(), s.playerRightPics, 20);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(CellOf(right[0], s.playerRightPics, 20), 7);
}

struct BubbleCase {
  BubbleState::Value state;
  int32_t wobble;
  // Half the drawn size in pixels, so the picture spans twice this around the bubble's centre.
  int32_t halfWidth, halfHeight;
};

// At wobble 0 the radius is divided by 105 across and 95 down: 3200 / 105 is 30 and 3200 / 95 is
// 33. The two are swapped at 8, and 15 is back at the starting shape. The state makes no
// difference among those listed.
TEST_F(FieldDrawing, BubbleIsSqueezedByItsWobbleCell) {
  // A fresh bubble (radius 3200) is 60 x 66 at cells 0 and 1 and 66 x 60 at 8 and 9.
  const BubbleCase cases[] = {
      {BubbleState::Floating, 0, 30, 33},  {BubbleState::Floating, 1, 30, 33},
      {BubbleState::Floating, 4, 31, 32},  {BubbleState::Floating, 8, 33, 30},
      {BubbleState::Ridden, 9, 33, 30},    {BubbleState::Floating, 15, 30, 33},
      {BubbleState::Caught, 0, 30, 33},    {BubbleState::Fuse, 0, 30, 33},
      {BubbleState::Exploding, 0, 30, 33},
  };
  for (const BubbleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " wobble " << c.wobble);
    NewScene(GameModeKind::ScoreAttack);
    PlayScene& s = *scene;
    // The odd 99 and 50 hundredths must vanish: the centre is expected at 320, 240.
    Bubble& b = PutBubble(3, 32099, 24050, c.wobble);
    b.state = c.state;
    s.Draw();
    const std::vector<DrawCall> log = TakeLog();
    const std::vector<DrawCall> pictures = CallsOf(log, s.bubblePics, 3);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].op, "DrawImageStretched");
    EXPECT_EQ(CellOf(pictures[0], s.bubblePics, 3), 1);
    EXPECT_EQ(pictures[0].x1, 320 - c.halfWidth);
    EXPECT_EQ(pictures[0].y1, 240 - c.halfHeight);
    EXPECT_EQ(pictures[0].x2, 320 + c.halfWidth);
    EXPECT_EQ(pictures[0].y2, 240 + c.halfHeight);
    std::vector<DrawCall> outlines;
    for (const DrawCall& call : log) {
      // The flag keeps the filled glow out, which is drawn for the same bubble.
      if (call.op == "DrawEllipse" && call.flag == 0) outlines.push_back(call);
    }
    ASSERT_EQ(outlines.size(), 1u);
    // For an ellipse the log holds the centre in x1, y1 and the radii in x2, y2, not two corners
    // as for a stretched picture.
    EXPECT_EQ(std::make_tuple(outlines[0].x1, outlines[0].y1, outlines[0].x2, outlines[0].y2),
              std::make_tuple(320, 240, c.halfWidth, c.halfHeight));
    EXPECT_EQ(outlines[0].color, s.white);
  }
}

TEST_F(FieldDrawing, FreeBubblesAreNotDrawnAndTheGlowScalesWithTheWobble) {
  PlayScene& s = *scene;
  PutBubble(0, 32000, 24000, 0).glow = 1600;
  s.Draw();
  const std::vector<DrawCall> log = TakeLog();
  // One slot was filled, so a second picture would mean that a free bubble was drawn.
  EXPECT_EQ(CallsOf(log, s.bubblePics, 3).size(), 1u);
  std::vector<DrawCall> glows;
  for (const DrawCall& call : log) {
    if (call.op == "DrawEllipse" && call.flag == 1) glows.push_back(call);
  }
  ASSERT_EQ(glows.size(), 1u);
  // The glow has its own radius but the same divisors as the bubble at wobble 0: 1600 / 105 is 15
  // and 1600 / 95 is 16.
  EXPECT_EQ(std::make_tuple(glows[0].x1, glows[0].y1, glows[0].x2, glows[0].y2),
            std::make_tuple(320, 240, 1600 / 105, 1600 / 95));
  EXPECT_EQ(glows[0].color, MakeColorValue(255, 255, 255));
  EXPECT_EQ(glows[0].blendMode, 2);
  EXPECT_EQ(glows[0].blendParam, 50);
}

// The fixture sets drift to 0 on each tile, which marks it as gone, so the two tiles given a drift
// here are the ones expected. Look selects the cell, and bob is added to y 424.
TEST_F(FieldDrawing, TilesAreDrawnWithTheirBobAndGoneTilesAreNot) {
  PlayScene& s = *scene;
  s.tiles[0].drift = 1;  // drifted partly off the screen: truncated toward zero
  s.tiles[0].x = -3150;
  s.tiles[0].look = 2;
  s.tiles[0].bob = 2;
  s.tiles[7].drift = 2;
  s.tiles[7].look = 3;
  s.tiles[7].bob = 0;
  s.Draw();
  const std::vector<DrawCall> tiles = CallsOf(TakeLog(), s.mapPics, 4);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(CellOf(tiles[0], s.mapPics, 4), 2);
  // -3150 is cut to -31, where rounding down would give -32.
  EXPECT_EQ(tiles[0].x1, -31);
  EXPECT_EQ(tiles[0].y1, 426);
  EXPECT_EQ(CellOf(tiles[1], s.mapPics, 4), 3);
  // The test leaves x of tile 7 alone, so this relies on the scene placing its tiles 32 pixels
  // apart from 0.
  EXPECT_EQ(tiles[1].x1, 7 * 32);
  EXPECT_EQ(tiles[1].y1, 424);
}

// Trail entry 1 is drawn first and faintest, then entry 0, then the shot, so the newer picture
// covers the older where they overlap.
TEST_F(FieldDrawing, ShotDrawsTwoFadingTrailCopiesThenItself) {
  PlayScene& s = *scene;
  Shot& shot = s.shots[1];  // slot 0 stays inactive and draws nothing
  shot.active = 1;
  shot.dir = ShotDirection::Left;
  shot.left = 10099;
  shot.top = 20000;
  shot.trailLeft[0] = 10800;
  shot.trailLeft[1] = 11650;
  shot.trailTop[0] = 20000;
  shot.trailTop[1] = 19999;
  s.Draw();
  const std::vector<DrawCall> calls = CallsOf(TakeLog(), s.shotPics, 4);
  ASSERT_EQ(calls.size(), 3u);
  // Each row is x, y, blend mode and opacity. 11650 and 19999 become 116 and 199 in the first. The
  // zeros in the last require the trail's blending to be reset before the shot itself.
  const int expected[3][4] = {{116, 199, 1, 64}, {108, 200, 1, 128}, {100, 200, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The direction's value serves directly as the cell of the shot sheet.
    EXPECT_EQ(CellOf(calls[i], s.shotPics, 4), ShotDirection::Left);
    EXPECT_EQ(calls[i].x1, expected[i][0]);
    EXPECT_EQ(calls[i].y1, expected[i][1]);
    EXPECT_EQ(calls[i].blendMode, expected[i][2]);
    EXPECT_EQ(calls[i].blendParam, expected[i][3]);
  }
}

struct SeaCase {
  int32_t scrollBefore;
  int32_t scrollAfter;
  // Derived from the scroll after the frame: layer 0 stands still, and layers 1 to 4 move by an
  // eighth, a quarter, a half and the whole of it. A scroll of 255 gives 31, 63, 127 and 255.
  int32_t offsets[5];  // how far each layer has moved left
};

TEST_F(FieldDrawing, SeaLayersScrollAndWrapAt256) {
  const SeaCase cases[] = {
      {0, 1, {0, 0, 0, 0, 1}},  // the first drawn frame shows 1
      {15, 16, {0, 2, 4, 8, 16}},
      {254, 255, {0, 31, 63, 127, 255}},
      {255, 0, {0, 0, 0, 0, 0}},  // the slower layers step back to their start
  };
  for (const SeaCase& c : cases) {
    SCOPED_TRACE(c.scrollBefore);
    PlayScene& s = *scene;
    s.seaScroll = c.scrollBefore;
    // The scroll advances before the sea is drawn, so a start of 15 is drawn as 16 and 255 wraps
    // to 0 in the same frame.
    s.Draw();
    EXPECT_EQ(s.seaScroll, c.scrollAfter);
    const std::vector<DrawCall> sea = CallsOf(TakeLog(), s.seaPics, 5);
    ASSERT_EQ(sea.size(), 16u);
    size_t at = 0;
    for (int layer = 0; layer < 5; ++layer) {
      // Copies lie 256 pixels apart. Three reach x 641 at layer 3's largest offset of 127, but
      // would end at 513 with layer 4's 255, so that layer has a fourth.
      const int copies = layer == 4 ? 4 : 3;
      for (int i = 0; i < copies; ++i, ++at) {
        EXPECT_EQ(CellOf(sea[at], s.seaPics, 5), layer);
        EXPECT_EQ(sea[at].x1, 256 * i - c.offsets[layer]) << "layer " << layer << " copy " << i;
        EXPECT_EQ(sea[at].y1, 448);
        EXPECT_EQ(sea[at].blendMode, 0);
      }
    }
  }
}

struct BurstCase {
  int32_t age;
  bool flash;
  // Falls by 25 a frame from 255: age 2 gives 205 and age 9 gives 30. At 10 no ring is drawn,
  // though the formula would still give 5.
  int ringOpacity;  // -1: no ring
};

TEST_F(FieldDrawing, BurstShowsFlashRingAndParticleTrails) {
  const BurstCase cases[] = {
      {0, true, 255}, {2, true, 205}, {3, false, 180}, {9, false, 30}, {10, false, -1},
  };
  for (const BurstCase& c : cases) {
    SCOPED_TRACE(c.age);
    NewScene(GameModeKind::ScoreAttack);
    PlayScene& s = *scene;
    Burst& burst = s.bursts[4];
    burst.active = 1;
    burst.colour = 2;
    burst.x = 200;
    burst.y = 150;
    burst.radius = 20;
    burst.age = c.age;
    for (int p = 0; p < kParticleCount; ++p) {
      for (int k = 0; k < 4; ++k) {
        // Each position maps to its own pixel, so a mixed-up index shows: particle 2 at trail step
        // 3 has x 2399 and is drawn at 23. For y, -350 becomes -3.
        burst.partX[p][k] = 100 * (10 * p + k) + 99;
        burst.partY[p][k] = -(100 * k + 50);  // truncated toward zero: -k
      }
    }
    s.Draw();
    const std::vector<DrawCall> log = TakeLog();
    const std::vector<DrawCall> flashes = CallsOf(log, s.effectPics + 1, 1);
    ASSERT_EQ(flashes.size(), c.flash ? 1u : 0u);
    if (c.flash) {
      // The flash reaches twice the radius to each side: 200 - 40 to 200 + 40 across.
      EXPECT_EQ(std::make_tuple(flashes[0].x1, flashes[0].y1, flashes[0].x2, flashes[0].y2),
                std::make_tuple(160, 110, 240, 190));
      EXPECT_EQ(flashes[0].blendMode, 0);
    }
    const std::vector<DrawCall> rings = CallsOf(log, s.effectPics, 1);
    ASSERT_EQ(rings.size(), c.ringOpacity < 0 ? 0u : 1u);
    if (c.ringOpacity >= 0) {
      // The ring starts at the burst's radius and grows by 2 pixels a frame to each side, so at
      // age 9 it reaches 38.
      const int spread = 20 + 2 * c.age;
      EXPECT_EQ(std::make_tuple(rings[0].x1, rings[0].y1, rings[0].x2, rings[0].y2),
                std::make_tuple(200 - spread, 150 - spread, 200 + spread, 150 + spread));
      EXPECT_EQ(rings[0].blendMode, 1);
      EXPECT_EQ(rings[0].blendParam, c.ringOpacity);
    }
    const std::vector<DrawCall> particles = CallsOf(log, s.splashPics, 3);
    ASSERT_EQ(particles.size(), 4u * kParticleCount);
    const int opacity[4] = {0, 128, 64, 32};
    for (int pass = 0; pass < 4; ++pass) {
      // The oldest step, 3, is drawn first. A pass covers the whole set of particles before the
      // next begins, which is why the call index is pass * kParticleCount + p.
      const int k = 3 - pass;
      for (int p = 0; p < kParticleCount; ++p) {
        const DrawCall& call = particles[pass * kParticleCount + p];
        EXPECT_EQ(CellOf(call, s.splashPics, 3), 2);
        EXPECT_EQ(call.x1, 10 * p + k);
        EXPECT_EQ(call.y1, -k);
        EXPECT_EQ(call.blendMode, k == 0 ? 0 : 1);
        EXPECT_EQ(call.blendParam, opacity[k]);
      }
    }
  }
}

// Trail steps not yet filled are still drawn, so they must hold a place outside the picture. Left
// at 0 they would show as particles in the top left corner.
TEST_F(FieldDrawing, NewBurstTrailsLieOffTheScreen) {
  PlayScene& s = *scene;
  Burst& burst = s.bursts[0];
  burst.active = 1;
  for (int p = 0; p < kParticleCount; ++p) {
    burst.partX[p][0] = 30000;
    burst.partY[p][0] = 20000;
    for (int k = 1; k < 4; ++k) burst.partX[p][k] = burst.partY[p][k] = -10000;
  }
  s.Draw();
  const std::vector<DrawCall> particles = CallsOf(TakeLog(), s.splashPics, 3);
  ASSERT_EQ(particles.size(), 4u * kParticleCount);
  for (size_t i = 0; i < particles.size(); ++i) {
    // The current positions come in the last of the four passes, so the calls before it must all
    // lie at -100.
    const bool current = i >= 3u * kParticleCount;
    EXPECT_EQ(particles[i].x1, current ? 300 : -100);
    EXPECT_EQ(particles[i].y1, current ? 200 : -100);
  }
}

// Draw() uses the glow before it wraps: 21 is still drawn as a ring of 21 and then becomes 12. It
// does not advance the glow itself, as 0 and 20 stay unchanged.
TEST_F(FieldDrawing, ItemGlowRingIsDrawnThenWrapsPast20) {
  const int32_t cases[][2] = {{0, 0}, {20, 20}, {21, 12}};  // glow before, glow after
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    NewScene(GameModeKind::ScoreAttack);
    PlayScene& s = *scene;
    Item& item = s.items[2];
    item.kind = ItemKind::BubbleGrowth;
    item.x = 20050;
    item.y = 10099;
    item.glow = c[0];
    s.Draw();
    EXPECT_EQ(item.glow, c[1]);
    const std::vector<DrawCall> log = TakeLog();
    const std::vector<DrawCall> rings = CallsOf(log, s.effectPics, 1);
    ASSERT_EQ(rings.size(), 1u);
    // The ring is centred 12 pixels right of and below the item's corner. With a glow of 21 it
    // spans 200 - 21 + 12 = 191 to 233 across; with 0 it has no size but is still logged.
    const int g = c[0];
    EXPECT_EQ(std::make_tuple(rings[0].x1, rings[0].y1, rings[0].x2, rings[0].y2),
              std::make_tuple(200 - g + 12, 100 - g + 12, 200 + g + 12, 100 + g + 12));
    EXPECT_EQ(std::make_pair(rings[0].blendMode, rings[0].blendParam), std::make_pair(1, 64));
    const std::vector<DrawCall> pictures = CallsOf(log, s.itemPics, 3);
    ASSERT_EQ(pictures.size(), 1u);
    // Item kinds count from one above the cells of the sheet.
    EXPECT_EQ(CellOf(pictures[0], s.itemPics, 3), ItemKind::BubbleGrowth - 1);
    EXPECT_EQ(std::make_tuple(pictures[0].x1, pictures[0].y1, pictures[0].blendMode),
              std::make_tuple(200, 100, 0));
  }
}

struct CellCase {
  const char* what;
  PlayerMode::Value mode;
  int32_t size;  // of the ridden bubble
  int32_t jumpTime;
  bool left, right, shot;
  ShotDirection::Value aim;
  // Walking frames run from 0 to 19. The counter advances before the cell is chosen, which is 4
  // plus a fifth of it: 9 becomes 10 and gives cell 6, and 19 wraps to 0 and gives 4.
  int32_t walkBefore;
  int32_t cell;
  int32_t walkAfter;
};

// Aim counts while the shot button is held, and it wins over walking and jumping, though the walk
// counter still moves on when walking. In the air and in a bubble the counter stands still. In a
// bubble of size 2 aim is ignored and steering picks 9 or 10; from size 3 aim counts again.
TEST_F(FieldDrawing, PlayerCellFollowsModeMovementAndAim) {
  using SD = ShotDirection::Value;
  const CellCase cases[] = {
      {"standing", PlayerMode::OnFoot, 0, 0, false, false, false, SD::Right, 7, 0, 7},
      {"standing, aiming up", PlayerMode::OnFoot, 0, 0, false, false, true, SD::Up, 7, 2, 7},
      {"standing, aiming down", PlayerMode::OnFoot, 0, 0, false, false, true, SD::Down, 7, 3, 7},
      {"standing, aiming sideways", PlayerMode::OnFoot, 0, 0, false, false, true, SD::Left, 7, 1,
       7},
      {"walking", PlayerMode::OnFoot, 0, 0, false, true, false, SD::Right, 9, 6, 10},
      {"walking, last walk frame", PlayerMode::OnFoot, 0, 0, true, false, false, SD::Left, 18, 7,
       19},
      {"walking, cycle wraps", PlayerMode::OnFoot, 0, 0, true, false, false, SD::Left, 19, 4, 0},
      {"walking, aiming sideways", PlayerMode::OnFoot, 0, 0, true, false, true, SD::Left, 4, 15, 5},
      {"walking, aiming up", PlayerMode::OnFoot, 0, 0, true, false, true, SD::Up, 4, 2, 5},
      {"jumping", PlayerMode::OnFoot, 0, 3, true, false, false, SD::Left, 4, 8, 4},
      {"jumping, aiming sideways", PlayerMode::OnFoot, 0, 3, false, false, true, SD::Right, 4, 13,
       4},
      {"jumping, aiming down", PlayerMode::OnFoot, 0, 3, false, false, true, SD::Down, 4, 3, 4},
      {"small bubble", PlayerMode::InBubble, 2, 0, false, false, true, SD::Up, 4, 9, 4},
      {"small bubble, steering", PlayerMode::InBubble, 2, 0, false, true, true, SD::Up, 4, 10, 4},
      {"big bubble", PlayerMode::InBubble, 3, 0, false, false, false, SD::Up, 4, 11, 4},
      {"big bubble, steering", PlayerMode::InBubble, 3, 0, true, false, false, SD::Up, 4, 12, 4},
      {"big bubble, aiming sideways", PlayerMode::InBubble, 3, 0, true, false, true, SD::Left, 4,
       13, 4},
      {"big bubble, aiming up", PlayerMode::InBubble, 5, 0, false, false, true, SD::Up, 4, 2, 4},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayScene& s = *scene;
    s.player.mode = c.mode;
    // The bubble's size matters through this index alone. On foot it is -1, which must not be used
    // to look up a bubble.
    s.player.bubbleIndex = c.mode == PlayerMode::InBubble ? 6 : -1;
    s.bubbles[6].state = BubbleState::Ridden;
    s.bubbles[6].size = c.size;
    s.player.jumpTime = c.jumpTime;
    s.player.aim = c.aim;
    s.player.walkTime = c.walkBefore;
    // The buttons are global state, so each row writes the three of them to keep one held earlier
    // from affecting it.
    InputState.held[LogicalButton::Left] = c.left;
    InputState.held[LogicalButton::Right] = c.right;
    InputState.held[LogicalButton::Shot] = c.shot;
    s.PickPlayerCell();
    EXPECT_EQ(s.player.cell, c.cell);
    EXPECT_EQ(s.player.walkTime, c.walkAfter);
  }
}

}  // namespace
