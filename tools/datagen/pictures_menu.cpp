// Pictures of the menus: backdrop, title art, logo, name-entry art, the ending's background,
// the symbol sheets and every menu caption.
#include <algorithm>
#include <cmath>

#include "tools/datagen/art.h"
#include "tools/datagen/characters.h"
#include "tools/datagen/datagen.h"

namespace {

// Paints the menu art in code and passes each finished picture to a DataOut under its file name.
// Apart from one helper that scatters bubbles over an existing canvas, the helpers each build and
// return a canvas of fixed size. The function at the end calls them in turn, adds the captions,
// and packs glyphs, ranks and paired words into sheets. Random placement starts from constant
// seeds, so it repeats from run to run. In the sheets a cell is found by its position, so
// inserting an entry shifts all that follow it.
const float kPi = float(M_PI);

void Bubbles(Canvas& c, uint32_t seed, int count, float minR, float maxR, float alpha) {
  Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    float r = rnd.Range(minR, maxR);
    // This is the centre of the bubble, so one near the border hangs over the edge. Radius, x, y
    // and colour are drawn from one sequence; an extra draw anywhere in the loop moves all later
    // bubbles.
    float x = rnd.Range(0, float(c.width)), y = rnd.Range(0, float(c.height));
    Canvas b = DrawBubble(int(r * 2), BubbleColor(int(rnd.Next() % 3)));
    Composite(c, b, int(x - r), int(y - r), alpha);
  }
}

Canvas Backdrop() {
  Canvas c(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // Dividing by 479 makes t exactly 1 on the last row.
      float t = y / 479.0f;
      Color col = Mix(Rgb(60, 190, 235), Rgb(30, 90, 190), t);
      float wave = std::sin(x / 45.0f + y / 70.0f) * std::sin(y / 33.0f - x / 120.0f);
      // The product of the two sines stays within -1 to 1, so the white share runs from 0.01 to
      // 0.09 and the ripple remains faint.
      col = Mix(col, Rgb(255, 255, 255), 0.05f + 0.04f * wave);
      c.Put(x, y, col);
    }
  // Light from above.
  for (int i = 0; i < 6; ++i) {
    float x0 = 40 + i * 110.0f;
    // Each beam widens and leans left on its way down. For x0 = 40 it spans 40 to 90 at the top
    // and -110 to 20 at the bottom. The ends at -10 and 490 lie outside the canvas, so they don't
    // show as edges.
    FillShape(
        c, 0, 0, 640, 480,
        [x0](float x, float y) {
          return PolygonSdf(x, y, {x0, -10, x0 + 50, -10, x0 - 60 + 40, 490, x0 - 150, 490});
        },
        Solid(Rgb(255, 255, 255, 0.05f)), 30);
  }
  Bubbles(c, 11, 26, 8, 34, 0.45f);
  return c;
}

Canvas TitleArt() {
  const int w = 320, h = 460;
  Canvas c(w, h);
  // A ring of bubbles behind the character.
  Draw(c, Circle(165, 215, 140),
       RadialGradient(165, 215, 140, Rgb(255, 255, 255, 0.3f), Rgb(150, 230, 255, 0.0f)));
  Random rnd(5);
  for (int i = 0; i < 12; ++i) {
    // Twelve steps of 30 degrees, begun at 0.2 radians, on an ellipse 130 by 150. Colours cycle by
    // three, and 12 divides by three, so neighbours differ all the way round, the last and first
    // included.
    float a = i * 2 * kPi / 12 + 0.2f, r = rnd.Range(18, 36);
    float x = 165 + std::cos(a) * 130, y = 220 + std::sin(a) * 150;
    Composite(c, DrawBubble(int(r * 2), BubbleColor(i % 3)), int(x - r), int(y - r));
  }
  Pose p;
  p.frontArm = 1.75f;
  p.frontElbow = 0.6f;
  p.blaster = true;
  p.backArm = -1.6f;
  p.backElbow = -0.6f;
  p.frontLeg = 0.5f;
  p.frontKnee = 0.9f;
  p.backLeg = -0.2f;
  p.backKnee = 0.5f;
  p.eyes = Eyes::Happy;
  p.mouth = Mouth::Grin;
  p.lean = 0.1f;
  // Drawn after the ring and before the last two bubbles; this order puts the ring behind the
  // figure and lets those two lie in front.
  DrawCharacter(c, Poru(), p, 150, 440, 3.9f);
  Composite(c, DrawBubble(64, BubbleColor(2)), 232, 30);
  Composite(c, DrawBubble(40, BubbleColor(0)), 270, 100);
  return c;
}

// Copies each pixel's alpha into all three colour channels and makes the result opaque. The opaque
// alpha matters because the grey PNG writer multiplies by it; keeping the source alpha there would
// apply it twice.
Canvas AlphaOf(const Canvas& c) {
  Canvas a(c.width, c.height);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      float v = c.Alpha(x, y);
      a.Put(x, y, Color{v, v, v, 1});
    }
  return a;
}

Canvas NameEntryArt() {
  Canvas c(300, 340);
  Draw(c, Circle(150, 180, 130),
       RadialGradient(150, 180, 130, Rgb(255, 255, 255, 0.45f), Rgb(255, 200, 240, 0.0f)));
  Pose p;
  p.frontArm = 1.75f;
  p.frontElbow = 0.9f;
  // The back limbs take the front limbs' angles with the sign turned, which makes the pose
  // symmetrical.
  p.backArm = -1.75f;
  p.backElbow = -0.9f;
  p.eyes = Eyes::Happy;
  p.mouth = Mouth::Open;
  p.frontLeg = 0.25f;
  p.backLeg = -0.25f;
  DrawCharacter(c, Kane(), p, 150, 330, 3.0f);
  // Each row holds x, y and a size; the star's second size is 0.45 of the first, so 10 gives 4.5.
  const float stars[][3] = {{30, 40, 10},  {268, 30, 12}, {40, 150, 7},
                            {276, 120, 8}, {22, 250, 9},  {280, 220, 7}};
  for (const auto& st : stars)
    Draw(c, Star(st[0], st[1], st[2], st[2] * 0.45f, 5, 0), Rgb(255, 240, 120), 1.5f, kInk);
  return c;
}

Canvas Logo() {
  Canvas c(160, 160);
  // This picture is saved without alpha, and the writer multiplies colour by alpha, so pixels left
  // transparent would turn black. The white fill prevents that.
  c.Fill(Rgb(255, 255, 255));
  Draw(c, Circle(80, 62, 46), RadialGradient(66, 46, 70, Rgb(150, 230, 255), Rgb(30, 120, 220)), 3,
       kInk);
  Composite(c, DrawBubble(34, BubbleColor(0)), 48, 38);
  Composite(c, DrawBubble(26, BubbleColor(1)), 84, 34);
  Composite(c, DrawBubble(30, BubbleColor(2)), 74, 66);
  CaptionStyle s = MenuStyle();
  s.top = Rgb(40, 140, 230);
  s.bottom = Rgb(20, 60, 150);
  // White on the white ground: the outline only shows where the lettering crosses something else.
  s.outline = Rgb(255, 255, 255);
  s.outer = Rgb(255, 255, 255, 0);
  Canvas t1 = Label("PORUKANE", s, 22, 150, 30);
  // Centred by the label's own width: a label 120 wide starts at x 20.
  Composite(c, t1, (160 - t1.width) / 2, 114);
  Canvas t2 = Label("PROJECT", s, 12, 150, 20);
  Composite(c, t2, (160 - t2.width) / 2, 138);
  return c;
}

Canvas EndingBackground() {
  Canvas c(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // Row 330 is the horizon, where t reaches 1. The power of 1.6 holds the dark upper colour
      // longer: halfway down, at row 165, only about a third of the lower colour is mixed in.
      float t = y / 330.0f;
      Color col =
          t < 1 ? Mix(Rgb(20, 24, 70), Rgb(230, 110, 100), std::pow(t, 1.6f)) : Rgb(30, 60, 120);
      if (y >= 330) {
        float d = (y - 330) / 150.0f;
        // The square root makes the water darken fast near the horizon: a quarter of the way down
        // it is already half mixed.
        col = Mix(Rgb(200, 100, 110), Rgb(16, 30, 80), std::sqrt(d));
        float glint = std::sin(x / 9.0f + y * 1.7f) * std::sin(y / 3.0f);
        // Keeps the glitter in a path below the sun at x 200. Its half-width shrinks from 100 at
        // the horizon to about 10 at the bottom, and only the crests above 0.6 light up.
        if (std::fabs(x - 200.0f) < 90 * (1 - d) + 10 && glint > 0.6f)
          col = Mix(col, Rgb(255, 220, 160), 0.5f);
      }
      c.Put(x, y, col);
    }
  // The stars and the floating bubbles further down share this generator, so changing the number
  // of stars also moves the bubbles.
  Random rnd(21);
  for (int i = 0; i < 90; ++i) {
    float x = rnd.Range(0, 640), y = rnd.Range(0, 220);
    // Stars fade towards the horizon; at y 220 about 15% of the brightness is left. Dividing by
    // 260, more than the largest y, keeps the factor above zero.
    Draw(c, Circle(x, y, rnd.Range(0.5f, 1.3f)),
         Rgb(255, 255, 240, rnd.Range(0.3f, 0.9f) * (1 - y / 260)));
  }
  // The setting sun, cut by the horizon.
  FillShape(
      c, 140, 270, 260, 332,
      [](float x, float y) { return std::max(CircleSdf(x, y, 200, 330, 60), y - 330); },
      Solid(Rgb(255, 200, 120)));
  // The two friends sitting on a floating block, watching the sun go down.
  Draw(c, RoundBox(110, 392, 250, 420, 6),
       VerticalGradient(392, Rgb(120, 80, 60), 420, Rgb(60, 40, 40)), 2, Rgb(20, 20, 40));
  Pose sit;
  sit.frontLeg = 1.4f;
  sit.frontKnee = 1.5f;
  sit.backLeg = 1.3f;
  sit.backKnee = 1.45f;
  sit.frontArm = 0.2f;
  sit.backArm = -0.2f;
  sit.eyes = Eyes::Happy;
  sit.mouth = Mouth::Smile;
  DrawCharacter(c, Poru(), sit, 150, 408, 1.35f);
  // Copied so both figures sit alike; only the front arm differs, and changes to the legs above
  // reach both.
  Pose sit2 = sit;
  sit2.frontArm = 2.6f;
  sit2.frontElbow = 0.4f;
  DrawCharacter(c, Kane(), sit2, 205, 408, 1.35f);
  for (int i = 0; i < 7; ++i)
    Composite(c, DrawBubble(int(rnd.Range(10, 28)), BubbleColor(i % 3)), int(rnd.Range(40, 300)),
              int(rnd.Range(120, 330)), 0.8f);
  // The right half is darkened a little so the white text reads well.
  FillShape(
      c, 200, 0, 640, 480, [](float x, float) { return 330 - x; }, Solid(Rgb(0, 0, 30, 0.35f)), 60);
  // Has to stay last so that every layer above is included.
  Flatten(c, Rgb(0, 0, 0));
  return c;
}

Canvas NowLoading() {
  Canvas c(640, 480);
  Canvas t = Label("NOW LOADING...", MenuStyle(), 24, 300, 40);
  // Anchored at the lower right, 14 pixels from the right edge and 10 from the bottom, whatever
  // the size of the text.
  Composite(c, t, 626 - t.width, 470 - t.height);
  // The bubbles are placed from the label's left edge. With 18-pixel bubbles at steps of 22 from
  // -72, the third ends 10 pixels before the text, and a longer caption pushes the row left.
  for (int i = 0; i < 3; ++i)
    Composite(c, DrawBubble(18, BubbleColor(i)), 626 - t.width - 72 + i * 22,
              470 - t.height / 2 - 9);
  return c;
}

Canvas Arrow(bool right) {
  // Drawn at four times the final size and then reduced, which smooths the edges. Coordinates are
  // given in final pixels times s.
  const int ss = 4;
  Canvas big(18 * ss, 25 * ss);
  float s = ss;
  // The left arrow is the right one mirrored in the 18-pixel cell: x 4 becomes 14 and x 15 becomes
  // 3.
  std::vector<float> tri =
      right ? std::vector<float>{4 * s, 3 * s, 15 * s, 12.5f * s, 4 * s, 22 * s}
            : std::vector<float>{14 * s, 3 * s, 3 * s, 12.5f * s, 14 * s, 22 * s};
  Shape t = Polygon(tri);
  // Taking s off the distance grows the triangle by one final pixel and rounds its corners.
  Draw(big, Shape{[t, s](float x, float y) { return t.sdf(x, y) - 1 * s; }, 0, 0, 18 * s, 25 * s},
       VerticalGradient(0, Rgb(255, 250, 140), 25 * s, Rgb(255, 150, 30)), 1.8f * s, kInk);
  return Downsample(big, ss);
}

Canvas EndMark() {
  // Must match the 26 by 31 glyph cells, since it replaces one of them in the name-entry sheets.
  Canvas c(26, 31);
  Draw(c, RoundBox(1.5f, 6, 24.5f, 25, 4),
       VerticalGradient(6, Rgb(255, 120, 170), 25, Rgb(220, 40, 100)), 1.5f, kInk);
  CaptionStyle s = HudStyle();
  s.outlineWidth = 1;
  s.outline = Rgb(120, 10, 50);
  Canvas t = Label("END", s, 9, 22, 14);
  Composite(c, t, (26 - t.width) / 2, 15 - t.height / 2 + 1);
  return c;
}

Canvas NoteIcon() {
  const int ss = 4;
  Canvas big(18 * ss, 26 * ss);
  float s = ss;
  Shape head = Ellipse(7 * s, 20 * s, 4.8f * s, 3.6f * s);
  Shape stem = Capsule(11 * s, 19 * s, 11 * s, 3 * s, 1.2f * s);
  Shape flag = Capsule(11 * s, 3 * s, 16 * s, 9 * s, 1.4f * s);
  // The smallest of the three distances joins head, stem and flag into one shape, so the ink runs
  // round the whole note and not across the joints.
  Shape all{[=](float x, float y) {
              return std::min(head.sdf(x, y), std::min(stem.sdf(x, y), flag.sdf(x, y)));
            },
            0, 0, 18 * s, 26 * s};
  Draw(big, all, VerticalGradient(0, Rgb(255, 250, 140), 26 * s, Rgb(255, 150, 30)), 1.5f * s,
       kInk);
  return Downsample(big, ss);
}

Canvas TitleLogo() {
  Canvas c(300, 185);
  CaptionStyle big = HeadingStyle();
  big.outlineWidth = 4;
  big.outerWidth = 3;
  big.shadow = 5;
  Canvas t = Label("ポルカネ", big, 76, 296, 120);
  // The bubbles come before the title so that the letters cover them.
  Composite(c, DrawBubble(46, BubbleColor(0)), 6, 4, 0.9f);
  Composite(c, DrawBubble(30, BubbleColor(1)), 250, 8, 0.9f);
  Composite(c, DrawBubble(36, BubbleColor(2)), 262, 120, 0.9f);
  Composite(c, t, (300 - t.width) / 2, 24);
  CaptionStyle sub = MenuStyle();
  Canvas s = Label("~ PORUKANE ~", sub, 22, 260, 36);
  // Hangs 2 pixels below the title's actual height, so a taller title moves it down.
  Composite(c, s, (300 - s.width) / 2, 24 + t.height + 2);
  return c;
}

}  // namespace

void GenerateMenuPictures(DataOut& out) {
  out.Picture("g_bg.dat", Backdrop(), PngKind::Rgb);
  // Kept in a variable because the colour picture and its grey mask must come from the same
  // pixels.
  Canvas art = TitleArt();
  out.Picture("g_kopelu.dat", art);
  out.Picture("g_kopelu_a.dat", AlphaOf(art), PngKind::Grey);
  out.Picture("g_nameentry.dat", NameEntryArt());
  out.Picture("g_logo.dat", Logo(), PngKind::Rgb);
  out.Picture("g_sbg.dat", EndingBackground(), PngKind::Rgb);
  out.Picture("s_nowloading.dat", NowLoading());

  out.Picture("s_title.dat", TitleLogo());
  CaptionStyle tiny = MenuStyle();
  tiny.outlineWidth = 1.5f;
  tiny.outerWidth = 0;
  out.Picture("s_copyright.dat", Label("© 2026 Porukane", tiny, 12, 118, 28));
  // The four main entries share this value, so they change size together.
  const float row = 32;
  out.Picture("s_gamestart.dat", Label("GAME START", MenuStyle(), row, 240, 52));
  out.Picture("s_ranking.dat", Label("RANKING", MenuStyle(), row, 200, 52));
  out.Picture("s_option.dat", Label("OPTION", MenuStyle(), row, 200, 52));
  out.Picture("s_quit.dat", Label("QUIT", MenuStyle(), row, 120, 52));

  out.Picture("s_modeselect.dat", Label("MODE SELECT", HeadingStyle(), 42, 310, 70));
  out.Picture("s_ranking2.dat", Label("RANKING", HeadingStyle(), 42, 330, 70));
  out.Picture("s_option2.dat", Label("OPTION", HeadingStyle(), 42, 300, 70));
  out.Picture("s_keyconfig2.dat", Label("KEY CONFIG", HeadingStyle(), 42, 330, 70));

  out.Picture("s_mode.dat", Label("MODE", MenuStyle(), 24, 78, 36));
  out.Picture("s_bgm.dat", Label("BGM", MenuStyle(), 24, 78, 36));
  out.Picture("s_go.dat", Label("GO!", HeadingStyle(), 28, 62, 44));
  out.Picture("s_back.dat", Label("BACK", MenuStyle(), 24, 78, 36));
  out.Picture("s_scoreattack.dat", Label("SCORE ATTACK", ValueStyle(), 26, 186, 44));
  out.Picture("s_endless.dat", Label("ENDLESS", ValueStyle(), 26, 146, 44));
  out.Picture("s_megaspeed.dat", Label("MEGA SPEED", ValueStyle(), 26, 190, 44));
  out.Picture("s_onpu.dat", NoteIcon());
  const char* bgmNames[6] = {"NO MUSIC",  "Sunny Tide", "Bubble Parade",
                             "Deep Blue", "Overdrive",  "RANDOM"};
  // Runs parallel to bgmNames, and the index is also the number in the file name: entry 1, "Sunny
  // Tide", takes 148 and goes to s_bgm1.dat.
  const int bgmWidths[6] = {118, 148, 172, 128, 118, 134};
  for (int i = 0; i < 6; ++i)
    out.Picture("s_bgm" + std::to_string(i) + ".dat",
                Label(bgmNames[i], ValueStyle(), 20, bgmWidths[i], 28));

  out.Picture("s_rank_in.dat", Label("RANK IN!", HeadingStyle(), 52, 290, 100));
  out.Picture("s_namae.dat", Label("なまえ", MenuStyle(), 22, 78, 31));
  out.Picture("s_clearbonus.dat", Label("CLEAR BONUS", GoldStyle(), 20, 165, 30));

  // Letters take cells 1 to 26 and digits 27 to 36, behind one leading entry.
  std::vector<std::string> set1 = {""};
  for (char ch = 'A'; ch <= 'Z'; ++ch) set1.push_back(std::string(1, ch));
  for (char ch = '0'; ch <= '9'; ++ch) set1.push_back(std::string(1, ch));
  std::vector<std::string> set2 = {"."};
  for (char ch = 'a'; ch <= 'z'; ++ch) set2.push_back(std::string(1, ch));
  // Ten marks, as many as the digits in the first set, so both sets hold 37 entries and one index
  // serves either.
  for (const char* m : {"!", "?", "-", "&", "+", "*", "♪", "♥", "#", "'"}) set2.push_back(m);
  CaptionStyle glyph = MenuStyle();
  glyph.outerWidth = 0;
  glyph.outlineWidth = 2;
  // Pointers let the loop extend the sets themselves, and their address picks the file name below.
  for (auto* set : {&set1, &set2}) {
    set->push_back("");  // the end mark, drawn below
    std::vector<Canvas> cells = GlyphCells(*set, 26, 31, glyph);
    // The entry just pushed is number 37, after 0 to 36. Adding or removing a character above
    // means changing this index. The two blank cells after it bring the sheet to 40, four full
    // rows of ten.
    cells[37] = EndMark();
    cells.push_back(Canvas(26, 31));
    cells.push_back(Canvas(26, 31));
    out.Picture(set == &set1 ? "s_abc.dat" : "s_abcs.dat", Sheet(cells, 10, 26, 31));
  }

  std::vector<Canvas> ranks;
  const char* rankNames[10] = {"1st", "2nd", "3rd", "4th", "5th",
                               "6th", "7th", "8th", "9th", "10th"};
  // One column of ten cells, first place on top; the first three are gold.
  for (int i = 0; i < 10; ++i)
    ranks.push_back(
        CaptionInBox(rankNames[i], i < 3 ? GoldStyle() : MenuStyle(), 22, 68, 26, 1.0f));
  out.Picture("s_rank.dat", Sheet(ranks, 1, 68, 26));
  out.Picture("s_lr.dat", Sheet({Arrow(false), Arrow(true)}, 2, 18, 25));
  std::vector<std::string> digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  // Shares style and cell size with the name-entry letters, so digits and letters match side by
  // side.
  out.Picture("n_22.dat", Sheet(GlyphCells(digits, 26, 31, glyph), 10, 26, 31));

  out.Picture("s_sound.dat", Label("SOUND", MenuStyle(), 26, 143, 40));
  out.Picture("s_fullscreen.dat", Label("FULL SCREEN", MenuStyle(), 26, 200, 40));
  out.Picture("s_colormode.dat", Label("COLOR MODE", MenuStyle(), 26, 165, 40));
  out.Picture("s_reset.dat", Label("RESET", MenuStyle(), 26, 120, 36));
  out.Picture("s_keyconfig.dat", Label("KEY CONFIG", MenuStyle(), 26, 200, 40));
  // OFF is cell 0 and ON is cell 1, the order of false and true.
  out.Picture("s_onoff.dat", Sheet({CaptionInBox("OFF", ValueStyle(), 24, 57, 32),
                                    CaptionInBox("ON", ValueStyle(), 24, 57, 32)},
                                   2, 57, 32));
  out.Picture("s_16bit32bit.dat", Sheet({CaptionInBox("16BIT", ValueStyle(), 24, 91, 31),
                                         CaptionInBox("32BIT", ValueStyle(), 24, 91, 31)},
                                        2, 91, 31));

  // These four captions say up, down, left and right; the next four say jump/confirm, shot/cancel,
  // speed up and pause.
  out.Picture("s_ue.dat", Label("上", MenuStyle(), 26, 100, 34));
  out.Picture("s_sita.dat", Label("下", MenuStyle(), 26, 90, 34));
  out.Picture("s_hidari.dat", Label("左", MenuStyle(), 26, 110, 34));
  out.Picture("s_migi.dat", Label("右", MenuStyle(), 26, 95, 34));
  out.Picture("s_jump.dat", Label("ジャンプ／決定", MenuStyle(), 24, 245, 34));
  out.Picture("s_shot.dat", Label("ショット／キャンセル", MenuStyle(), 24, 250, 34));
  out.Picture("s_speedup.dat", Label("スピードアップ", MenuStyle(), 24, 210, 34));
  out.Picture("s_pause2.dat", Label("ポーズ", MenuStyle(), 24, 140, 34));
  out.Picture("s_up.dat", CaptionInBox("UP", ValueStyle(), 22, 38, 30));
  out.Picture("s_down.dat", CaptionInBox("DOWN", ValueStyle(), 22, 76, 30));
  out.Picture("s_left.dat", CaptionInBox("LEFT", ValueStyle(), 22, 70, 30));
  out.Picture("s_right.dat", CaptionInBox("RIGHT", ValueStyle(), 22, 78, 30));
}
