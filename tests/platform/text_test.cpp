// Text: a Shift-JIS line lands in its box, a cut character is harmless, steady lines come from the
// cache.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "tests/support/headless_suite.h"

namespace {

// Eight bytes for four two-byte characters. The second bytes 7c, 4a and 6c are also plain ASCII
// codes, so a byte-by-byte reading would yield narrow characters.
const char kPorukane[] = "\x83\x7c\x83\x8b\x83\x4a\x83\x6c";  // ポルカネ

class Text : public support::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    SetTextStyle(3);
    SetTextWeight(6);
    SetTextFace("MS UI Gothic", -1);
  }

  // The edges start inside out, so the first lit pixel sets all four: one pixel at (5, 7) gives
  // left = right = 5 and top = bottom = 7. A blank target keeps right and bottom at -1, which
  // passes an upper limit, so lit has to be checked as well.
  struct Box {
    int left = 640, top = 480, right = -1, bottom = -1, lit = 0;
  };
  static Box LitBox() {
    Box b;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (headless::BackBufferPixels()[y * 640 + x] == 0) continue;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
        ++b.lit;
      }
    return b;
  }
};

TEST_F(Text, ShiftJisLineDrawsInsideItsBox) {
  DrawTextLine(100, 200, kPorukane, MakeColorValue(255, 255, 255), 0);
  Box b = LitBox();
  ASSERT_GT(b.lit, 60);
  EXPECT_GE(b.left, 98);
  EXPECT_GE(b.top, 198);
  EXPECT_LE(b.right, 100 + 4 * 16 + 2);
  EXPECT_LE(b.bottom, 200 + 22);
  EXPECT_GT(b.right, 100 + 3 * 16);  // four wide characters, not four bytes' worth of narrow ones
}

TEST_F(Text, OutlineUsesTheEdgeColourAndTextItsOwn) {
  DrawTextLine(100, 200, kPorukane, MakeColorValue(255, 0, 0), MakeColorValue(0, 0, 255));
  int red = 0, blue = 0;
  for (int i = 0; i < 640 * 480; ++i) {
    uint32_t p = headless::BackBufferPixels()[i];
    // The red part is not masked, so both counts rely on bits 24 to 31 of a pixel being clear.
    red += (p >> 16) > 200 && (p & 0xFF) < 50;
    blue += (p & 0xFF) > 200 && (p >> 16) < 50;
  }
  EXPECT_GT(red, 20);
  EXPECT_GT(blue, 20);
}

TEST_F(Text, LineCutInsideACharacterStillDrawsTheRest) {
  // The string ends right behind a lead byte, so a reader that takes two bytes per lead byte
  // without a check would step over the terminator.
  std::string cut = std::string(kPorukane, 6) + "\x83";  // ポルカ and half of ネ
  DrawTextLine(100, 200, cut.c_str(), MakeColorValue(255, 255, 255), 0);
  Box first = LitBox();
  EXPECT_GT(first.right, 100 + 2 * 16);
  ClearDrawTarget();
  DrawTextLine(100, 200, "\x83", MakeColorValue(255, 255, 255), 0);
  DrawTextLine(100, 200, "", MakeColorValue(255, 255, 255), 0);
  EXPECT_EQ(LitBox().lit, 0);
  DrawTextFormatted(0, 0, MakeColorValue(255, 255, 255), "%2.1f", 59.9);
  // No clear is needed here, since the check above has just shown that the target is blank.
  Box readout = LitBox();
  EXPECT_GT(readout.lit, 10);
  EXPECT_LE(readout.right, 4 * 9 + 2);  // "59.9" and nothing after it
}

TEST_F(Text, SteadyLinesAreRasterisedOnce) {
  auto frame = [] {
    ClearDrawTarget();
    for (int i = 0; i < 256; ++i)
      DrawTextFormatted(340, 20 * i, MakeColorValue(255, 255, 255), "line %d", i);
  };
  frame();
  // Read after the first frame, which has to render its lines; the 512 draws that follow must add
  // nothing to the count.
  uint64_t before = kit::TextLinesRendered();
  frame();
  frame();
  EXPECT_EQ(kit::TextLinesRendered(), before);
}

TEST_F(Text, TextObeysBlendAndClip) {
  SetClipRect(0, 0, 110, 480);
  DrawTextLine(100, 200, kPorukane, MakeColorValue(255, 255, 255), 0);
  // The right edge of the clip is exclusive: with 110, the last column that may be lit is 109.
  EXPECT_LE(LitBox().right, 109);
  SetClipRect(0, 0, 640, 480);
  ClearDrawTarget();
  SelectBlendMode(kBlendAlpha, 0);
  DrawTextLine(100, 200, kPorukane, MakeColorValue(255, 255, 255), 0);
  SelectBlendMode(kBlendNone, 0);
  EXPECT_EQ(LitBox().lit, 0);
}

}  // namespace
