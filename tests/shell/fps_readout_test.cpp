// The frame-rate readout: one measurement every 30 calls, across tick wraps and empty intervals.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "shell/game_state.h"

namespace {

class FpsReadoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Enable();
    ASSERT_EQ(InitializeKit(), 0);
    ResetGameState();
    whiteColor = MakeColorValue(255, 255, 255);
    FpsCounter.latestTick = GetTickCount();
    headless::EnableDrawLog(true);
  }
  void TearDown() override {
    headless::EnableDrawLog(false);
    ShutdownKit();
  }

  // One frame: the readout, then `presents` frames' worth of virtual time.
  void Frame(int presents = 1) {
    DrawFpsReadout();
    for (int i = 0; i < presents; ++i) PresentFrame();
  }

  std::string LastText() {
    for (auto it = headless::DrawLog().rbegin(); it != headless::DrawLog().rend(); ++it) {
      if (!it->text.empty()) return it->text;
    }
    return "";
  }
};

TEST_F(FpsReadoutTest, MeasuresOnEveryThirtiethCall) {
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(LastText(), "0.0");  // before the 31st call
  Frame();
  EXPECT_EQ(LastText(), "60.0");  // 30 frames of 1/60 s
  for (int i = 0; i < 29; ++i) Frame(2);
  EXPECT_EQ(LastText(), "60.0");  // the figure stays between measurements
  Frame(2);
  EXPECT_DOUBLE_EQ(FpsCounter.fps, 30000.0 / 983);  // 29 double frames and one single
  EXPECT_EQ(FpsCounter.frameCount, 1);
}

TEST_F(FpsReadoutTest, ATickCountThatWrappedStillGivesTheTrueInterval) {
  FpsCounter.latestTick = GetTickCount() - 1000u;  // wraps below zero: "1000 ms ago"
  FpsCounter.frameCount = 30;
  Frame();
  EXPECT_DOUBLE_EQ(FpsCounter.fps, 30.0);
  EXPECT_EQ(LastText(), "30.0");
}

TEST_F(FpsReadoutTest, AnEmptyIntervalKeepsTheLastFigure) {
  FpsCounter.fps = 42.5;
  for (int i = 0; i < 95; ++i) DrawFpsReadout();  // no time passes at all
  EXPECT_DOUBLE_EQ(FpsCounter.fps, 42.5);
  EXPECT_EQ(LastText(), "42.5");
}

}  // namespace
