// The eight logical buttons from keyboard and pad, and the capture of a new pad bit.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "shell/game_state.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kZ = 44, kX = 45, kDownArrow = 208;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Enable();
    ASSERT_EQ(InitializeKit(), 0);
    ResetGameState();
    LoadKeyConfig();  // no key.dat in the fresh directory: the default masks
  }
  void TearDown() override { ShutdownKit(); }
  support::TempWorkingDir dir;
};

TEST_F(InputTest, AHeldKeyIsPressedInItsFirstFrameOnly) {
  headless::SetKey(kZ, true);
  for (int frame = 0; frame < 3; ++frame) {
    PollInput();
    EXPECT_EQ(InputState.held[LogicalButton::Jump], 1) << frame;
    EXPECT_EQ(InputState.pressed[LogicalButton::Jump], frame == 0 ? 1 : 0) << frame;
  }
  headless::SetKey(kZ, false);
  PollInput();
  EXPECT_EQ(InputState.held[LogicalButton::Jump], 0);
  headless::SetKey(kZ, true);
  PollInput();
  EXPECT_EQ(InputState.pressed[LogicalButton::Jump], 1);
  EXPECT_EQ(InputState.pressed[LogicalButton::Shot], 0);
}

TEST_F(InputTest, KeyboardAndPadArePressedIndependently) {
  headless::SetPad(16);  // pad button 1, the default Jump mask
  PollInput();
  EXPECT_EQ(InputState.pressed[LogicalButton::Jump], 1);
  PollInput();
  EXPECT_EQ(InputState.pressed[LogicalButton::Jump], 0);
  headless::SetKey(kZ, true);
  PollInput();
  EXPECT_EQ(InputState.pressed[LogicalButton::Jump], 1);
  headless::SetKey(kZ, false);
  headless::SetPad(0);
  PollInput();
  headless::SetKey(kZ, true);
  PollInput();
  headless::SetPad(16);  // the pad's press counts while the key already holds the button
  PollInput();
  EXPECT_EQ(InputState.pressed[LogicalButton::Jump], 1);
  EXPECT_EQ(InputState.held[LogicalButton::Jump], 1);
}

TEST_F(InputTest, MasksMayShareBitsOrHaveSeveral) {
  KeyConfig.padMasks[LogicalButton::Jump] = 64;
  KeyConfig.padMasks[LogicalButton::Shot] = 64;
  KeyConfig.padMasks[LogicalButton::Pause] = 0;
  KeyConfig.padMasks[LogicalButton::Up] = 8 | 256;
  KeyConfig.padMasks[LogicalButton::SpeedUp] = 512;
  headless::SetPad(64 | 256 | 128);
  PollInput();
  EXPECT_EQ(InputState.pressed[LogicalButton::Jump], 1);
  EXPECT_EQ(InputState.pressed[LogicalButton::Shot], 1);
  EXPECT_EQ(InputState.held[LogicalButton::Up], 1);
  EXPECT_EQ(InputState.held[LogicalButton::Pause], 0);  // mask 0 never reacts to the pad
  EXPECT_EQ(InputState.held[LogicalButton::SpeedUp], 0);
}

TEST_F(InputTest, CaptureReturnsOnlyASingleNewBit) {
  PollInput();
  EXPECT_EQ(CaptureNewButton(), 0);  // nothing new
  headless::SetPad(32 | 64);
  EXPECT_EQ(CaptureNewButton(), 0);  // two new bits in one frame
  EXPECT_EQ(CaptureNewButton(), 0);  // and they do not count again while held
  headless::SetPad(32 | 64 | 1024);
  EXPECT_EQ(CaptureNewButton(), 1024);
  headless::SetPad(0);
  EXPECT_EQ(CaptureNewButton(), 0);
  headless::SetKey(kDownArrow, true);  // the keyboard is merged in as the pad's down direction
  EXPECT_EQ(CaptureNewButton(), 1);
}

TEST_F(InputTest, TheFirstCaptureAfterAPollSeesAHeldKeyButNotAHeldPadButton) {
  headless::SetKey(kZ, true);
  PollInput();
  EXPECT_EQ(CaptureNewButton(), 16);
  headless::SetKey(kZ, false);
  headless::SetPad(32);
  PollInput();
  CaptureNewButton();
  headless::SetPad(32);
  PollInput();
  EXPECT_EQ(CaptureNewButton(), 0);
}

TEST_F(InputTest, ThePollAfterACaptureComparesAgainstTheMergedWord) {
  PollInput();
  headless::SetPad(32);
  headless::SetKey(kX, true);
  CaptureNewButton();
  // Pad button 2 was in the capture's word, so it is not new; the key was not polled since.
  PollInput();
  EXPECT_EQ(InputState.padEdge, 0);
  EXPECT_EQ(InputState.pressed[LogicalButton::Shot], 1);
  PollInput();
  EXPECT_EQ(InputState.pressed[LogicalButton::Shot], 0);
}

}  // namespace
