// The menu backdrop: the scrolling box checker and the rising, fading, re-seeded circles.
#include "screens/menu_backdrop.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"

namespace {

// Reads back what the backdrop draws through the headless draw log. The tests write into the
// shared MenuBackdrop state, so InitMenuBackdrop runs again before each one.
class MenuBackdropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Enable();
    ASSERT_EQ(InitializeKit(), 0);
    InitMenuBackdrop();
    headless::EnableDrawLog(true);
  }
  void TearDown() override {
    headless::EnableDrawLog(false);
    ShutdownKit();
  }

  // One backdrop frame; returns its draw calls of kind `op`.
  std::vector<headless::DrawCall> Frame(const std::string& op) {
    // Clearing first keeps earlier frames out of the result. Each call also moves the animation on
    // by one frame, even when the caller drops the list.
    headless::ClearDrawLog();
    DrawMenuBackdrop();
    std::vector<headless::DrawCall> calls;
    for (const auto& call : headless::DrawLog()) {
      if (call.op == op) calls.push_back(call);
    }
    return calls;
  }
};

TEST_F(MenuBackdropTest, TheCheckerMovesDownAPixelAFrameOver161Frames) {
  EXPECT_EQ(MenuBackdrop.boxOffset, 0);
  std::vector<headless::DrawCall> boxes = Frame("DrawRectangle");
  // 4 columns by 5 rows (-1 to 3), two 80-pixel boxes in each 160-pixel cell: 4 * 5 * 2 = 40. The
  // offset steps before drawing, hence -160 + 1 = -159 below.
  ASSERT_EQ(boxes.size(), 40u);
  // Column 0, row -1 first: its top-left box, then its bottom-right box.
  EXPECT_EQ(boxes[0].y1, -159);
  EXPECT_EQ(boxes[0].x2, 80);
  EXPECT_EQ(boxes[1].x1, 80);
  EXPECT_EQ(boxes[1].y1, -79);
  EXPECT_EQ(boxes[1].y2, 1);
  EXPECT_EQ(boxes[0].blendMode, 3);
  EXPECT_EQ(boxes[0].blendParam, 4);
  EXPECT_EQ(boxes[39].x1, 560);
  EXPECT_EQ(boxes[39].y1, 3 * 160 + 80 + 1);
  for (int frame = 2; frame <= 160; ++frame) Frame("DrawRectangle");
  EXPECT_EQ(MenuBackdrop.boxOffset, 160);
  Frame("DrawRectangle");
  EXPECT_EQ(MenuBackdrop.boxOffset, 0);
}

TEST_F(MenuBackdropTest, CirclesRiseFadeAndAreSeededAgainBelowTheScreen) {
  // The values are x, y, radius and speed, with y and speed in hundredths of a pixel: 51200 - 500
  // = 50700 is drawn at 507.
  MenuBackdrop.circles[0] = {100, 51200, 16, 500};
  MenuBackdrop.circles[1] = {200, 51200, 47, 170};
  MenuBackdrop.circles[2] = {300, 0, 20, 400};
  std::vector<headless::DrawCall> circles = Frame("DrawFilledCircle");
  ASSERT_EQ(circles.size(), 5u);
  EXPECT_EQ(circles[0].y1, 507);
  EXPECT_EQ(circles[0].x2, 16);
  EXPECT_EQ(circles[0].blendMode, 2);
  EXPECT_EQ(circles[0].blendParam, 25);  // 50700 / 2000
  EXPECT_EQ(circles[2].blendParam, 0);   // risen above the top edge: adds nothing

  int reseeded[2] = {0, 0};
  for (int frame = 2; frame <= 400; ++frame) {
    circles = Frame("DrawFilledCircle");
    for (int i = 0; i < 2; ++i) {
      // Only the re-seeding frame leaves y at exactly 51200, as the next one moves the circle by
      // at least 8000 / 47 = 170.
      if (reseeded[i] == 0 && MenuBackdrop.circles[i].y == 51200) {
        reseeded[i] = frame;
        EXPECT_EQ(circles[i].blendParam, 0);
        EXPECT_EQ(circles[i].y1, 512);
        EXPECT_GE(MenuBackdrop.circles[i].radius, 16);
        EXPECT_LE(MenuBackdrop.circles[i].radius, 47);
        EXPECT_EQ(MenuBackdrop.circles[i].speed, 8000 / MenuBackdrop.circles[i].radius);
      }
    }
  }
  // Circle 0 is at -2800 after 108 frames and would reach -3300 in the 109th. Circle 1 stands at
  // -3200 after 320 frames and still is not re-seeded; the 321st would take it to -3370.
  EXPECT_EQ(reseeded[0], 109);
  EXPECT_EQ(reseeded[1], 321);
}

TEST_F(MenuBackdropTest, TheBlendModeIsNoneAfterwards) {
  Frame("DrawFilledCircle");
  // These calls are logged after the backdrop's own, so the last entry shows the blend mode it
  // left set.
  DrawImage(0, 0, -1, 1);
  DrawRectangle(0, 0, 1, 1, 0, 1);
  ASSERT_FALSE(headless::DrawLog().empty());
  EXPECT_EQ(headless::DrawLog().back().blendMode, 0);
}

}  // namespace
