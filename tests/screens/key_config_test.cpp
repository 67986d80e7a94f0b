// The key configuration: what it draws in a frame, and in runs of the whole program how it
// opens, captures, swaps, resets and saves key.dat.
#include <string>
#include <vector>

#include "screens/key_config_scene.h"
#include "tests/screens/menu_scripts.h"
#include "tests/support/files.h"
#include "tests/support/screen_fixture.h"

namespace {

using support::Words;

TEST_F(ScreenDrawingTest, KeyConfigurationDrawsEachAssignmentAndThePromptWhileCapturing) {
  Tap(3, {key::Z});  // a capture for Up; the key is let go, so nothing is captured
  Tap(6, {key::Esc});
  {
    KeyConfigScene scene;
    scene.Run();
  }
  const auto frames = DrawFrames();
  ASSERT_EQ(frames.size(), 5u);
  const std::vector<std::string> rows = {
      "DrawImage s_keyconfig2.dat 20,20 t1 b0 s255", "DrawImage s_ue.dat 419,70 t1 b4/0 s255",
      "DrawImage s_up.dat 531,70 t1 b4/0 s255",      "DrawImage s_sita.dat 404,110 t1 b4/0 s255",
      "DrawImage s_down.dat 502,110 t1 b4/0 s255",   "DrawImage s_hidari.dat 370,150 t1 b4/0 s255",
      "DrawImage s_left.dat 495,150 t1 b4/0 s255",   "DrawImage s_migi.dat 378,190 t1 b4/0 s255",
      "DrawImage s_right.dat 481,190 t1 b4/0 s255",  "DrawImage s_jump.dat 230,230 t1 b4/0 s255",
      "DrawImage n_24r.dat#1 510,230 t1 b4/0 s255",  "DrawImage n_24r.dat#0 487,230 t1 b4/0 s255",
      "DrawImage s_shot.dat 220,270 t1 b4/0 s255",   "DrawImage n_24r.dat#2 500,270 t1 b4/0 s255",
      "DrawImage n_24r.dat#0 477,270 t1 b4/0 s255",  "DrawImage s_speedup.dat 250,310 t1 b4/0 s255",
      "DrawImage n_24r.dat#3 490,310 t1 b4/0 s255",  "DrawImage n_24r.dat#0 467,310 t1 b4/0 s255",
      "DrawImage s_pause2.dat 310,350 t1 b4/0 s255", "DrawImage n_24r.dat#4 480,350 t1 b4/0 s255",
      "DrawImage n_24r.dat#0 457,350 t1 b4/0 s255",  "DrawImage s_reset.dat 302,390 t1 b4/0 s255",
      "DrawImage s_back.dat 295,430 t1 b4/0 s255",   "DrawImage s_ue.dat 419,70 t1 b0 s255",
      "DrawImage s_up.dat 531,70 t1 b0 s255",
  };
  EXPECT_EQ(Calls(frames[0]), rows);
  std::vector<std::string> capture = rows;
  capture.insert(capture.end(),
                 {"DrawRectangle 100,200,540,280 t1 b3/64 s255 white",
                  "DrawTextLine 120,230 b0 s255 white \"\x8a\x84\x82\xe8\x93\x96\x82\xc4\x82\xe9"
                  "\x83\x7b\x83\x5e\x83\x93\x82\xf0\x93\xfc\x97\xcd\x82\xb5\x82\xc4\x89\xba\x82\xb3"
                  "\x82\xa2\""});
  EXPECT_EQ(Calls(frames[3]), capture);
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
  uint64_t capture = script.Tap("pad1");   // row 0 (up): wait for a button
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
  EXPECT_EQ(run.ReadFile("key.dat"), Words({32,    1,   2,   4,   16,  8,  64, 128, 32768, 0,
                                            32768, 200, 208, 203, 205, 44, 45, 46,  30,    0}));
  EXPECT_FALSE(run.Exists("cfg.dat"));
}

TEST(KeyConfigProgramTest, ComingBackThroughTheOptionsTheTitleOpensOnItsOptionsRow) {
  Script script = ToOptions();
  OptionsToKeyConfig(script);
  script.Tap("x");     // the options open on their key-configuration row
  script.Tap("down");  // back
  uint64_t back = script.Tap("z");
  script.Tap("down");  // the title's options row, then quit
  uint64_t quit = script.Tap("z");
  script.ShotAt(quit, "after.png");  // no loading picture after the last scene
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
  script.Hold("");  // the swap is applied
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
