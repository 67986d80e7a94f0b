// The title menu, the options screen and the key configuration, run as a player would.
#include <gtest/gtest.h>

#include <algorithm>

#include "program_harness.h"

namespace {

const std::string kMove = " sound data/se/pochi01@11.wav";
const std::string kDecide = " sound data/se/cursor04.wav";
const std::string kCancel = " sound data/se/cursor05.wav";
const std::string kTitleMusic = "music data/bgm/title.mp3";

std::string At(uint64_t frame, const std::string& rest) { return std::to_string(frame) + rest; }

bool Has(const ProgramRun& run, const std::string& line) {
  const auto& lines = run.Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<uint8_t> Words(const std::vector<int32_t>& words) {
  std::vector<uint8_t> bytes;
  for (int32_t w : words) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * i)));
  }
  return bytes;
}

// From the start to the options screen: the logo skipped, the title's options row decided.
Script ToOptions() {
  Script script;
  script.Tap("z");
  script.Taps("down", 2);
  script.Tap("z");
  return script;
}

// From the options screen's first row to the key configuration (it opens only with pad input).
void OptionsToKeyConfig(Script& script) {
  script.Taps("down", 5);
  script.Tap("z pad12");
}

TEST(TitleProgramTest, CursorMovesStopAtTheEndsAndQuitEndsTheProgram) {
  Script script;
  script.Tap("z");
  uint64_t up = script.Tap("up");  // row 0: nothing
  std::vector<uint64_t> moves;
  for (int i = 0; i < 3; ++i) moves.push_back(script.Tap("down"));
  uint64_t stuck = script.Tap("down");        // row 3: nothing
  moves.push_back(script.Tap("down up"));     // row 3: only the move up
  moves.push_back(script.Tap("down"));
  uint64_t quit = script.Tap("z");
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  for (uint64_t frame : moves) EXPECT_TRUE(Has(run, At(frame, kMove))) << frame;
  EXPECT_FALSE(Has(run, At(up, kMove)));
  EXPECT_FALSE(Has(run, At(stuck, kMove)));
  EXPECT_EQ(run.LinesWith(kMove).size(), moves.size());
  EXPECT_EQ(run.Lines().back(), At(quit, kDecide));
}

TEST(TitleProgramTest, DownAndUpTogetherMoveDownAndBack) {
  Script script;
  script.Tap("z");
  uint64_t both = script.Tap("down up");
  script.Tap("esc");
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0);
  EXPECT_EQ(run.LinesWith(At(both, kMove)).size(), 2u);
}

TEST(TitleProgramTest, MusicStartsOnlyOnTheFirstVisitAndTheRowIsKept) {
  Script script = ToOptions();
  uint64_t cancel = script.Tap("x");  // back to the title, still on the options row
  script.Tap("z");                    // options again
  uint64_t right = script.Tap("right");
  script.Tap("esc");
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_TRUE(Has(run, At(cancel, kCancel)));
  EXPECT_TRUE(Has(run, At(right, kMove)));
  EXPECT_EQ(run.LinesWith(kTitleMusic).size(), 1u);
  EXPECT_EQ(run.ReadFile("cfg.dat"), (std::vector<uint8_t>{55, 50, 1, 1}));
}

TEST(OptionsProgramTest, AVolumeChangedAndChangedBackWritesNothing) {
  Script script = ToOptions();
  script.Tap("right");
  script.Tap("left");
  script.Tap("left right");  // -5 then +5 in one frame
  script.Taps("down", 2);
  script.Tap("left right");  // full screen: off, then on again
  script.Tap("down");        // the colour row
  uint64_t cancel = script.Tap("x");
  script.Tap("esc");
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_TRUE(Has(run, At(cancel, kCancel)));
  EXPECT_EQ(run.LinesWith(kMove).size(), 2u + 4u + 3u + 2u);  // title, volume, rows, flag
  EXPECT_FALSE(run.Exists("cfg.dat"));
}

TEST(OptionsProgramTest, AChangeThenEscOrCancelWritesCfgDat) {
  for (const char* way : {"esc", "x"}) {
    Script script = ToOptions();
    script.Tap("right");
    script.Tap("down");
    uint64_t music = script.Tap("right");
    script.Tap("down");
    script.Tap("left");  // window
    script.Tap("down");
    script.Tap("left");  // 16-bit colour
    script.Tap(way);
    script.Tap("esc");
    ProgramRun run;
    ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
    EXPECT_TRUE(Has(run, At(music, " music-volume 140"))) << way;
    EXPECT_EQ(run.ReadFile("cfg.dat"), (std::vector<uint8_t>{55, 55, 0, 0})) << way;
  }
}

TEST(OptionsProgramTest, ResetGivesFullVolumesFullScreenAnd32Bits) {
  Script script = ToOptions();
  script.Taps("down", 4);
  uint64_t reset = script.Tap("z");
  script.Taps("down", 2);
  uint64_t back = script.Tap("z");
  script.Tap("esc");
  ProgramRun run;
  run.WriteFile("cfg.dat", {30, 70, 0, 0});
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_TRUE(Has(run, At(reset, " music-volume 255")));
  EXPECT_TRUE(Has(run, At(reset, kDecide)));
  EXPECT_TRUE(Has(run, At(back, kDecide)));
  EXPECT_EQ(run.ReadFile("cfg.dat"), (std::vector<uint8_t>{100, 100, 1, 1}));
}

TEST(OptionsProgramTest, ValuesFromAnAlteredCfgDatStayInRange) {
  Script script = ToOptions();
  script.Tap("left");   // 3 -> 0
  script.Tap("left");   // at 0: nothing
  script.Tap("down");
  script.Tap("right");  // 255: nothing
  script.Tap("left");   // 250
  script.Taps("down", 2);
  script.Tap("left right");  // colour flag 2 -> 0 -> 1
  script.Tap("esc");
  ProgramRun run;
  run.WriteFile("cfg.dat", {3, 255, 7, 2});
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_EQ(run.ReadFile("cfg.dat"), (std::vector<uint8_t>{0, 250, 7, 1}));
}

TEST(KeyConfigProgramTest, TheKeyConfigurationOpensOnlyWithPadInput) {
  Script script = ToOptions();
  script.Taps("down", 5);
  uint64_t keyboardOnly = script.Tap("z");
  uint64_t withPad = script.Tap("z pad12");
  script.Tap("esc");
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_FALSE(Has(run, At(keyboardOnly, kDecide)));
  EXPECT_TRUE(Has(run, At(withPad, kDecide)));
}

TEST(KeyConfigProgramTest, ABitAnotherButtonHasIsSwappedAndBackSavesAndAppliesIt) {
  Script script = ToOptions();
  OptionsToKeyConfig(script);
  uint64_t capture = script.Tap("pad1");  // row 0 (up): wait for a button
  uint64_t captured = script.Tap("pad2");  // shot's bit: up and shot exchange masks
  script.Taps("down", 9);
  uint64_t back = script.Tap("z");
  // Back on the options screen, on its key-configuration row: pad 2 is now up, the pad's up shot.
  uint64_t up = script.Tap("pad2");
  uint64_t cancel = script.Tap("padup");
  script.Tap("esc");
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_TRUE(Has(run, At(capture, kDecide)));
  EXPECT_TRUE(Has(run, At(captured, kDecide)));
  EXPECT_TRUE(Has(run, At(back, kDecide)));
  EXPECT_TRUE(Has(run, At(up, kMove)));
  EXPECT_TRUE(Has(run, At(cancel, kCancel)));
  EXPECT_EQ(run.LinesWith(kTitleMusic).size(), 1u);  // coming back through options keeps it
  // The masks, then the pad words and keys as they stood on entry (pad 12 from the options).
  EXPECT_EQ(run.ReadFile("key.dat"), Words({32, 1, 2, 4, 16, 8, 64, 128, 32768, 0, 32768, 200, 208,
                                            203, 205, 44, 45, 46, 30, 0}));
  EXPECT_FALSE(run.Exists("cfg.dat"));
}

TEST(KeyConfigProgramTest, ComingBackThroughTheOptionsTheTitleOpensOnItsOptionsRow) {
  Script script = ToOptions();
  OptionsToKeyConfig(script);
  script.Tap("x");                     // the options open on their key-configuration row
  script.Tap("down");                  // back
  uint64_t back = script.Tap("z");
  script.Tap("down");                  // the title's options row, then quit
  uint64_t quit = script.Tap("z");
  script.ShotAt(quit, "after.png");    // no loading picture after the last scene
  script.Idle(3);
  script.Close();
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_TRUE(Has(run, At(back, kDecide)));
  EXPECT_EQ(run.LinesWith(kTitleMusic).size(), 1u);  // the title music was not restarted
  EXPECT_EQ(run.Lines().back(), At(quit, kDecide));
  EXPECT_FALSE(run.Exists("after.png"));
}

TEST(KeyConfigProgramTest, AKeyboardDecideStillHeldIsCapturedAsTheJumpBit) {
  Script script = ToOptions();
  OptionsToKeyConfig(script);
  script.Tap("down");
  script.Hold("z");  // row 1 (down): capture, and z is still held in the next frame
  script.Hold("z");
  script.Hold("");   // the swap is applied
  script.Taps("down", 8);
  script.Tap("z");
  script.Tap("esc");
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  std::vector<uint8_t> bytes = run.ReadFile("key.dat");
  ASSERT_EQ(bytes.size(), 80u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 32),
            Words({8, 16, 2, 4, 1, 32, 64, 128}));
}

TEST(KeyConfigProgramTest, ResetThenCancelLeavesKeyDatAloneAndResetThenBackSavesTheDefaults) {
  const std::vector<uint8_t> custom =
      Words({8, 1, 2, 4, 16, 32, 4096, 2048, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
  for (bool save : {false, true}) {
    Script script = ToOptions();
    OptionsToKeyConfig(script);
    script.Taps("down", 8);
    script.Tap("z");
    if (save) {
      script.Tap("down");
      script.Tap("z");
    } else {
      script.Tap("x");
    }
    script.Tap("esc");
    ProgramRun run;
    run.WriteFile("key.dat", custom);
    ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
    std::vector<uint8_t> bytes = run.ReadFile("key.dat");
    if (save) {
      ASSERT_EQ(bytes.size(), 80u);
      EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 32),
                Words({8, 1, 2, 4, 16, 32, 64, 128}));
    } else {
      EXPECT_EQ(bytes, custom);
    }
  }
}

TEST(KeyConfigProgramTest, EscDuringACaptureQuitsWithoutSaving) {
  Script script = ToOptions();
  OptionsToKeyConfig(script);
  script.Tap("pad1");
  script.Idle(5);
  script.Tap("esc");
  script.Idle(5);
  script.Close();
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_FALSE(run.Exists("key.dat"));
}

}  // namespace
