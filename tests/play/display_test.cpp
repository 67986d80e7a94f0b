// The play display: clock glyphs, item timers, the mode's figures, pop-ups and warnings.
#include <string>
#include <tuple>
#include <vector>

#include "tests/play/draw_fixture.h"

namespace {

using drawtest::DrawCall;

// Checks the figures a frame lays over the field by comparing logged drawing calls with expected
// pictures, positions and blending. A test sets fields of the scene, calls DrawDisplay() and takes
// the log with TakeLog(), which also empties it for the next frame. GlyphsOf() then turns calls
// into cells with positions, and IndexOf() finds a label and its place in the order. Figures are
// compared right to left, the order in which they are drawn. Loops over cases either overwrite the
// fields they depend on or start a NewScene(). The clock arithmetic of TimeDigit() is tested
// directly, without a scene.
struct TimeDigitCase {
  int32_t frames;
  // Position counted from the right: 1 and 2 are hundredths of a second, 4 and 5 seconds, 7 and 8
  // minutes, 10 to 12 hours. Positions 3, 6 and 9 are separators, cell 10 before the hundredths
  // and cell 11 elsewhere. Position 0 hands the frame count back, and positions past 12 give 0.
  uint32_t k;
  int32_t glyph;
};

// Sixty frames make a second, and fractions are cut off. 299 frames are 4 seconds and 59 frames,
// and 59 * 100 / 60 is 98, so positions 1 to 4 hold 8, 9, 10 and 4. The rows with the largest
// int32_t guard against overflow: that count times 100 does not fit in 32 bits, while its
// remainder of 7 frames gives 11 hundredths.
TEST(TimeDigit, GivesEachGlyphOfAClock) {
  const TimeDigitCase cases[] = {
      {299, 0, 299},      {299, 1, 8},         {299, 2, 9},
      {299, 3, 10},       {299, 4, 4},         {300, 1, 0},
      {300, 4, 5},        {50, 1, 3},          {50, 2, 8},
      {1, 1, 1},          {1, 2, 0},           {600, 4, 0},
      {600, 5, 1},        {3599, 5, 5},        {7200, 4, 0},
      {7200, 5, 0},       {7200, 6, 11},       {7200, 7, 2},
      {7199, 4, 9},       {7199, 5, 5},        {7199, 7, 1},
      {36000, 7, 0},      {36000, 8, 1},       {216000, 8, 0},
      {216000, 9, 11},    {216000, 10, 1},     {2160000, 11, 1},
      {21600000, 12, 1},  {2147483647, 12, 9}, {2147483647, 1, 1},
      {2147483647, 2, 1}, {7200, 13, 0},       {7200, 0xFFFFFFFFu, 0},
  };
  for (const TimeDigitCase& c : cases) {
    EXPECT_EQ(TimeDigit(c.frames, c.k), c.glyph) << c.frames << " frames, glyph " << c.k;
  }
}

struct Glyph {
  int cell;
  int x, y;
  bool operator==(const Glyph&) const = default;
};

class Display : public drawtest::DrawFixture {
 protected:
  // The glyphs of `sheet` drawn at the picture's own size, with x in [xMin, xMax).
  std::vector<Glyph> GlyphsOf(const std::vector<DrawCall>& log, const ImageHandle* sheet, int count,
                              int xMin = -1000, int xMax = 1000) const {
    // The x window tells apart figures that share a sheet, such as score, next and level on
    // digits24. xMax is exclusive, so the adjoining windows [0, 200) and [200, 300) cannot claim
    // the same glyph.
    std::vector<Glyph> out;
    for (const DrawCall& call : log) {
      if (!IsIn(call.handle, sheet, count) || call.x1 < xMin || call.x1 >= xMax) continue;
      out.push_back({CellOf(call, sheet, count), call.x1, call.y1});
    }
    return out;
  }

  // Gives the first call with this handle, or log.size() when there is none. Compare the result
  // with log.size() before indexing the log with it.
  static size_t IndexOf(const std::vector<DrawCall>& log, ImageHandle handle) {
    for (size_t i = 0; i < log.size(); ++i) {
      if (log[i].handle == handle) return i;
    }
    return log.size();
  }
};

struct TimerCase {
  const char* what;
  // Frames left on each timer. The expected y is a quarter of the count, cut off: 300 gives 75,
  // 299 gives 74 and 50 gives 12, so a timer reaches the top edge as it runs out.
  int32_t stop, doubled, bonus;
  int which;               // 0 stop, 1 double, 2 bonus
  std::vector<int> cells;  // right to left
  int y;
  // Mode 0 is unblended, mode 1 is alpha blending. The fading rows expect five times the frames
  // left as opacity: 50 gives 250, 1 gives 5 and 0 gives 0.
  int blendMode, blendParam;
};

// The last row makes sure that blending set for one timer does not leak into the next: stop fades
// at 30 frames while double at 300 must be unblended. The number of glyphs varies too, as 600
// frames are 10.00 seconds with five cells and 599 are 9.98 with four.
TEST_F(Display, ItemTimersSlideUpAndFadeOut) {
  const TimerCase cases[] = {
      {"rise stop starts", 300, 0, 0, 0, {0, 0, 10, 5}, 75, 0, 0},
      {"rise stop next frame", 299, 0, 0, 0, {8, 9, 10, 4}, 74, 0, 0},
      {"fading", 50, 0, 0, 0, {3, 8, 10, 0}, 12, 1, 250},
      {"run out", 0, 0, 0, 0, {0, 0, 10, 0}, 0, 1, 0},
      {"below zero shows 0", -5, 0, 0, 0, {0, 0, 10, 0}, 0, 1, 0},
      {"bonus picked up", 0, 0, 600, 2, {0, 0, 10, 0, 1}, 150, 0, 0},
      {"bonus next frame", 0, 0, 599, 2, {8, 9, 10, 9}, 149, 0, 0},
      {"last double frame", 0, 1, 0, 1, {1, 0, 10, 0}, 0, 1, 5},
      {"double after a fading stop", 30, 300, 0, 1, {0, 0, 10, 5}, 75, 0, 0},
  };
  const int glyphBaseX[3] = {630, 160, 160};
  const int labelX[3] = {500, 10, 10};
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayScene& s = *scene;
    s.stopTimer = c.stop;
    s.doubleTimer = c.doubled;
    s.bonusTimer = c.bonus;
    s.DrawDisplay();
    const std::vector<DrawCall> log = TakeLog();
    const ImageHandle labels[3] = {s.stopTimerPic, s.scoreDoublePic, s.bubbleBonusPic};
    // Each timer's glyphs come just before its label, the three timers in turn.
    std::vector<std::vector<DrawCall>> glyphs(3);
    std::vector<DrawCall> label(3);
    int timer = 0;
    for (const DrawCall& call : log) {
      // After the third label the index is 3, one past the end of labels and glyphs, so the loop
      // has to stop before using it again.
      if (timer > 2) break;
      if (call.handle == labels[timer]) {
        label[timer++] = call;
      } else if (IsIn(call.handle, s.digits12, 13)) {
        glyphs[timer].push_back(call);
      }
    }
    ASSERT_EQ(timer, 3) << "every timer is drawn, even at 0";
    const std::vector<DrawCall>& mine = glyphs[c.which];
    ASSERT_EQ(mine.size(), c.cells.size());
    for (size_t i = 0; i < mine.size(); ++i) {
      // Glyphs count from 1 as in TimeDigit(). For the stop timer the first lies at 630 - 11 = 619
      // and the second at 608.
      const int k = static_cast<int>(i) + 1;
      EXPECT_EQ(CellOf(mine[i], s.digits12, 13), c.cells[i]) << "glyph " << k;
      EXPECT_EQ(mine[i].x1, glyphBaseX[c.which] - 11 * k);
      EXPECT_EQ(mine[i].y1, c.y);
      EXPECT_EQ(std::make_pair(mine[i].blendMode, mine[i].blendParam),
                std::make_pair(c.blendMode, c.blendParam));
    }
    EXPECT_EQ(label[c.which].x1, labelX[c.which]);
    EXPECT_EQ(label[c.which].y1, c.y);
    EXPECT_EQ(label[c.which].blendMode, c.blendMode);
  }
}

// The cells are positions 4 to 7 of TimeDigit(), so a started second does not count: 7199 frames
// hold 119 full seconds, read as 1:59. Time below zero is held at 0:00.
TEST_F(Display, ScoreAttackClockShowsMinutesAndSeconds) {
  const std::pair<int32_t, std::vector<int>> cases[] = {
      {7200, {0, 0, 11, 2}},  // 2:00 at the start
      {7199, {9, 5, 11, 1}},  // 1:59 one frame later
      {59, {0, 0, 11, 0}},    // 0:00 in the last second
      {0, {0, 0, 11, 0}},    {-1, {0, 0, 11, 0}},
  };
  for (const auto& [timeLeft, cells] : cases) {
    SCOPED_TRACE(timeLeft);
    PlayScene& s = *scene;
    s.timeLeft = timeLeft;
    s.DrawDisplay();
    const std::vector<Glyph> clock = GlyphsOf(TakeLog(), s.digits36, 13);
    const std::vector<Glyph> expected = {
        {cells[0], 349, 10}, {cells[1], 321, 10}, {cells[2], 293, 10}, {cells[3], 265, 10}};
    EXPECT_EQ(clock, expected);
  }
}

struct FigureCase {
  const char* what;
  int32_t value;
  std::vector<Glyph> glyphs;
};

// Digits step left by 21 pixels from 609, so the ninth lies at 609 - 8 * 21 = 441. 1234567890 is
// cut to its last nine digits, 234567890, and a negative score shows a single 0.
TEST_F(Display, ScoreIsRightAlignedAndKeepsNineDigits) {
  const FigureCase cases[] = {
      {"zero", 0, {{0, 609, 450}}},
      {"four digits", 1234, {{4, 609, 450}, {3, 588, 450}, {2, 567, 450}, {1, 546, 450}}},
      {"below zero", -3, {{0, 609, 450}}},
      {"ten digits lose the leading one",
       1234567890,
       {{0, 609, 450},
        {9, 588, 450},
        {8, 567, 450},
        {7, 546, 450},
        {6, 525, 450},
        {5, 504, 450},
        {4, 483, 450},
        {3, 462, 450},
        {2, 441, 450}}},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayScene& s = *scene;
    s.score = c.value;
    s.DrawDisplay();
    const std::vector<DrawCall> log = TakeLog();
    // The window from x 380 leaves out the level and next figures, which use the same sheet
    // further left.
    EXPECT_EQ(GlyphsOf(log, s.digits24, 13, 380), c.glyphs);
    EXPECT_TRUE(GlyphsOf(log, s.digits24r, 11).empty());
    const size_t labelAt = IndexOf(log, s.scoreLabelPic);
    ASSERT_LT(labelAt, log.size());
    EXPECT_EQ(std::make_pair(log[labelAt].x1, log[labelAt].y1), std::make_pair(380, 455));
    for (size_t i = 0; i < labelAt; ++i) {
      EXPECT_FALSE(IsIn(log[i].handle, s.digits24, 13) && log[i].x1 >= 380)
          << "the label comes before the digits";
    }
  }
}

// The double timer changes the sheet of the score alone. The level is looked for below x 200,
// where this mode puts no other figure.
TEST_F(Display, DoubledScoreUsesTheSecondStyleButTheLevelDoesNot) {
  PlayScene& s = *scene;
  s.score = 56;
  s.level = 12;
  s.doubleTimer = 200;
  s.DrawDisplay();
  const std::vector<DrawCall> log = TakeLog();
  EXPECT_EQ(GlyphsOf(log, s.digits24r, 11), (std::vector<Glyph>{{6, 609, 450}, {5, 588, 450}}));
  EXPECT_EQ(GlyphsOf(log, s.digits24, 13, 0, 200),
            (std::vector<Glyph>{{2, 99, 450}, {1, 78, 450}}));
}

TEST_F(Display, NextAndLevelFiguresWithTheirLabels) {
  PlayScene& s = *scene;
  s.nextShown = -1;  // one frame's bursts overshot the level: shown as 0
  s.level = 12;
  s.DrawDisplay();
  const std::vector<DrawCall> log = TakeLog();
  EXPECT_EQ(GlyphsOf(log, s.digits24, 13, 200, 300), (std::vector<Glyph>{{0, 259, 450}}));
  EXPECT_EQ(GlyphsOf(log, s.digits24, 13, 0, 200),
            (std::vector<Glyph>{{2, 99, 450}, {1, 78, 450}}));
  const size_t nextLabel = IndexOf(log, s.nextLabelPic);
  const size_t levelLabel = IndexOf(log, s.levelLabelPic);
  ASSERT_LT(nextLabel, log.size());
  ASSERT_LT(levelLabel, log.size());
  EXPECT_EQ(std::make_pair(log[nextLabel].x1, log[nextLabel].y1), std::make_pair(170, 454));
  EXPECT_EQ(std::make_pair(log[levelLabel].x1, log[levelLabel].y1), std::make_pair(10, 455));
  EXPECT_LT(nextLabel, levelLabel);
}

// The flash count is also the stretch in pixels: the top edge moves to 450 - f while the bottom
// stays at 479. With 20 left the digit spans 430 to 479, with 19 left 431 to 479.
TEST_F(Display, FlashingDigitsStretchUpwardFromTheBottomEdge) {
  struct FlashCase {
    const char* what;
    // Pointers to members let one loop serve three figures: a row names the counter to set and the
    // value whose digit must stretch.
    int32_t PlayScene::*flash;
    int32_t PlayScene::*value;
    int32_t f;
    int x;
    bool secondStyle;
  };
  const FlashCase cases[] = {
      {"score, first flash frame", &PlayScene::scoreFlash, &PlayScene::score, 20, 609, false},
      {"score, next frame", &PlayScene::scoreFlash, &PlayScene::score, 19, 609, false},
      {"doubled score", &PlayScene::scoreFlash, &PlayScene::score, 20, 609, true},
      {"level", &PlayScene::levelFlash, &PlayScene::level, 7, 99, false},
      {"next", &PlayScene::nextFlash, &PlayScene::nextShown, 1, 259, false},
  };
  for (const FlashCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene drops the counter and value of the row before, which would otherwise still be
    // set while another figure is checked.
    NewScene(GameModeKind::ScoreAttack);
    PlayScene& s = *scene;
    s.*c.value = 5;
    s.*c.flash = c.f;
    s.doubleTimer = c.secondStyle ? 100 : 0;
    s.DrawDisplay();
    const ImageHandle glyph = c.secondStyle ? s.digits24r[5] : s.digits24[5];
    std::vector<DrawCall> stretched;
    for (const DrawCall& call : TakeLog()) {
      if (call.handle == glyph && call.x1 == c.x) stretched.push_back(call);
    }
    // Exactly one match also rules out an unstretched copy of the digit at the same x.
    ASSERT_EQ(stretched.size(), 1u);
    EXPECT_EQ(stretched[0].op, "DrawImageStretched");
    EXPECT_EQ(std::make_tuple(stretched[0].x1, stretched[0].y1, stretched[0].x2, stretched[0].y2),
              std::make_tuple(c.x, 450 - c.f, c.x + 23, 479));
  }
}

// Glyphs lie 28 pixels apart, centred on the place of a single digit: x 300 for one, 300 + 14 and
// 300 - 14 for two.
TEST_F(Display, EndlessCentresTheNextFigureAtTheTopAndHasNoClock) {
  const FigureCase cases[] = {
      {"one digit", 8, {{8, 300, 10}}},
      {"two digits", 12, {{2, 314, 10}, {1, 286, 10}}},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene(GameModeKind::Endless);
    PlayScene& s = *scene;
    s.nextShown = c.value;
    s.nextFlash = 20;  // the top figure never flashes
    s.DrawDisplay();
    const std::vector<DrawCall> log = TakeLog();
    // The score attack clock uses this sheet too, so an exact match also shows that no clock was
    // drawn.
    EXPECT_EQ(GlyphsOf(log, s.digits36, 13), c.glyphs);
    EXPECT_EQ(IndexOf(log, s.nextLabelPic), log.size());
    EXPECT_LT(IndexOf(log, s.levelLabelPic), log.size());
    EXPECT_LT(IndexOf(log, s.scoreLabelPic), log.size());
    EXPECT_TRUE(GlyphsOf(log, s.digits24, 13, 200, 300).empty());
  }
}

// Score and next are given values that must stay hidden. The digits24 check has no x window, so a
// digit of 999 or 1 anywhere on that sheet would break it.
TEST_F(Display, MegaSpeedShowsTheLevelInThePlaceOfTheScore) {
  NewScene(GameModeKind::MegaSpeed);
  PlayScene& s = *scene;
  s.level = 37;
  s.score = 999;
  s.nextShown = 1;
  s.DrawDisplay();
  std::vector<DrawCall> log = TakeLog();
  EXPECT_EQ(GlyphsOf(log, s.digits24, 13), (std::vector<Glyph>{{7, 609, 450}, {3, 588, 450}}));
  EXPECT_TRUE(GlyphsOf(log, s.digits36, 13).empty());
  EXPECT_EQ(IndexOf(log, s.scoreLabelPic), log.size());
  EXPECT_EQ(IndexOf(log, s.nextLabelPic), log.size());
  const size_t label = IndexOf(log, s.levelLabelPic);
  ASSERT_LT(label, log.size());
  EXPECT_EQ(std::make_pair(log[label].x1, log[label].y1), std::make_pair(489, 455));

  // In this mode the level does take the second style while the double timer runs, unlike the
  // level figure at the lower left in score attack.
  s.doubleTimer = 10;
  s.DrawDisplay();
  log = TakeLog();
  EXPECT_EQ(GlyphsOf(log, s.digits24r, 11), (std::vector<Glyph>{{7, 609, 450}, {3, 588, 450}}));
}

// The pieces are laid out around x 300: the hit picture takes 300 to 330, and the digits go left
// in steps of 18. Drawn in the order 3, sign cell 10, 2, 1, they read 12, sign, 3 from left to
// right.
TEST_F(Display, PopupReadsCountSignChainHit) {
  PlayScene& s = *scene;
  ScorePopup& popup = s.popups[3];
  popup.age = 15;
  popup.x = 300;
  popup.y = 200;
  popup.count = 12;
  popup.chain = 3;
  s.DrawDisplay();
  EXPECT_EQ(popup.age, 16);
  std::vector<std::tuple<ImageHandle, int, int, int, int>> pieces;
  for (const DrawCall& call : TakeLog()) {
    // No double timer runs here, so the score stays off digits24r and these glyphs belong to the
    // pop-up.
    if (call.handle != s.hitPic && !IsIn(call.handle, s.digits24r, 11)) continue;
    EXPECT_EQ(call.op, "DrawImageStretched");
    EXPECT_EQ(call.blendMode, 0) << "held ages draw without blending";
    pieces.emplace_back(call.handle, call.x1, call.y1, call.x2, call.y2);
  }
  const decltype(pieces) expected = {
      {s.hitPic, 300, 190, 330, 221},        {s.digits24r[3], 282, 190, 300, 221},
      {s.digits24r[10], 264, 190, 282, 221}, {s.digits24r[2], 246, 190, 264, 221},
      {s.digits24r[1], 228, 190, 246, 221},
  };
  EXPECT_EQ(pieces, expected);
}

// h equals the age up to 10, stays 10 through age 20 and is age - 10 in the later rows. Opacity
// fits 25 * age at first, 9 giving 225. From 20 on it fits 135 less 12 a frame: 31 gives 135 - 132
// = 3, and 32 would give -9 and is held at 0. Age 40 is the last one drawn.
TEST_F(Display, PopupGrowsFadesInHoldsFadesOutAndFreesItsSlot) {
  struct AgeCase {
    int32_t age;
    int h;
    int blendMode, blendParam;
    int32_t ageAfter;
  };
  const AgeCase cases[] = {
      {1, 1, 1, 25, 2},     {9, 9, 1, 225, 10}, {10, 10, 0, 0, 11}, {19, 10, 0, 0, 20},
      {20, 10, 1, 135, 21}, {31, 21, 1, 3, 32}, {32, 22, 1, 0, 33}, {40, 30, 1, 0, 0},
  };
  for (const AgeCase& c : cases) {
    SCOPED_TRACE(c.age);
    PlayScene& s = *scene;
    ScorePopup& popup = s.popups[0];
    // The fourth value is the chain and the fifth the count, so the digits expected below are the
    // 2 and 1 of chain 12. Drawing advances the age, so the slot is rewritten for each row.
    popup = ScorePopup{c.age, 100, 300, 12, 1};  // a single bubble: no count, no sign
    s.DrawDisplay();
    EXPECT_EQ(popup.age, c.ageAfter);
    std::vector<DrawCall> pieces;
    for (const DrawCall& call : TakeLog()) {
      if (call.handle == s.hitPic || IsIn(call.handle, s.digits24r, 11)) pieces.push_back(call);
    }
    ASSERT_EQ(pieces.size(), 3u);  // hit and the chain's two digits
    EXPECT_EQ(pieces[1].handle, s.digits24r[2]);
    EXPECT_EQ(std::make_pair(pieces[1].x1, pieces[1].x2), std::make_pair(82, 100));
    EXPECT_EQ(pieces[2].handle, s.digits24r[1]);
    EXPECT_EQ(std::make_pair(pieces[2].x1, pieces[2].x2), std::make_pair(64, 82));
    for (const DrawCall& call : pieces) {
      EXPECT_EQ(std::make_pair(call.y1, call.y2), std::make_pair(300 - c.h, 300 + c.h + 11));
      EXPECT_EQ(std::make_pair(call.blendMode, call.blendParam),
                std::make_pair(c.blendMode, c.blendParam));
    }
  }
}

TEST_F(Display, FreePopupSlotsDrawNothing) {
  PlayScene& s = *scene;
  s.DrawDisplay();
  const std::vector<DrawCall> log = TakeLog();
  EXPECT_EQ(IndexOf(log, s.hitPic), log.size());
  // Age 0 marks a free slot. Ageing it would make it a live pop-up on the next frame.
  for (const ScorePopup& popup : s.popups) EXPECT_EQ(popup.age, 0);
}

TEST_F(Display, WarningsBlinkOverLiveBubblesNearTheTop) {
  struct BlinkCase {
    // Warnings show while the counter is 11 to 20. Drawing does not advance it in these rows, and
    // merely takes 21 back to 0.
    int32_t blink;
    bool shown;
    int32_t blinkAfter;
  };
  const BlinkCase cases[] = {
      {0, false, 0}, {10, false, 10}, {11, true, 11}, {20, true, 20}, {21, false, 0}};
  for (const BlinkCase& c : cases) {
    SCOPED_TRACE(c.blink);
    NewScene(GameModeKind::ScoreAttack);
    PlayScene& s = *scene;
    // Positions are in hundredths of a pixel. A warning lies 16 pixels left of the bubble's x and
    // 14 above its top: x 10050 and top 5999 become 100 - 16 = 84 and 59 - 14 = 45.
    auto put = [&](int slot, BubbleState::Value state, int32_t x, int32_t top) {
      s.bubbles[slot].state = state;
      s.bubbles[slot].x = x;
      s.bubbles[slot].top = top;
    };
    put(1, BubbleState::Ridden, 20000, 0);
    put(2, BubbleState::Floating, 10050, 5999);
    put(3, BubbleState::Floating, 30000, 6000);   // not within 60 pixels
    put(4, BubbleState::Fuse, 40000, 100);        // about to go: no warning
    put(5, BubbleState::Absorbing, 50099, -250);  // truncated toward zero: -2
    put(6, BubbleState::Caught, 60000, 100);
    s.warnBlink = c.blink;
    s.DrawDisplay();
    EXPECT_EQ(s.warnBlink, c.blinkAfter);
    std::vector<std::pair<int, int>> warnings;
    for (const DrawCall& call : TakeLog()) {
      if (call.handle == s.warningPic) warnings.emplace_back(call.x1, call.y1);
    }
    // Three of the six bubbles qualify, in slot order. For slot 5 a top of -250 gives -2 - 14 =
    // -16, where rounding down would give -17.
    const std::vector<std::pair<int, int>> expected =
        c.shown ? std::vector<std::pair<int, int>>{{184, -14}, {84, 45}, {484, -16}}
                : std::vector<std::pair<int, int>>{};
    EXPECT_EQ(warnings, expected);
  }
}

}  // namespace
