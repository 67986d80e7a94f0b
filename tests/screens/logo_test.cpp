// The logo: the fade of the white screen and the logo frame by frame, and in runs of the whole
// program its 226 frames and the decide that skips it.
#include <string>
#include <vector>

#include "screens/logo_scene.h"
#include "tests/support/files.h"
#include "tests/support/program_harness.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/shot_pixels.h"

namespace {

using support::AllOf;
using support::ShotPixels;
using support::SolidBmp;

const std::string kTitleMusic = " music data/bgm/title.mp3 loop";

TEST_F(ScreenDrawingTest, LogoFadesTheWhiteScreenAndTheLogoTogether) {
  Tap(56, {key::Esc});
  {
    LogoScene scene;
    scene.Run();
  }
  const auto frames = DrawFrames();
  ASSERT_EQ(frames.size(), 55u);
  // The scale set in a frame holds from the next one: frame 3 (t = 2) is drawn at 5, and the
  // first frame of the hold, the 53rd, at full brightness.
  const std::pair<size_t, int> scales[] = {{1, 0}, {3, 5}, {52, 250}, {53, 255}};
  for (auto [frame, s] : scales) {
    const std::string scale = " b0 s" + std::to_string(s);
    EXPECT_EQ(Calls(frames[frame - 1]),
              (std::vector<std::string>{"DrawRectangle 0,0,640,480 t1" + scale + " white",
                                        "DrawImage g_logo.dat 240,160 t0" + scale}))
        << "frame " << frame;
  }
}

TEST(LogoProgramTest, TheLogoShows226FramesThenTheTitleStartsItsMusic) {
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

TEST(LogoProgramTest, DecideSkipsTheLogoAtOnce) {
  Script script;
  script.Tap("z");
  script.Idle(3);
  script.Close();
  ProgramRun run;
  ASSERT_EQ(run.Run(script.Text()), 0) << run.Stderr();
  EXPECT_TRUE(Has(run, At(1, kTitleMusic)));
}

}  // namespace
