// The whole program from its start: the loading picture before every scene, the ways out (Esc,
// closing the window) and the volumes of a first start.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/files.h"
#include "tests/support/program_harness.h"
#include "tests/support/shot_pixels.h"

namespace {

using support::AllOf;
using support::ShotPixels;
using support::SolidBmp;

const std::string kTitleMusic = " music data/bgm/title.mp3 loop";

TEST(SceneLoopProgramTest, TheLoadingPictureComesBeforeEverySceneAndNotAfterTheLast) {
  ProgramRun run;
  run.ReplaceDataFile("graph/s_nowloading.dat", SolidBmp(0, 255, 0));
  Script script;
  // Tap returns the frame of its key press, and that press ends the scene, so these are the frames
  // whose shots must show the loading picture.
  std::vector<uint64_t> sceneEnds;
  sceneEnds.push_back(script.Tap("z"));  // logo -> title
  script.Taps("down", 2);
  sceneEnds.push_back(script.Tap("z"));  // title -> options
  sceneEnds.push_back(script.Tap("x"));  // options -> title
  for (size_t i = 0; i < sceneEnds.size(); ++i) {
    script.ShotAt(sceneEnds[i], "loading" + std::to_string(i) + ".png");
  }
  uint64_t quit = script.Tap("esc");
  script.ShotAt(quit, "after.png");
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  for (size_t i = 0; i < sceneEnds.size(); ++i) {
    EXPECT_TRUE(AllOf(ShotPixels(run.Path("loading" + std::to_string(i) + ".png")), 0x00ff00))
        << "after the scene that ended in frame " << sceneEnds[i];
  }
  // The shot was asked for in the frame of the Esc press. A loading picture presented there would
  // have left the file behind.
  EXPECT_FALSE(run.Exists("after.png"));
}

TEST(SceneLoopProgramTest, EscAndClosingTheWindowEndTheProgram) {
  // The first two ways end the logo; the other two leave it with z in frame 1, let the key go in
  // frame 2 and end the title in frame 40.
  for (const char* way : {"1 hold esc\n", "1 close\n", "1 hold z\n2 hold\n40 close\n",
                          "1 hold z\n2 hold\n40 hold esc\n"}) {
    ProgramRun run;
    EXPECT_EQ(run.Run(way), 0) << way << run.Stderr();
    EXPECT_FALSE(run.Exists("cfg.dat"));
    EXPECT_FALSE(run.Exists("key.dat"));
  }
}

TEST(SceneLoopProgramTest, ARunWithoutSavedFilesPlaysAtTheDefaultVolumes) {
  Script script;
  script.Tap("z");
  script.Tap("esc");
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0);
  EXPECT_TRUE(Has(run, At(1, " music-volume 127")));

  ProgramRun quiet;
  // The second byte decides the music volume: 20 * 255 / 100 is 51, where the first byte, 30,
  // would give 76.
  quiet.WriteFile("cfg.dat", {30, 20});
  ASSERT_EQ(quiet.Run(script.Text()), 0);
  EXPECT_TRUE(Has(quiet, At(1, " music-volume 51")));
}

}  // namespace
