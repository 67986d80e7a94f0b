// Pictures of the result stage: both characters in every pose sheet, the clash and the
// grade captions. The stage is white and these are drawn opaque, so their ground is white.
#include <cmath>

#include "tools/datagen/art.h"
#include "tools/datagen/characters.h"
#include "tools/datagen/datagen.h"

namespace {

// Paints animation cells on canvases, joins them into sheets and hands each sheet to DataOut under
// its file name. For the characters, a table row gives the cell size and mood, MoodPose turns mood
// and frame into a pose, and PoseSheet scales, draws and, for one side, mirrors the figure. The
// clash and the captions lay out their own cells. Motion is worked out from the cell's index and
// the random generators are seeded from it, so no cell depends on the one before.
const float kPi = float(M_PI);

// The pose of a sheet: `mood` picks the gesture, `frame` (0..4) the step of its small loop.
Pose MoodPose(int mood, int frame) {
  // Five steps of 72 degrees make a full turn, so frame 4 leads back into frame 0 without a jump.
  // Over the frames sw is about 0, 0.95, 0.59, -0.59 and -0.95.
  float ph = frame * 2 * kPi / 5;
  float sw = std::sin(ph);
  Pose p;
  // Fields that a case leaves alone keep the defaults of Pose. There is no default case, so a mood
  // outside 0..18 gives the plain default pose.
  switch (mood) {
    case 0:  // waiting, hands behind the back
      p.frontArm = -0.4f;
      p.backArm = -0.5f;
      p.lift = 1 + sw;
      p.eyes = Eyes::Open;
      break;
    case 1:  // crouched, fists tight, watching
      p.crouch = 8;
      p.frontLeg = 0.6f;
      p.frontKnee = 1.1f;
      p.backLeg = -0.4f;
      p.backKnee = 0.9f;
      p.frontArm = 1.3f + 0.3f * sw;
      p.frontElbow = 1.2f;
      p.backArm = 1.0f - 0.3f * sw;
      p.backElbow = 1.2f;
      p.eyes = Eyes::Determined;
      p.mouth = Mouth::Flat;
      // True in frames 0, 2 and 4; as 4 is followed by 0, the loop shows it in two cells running.
      p.sweat = frame % 2 == 0;
      p.lean = 0.2f;
      break;
    case 2:  // nervous, looking up
      p.headTilt = -0.35f;
      p.frontArm = 0.9f;
      p.frontElbow = 1.6f;
      p.backArm = 0.6f;
      p.backElbow = 1.5f;
      p.eyes = Eyes::Surprised;
      p.mouth = Mouth::Small;
      p.lift = std::fabs(sw);
      break;
    case 3:  // bracing
      p.frontArm = 2.2f + 0.2f * sw;
      p.frontElbow = 1.0f;
      p.backArm = 2.0f - 0.2f * sw;
      p.backElbow = 1.0f;
      p.eyes = Eyes::Closed;
      p.mouth = Mouth::Flat;
      p.crouch = 3;
      p.sweat = true;
      break;
    case 4:  // crying
      p.frontArm = 2.3f;
      p.frontElbow = 1.8f;
      p.backArm = 2.2f;
      p.backElbow = 1.8f;
      p.headTilt = 0.25f;
      p.eyes = Eyes::Sad;
      p.mouth = Mouth::Open;
      p.tear = true;
      p.lift = std::fabs(sw) * 1.5f;
      break;
    case 5:  // sulking on the ground
      p.crouch = 14;
      p.frontLeg = 1.5f;
      p.frontKnee = 0.2f;
      p.backLeg = 1.4f;
      p.backKnee = 0.2f;
      p.frontArm = 0.3f;
      p.backArm = -0.3f;
      p.eyes = Eyes::Sad;
      p.mouth = Mouth::Frown;
      p.headTilt = 0.2f + 0.05f * sw;
      break;
    case 6:  // scratching the head
      p.frontArm = 2.2f;
      p.frontElbow = 1.9f + 0.3f * sw;
      p.eyes = Eyes::Closed;
      p.mouth = Mouth::Smile;
      p.sweat = true;
      break;
    case 7:  // a little hop
      // The constant is as large as the swing, so the lift never goes negative: it runs from about
      // 0.2 to 7.8.
      p.lift = 4 + 4 * sw;
      p.frontArm = 1.2f;
      p.frontElbow = 0.8f;
      p.backArm = -1.0f;
      p.eyes = Eyes::Happy;
      p.mouth = Mouth::Smile;
      break;
    case 8:  // dancing low
      p.crouch = 6;
      p.frontLeg = 0.9f;
      p.frontKnee = 0.8f;
      p.backLeg = -0.8f;
      p.backKnee = 0.5f;
      p.frontArm = 1.6f + 0.3f * sw;
      p.frontElbow = 0.8f;
      // sw has the same sign here as in frontArm, so both angles shift together; in the crouched
      // pose the signs differ and the arms work against each other.
      p.backArm = -1.6f + 0.3f * sw;
      p.backElbow = -0.8f;
      p.lean = 0.2f * sw;
      p.eyes = Eyes::Happy;
      p.mouth = Mouth::Grin;
      break;
    case 9:  // victory sign
      p.frontArm = 1.75f;
      p.frontElbow = 0.9f;
      p.backArm = -0.5f;
      p.backElbow = -0.8f;
      p.lift = std::fabs(sw) * 2;
      p.eyes = Eyes::Determined;
      p.mouth = Mouth::Grin;
      break;
    case 10:  // big jump
      p.lift = 10 + 6 * sw;
      p.frontLeg = 0.8f;
      p.frontKnee = 1.4f;
      p.backLeg = 0.2f;
      p.backKnee = 1.2f;
      p.frontArm = 1.75f;
      p.frontElbow = 0.9f;
      p.backArm = -1.75f;
      p.backElbow = -0.9f;
      p.eyes = Eyes::Happy;
      p.mouth = Mouth::Open;
      break;
    case 11:  // running
      p.lean = 0.35f;
      p.frontLeg = 0.9f * sw;
      p.backLeg = -0.9f * sw;
      p.frontKnee = 0.8f;
      p.backKnee = 0.8f;
      p.frontArm = -1.0f * sw;
      p.backArm = 1.0f * sw;
      p.frontElbow = 1.2f;
      p.backElbow = 1.2f;
      p.eyes = Eyes::Determined;
      p.mouth = Mouth::Open;
      // The cosine is largest where the sine is zero, so the body is highest, at 3, in frame 0
      // while the legs pass each other.
      p.lift = std::fabs(std::cos(ph)) * 3;
      break;
    case 12:  // both arms up
      p.frontArm = 1.7f + 0.15f * sw;
      p.backArm = -1.7f + 0.15f * sw;
      p.frontElbow = 1.0f;
      p.backElbow = -1.0f;
      p.eyes = Eyes::Happy;
      p.mouth = Mouth::Open;
      p.lift = std::fabs(sw) * 4;
      break;
    case 13:  // clapping
      p.frontArm = 1.5f;
      p.frontElbow = 0.9f + 0.5f * sw;
      p.backArm = 1.2f;
      p.backElbow = 1.1f + 0.5f * sw;
      p.eyes = Eyes::Happy;
      p.mouth = Mouth::Smile;
      break;
    case 14:  // arms crossed, nodding
      p.frontArm = 1.2f;
      p.frontElbow = 1.5f;
      p.backArm = 1.3f;
      p.backElbow = 1.4f;
      p.headTilt = 0.1f * sw;
      p.eyes = Eyes::Closed;
      p.mouth = Mouth::Smile;
      break;
    case 15:  // waving
      p.frontArm = 1.7f;
      p.frontElbow = 0.9f + 0.4f * sw;
      p.eyes = Eyes::Open;
      p.mouth = Mouth::Grin;
      break;
    case 16:  // laughing, bent over
      p.lean = 0.4f + 0.1f * sw;
      p.frontArm = 0.8f;
      p.frontElbow = 1.2f;
      p.backArm = 0.6f;
      p.backElbow = 1.3f;
      p.eyes = Eyes::Happy;
      p.mouth = Mouth::Open;
      p.crouch = 4;
      break;
    case 17:  // thumbs up
      p.frontArm = 1.6f;
      p.frontElbow = 0.7f;
      p.eyes = Eyes::Happy;
      p.mouth = Mouth::Grin;
      p.lift = std::fabs(sw);
      break;
    case 18:  // shrinking, tiny and embarrassed
      p.frontArm = 0.5f;
      p.frontElbow = 1.5f;
      p.backArm = 0.4f;
      p.backElbow = 1.5f;
      p.eyes = Eyes::Closed;
      p.mouth = Mouth::Small;
      p.sweat = true;
      p.lift = std::fabs(sw) * 2;
      break;
  }
  return p;
}

// One sheet of five cells, the character standing on the bottom edge and fitted to the cell.
Canvas PoseSheet(const Character& who, int mood, int w, int h, bool facingLeft) {
  std::vector<Canvas> cells;
  for (int f = 0; f < 5; ++f) {
    Canvas cell(w, h);
    cell.Fill(Rgb(255, 255, 255));
    Pose p = MoodPose(mood, f);
    float room = h / 126.0f;  // room for a lifted or stretched figure
    // The tighter of height and width decides. A 94 x 95 cell gets min(0.75, 1.15) = 0.75 from its
    // height, a 100 x 179 cell min(1.42, 1.22) = 1.22 from its width.
    float scale = std::min(room, w / 82.0f);
    // Shadow and figure share a canvas of their own, so that MirrorX turns both together,
    // including the small shift off centre, before they go on the white cell.
    Canvas figure(w, h);
    // Soft floor shadow.
    Draw(figure, Ellipse(w / 2.0f, h - 3.0f, 22 * scale, 3.5f * scale), Rgb(30, 40, 80, 0.18f));
    DrawCharacter(figure, who, p, w / 2.0f - 2 * scale, h - 3.5f * scale, scale);
    Composite(cell, facingLeft ? MirrorX(figure) : figure, 0, 0);
    cells.push_back(std::move(cell));
  }
  return Sheet(cells, 5, w, h);
}

// One of the six cells of the clash, painted from back to front: rays, two stars, bright core,
// Poru, bubbles, word. A later layer covers the earlier ones, so the order matters.
Canvas ClashCell(int step) {
  Canvas burst(369, 253);
  // Runs from 1/6 to 1 for steps 0..5, so even the first cell shows a burst of some size.
  float t = (step + 1) / 6.0f;
  float cx = 184, cy = 132;
  // The square root makes the burst shoot out and then slow down: outer is about 86 at step 0, 97
  // at step 1, 118 at step 4 and 124 at step 5.
  float outer = 60 + 64 * std::sqrt(t), inner = outer * 0.58f;
  Random rnd(uint32_t(40 + step));
  for (int i = 0; i < 16; ++i) {
    // The rays are 0.39 radians apart and stray by at most 0.1, so they never swap places. They
    // start near 83 and are 19 long at step 0; by step 5 they start near 128 and are 44 long.
    float a = i * 2 * kPi / 16 + rnd.Range(-0.1f, 0.1f), r0 = outer * 0.95f + 10 * t,
          r1 = r0 + 14 + 30 * t;
    Draw(burst,
         Capsule(cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * r1,
                 cy + std::sin(a) * r1, 2.5f),
         kInk);
  }
  Draw(burst, Star(cx, cy, outer, inner, 12, step * 0.13f), Rgb(255, 120, 40), 4, kInk);
  // Twelve points are 0.52 radians apart, so the extra 0.26 sets the tips of this star over the
  // notches of the one behind. Both turn by the same 0.13 a step and keep that offset.
  Draw(burst, Star(cx, cy, outer * 0.74f, inner * 0.72f, 12, step * 0.13f + 0.26f),
       Rgb(255, 220, 60));
  Draw(burst, Circle(cx, cy, inner * 0.6f), Rgb(255, 255, 240));
  // Poru, knocked head over heels in the middle of the clash.
  Pose p;
  p.eyes = Eyes::Surprised;
  p.mouth = Mouth::Open;
  p.frontArm = 2.3f;
  p.backArm = -2.3f;
  p.frontLeg = 0.6f;
  p.backLeg = -0.6f;
  // Tips him over from -0.5 at step 0 to 1.25 at step 5.
  p.lean = -0.5f + step * 0.35f;
  DrawCharacter(burst, Poru(), p, cx - 4, cy + 30, 0.62f);
  for (int i = 0; i < 3; ++i) {
    // 2.1 radians is close to a third of a turn, which spreads the three bubbles evenly; the step
    // term carries them round while r keeps them 12 pixels beyond the star's tips.
    float a = i * 2.1f + step * 0.5f, r = outer + 12;
    Composite(burst, DrawBubble(18 + 6 * i, BubbleColor(i)), int(cx + std::cos(a) * r - 12),
              int(cy + std::sin(a) * r - 12));
  }
  Canvas word = Label("BANG!", AlertStyle(), 26 + step * 3.0f, 240, 70);
  // Centred by the size the label really came out at. Its middle climbs with the burst, from about
  // y = 85 at step 0 to y = 64 at step 5.
  Composite(burst, word, int(cx - word.width / 2), int(cy - outer * 0.55f - word.height / 2));
  Canvas c(369, 253);
  c.Fill(Rgb(255, 255, 255));
  // The burst was built on a separate canvas so that the last cell can fade it as a whole, at half
  // strength over white, instead of fading each shape and letting the layers show through.
  Composite(c, burst, 0, 0, step == 5 ? 0.5f : 1.0f);
  return c;
}

// Five cells of one caption that brightens, bobs and sparkles. With `white` false the cells get no
// ground, so only the letters and stars are painted.
Canvas CaptionSheet(const std::string& text, int w, int h, bool white, const CaptionStyle& base) {
  std::vector<Canvas> cells;
  for (int f = 0; f < 5; ++f) {
    Canvas cell(w, h);
    if (white) cell.Fill(Rgb(255, 255, 255));
    // A fresh copy for each cell: the mix starts from the base colour every time, giving 0, 15,
    // 30, 45 and 60 percent white rather than a sum of earlier mixes.
    CaptionStyle s = base;
    // The shine moves along the letters from cell to cell.
    s.top = Mix(base.top, Rgb(255, 255, 255), 0.15f * f);
    // Stays under 3 pixels either way. The h - 10 given to Caption leaves 5 pixels above and below
    // a caption of that height, enough for the bob.
    float bounce = std::sin(f * 2 * kPi / 5) * 3;
    Canvas t = Caption(text, s, 120, w - 8, h - 10);
    Composite(cell, t, (w - t.width) / 2, int((h - t.height) / 2 + bounce));
    Random rnd(uint32_t(60 + f));
    for (int i = 0; i < 6; ++i) {
      // Separate declarations draw x, y and r in a fixed order; as arguments of one call their
      // order would be up to the compiler.
      float x = rnd.Range(8, float(w - 8)), y = rnd.Range(6, float(h - 6)), r = rnd.Range(4, 8);
      Draw(cell, Star(x, y, r, r * 0.4f, 4, f * 0.3f), Rgb(255, 230, 90), 1.2f, kInk);
    }
    cells.push_back(std::move(cell));
  }
  return Sheet(cells, 1, w, h);
}

// One pose sheet to write; w and h are the size of a single cell, not of the whole sheet.
struct SheetSpec {
  const char* file;
  int w, h;
  int mood;
};

}  // namespace

// Moods 0 and 12 are used by both characters, so a change to either pose shows up on both sides of
// the stage.
void GenerateResultPictures(DataOut& out) {
  std::vector<Canvas> clash;
  // The count of six is also built into ClashCell, in the division by 6 and in the fade at step 5;
  // change them together.
  for (int i = 0; i < 6; ++i) clash.push_back(ClashCell(i));
  out.Picture("g_eb.dat", Sheet(clash, 1, 369, 253), PngKind::Rgb);

  // Kane stands on the right and faces left; Poru stands on the left and faces right.
  const SheetSpec right[] = {
      {"g_em0.dat", 157, 248, 0},  {"g_em1.dat", 150, 245, 2},   {"g_em2.dat", 169, 254, 2},
      {"g_em3.dat", 134, 245, 3},  {"g_em4.dat", 142, 246, 13},  {"g_em5.dat", 100, 179, 17},
      {"g_em6.dat", 165, 233, 15}, {"g_em7.dat", 206, 175, 16},  {"g_em8.dat", 173, 236, 12},
      {"g_em9.dat", 172, 244, 14}, {"g_em10.dat", 144, 242, 13},
  };
  for (const SheetSpec& s : right)
    out.Picture(s.file, PoseSheet(Kane(), s.mood, s.w, s.h, true), PngKind::Rgb);
  const SheetSpec left[] = {
      {"g_ek0.dat", 110, 170, 0},   {"g_ek1.dat", 148, 156, 1},  {"g_ek2.dat", 142, 217, 4},
      {"g_ek3.dat", 233, 237, 5},   {"g_ek4.dat", 210, 237, 6},  {"g_ek5.dat", 94, 95, 18},
      {"g_ek6.dat", 180, 148, 8},   {"g_ek7.dat", 128, 248, 9},  {"g_ek8.dat", 177, 325, 10},
      {"g_ek9.dat", 212, 203, 11},  {"g_ek10.dat", 193, 166, 7}, {"g_ek11.dat", 172, 244, 12},
      {"g_ek12.dat", 151, 293, 10},
  };
  for (const SheetSpec& s : left)
    out.Picture(s.file, PoseSheet(Poru(), s.mood, s.w, s.h, false), PngKind::Rgb);

  // The one picture here with no white ground, and the one written without PngKind::Rgb.
  out.Picture("s_te.dat", CaptionSheet("おつかれさま！", 359, 143, false, HeadingStyle()));
  CaptionStyle cong = AlertStyle();
  cong.top = Rgb(255, 240, 120);
  cong.bottom = Rgb(255, 60, 120);
  out.Picture("s_cong.dat", CaptionSheet("CONGRATULATIONS!", 556, 97, true, cong), PngKind::Rgb);
}
