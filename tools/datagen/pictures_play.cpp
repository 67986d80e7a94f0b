// Pictures of the play field: skies, the player's poses, bubbles, shots, tiles, sea, effects,
// items, digit sheets and the play captions.
#include <algorithm>
#include <cmath>

#include "tools/datagen/art.h"
#include "tools/datagen/characters.h"
#include "tools/datagen/datagen.h"

namespace {

// Paints the pictures seen during play in code and hands each to a DataOut under its file name.
// Helpers that take an index return the drawing for that index, and the last function collects
// most of them into sheets in index order, so the index fixes the place in the sheet. Many small
// sprites are drawn at four times their size and reduced, with coordinates written in final pixels
// times the factor. Layers are painted back to front, so the order of the drawing calls decides
// what covers what.
const float kPi = float(M_PI);

void Cloud(Canvas& c, float x, float y, float w, Color top, Color bottom) {
  // Seeding from the position gives each cloud its own outline that stays the same on every run: a
  // cloud at 90, 90 uses seed 1800.
  Random rnd(uint32_t(x * 7 + y * 13));
  std::vector<Shape> puffs;
  puffs.push_back(Ellipse(x, y, w * 0.5f, w * 0.16f));
  for (int i = 0; i < 6; ++i) {
    float px = x + rnd.Range(-0.38f, 0.38f) * w, r = w * rnd.Range(0.1f, 0.2f);
    // The centre sits half a radius above y, so a puff reaches at most 0.1 w below it, while the
    // base ellipse reaches 0.16 w. The underside therefore stays flat.
    puffs.push_back(Circle(px, y - r * 0.5f, r));
  }
  // The nearest distance over all puffs makes them one shape, so overlaps don't show. The puffs
  // are captured by value, which keeps the function valid on its own.
  Sdf sdf = [puffs](float px, float py) {
    float d = 1e9f;
    for (const Shape& s : puffs) d = std::min(d, s.sdf(px, py));
    return d;
  };
  // The box must hold every puff: they reach up to 0.58 w sideways and 0.3 w upwards, inside the
  // 0.6 and 0.45 given here. Larger puffs or offsets need a larger box.
  FillShape(c, x - w * 0.6f, y - w * 0.45f, x + w * 0.6f, y + w * 0.2f, sdf,
            VerticalGradient(y - w * 0.3f, top, y + w * 0.15f, bottom), 2.0f);
}

Canvas Sky(int kind) {
  Canvas c(640, 480);
  Color top, mid, horizon;
  if (kind == 0) {
    top = Rgb(70, 170, 255);
    mid = Rgb(140, 210, 255);
    horizon = Rgb(220, 245, 255);
  } else if (kind == 1) {
    top = Rgb(70, 50, 140);
    mid = Rgb(240, 110, 120);
    horizon = Rgb(255, 210, 120);
  } else {
    top = Rgb(8, 10, 40);
    mid = Rgb(40, 20, 90);
    horizon = Rgb(110, 40, 140);
  }
  for (int y = 0; y < 480; ++y) {
    float t = y / 450.0f;
    // Two ramps meet at row 270, where t is 0.6 and both give the middle colour. Past row 450 t
    // exceeds 1, but the sea repaints everything from row 404 down.
    Color col = t < 0.6f ? Mix(top, mid, t / 0.6f) : Mix(mid, horizon, (t - 0.6f) / 0.4f);
    for (int x = 0; x < 640; ++x) c.Put(x, y, col);
  }
  // Each kind gets its own random sequence.
  Random rnd(101 + kind);
  if (kind == 2) {
    for (int i = 0; i < 160; ++i) {
      float x = rnd.Range(0, 640), y = rnd.Range(0, 380), r = rnd.Range(0.4f, 1.4f);
      Draw(c, Circle(x, y, r), Rgb(255, 255, 230, rnd.Range(0.4f, 1.0f)));
    }
    // A halo round the moon; its alpha falls evenly from 0.3 at the centre to 0 at the circle's
    // rim, so no edge shows.
    FillShape(
        c, 380, 20, 560, 200, [](float x, float y) { return CircleSdf(x, y, 470, 110, 80); },
        [](float x, float y) {
          float d = std::sqrt((x - 470) * (x - 470) + (y - 110) * (y - 110));
          return Rgb(255, 240, 200, 0.3f * std::max(0.0f, 1 - d / 80));
        });
    Draw(c, Circle(470, 110, 34),
         RadialGradient(460, 100, 40, Rgb(255, 255, 235), Rgb(240, 220, 170)));
    Draw(c, Circle(484, 100, 30), Rgb(40, 20, 90, 0.0f));
    // Neon bands of light for the fastest mode.
    for (int band = 0; band < 3; ++band) {
      float y0 = 150 + band * 60.0f;
      Color bc = band == 0   ? Rgb(80, 255, 200, 0.10f)
                 : band == 1 ? Rgb(255, 80, 200, 0.08f)
                             : Rgb(90, 140, 255, 0.08f);
      FillShape(
          c, 0, y0 - 60, 640, y0 + 60,
          [y0](float x, float y) {
            // Distance from a wavy centre line less 14, which makes a band 28 pixels high. Swing
            // and half-height together come to 32, inside the 60 allowed by the box. y0 also
            // shifts the phase, so the three bands don't run parallel.
            return std::fabs(y - (y0 + 18 * std::sin(x / 90.0f + y0))) - 14;
          },
          Solid(bc), 24);
    }
  } else {
    // By day the sun stands high on the right. Otherwise it sits at y 400 with radius 60, and the
    // sea painted later covers what lies below row 404, so it appears to be setting.
    float sunX = kind == 0 ? 540 : 320, sunY = kind == 0 ? 80 : 400, sunR = kind == 0 ? 36 : 60;
    Color sunC = kind == 0 ? Rgb(255, 252, 220) : Rgb(255, 240, 160);
    FillShape(
        c, sunX - 200, sunY - 200, sunX + 200, sunY + 200,
        [=](float x, float y) { return CircleSdf(x, y, sunX, sunY, 200); },
        [=](float x, float y) {
          float d = std::sqrt((x - sunX) * (x - sunX) + (y - sunY) * (y - sunY));
          // Squaring makes the glow drop quickly: 0.45 at the centre, about 0.11 at 100 pixels and
          // 0 at 200.
          return WithAlpha(sunC, 0.45f * std::pow(std::max(0.0f, 1 - d / 200), 2.0f));
        });
    Draw(c, Circle(sunX, sunY, sunR), sunC);
    Color ct = kind == 0 ? Rgb(255, 255, 255) : Rgb(255, 220, 230);
    Color cb = kind == 0 ? Rgb(200, 225, 250) : Rgb(200, 110, 150);
    // Each row holds x, y and width.
    float clouds[][3] = {{90, 90, 150},   {300, 60, 120}, {220, 200, 170}, {470, 170, 140},
                         {600, 260, 110}, {60, 300, 120}, {380, 300, 90}};
    for (auto& cl : clouds) Cloud(c, cl[0], cl[1], cl[2], ct, cb);
  }
  // Distant islands, then the open sea from the horizon down: it shows between the floor
  // tiles once they drift away, and runs on into the sea layers at the bottom.
  const float seaTop = 404;
  Color island = kind == 0 ? Rgb(90, 170, 150) : kind == 1 ? Rgb(120, 60, 110) : Rgb(40, 26, 80);
  // The islands are whole ellipses centred near the horizon; the sea loop paints over their lower
  // halves, so they have to be drawn before it.
  Draw(c, Ellipse(110, seaTop + 4, 110, 22), island);
  Draw(c, Ellipse(520, seaTop + 6, 140, 18), Scale(island, 0.9f));
  Draw(c, Ellipse(560, seaTop + 2, 55, 20), Scale(island, 1.05f));
  Color far = kind == 0 ? Rgb(110, 190, 240) : kind == 1 ? Rgb(200, 110, 140) : Rgb(50, 30, 110);
  Color near = kind == 0 ? Rgb(40, 120, 200) : kind == 1 ? Rgb(80, 50, 130) : Rgb(20, 16, 70);
  Color glint = kind == 0   ? Rgb(255, 255, 255)
                : kind == 1 ? Rgb(255, 220, 150)
                            : Rgb(160, 200, 255);
  for (int y = int(seaTop); y < 480; ++y) {
    float t = (y - seaTop) / (480 - seaTop);
    for (int x = 0; x < 640; ++x) {
      // The square root brings in the near colour quickly below the horizon: a quarter of the way
      // down the mix is already half.
      Color col = Mix(far, near, std::sqrt(t));
      float w = std::sin(x * 0.11f + y * 0.9f) * std::sin(x * 0.023f - y * 0.31f);
      // Only where both waves are strong does the product pass 0.55, which gives scattered glints.
      // Their strength fades from 0.35 at the horizon to almost nothing at the bottom.
      if (w > 0.55f) col = Mix(col, glint, 0.35f * (1 - t));
      c.Put(x, y, col);
    }
  }
  // Drawn last, as a thin bright line along the join of sky and sea.
  Draw(c, Capsule(0, seaTop, 640, seaTop, 0.8f), WithAlpha(glint, 0.6f));
  return c;
}

Canvas PlayerCell(int cell) {
  const int ss = 4;
  Canvas big(64 * ss, 64 * ss);
  Pose p;
  // Position and scale are in units of the 64-pixel cell; a case may change them, and they are
  // multiplied by ss only when the figure is drawn.
  float fx = 31.5f, fy = 61.5f, scale = 0.55f;
  // One step cycle in four quarter turns. Phases 0 and 2 bring the legs together with the body at
  // its highest, and phases 1 and 3 spread them by 0.55 each way, with the legs swapped.
  auto walk = [&](int phase) {
    float a = std::sin(phase * kPi / 2);
    p.frontLeg = 0.55f * a;
    p.backLeg = -0.55f * a;
    // The leg with the negative swing bends by up to 0.6 while the other stays nearly straight at
    // 0.1.
    p.frontKnee = a < 0 ? 0.6f * -a : 0.1f;
    p.backKnee = a > 0 ? 0.6f * a : 0.1f;
    p.lift = std::fabs(std::cos(phase * kPi / 2)) * 2;
    p.lean = 0.08f;
  };
  // Sets only the front arm, the blaster and the face, so it can be added to a walking or tucked
  // pose without disturbing the legs. It replaces any front arm angle set earlier.
  auto shootSide = [&]() {
    p.frontArm = kPi / 2;
    p.frontElbow = 0;
    p.blaster = true;
    p.eyes = Eyes::Determined;
    p.mouth = Mouth::Flat;
  };
  auto tuck = [&]() {
    p.frontLeg = 0.9f;
    p.frontKnee = 1.5f;
    p.backLeg = 0.5f;
    p.backKnee = 1.4f;
  };
  // The case number is the cell in the player sheet, so poses can't be renumbered freely. Cells 18
  // and 19 repeat 0 and 1, which fills five rows of four.
  switch (cell) {
    case 0:
    case 18:
      break;
    case 1:
    case 19:
      shootSide();
      break;
    case 2:
      // The angle counts from a hanging arm: half pi is level, as in shootSide, so this points
      // almost straight up.
      p.frontArm = kPi * 0.95f;
      p.frontElbow = 0;
      p.blaster = true;
      p.headTilt = -0.15f;
      p.eyes = Eyes::Determined;
      p.mouth = Mouth::Flat;
      break;
    case 3:
      p.frontArm = 0.25f;
      p.frontElbow = -0.15f;
      p.blaster = true;
      p.headTilt = 0.2f;
      p.eyes = Eyes::Determined;
      p.mouth = Mouth::Flat;
      p.backArm = -0.6f;
      break;
    case 4:
    case 5:
    case 6:
    case 7:
      walk(cell - 4);
      // The front arm swings against the front leg, and the back arm against the front arm: in
      // phase 1 the leg is at 0.55 and the arm at -0.5.
      p.frontArm = -0.5f * std::sin((cell - 4) * kPi / 2);
      p.backArm = -p.frontArm;
      break;
    case 8:
      tuck();
      p.lift = 4;
      p.frontArm = 1.8f;
      p.backArm = -1.8f;
      p.frontElbow = 0.9f;
      p.backElbow = -0.9f;
      p.mouth = Mouth::Open;
      break;
    case 9:
    case 10:
      // Curled up in a small bubble, centred on the sprite.
      tuck();
      p.frontLeg = 1.3f;
      p.backLeg = 1.1f;
      p.frontKnee = 2.2f;
      p.backKnee = 2.1f;
      p.frontArm = 1.0f;
      p.frontElbow = 0.9f;
      p.backArm = 0.8f;
      // The two curled cells differ only in the eyes and the lean.
      p.eyes = cell == 9 ? Eyes::Happy : Eyes::Open;
      p.lean = cell == 10 ? 0.35f : 0;
      scale = 0.45f;
      fy = 52;
      fx = 30;
      p.mouth = Mouth::Small;
      break;
    case 11:
    case 12:
      // Sitting in a big bubble.
      p.frontLeg = 1.2f;
      p.frontKnee = 1.2f;
      p.backLeg = 1.0f;
      p.backKnee = 1.1f;
      // Cell 12 is the livelier version of 11, with wider arms and a lean.
      p.frontArm = cell == 12 ? 1.4f : 0.6f;
      p.backArm = cell == 12 ? -0.9f : -0.4f;
      p.lean = cell == 12 ? 0.3f : 0;
      fy = 57;
      scale = 0.52f;
      p.eyes = Eyes::Happy;
      break;
    case 13:
      tuck();
      p.lift = 4;
      // The legs keep the tuck from above, which makes this the airborne version of the side shot.
      shootSide();
      break;
    case 14:
    case 15:
    case 16:
    case 17:
      walk(cell - 14);
      // Comes after walk, so the legs keep stepping while the front arm is held level. Only the
      // back arm still swings, set on the next line.
      shootSide();
      p.backArm = 0.5f * std::sin((cell - 14) * kPi / 2);
      break;
  }
  DrawCharacter(big, Poru(), p, fx * ss, fy * ss, scale * ss);
  return Downsample(big, ss);
}

Canvas ShotCell(int dir) {
  const int ss = 4;
  Canvas big(24 * ss, 24 * ss);
  // Screen y grows downwards, so -1 is up. The cells run up, down, left, right.
  float dx = 0, dy = 0;  // direction of flight
  if (dir == 0)
    dy = -1;
  else if (dir == 1)
    dy = 1;
  else if (dir == 2)
    dx = -1;
  else
    dx = 1;
  float c = 12 * ss;
  // Counts down so that the tail is painted first and the head covers it. Step 5 lies 8 pixels
  // back with radius 2 and alpha 0.25; step 0 has radius 5.5 and alpha 0.75.
  for (int i = 5; i >= 0; --i) {
    float back = i * 1.6f * ss;
    Draw(big,
         Circle(c - dx * back + dx * 3 * ss, c - dy * back + dy * 3 * ss, (5.5f - i * 0.7f) * ss),
         Rgb(120, 230, 255, 0.25f + 0.1f * (5 - i)));
  }
  // The glow is centred 3 pixels ahead of the middle with radius 7, so it reaches 10 of the 12
  // pixels to the edge and isn't cut off.
  FillShape(
      big, 0, 0, 24 * ss, 24 * ss,
      [=](float x, float y) { return CircleSdf(x, y, c + dx * 3 * ss, c + dy * 3 * ss, 7 * ss); },
      RadialGradient(c + dx * 3 * ss, c + dy * 3 * ss, 7 * ss, Rgb(255, 255, 255),
                     Rgb(60, 200, 255, 0.0f)));
  Draw(big, Circle(c + dx * 3 * ss, c + dy * 3 * ss, 3.5f * ss), Rgb(255, 255, 255), 1.2f * ss,
       Rgb(40, 190, 255));
  return Downsample(big, ss);
}

Canvas TileCell(int look) {
  const int ss = 4;
  Canvas big(32 * ss, 32 * ss);
  float s = ss;
  Color ol = kInk;
  if (look == 0) {  // wooden crate
    Draw(big, RoundBox(1 * s, 1 * s, 31 * s, 31 * s, 3 * s),
         VerticalGradient(0, Rgb(232, 170, 96), 32 * s, Rgb(170, 100, 50)), 1.2f * s, ol);
    // The two lines split the crate's face into three planks of about equal height.
    for (float y : {11.0f, 21.0f})
      Draw(big, Capsule(3 * s, y * s, 29 * s, y * s, 0.6f * s), Rgb(130, 74, 36));
    Draw(big, Capsule(5 * s, 27 * s, 27 * s, 5 * s, 1.8f * s), Rgb(200, 136, 70), 0.8f * s,
         Rgb(130, 74, 36));
    Draw(big, Capsule(3 * s, 3 * s, 29 * s, 3 * s, 1.0f * s), Rgb(255, 214, 150, 0.8f));
  } else if (look == 1) {  // ice block
    Draw(big, RoundBox(1 * s, 1 * s, 31 * s, 31 * s, 4 * s),
         VerticalGradient(0, Rgb(220, 250, 255), 32 * s, Rgb(110, 190, 240)), 1.2f * s, ol);
    Draw(big, Polygon({4 * s, 20 * s, 14 * s, 4 * s, 19 * s, 4 * s, 8 * s, 24 * s}),
         Rgb(255, 255, 255, 0.7f));
    Draw(big, Polygon({18 * s, 26 * s, 26 * s, 12 * s, 28 * s, 14 * s, 21 * s, 27 * s}),
         Rgb(255, 255, 255, 0.45f));
  } else if (look == 2) {  // grassy earth
    // The earth starts at 3, below the top of the grass painted over it.
    Draw(big, RoundBox(1 * s, 3 * s, 31 * s, 31 * s, 4 * s),
         VerticalGradient(0, Rgb(200, 140, 90), 32 * s, Rgb(130, 80, 50)), 1.2f * s, ol);
    Random rnd(7);
    for (int i = 0; i < 7; ++i)
      Draw(big, Circle(rnd.Range(5, 27) * s, rnd.Range(15, 28) * s, rnd.Range(1, 2) * s),
           Rgb(110, 64, 40));
    // The cap is 32 pixels wide, one more than the earth on either side, so the grass of
    // neighbouring tiles meets.
    Draw(big, RoundBox(0 * s, 1 * s, 32 * s, 11 * s, 4 * s),
         VerticalGradient(0, Rgb(150, 240, 90), 11 * s, Rgb(60, 170, 60)), 1.2f * s, ol);
    // Tufts at x 4, 10, 16, 22 and 28 sit on the cap's lower outline and break up its straight
    // edge.
    for (int i = 0; i < 5; ++i)
      Draw(big, Ellipse((4 + i * 6) * s, 11 * s, 2.4f * s, 2.2f * s), Rgb(60, 170, 60));
    Draw(big, Capsule(4 * s, 3.5f * s, 20 * s, 3.5f * s, 1 * s), Rgb(220, 255, 180, 0.8f));
  } else {  // stone block with rivets
    Draw(big, RoundBox(1 * s, 1 * s, 31 * s, 31 * s, 3 * s),
         VerticalGradient(0, Rgb(200, 200, 220), 32 * s, Rgb(110, 110, 140)), 1.2f * s, ol);
    Draw(big, RoundBox(5 * s, 5 * s, 27 * s, 27 * s, 2 * s),
         VerticalGradient(0, Rgb(160, 160, 190), 32 * s, Rgb(190, 190, 215)), 0.6f * s,
         Rgb(90, 90, 120));
    // Both offsets are 12.5 from the centre at 16, which puts one rivet in each corner.
    for (float x : {3.5f, 28.5f})
      for (float y : {3.5f, 28.5f})
        Draw(big, Circle(x * s, y * s, 1.3f * s), Rgb(240, 240, 255), 0.5f * s, Rgb(80, 80, 110));
  }
  return Downsample(big, ss);
}

// A wave band whose top edge repeats every `period` pixels, so the scroll joins.
Canvas SeaLayer(int layer) {
  Canvas c(256, 32);
  // The back layer is handled apart: it is opaque and hard-edged, and the colour formulas below
  // start from layer 1, where (layer - 1) / 3 is 0.
  if (layer == 0) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 256; ++x) {
        // Exactly three waves fit into 256 pixels, so the right end joins the left.
        float edge = 2 + 1.2f * std::sin(x * 2 * kPi / 256 * 3);
        // Pixels above the wave stay untouched, so what is behind the layer shows there.
        if (y + 0.5f < edge) continue;
        c.Put(x, y, Mix(Rgb(30, 110, 190), Rgb(10, 40, 100), y / 31.0f));
      }
    return c;
  }
  // Gives 32, 64, 128 and 256 for layers 1 to 4. Each divides the width of 256; a period that
  // doesn't would leave a visible seam.
  float period = float(16 << layer);
  // Nearer layers start lower and swing more: layer 1 has base 6.5 and swing 2.1, layer 4 has 20
  // and 3.9.
  float base = 2.0f + layer * 4.5f, amp = 1.5f + layer * 0.6f;
  Color top = Mix(Rgb(40, 130, 210), Rgb(120, 215, 255), (layer - 1) / 3.0f);
  Color bottom = Mix(Rgb(20, 80, 160), Rgb(40, 140, 220), (layer - 1) / 3.0f);
  float alpha = 0.75f + 0.06f * layer;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 256; ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      // The second wave has half the period, so it repeats within the first and the seam still
      // closes. It makes the crests uneven.
      float edge = base + amp * std::sin(fx * 2 * kPi / period) +
                   0.5f * amp * std::sin(fx * 4 * kPi / period + 1.3f);
      // Coverage goes from 0 to 1 over one pixel: a pixel whose centre lies on the edge gets 0.5,
      // which smooths the wave line.
      float cov = std::clamp(fy - edge + 0.5f, 0.0f, 1.0f);
      if (cov <= 0) continue;
      Color col = Mix(top, bottom, (fy - edge) / 12.0f);
      // Foam: the top 2.2 pixels of the wave are whitened, far more strongly on the front layer.
      if (fy - edge < 2.2f) col = Mix(col, Rgb(255, 255, 255), layer == 4 ? 0.85f : 0.45f);
      c.Blend(x, y, WithAlpha(col, alpha), cov);
    }
  return c;
}

Canvas EffectCell(int cell) {
  Canvas c(64, 64);
  // Cell 0 is a ring and cell 1 a burst with rays; both carry their shape in alpha.
  if (cell == 0) {
    FillShape(
        c, 0, 0, 64, 64, [](float x, float y) { return CircleSdf(x, y, 32, 32, 31.5f); },
        [](float x, float y) {
          float d = std::sqrt((x - 32) * (x - 32) + (y - 32) * (y - 32));
          // Brightest 27 pixels from the centre and about a third as strong 2.2 pixels to either
          // side, which gives a thin soft line.
          float ring = std::exp(-std::pow((d - 27) / 2.2f, 2.0f));
          float glow = 0.35f * std::exp(-std::pow((d - 24) / 7.0f, 2.0f));
          // Ring and glow add up to about 1.29 at distance 27, hence the cap at 1.
          return Rgb(255, 255, 255, std::min(1.0f, ring + glow));
        });
  } else {
    FillShape(
        c, 0, 0, 64, 64, [](float x, float y) { return CircleSdf(x, y, 32, 32, 31.5f); },
        [](float x, float y) {
          float d = std::sqrt((x - 32) * (x - 32) + (y - 32) * (y - 32)) / 32;
          float a = std::atan2(y - 32, x - 32);
          // The cosine of eight times the angle peaks eight times per turn, giving eight rays
          // between 0 and 1.
          float rays = 0.5f + 0.5f * std::cos(a * 8);
          // The first part fades out to the rim and is stronger along the rays. The second adds a
          // core that ends at half the radius, so the middle is solid between the rays too.
          float v = std::clamp((1 - d) * (0.55f + 0.6f * rays) + std::max(0.0f, 0.5f - d) * 1.5f,
                               0.0f, 1.0f);
          // White up to a fifth of the radius, then blending to yellow, which is pure from 0.7
          // outwards.
          return Mix(Rgb(255, 200, 80, v), Rgb(255, 255, 255, v),
                     std::clamp(1.4f - d * 2, 0.0f, 1.0f));
        });
  }
  return c;
}

Canvas ItemCell(int kind) {
  const int ss = 4;
  Canvas big(24 * ss, 24 * ss);
  float s = ss;
  if (kind == 0) {
    Draw(big, Circle(12 * s, 12 * s, 10.5f * s),
         RadialGradient(9 * s, 8 * s, 14 * s, Rgb(255, 250, 170), Rgb(240, 150, 20)), 1.2f * s,
         kInk);
    Draw(big, Circle(12 * s, 12 * s, 7.5f * s), Rgb(255, 200, 60, 0.0f), 0.8f * s,
         Rgb(200, 110, 10));
  } else if (kind == 1) {
    Draw(big, Circle(8 * s, 14 * s, 6 * s), WithAlpha(BubbleColor(0), 0.9f), 1 * s, kInk);
    Draw(big, Circle(16 * s, 15 * s, 6 * s), WithAlpha(BubbleColor(1), 0.9f), 1 * s, kInk);
    Draw(big, Circle(12 * s, 8 * s, 6 * s), WithAlpha(BubbleColor(2), 0.9f), 1 * s, kInk);
    // One highlight to the upper left of each bubble. The top bubble is recognised by x being
    // exactly 10, so the list and the comparison must change together.
    for (float x : {6.0f, 14.0f, 10.0f})
      Draw(big, Circle(x * s, (x == 10.0f ? 6.0f : 12.0f) * s, 1.5f * s), Rgb(255, 255, 255));
  } else {
    Draw(big, Circle(12 * s, 12 * s, 10.5f * s),
         RadialGradient(8 * s, 8 * s, 15 * s, Rgb(200, 255, 250), Rgb(40, 170, 200)), 1.2f * s,
         kInk);
    Draw(big, Circle(8.5f * s, 7.5f * s, 2.2f * s), Rgb(255, 255, 255, 0.9f));
  }
  // The picture is reduced before the mark is added, so the mark's sizes and positions below are
  // in final pixels.
  Canvas cell = Downsample(big, ss);
  CaptionStyle st = HudStyle();
  st.outlineWidth = 1.5f;
  std::string mark = kind == 0 ? "×2" : kind == 1 ? "+" : "↑";
  if (kind == 1) {
    st.top = Rgb(255, 255, 255);
    st.bottom = Rgb(255, 255, 200);
    Canvas m = Label(mark, st, 13, 14, 14);
    // The plus goes in the lower right corner so the three bubbles stay visible; the other marks
    // are centred, one pixel low.
    Composite(cell, m, 24 - m.width, 24 - m.height);
  } else {
    Canvas m = Label(mark, st, 12, 20, 16);
    Composite(cell, m, (24 - m.width) / 2, (24 - m.height) / 2 + 1);
  }
  return cell;
}

Canvas SplashCell(int colour) {
  Canvas c(8, 8);
  Color col = BubbleColor(colour);
  // Drawn at its final 8 pixels without enlargement. The light centre at 3.2 lies up and left of
  // the middle at 4, which makes the drop look round.
  FillShape(
      c, 0, 0, 8, 8, [](float x, float y) { return CircleSdf(x, y, 4, 4, 3.6f); },
      RadialGradient(3.2f, 3.2f, 4.5f, Mix(col, Rgb(255, 255, 255), 0.7f), col));
  return c;
}

Canvas WaterDrop() {
  const int ss = 4;
  Canvas big(10 * ss, 12 * ss);
  float s = ss;
  // A circle joined with a triangle for the tip. The triangle's base, 1.4 to 8.6 at height 7, lies
  // just inside the circle, so no corner sticks out; moving either part can expose it.
  Shape drop{[s](float x, float y) {
               float c = CircleSdf(x, y, 5 * s, 7.5f * s, 3.8f * s);
               float t = PolygonSdf(x, y, {5 * s, 0.6f * s, 8.6f * s, 7 * s, 1.4f * s, 7 * s});
               return std::min(c, t);
             },
             0, 0, 10 * s, 12 * s};
  Draw(big, drop, VerticalGradient(0, Rgb(220, 250, 255), 12 * s, Rgb(60, 170, 240)), 0.8f * s,
       Rgb(30, 90, 170));
  Draw(big, Ellipse(3.8f * s, 7 * s, 1 * s, 1.6f * s), Rgb(255, 255, 255, 0.9f));
  return Downsample(big, ss);
}

Canvas Warning() {
  const int ss = 4;
  Canvas big(32 * ss, 28 * ss);
  float s = ss;
  Shape tri = Polygon({16 * s, 2 * s, 30 * s, 26 * s, 2 * s, 26 * s});
  // Taking 1.5 pixels off the distance rounds the corners and grows the triangle, moving its base
  // from 26 to 27.5, just inside the 28-pixel height.
  Draw(big,
       Shape{[tri, s](float x, float y) { return tri.sdf(x, y) - 1.5f * s; }, 0, 0, 32 * s, 28 * s},
       VerticalGradient(0, Rgb(255, 240, 80), 28 * s, Rgb(255, 130, 20)), 1.6f * s,
       Rgb(150, 20, 30));
  Draw(big, Capsule(16 * s, 9 * s, 16 * s, 17 * s, 2 * s), Rgb(150, 20, 30));
  Draw(big, Circle(16 * s, 22 * s, 2 * s), Rgb(150, 20, 30));
  return Downsample(big, ss);
}

}  // namespace

void GeneratePlayPictures(DataOut& out) {
  out.Picture("g_sky.dat", Sky(0), PngKind::Rgb);
  out.Picture("g_sky2.dat", Sky(1), PngKind::Rgb);
  out.Picture("g_sky3.dat", Sky(2), PngKind::Rgb);
  out.Picture("g_warning.dat", Warning());
  out.Picture("g_water.dat", WaterDrop());

  std::vector<Canvas> right, left;
  for (int i = 0; i < 20; ++i) {
    right.push_back(PlayerCell(i));
    // The left sheet mirrors the right one cell by cell, so one cell number means the same pose in
    // both.
    left.push_back(MirrorX(right.back()));
  }
  out.Picture("g_player_r.dat", Sheet(right, 4, 64, 64));
  out.Picture("g_player_l.dat", Sheet(left, 4, 64, 64));

  // Reused for each sheet below; it has to be cleared in between, or earlier cells would head the
  // next sheet.
  std::vector<Canvas> cells;
  for (int d = 0; d < 4; ++d) cells.push_back(ShotCell(d));
  out.Picture("g_shot.dat", Sheet(cells, 4, 24, 24));
  cells.clear();
  for (int i = 0; i < 4; ++i) cells.push_back(TileCell(i));
  out.Picture("g_map.dat", Sheet(cells, 4, 32, 32));
  cells.clear();
  for (int i = 0; i < 3; ++i) cells.push_back(SplashCell(i));
  out.Picture("g_splash.dat", Sheet(cells, 3, 8, 8));
  cells.clear();
  for (int i = 0; i < 3; ++i) cells.push_back(ItemCell(i));
  out.Picture("g_item.dat", Sheet(cells, 3, 24, 24));
  cells.clear();
  // One column, so a layer's number is its row: layer 4 begins at y 128.
  for (int i = 0; i < 5; ++i) cells.push_back(SeaLayer(i));
  out.Picture("g_sea.dat", Sheet(cells, 1, 256, 32));
  cells.clear();
  for (int i = 0; i < 3; ++i) cells.push_back(DrawBubble(128, BubbleColor(i)));
  out.Picture("g_bubble.dat", Sheet(cells, 3, 128, 128));
  cells.clear();
  for (int i = 0; i < 2; ++i) cells.push_back(EffectCell(i));
  out.Picture("g_effect.dat", Sheet(cells, 2, 64, 64));

  std::vector<std::string> digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  // Digits take cells 0 to 9, the point 10 and the colon 11, with one more entry after them. The
  // three sheets made from this list pass 13 columns, so a change here means changing those
  // counts.
  std::vector<std::string> timeGlyphs = digits;
  timeGlyphs.push_back(".");
  timeGlyphs.push_back(":");
  timeGlyphs.push_back("");
  CaptionStyle small = HudStyle();
  small.outlineWidth = 1.5f;
  out.Picture("n_12.dat", Sheet(GlyphCells(timeGlyphs, 14, 16, small), 13, 14, 16));
  out.Picture("n_24.dat", Sheet(GlyphCells(timeGlyphs, 23, 29, HudStyle()), 13, 23, 29));
  CaptionStyle clock = HudStyle();
  clock.outlineWidth = 2.5f;
  clock.bottom = Rgb(160, 230, 255);
  out.Picture("n_36.dat", Sheet(GlyphCells(timeGlyphs, 31, 39, clock), 13, 31, 39));
  std::vector<std::string> second = digits;
  // The times sign becomes cell 10, right after the digits, and makes the row 11 cells long.
  second.push_back("×");
  out.Picture("n_24r.dat", Sheet(GlyphCells(second, 26, 32, GoldStyle()), 11, 26, 32));

  std::vector<Canvas> ready;
  // READY is the upper cell and GO! the lower one, both in the same box size.
  ready.push_back(CaptionInBox("READY", HeadingStyle(), 34, 122, 43));
  ready.push_back(CaptionInBox("GO!", AlertStyle(), 38, 122, 43));
  out.Picture("s_ready.dat", Sheet(ready, 1, 122, 43));

  out.Picture("s_gameover.dat", Label("GAME OVER", AlertStyle(), 34, 202, 46));
  out.Picture("s_sokomade.dat", Label("そこまで！", AlertStyle(), 30, 128, 36));
  out.Picture("s_levelup.dat", Label("LEVEL UP!", HeadingStyle(), 22, 170, 28));
  // The pause menu is drawn about x 320; a little wider than centred keeps it legible.
  out.Picture("s_pause.dat", Label("ポーズ", HeadingStyle(), 30, 84, 40));
  // The three entries say continue, try again and quit.
  out.Picture("s_continue.dat", Label("つづける", MenuStyle(), 26, 100, 38));
  out.Picture("s_retry.dat", Label("やりなおす", MenuStyle(), 26, 112, 38));
  out.Picture("s_stop.dat", Label("やめる", MenuStyle(), 26, 80, 38));
  out.Picture("s_level.dat", Label("LEVEL", HudStyle(), 18, 66, 24));
  out.Picture("s_score.dat", Label("SCORE", HudStyle(), 18, 72, 24));
  out.Picture("s_next.dat", Label("NEXT", HudStyle(), 18, 62, 24));
  CaptionStyle timerLabel = GoldStyle();
  timerLabel.outlineWidth = 1.5f;
  out.Picture("s_scorex2.dat", Label("SCORE×2", timerLabel, 14, 92, 18));
  // Two short lines read better than one squeezed into the 92 pixels left of the figures.
  Canvas bubbleLine = Label("BUBBLE", timerLabel, 14, 92, 18),
         bonusLine = Label("BONUS", timerLabel, 14, 92, 18);
  Canvas bubbleBonus(std::max(bubbleLine.width, bonusLine.width),
                     bubbleLine.height + bonusLine.height - 4);
  Composite(bubbleBonus, bubbleLine, (bubbleBonus.width - bubbleLine.width) / 2, 0);
  // The second line starts 4 pixels above the first one's bottom; this must match the 4 taken off
  // the height, or the lower line is cut or leaves a gap.
  Composite(bubbleBonus, bonusLine, (bubbleBonus.width - bonusLine.width) / 2,
            bubbleLine.height - 4);
  out.Picture("s_bubblebonus.dat", bubbleBonus);
  out.Picture("s_stop2.dat", Label("STOP", timerLabel, 14, 70, 18));
  out.Picture("s_hit.dat", Label("HIT", GoldStyle(), 16, 32, 22));
}
