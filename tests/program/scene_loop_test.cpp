// The whole program from its start: the logo's timing, the loading picture before every scene
// and the ways out (Esc, closing the window).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless.h"
#include "platform/kit.h"
#include "program_harness.h"

namespace {

const std::string kTitleMusic = " music data/bgm/title.mp3 loop";

std::string At(uint64_t frame, const std::string& rest) { return std::to_string(frame) + rest; }

bool Has(const ProgramRun& run, const std::string& line) {
  const auto& lines = run.Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A 24-bit BMP of one colour (rows of a multiple of 4 bytes: widths divisible by 4).
std::vector<uint8_t> SolidBmp(uint8_t r, uint8_t g, uint8_t b, uint32_t width = 640,
                              uint32_t height = 480) {
  const uint32_t imageSize = width * height * 3;
  std::vector<uint8_t> bmp(54 + imageSize);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  bmp[26] = 1;
  bmp[28] = 24;
  put32(34, imageSize);
  for (size_t i = 54; i < bmp.size(); i += 3) {
    bmp[i] = b;
    bmp[i + 1] = g;
    bmp[i + 2] = r;
  }
  return bmp;
}

// The pixels of a saved frame, read back through the game library's own loader.
std::vector<uint32_t> ShotPixels(const std::filesystem::path& png) {
  headless::Enable();
  EXPECT_EQ(InitializeKit(), 0);
  ClearDrawTarget();
  ImageHandle picture = LoadImageFile(png.c_str());
  EXPECT_NE(picture, -1) << png;
  DrawImage(0, 0, picture, 0);
  std::vector<uint32_t> pixels(headless::BackBufferPixels(),
                               headless::BackBufferPixels() + 640 * 480);
  ShutdownKit();
  return pixels;
}

bool AllOf(const std::vector<uint32_t>& pixels, uint32_t colour) {
  return std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return (p & 0xffffff) == colour; });
}

TEST(SceneLoopProgramTest, TheLogoShows226FramesThenTheTitleStartsItsMusic) {
  ProgramRun run;
  run.ReplaceDataFile("graph/s_nowloading.dat", SolidBmp(255, 0, 255));
  run.ReplaceDataFile("graph/g_logo.dat", SolidBmp(0, 0, 255, 160, 160));
  Script script;
  script.ShotAt(226, "last_logo.png");
  script.ShotAt(227, "loading.png");
  script.Idle(300);
  script.Close();
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  // 226 presented logo frames; the 227th returns without presenting, then the title loads.
  ASSERT_GE(run.Lines().size(), 2u);
  EXPECT_EQ(run.Lines()[0], At(227, kTitleMusic));
  EXPECT_EQ(run.Lines()[1], At(227, " music-volume 127"));
  std::vector<uint32_t> last = ShotPixels(run.Path("last_logo.png"));
  EXPECT_EQ(last[400 * 640 + 600] & 0xffffff, 0x141414u);  // the white box at scale 20
  EXPECT_EQ(last[240 * 640 + 320] & 0xffffff, 0x000014u);  // the logo at (240, 160)
  EXPECT_TRUE(AllOf(ShotPixels(run.Path("loading.png")), 0xff00ff));
}

TEST(SceneLoopProgramTest, DecideSkipsTheLogoAtOnce) {
  Script script;
  script.Tap("z");
  script.Idle(3);
  script.Close();
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_TRUE(Has(run, At(1, kTitleMusic)));
}

TEST(SceneLoopProgramTest, TheLoadingPictureComesBeforeEverySceneAndNotAfterTheLast) {
  ProgramRun run;
  run.ReplaceDataFile("graph/s_nowloading.dat", SolidBmp(0, 255, 0));
  Script script;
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
  EXPECT_FALSE(run.Exists("after.png"));
}

TEST(SceneLoopProgramTest, EscAndClosingTheWindowEndTheProgram) {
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
  quiet.WriteFile("cfg.dat", {30, 20});
  ASSERT_EQ(quiet.Run(script.Text()), 0);
  EXPECT_TRUE(Has(quiet, At(1, " music-volume 51")));
}

}  // namespace
