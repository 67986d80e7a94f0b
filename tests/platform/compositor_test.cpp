// The compositor through the drawing operations: blending, scale, clip, transparency, stretching,
// shapes, 16 bits.
#include "platform/compositor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>

#include "platform/headless.h"
#include "platform/kit.h"
#include "tests/support/files.h"
#include "tests/support/headless_suite.h"
#include "tests/support/temp_dir.h"

namespace {

struct Rgb {
  int r, g, b;
};

// Reads the back buffer, one pixel per 32-bit value with red in bits 16 to 23, rows of 640 one
// after another. There is no range check, so x has to be 0 to 639 and y 0 to 479.
Rgb At(int x, int y) {
  uint32_t p = headless::BackBufferPixels()[y * 640 + x];
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF)};
}

// The same for the last presented frame, where the change to 16 bits shows, so a PresentFrame must
// come first.
Rgb Shown(int x, int y) {
  uint32_t p = headless::PresentedPixels()[y * 640 + x];
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF)};
}

void ExpectNear(Rgb got, Rgb want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1) << what;
  EXPECT_NEAR(got.g, want.g, 1) << what;
  EXPECT_NEAR(got.b, want.b, 1) << what;
}

// Leaves the blend mode at none, so a test that wants another mode has to select it after
// painting. The right and bottom edges are left out: Paint(0, 0, 1, 1) sets one pixel.
void Paint(int x1, int y1, int x2, int y2, Rgb c) {
  SelectBlendMode(kBlendNone, 0);
  DrawRectangle(x1, y1, x2, y2, MakeColorValue(c.r, c.g, c.b), 1);
}

class Compositor : public support::KitTest {
 protected:
  support::TempWorkingDir dir{"compositor"};
  void TearDown() override {
    KitTest::TearDown();
    // One test leaves the mode at 32 bits, so it is put back for the next one. This comes after
    // the base class's TearDown, just as that test changes the mode only between ShutdownKit and
    // InitializeKit.
    SetScreenMode(640, 480, 16, 60);
  }
  // A 4 x 1 picture: red, green, blue, black (or the given pixels).
  ImageHandle Picture(const std::vector<uint32_t>& px, int w, int h, bool alpha = false) {
    std::string name = "pic" + std::to_string(serial++) + ".dat";
    support::WriteBmp(name, w, h, px, alpha);
    return LoadImageFile(name.c_str());
  }
  int serial = 0;
};

// Every mode over a known target, a picture pixel and a rectangle alike.
TEST_F(Compositor, BlendModesOnKnownPixels) {
  const Rgb dst = {40, 120, 200};
  const Rgb src = {200, 100, 50};
  // Red at param 128: 40 + (200 - 40) * 128 / 255 = 120.3, so 120 is wanted.
  auto mix = [](double d, double s, double p) { return d + (s - d) * p / 255; };
  struct Case {
    int mode, param;
    Rgb want;
  };
  auto each = [&](auto f) { return Rgb{f(dst.r, src.r), f(dst.g, src.g), f(dst.b, src.b)}; };
  // Clamps before rounding, as subtracting needs: red 40 - 200 = -160 has to show as 0.
  auto round = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
  // Mode 0 ignores its param, and mode 1 treats 300 as 255 and -4 as 0. In mode 4 the param fades
  // the effect out: at 0 red is 40 * 200 / 255 = 31, at 64 the source is first lifted to 213.8,
  // giving 34, and at 255 the target stays as it was.
  const Case cases[] = {
      {0, 0, src},
      {0, 77, src},
      {1, 255, src},
      {1, 300, src},
      {1, 0, dst},
      {1, -4, dst},
      {1, 128, each([&](int d, int s) { return round(mix(d, s, 128)); })},
      {2, 255, each([&](int d, int s) { return round(d + s); })},
      {2, 50, each([&](int d, int s) { return round(d + s * 50 / 255.0); })},
      {3, 255, each([&](int d, int s) { return round(d - s); })},
      {3, 64, each([&](int d, int s) { return round(d - s * 64 / 255.0); })},
      {4, 0, each([&](int d, int s) { return round(d * s / 255.0); })},
      {4, 64, each([&](int d, int s) { return round(d * (s + (255 - s) * 64 / 255.0) / 255.0); })},
      {4, 255, dst},
  };
  // One pixel, and a row of 13 (vector runs of eight and four and a single pixel after them).
  const uint32_t srcPixel = 0xFF000000u | (200u << 16) | (100u << 8) | 50u;
  ImageHandle pic = Picture({srcPixel}, 1, 1);
  ImageHandle row = Picture(std::vector<uint32_t>(13, srcPixel), 13, 1);
  ASSERT_GE(row, 0);
  for (const Case& c : cases) {
    std::string what = "mode " + std::to_string(c.mode) + " param " + std::to_string(c.param);
    // Brings the target back to the known colour for each case. It has to come before
    // SelectBlendMode, because Paint switches blending off.
    Paint(0, 0, 16, 8, dst);
    SelectBlendMode(c.mode, c.param);
    DrawImage(1, 1, pic, 1);
    DrawRectangle(2, 2, 3, 3, MakeColorValue(src.r, src.g, src.b), 1);
    DrawImage(0, 5, row, 1);
    DrawRectangle(0, 6, 13, 7, MakeColorValue(src.r, src.g, src.b), 1);
    ExpectNear(At(1, 1), c.want, what + " picture");
    ExpectNear(At(2, 2), c.want, what + " rectangle");
    ExpectNear(At(3, 3), dst, what + " untouched");
    for (int x : {0, 7, 8, 11, 12}) {
      ExpectNear(At(x, 5), c.want, what + " picture row at " + std::to_string(x));
      ExpectNear(At(x, 6), c.want, what + " rectangle row at " + std::to_string(x));
    }
    ExpectNear(At(13, 5), dst, what + " after the row");
  }
}

TEST_F(Compositor, ColorScaleMultipliesEverythingDrawn) {
  ImageHandle white = Picture({0xFFFFFFFF}, 1, 1);
  // Each channel is multiplied by its scale over 255. The additive circle on black gives 200 * 128
  // / 255 = 100 in red, 200 in green and nothing in blue.
  SetColorScale(128, 255, 0);
  DrawImage(0, 0, white, 0);
  DrawRectangle(1, 0, 2, 1, MakeColorValue(255, 255, 255), 1);
  SelectBlendMode(kBlendAdd, 255);
  DrawCircleShape(5, 5, 0, MakeColorValue(200, 200, 200), 1);
  SetColorScale(255, 255, 255);
  ExpectNear(At(0, 0), {128, 255, 0}, "picture");
  ExpectNear(At(1, 0), {128, 255, 0}, "rectangle");
  ExpectNear(At(5, 5), {100, 200, 0}, "additive circle");
}

TEST_F(Compositor, ClipExcludesRightAndBottomEdges) {
  SetClipRect(10, 20, 30, 40);
  Paint(0, 0, 640, 480, {255, 255, 255});
  ImageHandle pic = Picture(std::vector<uint32_t>(64 * 64, 0xFF00FF00), 64, 64);
  DrawImage(0, 0, pic, 0);
  // Three kinds of drawing meet the same clip, and each alone would cover pixels outside it. White
  // and green both set the green channel, so the check below needs to look only there.
  DrawImageStretched(0, 0, 640, 480, pic, 0);
  SetClipRect(0, 0, 640, 480);
  struct Case {
    int x, y;
    bool inside;
  };
  // Columns 10 to 29 and rows 20 to 39 are inside: the left and top edges belong to the clip, the
  // right and bottom ones don't.
  for (Case c : {Case{10, 20, true}, Case{29, 39, true}, Case{30, 39, false}, Case{29, 40, false},
                 Case{9, 25, false}, Case{15, 19, false}}) {
    Rgb p = At(c.x, c.y);
    EXPECT_EQ(p.g != 0, c.inside) << c.x << "," << c.y;
  }
}

TEST_F(Compositor, TransparencyOfBlackAlphaAndCompanionFile) {
  Paint(0, 0, 16, 16, {100, 100, 100});
  // Without an alpha channel, pure black is what the transparent flag leaves out; with the flag at
  // 0 it is drawn like any other colour.
  ImageHandle keyed = Picture({0xFFFF0000, 0xFF000000}, 2, 1);
  DrawImage(0, 0, keyed, 1);
  DrawImage(0, 1, keyed, 0);
  ExpectNear(At(0, 0), {255, 0, 0}, "red");
  ExpectNear(At(1, 0), {100, 100, 100}, "black left out");
  ExpectNear(At(1, 1), {0, 0, 0}, "black drawn opaque");

  // With an alpha channel the alpha alone decides and black is no longer special. Half alpha gives
  // 100 + 155 * 128 / 255 = 177.8. Drawn with the flag at 0, even the fully transparent white
  // pixel is written as it is.
  ImageHandle alpha = Picture({0x80FFFFFF, 0x00FFFFFF, 0xFF000000}, 3, 1, true);
  DrawImage(0, 2, alpha, 1);
  DrawImage(0, 3, alpha, 0);
  ExpectNear(At(0, 2), {178, 178, 178}, "half alpha");
  ExpectNear(At(1, 2), {100, 100, 100}, "no alpha");
  ExpectNear(At(2, 2), {0, 0, 0}, "opaque black of an alpha picture");
  ExpectNear(At(1, 3), {255, 255, 255}, "alpha ignored without transparency");
  ImageHandle wide = Picture(std::vector<uint32_t>(13, 0x80FFFFFF), 13, 1, true);
  DrawImage(0, 5, wide, 1);
  for (int x : {0, 7, 8, 12}) ExpectNear(At(x, 5), {178, 178, 178}, "half alpha in a row");

  support::WriteBmp("glass.dat", 2, 1, {0xFF0000FF, 0xFF0000FF});
  // The loader picks up the _a file of the same name by itself, and its brightness becomes the
  // alpha: black leaves the target alone and 0x80 mixes half, so red goes from 100 to 50 and blue
  // to 178. It has to exist before glass.dat is loaded.
  support::WriteBmp("glass_a.dat", 2, 1, {0xFF000000, 0xFF808080});
  ImageHandle glass = LoadImageFile("glass.dat");
  ASSERT_GE(glass, 0);
  DrawImage(0, 4, glass, 1);
  ExpectNear(At(0, 4), {100, 100, 100}, "companion transparent");
  ExpectNear(At(1, 4), {50, 50, 178}, "companion half");
}

TEST_F(Compositor, StretchedPicturesScaleAndClipWithoutWrapping) {
  // 2 x 2: red, green / blue, white
  ImageHandle pic = Picture({0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, 2, 2);
  DrawImageStretched(0, 0, 4, 4, pic, 0);
  ExpectNear(At(0, 0), {255, 0, 0}, "nearest top left");
  ExpectNear(At(3, 0), {0, 255, 0}, "nearest top right");
  ExpectNear(At(1, 3), {0, 0, 255}, "nearest bottom left");

  SetScaleFilter(1);
  DrawImageStretched(10, 0, 18, 8, pic, 0);
  Rgb mid = At(13, 0);  // between red and green along the top row
  EXPECT_GT(mid.r, 100);
  EXPECT_GT(mid.g, 60);
  ExpectNear(At(10, 0), {255, 0, 0}, "bilinear corner");
  ExpectNear(At(17, 7), {255, 255, 255}, "bilinear far corner");

  SetScaleFilter(0);
  ClearDrawTarget();
  // 24 pixels wide and high, so each source pixel covers 12. Screen pixel 3 is 23 from the start,
  // in the second half both ways, which is white.
  DrawImageStretched(-20, -20, 4, 4, pic, 0);
  ExpectNear(At(3, 3), {255, 255, 255}, "partly off: bottom right quarter");
  DrawImageStretched(630, 470, 650, 490, pic, 0);
  ExpectNear(At(639, 479), {255, 0, 0}, "partly off at the far corner");
  ExpectNear(At(0, 479), {0, 0, 0}, "no wrap to the left edge");
  ExpectNear(At(639, 0), {0, 0, 0}, "no wrap to the top");
  // Kept scaled copies give the same pixels as a fresh stretch; a mirrored rectangle flips.
  SetScaleFilter(1);
  DrawImageStretched(100, 100, 107, 105, pic, 0);
  DrawImageStretched(200, 100, 207, 105, pic, 0);
  // The left and right ends are swapped, so the picture covers columns 300 to 306 in reverse:
  // column 306 - x must equal column 100 + x, bit for bit.
  DrawImageStretched(307, 100, 300, 105, pic, 0);
  for (int y = 100; y < 105; ++y)
    for (int x = 0; x < 7; ++x) {
      ASSERT_EQ(headless::BackBufferPixels()[y * 640 + 100 + x],
                headless::BackBufferPixels()[y * 640 + 200 + x]);
      ASSERT_EQ(headless::BackBufferPixels()[y * 640 + 100 + x],
                headless::BackBufferPixels()[y * 640 + 306 - x]);
    }
  ClearDrawTarget();
  SetScaleFilter(0);
  DrawImageStretched(-100, -100, 4, 4, pic, 0);  // partly off the screen
  DrawImageStretched(630, 470, 650, 490, pic, 0);
  DrawImageStretched(700, 10, 800, 20, pic, 0);
  DrawImageStretched(-100, -100, -1, -1, pic, 0);
  DrawImage(-5, 478, pic, 0);
  int lit = 0;
  // The first stretch shows 4 x 4 pixels and the second 10 x 10. The third starts right of the
  // screen, the fourth ends left of it, and the plain picture covers only columns -5 and -4, so
  // those add nothing.
  for (int i = 0; i < 640 * 480; ++i) lit += headless::BackBufferPixels()[i] != 0;
  EXPECT_EQ(lit, 16 + 100 + 0);  // the first stretch and the far corner only
  ExpectNear(At(3, 3), {255, 255, 255}, "large stretch partly off");

  // A stretch too large to keep scaled, partly off the screen.
  ClearDrawTarget();
  DrawImageStretched(-100, -100, 540, 380, pic, 0);
  ExpectNear(At(0, 0), {255, 0, 0}, "large: top left texel");
  ExpectNear(At(300, 0), {0, 255, 0}, "large: top right texel");
  ExpectNear(At(0, 300), {0, 0, 255}, "large: bottom left texel");
  ExpectNear(At(539, 379), {255, 255, 255}, "large: last pixel");
  ExpectNear(At(540, 379), {0, 0, 0}, "large: right edge excluded");
}

TEST_F(Compositor, ShapesCoverTheirPixels) {
  uint32_t white = MakeColorValue(255, 255, 255);
  DrawRectangle(10, 10, 14, 13, white, 1);
  EXPECT_EQ(At(13, 12).r, 255);
  EXPECT_EQ(At(14, 12).r, 0);
  EXPECT_EQ(At(13, 13).r, 0);
  DrawRectangle(20, 10, 25, 15, white, 0);
  EXPECT_EQ(At(20, 10).r, 255);
  EXPECT_EQ(At(24, 14).r, 255);
  EXPECT_EQ(At(22, 12).r, 0);

  DrawCircleShape(100, 100, 10, white, 1);
  EXPECT_EQ(At(110, 100).r, 255);
  EXPECT_EQ(At(111, 100).r, 0);
  EXPECT_EQ(At(100, 90).r, 255);
  // A pixel belongs to the disc if dx * dx + dy * dy is within the squared radius of 100: 7 and 7
  // give 98, 8 and 8 give 128.
  EXPECT_EQ(At(107, 107).r, 255);
  EXPECT_EQ(At(108, 108).r, 0);
  DrawFilledCircle(200, 100, 3, white);
  EXPECT_EQ(At(203, 100).r, 255);
  DrawCircleShape(300, 100, 10, white, 0);
  EXPECT_EQ(At(310, 100).r, 255);
  EXPECT_EQ(At(300, 100).r, 0);
  DrawEllipse(400, 100, 20, 5, white, 1);
  EXPECT_EQ(At(420, 100).r, 255);
  EXPECT_EQ(At(400, 105).r, 255);
  EXPECT_EQ(At(400, 106).r, 0);

  // An outline is drawn once per pixel: additive 100 leaves no pixel at 200, and no gaps at the
  // sides.
  SelectBlendMode(kBlendAdd, 255);
  DrawEllipse(500, 200, 30, 12, MakeColorValue(100, 100, 100), 0);
  DrawCircleShape(500, 300, 25, MakeColorValue(100, 100, 100), 0);
  SelectBlendMode(kBlendNone, 0);
  for (int y = 150; y < 350; ++y)
    for (int x = 450; x < 550; ++x) ASSERT_LE(At(x, y).r, 100) << x << "," << y;
  for (int dy = -12; dy <= 12; ++dy) {
    bool lit = false;
    for (int x = 500; x <= 531; ++x) lit |= At(x, 200 + dy).r == 100;
    EXPECT_TRUE(lit) << dy;
  }

  // Huge radii: only the rows on the screen are worked out.
  ClearDrawTarget();
  // The square of this radius is 4e18, far past 32 bits. The outline lies well off the screen, so
  // the centre stays dark, while the filled ellipse after it covers the whole screen.
  DrawCircleShape(320, 240, 2000000000, white, 0);
  EXPECT_EQ(At(320, 240).r, 0);
  DrawEllipse(320, 240, 100000, 1000000000, white, 1);
  EXPECT_EQ(At(0, 0).r, 255);
  EXPECT_EQ(At(639, 479).r, 255);

  ClearDrawTarget();
  // Negative radii and the handle -1 draw nothing, and not one of the pixels may change.
  DrawCircleShape(50, 50, -1, white, 1);
  DrawEllipse(50, 50, -3, 4, white, 1);
  DrawEllipse(50, 50, 4, -3, white, 0);
  DrawImage(0, 0, -1, 0);
  for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(headless::BackBufferPixels()[i], 0u);
}

TEST_F(Compositor, SixteenBitScreenShowsFiveSixFiveColours) {
  ShutdownKit();
  SetScreenMode(640, 480, 16, 60);
  ASSERT_EQ(InitializeKit(), 0);
  // Red and blue keep 5 bits and green 6, so steps are 8 and 4 apart: blue 7 falls to 0 while red
  // 8 and green 4 come through. The 32-bit screen further down keeps the 7.
  Paint(0, 0, 1, 1, {255, 130, 7});
  Paint(1, 0, 2, 1, {8, 4, 255});
  PresentFrame();
  ExpectNear(Shown(0, 0), {255, 130, 0}, "5-6-5");
  ExpectNear(Shown(1, 0), {8, 4, 255}, "exact steps stay");
  ShutdownKit();
  SetScreenMode(640, 480, 32, 60);
  ASSERT_EQ(InitializeKit(), 0);
  Paint(0, 0, 1, 1, {255, 130, 7});
  PresentFrame();
  ExpectNear(Shown(0, 0), {255, 130, 7}, "32 bits");
}

// Every vector path against its plain twin: the same draws over the same target, through
// every mode, parameter and colour scale, pictures with and without alpha, row ends of every
// length, shapes, and stretches small (kept copies) and large, nearest and bilinear. The
// inputs are a fixed pseudo-random sequence, the same in every run.
TEST_F(Compositor, EveryVectorPathDrawsAsItsScalarTwin) {
  std::vector<compositor::Path::Value> vectorPaths;
  for (compositor::Path::Value p : {compositor::Path::Sse2, compositor::Path::Avx2}) {
    if (compositor::HasPath(p)) vectorPaths.push_back(p);
  }
  if (vectorPaths.empty()) GTEST_SKIP() << "no vector path in this build";
  // The chosen path is shared state. The destructor puts the best one back however the test ends,
  // so later tests don't run on the last path tried here.
  struct BestPathAfterwards {
    ~BestPathAfterwards() { compositor::UsePath(compositor::BestPath()); }
  } restore;

  std::mt19937 random(20261219);
  // The values of mt19937 are fixed by the standard, and a plain remainder keeps them so; the
  // library's distributions may differ between implementations.
  auto below = [&](uint32_t n) { return static_cast<int>(random() % n); };
  auto rgb = [&] { return static_cast<uint32_t>(random()) & 0x00FFFFFFu; };

  std::vector<uint32_t> target(compositor::kWidth * compositor::kHeight);
  for (uint32_t& px : target) px = rgb();
  // Without alpha: black, one pixel in four, is transparent; the first and last columns of
  // some rows are black, so transparent draws narrow those rows to their visible span.
  const int kw = 45, kh = 21;
  std::vector<uint32_t> keyedPixels(kw * kh);
  for (int i = 0; i < kw * kh; ++i) {
    const int x = i % kw, y = i / kw;
    // In each third row, y % 7 columns on the left and y % 5 on the right are black: row 9 has 2
    // and 4, columns 0, 1 and 41 to 44.
    const bool edge = y % 3 == 0 && (x < y % 7 || x >= kw - y % 5);
    keyedPixels[i] = edge || below(4) == 0 ? 0xFF000000u : 0xFF000000u | rgb();
  }
  const compositor::Picture keyed = compositor::MakePicture(kw, kh, keyedPixels.data(), false);
  // With alpha: fully transparent, fully opaque and in between.
  const int aw = 29, ah = 17;
  std::vector<uint32_t> alphaPixels(aw * ah);
  for (uint32_t& px : alphaPixels) {
    const uint32_t kinds[3] = {0u, 255u, static_cast<uint32_t>(below(256))};
    px = kinds[below(3)] << 24 | rgb();
  }
  const compositor::Picture alpha = compositor::MakePicture(aw, ah, alphaPixels.data(), true);
  std::vector<uint32_t> columnPixels(9);
  for (uint32_t& px : columnPixels) px = static_cast<uint32_t>(below(256)) << 24 | rgb();
  const compositor::Picture column = compositor::MakePicture(1, 9, columnPixels.data(), true);

  struct Draw {
    std::string what;
    std::function<void()> run;
  };
  // The random values are drawn while this list is built and stored in each entry, so the scalar
  // path and the vector paths replay the very same draws.
  std::vector<Draw> draws;
  const int modes[5] = {kBlendNone, kBlendAlpha, kBlendAdd, kBlendSubtract, kBlendMultiply};
  for (int mode : modes) {
    for (int param : {0, 1, 77, 128, 254, 255}) {
      for (bool tinted : {false, true}) {
        const int r = tinted ? below(256) : 255, g = tinted ? below(256) : 255,
                  b = tinted ? below(256) : 255;
        const std::string state = "mode " + std::to_string(mode) + " param " +
                                  std::to_string(param) + (tinted ? " tinted" : "");
        auto add = [&](const std::string& what, std::function<void()> run) {
          // Captured by value, since the loop variables are gone when the entry runs. Each entry
          // sets the mode, colour scale and filter itself, so it doesn't depend on the one before
          // it.
          draws.push_back({state + ": " + what, [=] {
                             SelectBlendMode(mode, param);
                             SetColorScale(r, g, b);
                             SetScaleFilter(0);
                             run();
                           }});
        };
        auto x = [&] { return below(compositor::kWidth + 80) - 40; };
        auto y = [&] { return below(compositor::kHeight + 40) - 20; };
        for (bool transparent : {true, false}) {
          const int px = x(), py = y(), ax = x(), ay = y();
          add("picture", [&keyed, px, py, transparent] {
            compositor::DrawPicture(keyed, px, py, transparent);
          });
          add("alpha picture", [&alpha, ax, ay, transparent] {
            compositor::DrawPicture(alpha, ax, ay, transparent);
          });
        }
        // Rows of every length up to past two AVX2 steps: the vector steps and their ends.
        const int n = 1 + below(kw - 1);
        // Kept wholly on the screen, so that clipping can't shorten the row and its length stays
        // n.
        const int cx = below(compositor::kWidth - kw), cy = below(compositor::kHeight - kh);
        const bool runTransparent = below(2) == 0;
        add("a row of " + std::to_string(n), [&keyed, n, cx, cy, runTransparent] {
          compositor::DrawPicture(compositor::CutPicture(keyed, 0, 0, n, kh), cx, cy,
                                  runTransparent);
        });
        const int x1 = x(), y1 = y(), x2 = x(), y2 = y(), rx = below(60), ry = below(60);
        const uint32_t colour = rgb();
        add("shapes", [=] {
          compositor::FillRect(x1, y1, x2, y2, colour);
          compositor::FrameRect(y1, x1, y2 + 30, x2, colour ^ 0x00FFFFFFu);
          compositor::FillEllipse(x2, y2, rx, ry, colour);
          compositor::FrameEllipse(x1, y2, ry, rx + 1, colour ^ 0x00808080u);
        });
        for (bool bilinear : {false, true}) {
          // From -40 to 79 wide and -30 to 69 high: a negative size mirrors the picture and 0
          // leaves nothing to draw.
          const int sx = x(), sy = y(), sw = below(120) - 40, sh = below(100) - 30;
          const bool transparent = below(2) == 0;
          add(std::string("stretched, kept copy") + (bilinear ? ", bilinear" : ""),
              [&keyed, &alpha, sx, sy, sw, sh, transparent, bilinear] {
                SetScaleFilter(bilinear ? 1 : 0);
                compositor::DrawPictureStretched(keyed, sx, sy, sx + sw, sy + sh, transparent);
                compositor::DrawPictureStretched(alpha, sy, sx, sy + sh + 3, sx - sw, transparent);
              });
          const int lx = x() - 200, ly = y() - 150;
          add(std::string("stretched large") + (bilinear ? ", bilinear" : ""),
              [&alpha, &column, lx, ly, transparent, bilinear] {
                SetScaleFilter(bilinear ? 1 : 0);
                compositor::DrawPictureStretched(alpha, lx, ly, lx + 500, ly + 333, transparent);
                compositor::DrawPictureStretched(column, ly + 400, lx, ly, lx + 320, transparent);
              });
        }
      }
    }
  }

  std::vector<uint32_t> want(target.size());
  uint32_t* const screen = compositor::BackBuffer();
  const size_t bytes = target.size() * sizeof(uint32_t);
  for (const Draw& draw : draws) {
    std::memcpy(screen, target.data(), bytes);
    compositor::UsePath(compositor::Path::Scalar);
    draw.run();
    std::memcpy(want.data(), screen, bytes);
    for (compositor::Path::Value p : vectorPaths) {
      std::memcpy(screen, target.data(), bytes);
      compositor::UsePath(p);
      draw.run();
      // Bit for bit, with no rounding allowance, over the whole screen, so a draw that strays
      // outside its area is caught too.
      if (std::memcmp(screen, want.data(), bytes) == 0) continue;
      // The first pixel that differs, from the start of the buffer; the message splits it into
      // column (remainder) and row (quotient) of kWidth. The failure is reported without ending
      // the test, so the other paths and draws still run.
      const size_t at = std::mismatch(want.begin(), want.end(), screen).first - want.begin();
      ADD_FAILURE() << (p == compositor::Path::Avx2 ? "AVX2" : "SSE2") << ", " << draw.what
                    << ": pixel " << at % compositor::kWidth << "," << at / compositor::kWidth
                    << " is " << std::hex << screen[at] << ", the scalar twin gives " << want[at];
    }
  }
}

}  // namespace
