// The options screen: what it draws in a frame, and its values changed, reset and saved to
// cfg.dat in runs of the whole program.
#include <string>
#include <vector>

#include "screens/option_scene.h"
#include "tests/screens/menu_scripts.h"
#include "tests/support/screen_fixture.h"

namespace {

// Compares whole frames call by call, so the drawing order counts as well as the positions. Esc in
// frame 7 leaves without another drawn frame, which makes six.
TEST_F(ScreenDrawingTest, OptionsDrawEveryRowDimmedTheCursorRowOnTopAndTheRestartNotice) {
  titleCursor = 2;
  GameSettings.seVolume = 50;
  GameSettings.bgmVolume = 5;
  GameSettings.fullScreen = 1;
  GameSettings.color32 = 0;
  Tap(3, {key::Down});
  Tap(5, {key::Down});
  Tap(7, {key::Esc});
  {
    OptionScene scene;
    scene.Run();
  }
  const auto frames = DrawFrames();
  ASSERT_EQ(frames.size(), 6u);
  // Numbers are drawn from the units leftwards without leading zeros: 50 gives cell 0 at 551, then
  // cell 5 at 528, while 5 gives a single digit. The on/off and colour cells follow the flags,
  // here 1 and 0.
  const std::vector<std::string> rows = {
      "DrawImage s_option2.dat 20,30 t1 b0 s255",
      "DrawImage s_sound.dat 364,100 t1 b4/0 s255",
      "DrawImage n_24r.dat#0 551,100 t1 b4/0 s255",
      "DrawImage n_24r.dat#5 528,100 t1 b4/0 s255",
      "DrawImage s_bgm.dat 377,150 t1 b4/0 s255",
      "DrawImage n_24r.dat#5 529,150 t1 b4/0 s255",
      "DrawImage s_fullscreen.dat 289,200 t1 b4/0 s255",
      "DrawImage s_onoff.dat#1 502,200 t1 b4/0 s255",
      "DrawImage s_colormode.dat 303,250 t1 b4/0 s255",
      "DrawImage s_16bit32bit.dat#0 475,250 t1 b4/0 s255",
      "DrawImage s_reset.dat 332,300 t1 b4/0 s255",
      "DrawImage s_keyconfig.dat 263,350 t1 b4/0 s255",
      "DrawImage s_back.dat 305,420 t1 b4/0 s255",
  };
  // The cursor row is drawn a second time after all the dimmed ones, its value included, with
  // blend mode 0.
  std::vector<std::string> first = rows;
  first.insert(first.end(), {"DrawImage s_sound.dat 364,100 t1 b0 s255",
                             "DrawImage n_24r.dat#0 551,100 t1 b0 s255",
                             "DrawImage n_24r.dat#5 528,100 t1 b0 s255"});
  EXPECT_EQ(Calls(frames[0]), first);
  // Frame 5: the cursor on the full-screen row, which needs a restart.
  std::vector<std::string> fullScreen = rows;
  // The Down of frame 5 already shows in that frame's drawing. The notice comes last, and the
  // first frame, with the cursor on a volume, has none.
  fullScreen.insert(
      fullScreen.end(),
      {"DrawImage s_fullscreen.dat 289,200 t1 b0 s255",
       "DrawImage s_onoff.dat#1 502,200 t1 b0 s255",
       "DrawTextLine 0,460 b0 s255 white \"\x82\xb1\x82\xcc\x8d\x80\x96\xda\x82\xcc\x90\xdd"
       "\x92\xe8\x94\xbd\x89\x66\x82\xc9\x82\xcd\x83\x51\x81\x5b\x83\x80\x82\xcc\x8d\xc4\x8b\x4e"
       "\x93\xae\x82\xaa\x95\x4b\x97\x76\x82\xc5\x82\xb7\""});
  EXPECT_EQ(Calls(frames[4]), fullScreen);
}

// What counts for saving is the values on leaving, not whether a button was used: the volume goes
// 50, 55, 50, 45, 50 and the flag 1, 0, 1.
TEST(OptionsProgramTest, AVolumeChangedAndChangedBackWritesNothing) {
  Script script = ToOptions();
  script.Tap("right");
  script.Tap("left");
  script.Tap("left right");  // -5 then +5 in one frame
  script.Taps("down", 2);
  // Left has to be taken before Right: the other way round, Right would find the flag already on
  // and Left would leave it off.
  script.Tap("left right");  // full screen: off, then on again
  script.Tap("down");        // the colour row
  uint64_t cancel = script.Tap("x");
  script.Tap("esc");
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_TRUE(Has(run, At(cancel, kCancel)));
  // Both steps of a left-right tap sound, so the volume row gives 1 + 1 + 2 = 4 moves and the flag
  // 2.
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
    // After x the run is back at the title, and this Esc ends it from there.
    script.Tap("esc");
    ProgramRun run;
    ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
    // The music volume is passed on as a share of 255 in the frame of the change: 55 * 255 / 100 =
    // 140, rounded down.
    EXPECT_TRUE(Has(run, At(music, " music-volume 140"))) << way;
    // The bytes are sound volume, music volume, full screen and 32-bit colour, in that order. Both
    // volumes went from 50 to 55.
    EXPECT_EQ(run.ReadFile("cfg.dat"), (std::vector<uint8_t>{55, 55, 0, 0})) << way;
  }
}

TEST(OptionsProgramTest, ResetGivesFullVolumesFullScreenAnd32Bits) {
  Script script = ToOptions();
  script.Taps("down", 4);
  uint64_t reset = script.Tap("z");
  // From the reset row, two steps down pass the key configuration and reach back.
  script.Taps("down", 2);
  uint64_t back = script.Tap("z");
  script.Tap("esc");
  ProgramRun run;
  // No value here equals its reset value, so each of the four bytes has to change for the check
  // below to hold.
  run.WriteFile("cfg.dat", {30, 70, 0, 0});
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_TRUE(Has(run, At(reset, " music-volume 255")));
  EXPECT_TRUE(Has(run, At(reset, kDecide)));
  EXPECT_TRUE(Has(run, At(back, kDecide)));
  EXPECT_EQ(run.ReadFile("cfg.dat"), (std::vector<uint8_t>{100, 100, 1, 1}));
}

// Stepping a value brings it into range: 3 - 5 stops at 0 instead of wrapping round in its byte,
// and a flag of 2 becomes 0 or 1. A value that is not touched is written back as it was read, like
// the 7 of the full-screen row.
TEST(OptionsProgramTest, ValuesFromAnAlteredCfgDatStayInRange) {
  Script script = ToOptions();
  script.Tap("left");  // 3 -> 0
  script.Tap("left");  // at 0: nothing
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

}  // namespace
