// The headless backend end to end: clocks, messages, scripted input, loaders and the call logs.
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/kit.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// Drives the kit through its public calls while the headless backend stands in for the screen, the
// input devices and the sound output, then checks return values, pixels and logs. The fixture
// enables headless mode before InitializeKit and shuts the kit down after each test. Tests feed
// input or install a hook, make kit calls, and read back what the backend recorded. The hooks
// capture locals by reference, so each test that installs one clears it with nullptr before those
// locals go out of scope.
class Headless : public ::testing::Test {
 protected:
  support::TempWorkingDir dir{"headless"};
  void SetUp() override {
    headless::Enable(5000);
    // A fatal failure here makes gtest skip the test body, though TearDown still runs.
    ASSERT_EQ(InitializeKit(), 0);
  }
  void TearDown() override { ShutdownKit(); }
};

TEST_F(Headless, ClocksStepOneSixtiethPerPresent) {
  EXPECT_EQ(GetTickCount(), 0u);
  EXPECT_EQ(GetCalendarTime(), 5000);
  for (int i = 0; i < 59; ++i) PresentFrame();
  // Multiplying before dividing matters: 59 * 1000 / 60 gives 983 ms, while 59 steps of a
  // truncated 16 ms would give only 944. The calendar moves on only with the 60th present, when a
  // full second is reached.
  EXPECT_EQ(GetTickCount(), 59u * 1000 / 60);
  EXPECT_EQ(GetCalendarTime(), 5000);
  PresentFrame();
  EXPECT_EQ(GetTickCount(), 1000u);
  EXPECT_EQ(GetCalendarTime(), 5001);
  EXPECT_EQ(headless::PresentCount(), 60u);
}

TEST_F(Headless, ProcessMessageCountsCallsAndHonoursClose) {
  std::vector<uint64_t> seen;
  // The hook receives the number of the ProcessMessage call, counted from 1, and runs before the
  // return value is settled.
  headless::OnProcessMessage([&](uint64_t frame) {
    seen.push_back(frame);
    if (frame == 3) headless::RequestClose();
  });
  EXPECT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(ProcessMessage(), 0);
  EXPECT_NE(ProcessMessage(), 0);  // closed from inside the hook of this very call
  EXPECT_EQ(seen, (std::vector<uint64_t>{1, 2, 3}));
  headless::OnProcessMessage(nullptr);
}

TEST_F(Headless, PresentRunsTheHookWithThePresentedPicture) {
  uint32_t seen = 0;
  // The picture is 640 pixels wide, so index 641 is x 1, y 1, the corner where the rectangle below
  // starts.
  headless::OnPresent([&] { seen = headless::PresentedPixels()[641]; });
  ChangeWindowMode(1);
  DrawRectangle(1, 1, 2, 2, MakeColorValue(255, 255, 255), 1);
  PresentFrame();
  EXPECT_EQ(seen, 0xFFFFFFu);
  headless::OnPresent(nullptr);
  ASSERT_TRUE(headless::SavePresentedPng("shot.png"));
  // Handle 0 would be valid, as only -1 means failure.
  EXPECT_GT(LoadImageFile("shot.png"), -1);
}

TEST_F(Headless, KeyboardAndPadFeedTheInputCalls) {
  headless::SetKey(44, true);    // Z
  headless::SetKey(0x50, true);  // keypad 2
  headless::SetKey(1, true);     // Esc
  headless::SetPad(32 | 4);
  EXPECT_EQ(IsKeyDown(44), 1);
  EXPECT_EQ(IsKeyDown(45), 0);
  uint8_t keys[256];
  ReadKeyboardSnapshot(keys);
  EXPECT_EQ(keys[44], 1);
  EXPECT_EQ(keys[45], 0);
  EXPECT_EQ(ReadPadState(1), 32 | 4);
  // With 1 the word holds the pad alone, 36; with 0x1001 the keys are merged in: 36 + 16 for Z + 1
  // for keypad 2 + 4096 for Esc = 4149.
  EXPECT_EQ(ReadPadState(0x1001), 32 | 4 | 16 | 1 | 4096);
  uint8_t none[256] = {};
  // Replaces the whole key table, which releases the three keys set one by one; the pad is
  // separate state and needs its own reset.
  headless::SetKeyboard(none);
  headless::SetPad(0);
  EXPECT_EQ(ReadPadState(0x1001), 0);
}

TEST_F(Headless, PadWordMergesEveryKeyOfTheTable) {
  struct Case {
    int scanCode;
    int bit;
  };
  const Case cases[] = {{208, 1},  {0x50, 1}, {203, 2},   {0x4B, 2},  {205, 4},  {0x4D, 4},
                        {200, 8},  {0x48, 8}, {44, 16},   {45, 32},   {46, 64},  {30, 128},
                        {31, 256}, {32, 512}, {16, 1024}, {17, 2048}, {1, 4096}, {57, 8192}};
  // One key is down at a time, so the word must equal a single bit, and a key that failed to
  // release would spoil the next row.
  for (const Case& c : cases) {
    headless::SetKey(c.scanCode, true);
    EXPECT_EQ(ReadPadState(0x1001), c.bit) << "scan code " << c.scanCode;
    EXPECT_EQ(ReadPadState(1), 0);
    headless::SetKey(c.scanCode, false);
  }
}

TEST_F(Headless, LoadersRememberTheirFilesAndFailOnMissingOnes) {
  std::vector<uint32_t> px(8 * 4, 0xFF336699);
  support::WriteBmp("sheet.dat", 8, 4, px);
  support::WriteWav("beep.wav");
  EXPECT_EQ(LoadImageFile("missing.dat"), -1);
  EXPECT_EQ(LoadSoundFile("missing.wav", 3, -1), -1);
  ImageHandle cells[4];
  // Four cells, two across and two down, each 4 x 2, fill the 8 x 4 sheet exactly.
  ASSERT_EQ(LoadImageCells("sheet.dat", 4, 2, 2, 4, 2, cells), 0);
  SoundHandle beep = LoadSoundFile("beep.wav", 3, -1);
  ASSERT_GE(beep, 0);

  headless::EnableDrawLog(true);
  // The parameter is out of range on purpose: the log must show 300 limited to 255.
  SelectBlendMode(kBlendAlpha, 300);
  SetColorScale(10, 20, 30);
  DrawImage(5, 6, cells[3], 1);
  DrawImageStretched(1, 2, 3, 4, -1, 0);
  headless::EnableDrawLog(false);
  // Drawn with the log off, so the entry count below stays at two.
  DrawImage(0, 0, cells[0], 1);
  const auto& log = headless::DrawLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].op, "DrawImage");
  EXPECT_EQ(log[0].file, "sheet.dat");
  EXPECT_EQ(log[0].cell, 3);
  EXPECT_EQ(log[0].x1, 5);
  EXPECT_EQ(log[0].blendMode, 1);
  EXPECT_EQ(log[0].blendParam, 255);
  EXPECT_EQ(log[0].scaleG, 20);
  EXPECT_EQ(log[1].handle, -1);
  EXPECT_EQ(log[1].file, "");

  std::vector<std::string> heard;
  headless::OnAudio([&](const headless::AudioEvent& e) { heard.push_back(e.op + ":" + e.file); });
  StartSound(beep, 1, 1);
  StartSound(-1, 1, 1);
  HaltSound(beep);
  // Calls that fail are reported as well: this one under the name it asked for, and the start of
  // sound -1 above.
  EXPECT_EQ(StartMusicFile("missing.mp3", 3), -1);
  StartMusicFile("beep.wav", 1);
  SetMusicVolume(128);
  HaltMusic();
  ReleaseSound(beep, 0);
  headless::OnAudio(nullptr);
  const std::vector<std::string> expected = {
      "StartSound:beep.wav",     "StartSound:",
      "HaltSound:beep.wav",      "StartMusicFile:missing.mp3",
      "StartMusicFile:beep.wav", "SetMusicVolume:beep.wav",
      "HaltMusic:beep.wav",      "ReleaseSound:beep.wav"};
  EXPECT_EQ(heard, expected);
  const auto& audio = headless::AudioLog();
  // The audio log must hold the same eight events as the hook heard, although this test never
  // switched it on.
  ASSERT_EQ(audio.size(), expected.size());
  EXPECT_EQ(audio[0].arg1, 1);
  EXPECT_EQ(audio[0].arg2, 1);
  EXPECT_EQ(audio[5].arg1, 128);
}

}  // namespace
