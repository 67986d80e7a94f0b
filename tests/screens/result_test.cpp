// Results: the grade thresholds, the unlock rules and sav.dat, decide in any stage, and the
// whole animation with its timing, fades, sounds and the way on after the highest grade.
#include <climits>

#include "screens/result_scene.h"
#include "tests/support/screen_fixture.h"

namespace {

// The tests set a result, let ResultScene work out the grade and unlocks, and follow its animation
// by frame number through the draw and audio logs. Results and unlocks must be set before Visit,
// because the constructor already reads them. The terms are the lengths of the stages in order,
// 563 frames in all. Their running sums give the frames checked below: 52 + 61 = 113 starts the
// drum roll, 316 ends it, and the fade-out begins after 540.
constexpr int kPresentedFrames = 52 + 61 + 81 + 61 + 61 + 23 + 201 + 23;

class ResultTest : public ScreenTest {
 protected:
  // The grade is copied out before Run because the scene is gone once Visit returns.
  int Visit() {
    ResultScene scene;
    grade = scene.grade;
    return scene.Run();
  }
  int32_t grade = -1;
};

// A threshold belongs to the higher grade: 4999 gives 0 and 5000 gives 1. Negative results stay at
// 0 and very large ones at 10.
TEST_F(ResultTest, GradeThresholds) {
  const std::pair<int32_t, int32_t> cases[] = {
      {INT_MIN, 0}, {-1, 0},     {0, 0},      {4999, 0},   {5000, 1},    {9999, 1},
      {10000, 2},   {20000, 3},  {30000, 4},  {40000, 5},  {60000, 6},   {89999, 6},
      {90000, 7},   {120000, 8}, {160000, 9}, {199999, 9}, {200000, 10}, {INT_MAX, 10},
  };
  for (auto [result, want] : cases) EXPECT_EQ(GradeOf(result), want) << result;
  LastGameResult.lastScore = 5000;
  Tap(1, {key::Esc});
  Visit();
  EXPECT_EQ(grade, 1);
}

// The rules run in order and each builds on the one before. From {0, 1}, a result of 200000 passes
// 20000 (1, 2), 60000 (1, 3), 120000 (1, 4) and 200000 (2, 5) in one visit. The file is written
// only when something changed.
TEST_F(ResultTest, UnlockRulesAndSavDat) {
  struct Case {
    uint8_t modes, bgms;
    int32_t result;
    uint8_t wantModes, wantBgms;
    bool written;
  };
  const Case cases[] = {
      {0, 1, 19999, 0, 1, false}, {0, 1, 20000, 1, 2, true},
      {0, 1, 60000, 1, 3, true},  // endless and music up to 3 in one visit
      {0, 1, 120000, 1, 4, true}, {0, 1, 200000, 2, 5, true},  // all four rules, in order
      {1, 2, 59999, 1, 2, false}, {2, 5, 300000, 2, 5, false},
      {2, 2, 200000, 2, 4, true},  // an edited sav.dat: the last rule changes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Restart();
    UnlockProgress = {c.modes, c.bgms};
    LastGameResult.lastScore = c.result;
    Tap(1, {key::Esc});  // the unlocks are stored before the first frame
    EXPECT_EQ(Visit(), SceneId::Quit);
    EXPECT_EQ(UnlockProgress.modesUnlocked, c.wantModes);
    EXPECT_EQ(UnlockProgress.bgmsUnlocked, c.wantBgms);
    ASSERT_EQ(FileExists("sav.dat"), c.written);
    if (c.written) {
      EXPECT_EQ(ReadBytes("sav.dat"), (std::vector<uint8_t>{c.wantModes, c.wantBgms}));
    }
    auto music = MusicEvents();
    // Halting is the only music event, whether or not anything was unlocked.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].op, "HaltMusic");
  }
}

// A result of 250000 would lead to the ending if the animation ran out, but Z goes to the ranking
// instead. The unlocks are kept all the same. The frame that takes the key isn't presented, hence
// frame - 1.
TEST_F(ResultTest, DecideLeadsToTheRankingInEveryStage) {
  for (int frame : {1, 60, 150, 300, 330, 400, 560}) {
    SCOPED_TRACE(frame);
    Restart();
    LastGameResult.lastScore = 250000;
    Tap(frame, {key::Z});
    EXPECT_EQ(Visit(), SceneId::Ranking);
    EXPECT_EQ(Frame(), frame);
    EXPECT_EQ(headless::PresentCount(), static_cast<uint64_t>(frame - 1));
    EXPECT_EQ(StartedSounds().back(), kDecideSound);
    // The clean-up releases the drum roll with the other two, stopping it if it still runs.
    std::vector<std::string> released;
    for (const auto& event : headless::AudioLog()) {
      if (event.op == "ReleaseSound") released.push_back(event.file);
    }
    EXPECT_EQ(released, (std::vector<std::string>{"data/se/snare.wav", "data/se/drmroll.wav",
                                                  "data/se/clash.wav"}));
    EXPECT_TRUE(FileExists("sav.dat"));
  }
}

TEST_F(ResultTest, WholeAnimation) {
  // One result on each side of the highest grade, since only 200000 and above leads to the ending.
  for (int32_t result : {170000, 200000}) {
    SCOPED_TRACE(result);
    Restart();
    LastGameResult.lastScore = result;
    std::vector<std::pair<int, std::string>> sounds;
    headless::OnAudio([&](const headless::AudioEvent& event) {
      if (event.op == "StartSound" || event.op == "HaltSound") {
        sounds.push_back({Frame(), event.op + " " + event.file + " " + std::to_string(event.arg1)});
      }
    });
    const int next = Visit();
    // The callback holds a reference to sounds, so it must be removed before that vector goes out
    // of scope.
    headless::OnAudio(nullptr);
    EXPECT_EQ(next, result >= 200000 ? SceneId::Ending : SceneId::Ranking);
    EXPECT_EQ(headless::PresentCount(), static_cast<uint64_t>(kPresentedFrames));
    EXPECT_EQ(Frame(), kPresentedFrames + 1);  // the last frame ends the scene unpresented
    EXPECT_EQ(sounds,
              (std::vector<std::pair<int, std::string>>{{113, "StartSound data/se/snare.wav 1"},
                                                        {113, "StartSound data/se/drmroll.wav 3"},
                                                        {316, "HaltSound data/se/drmroll.wav 0"},
                                                        {316, "StartSound data/se/clash.wav 1"}}));

    auto frames = DrawFrames();
    ASSERT_EQ(frames.size(), static_cast<size_t>(kPresentedFrames + 1));
    // The colour scale each frame's stage is drawn with.
    auto stageScale = [&](int frame) {
      // The rectangle at 0,40 stands for the stage; -1 means the frame has none.
      for (const auto& call : frames[frame - 1]) {
        if (call.op == "DrawRectangle" && call.x1 == 0 && call.y1 == 40) return call.scaleR;
      }
      return -1;
    };
    // The fade-in adds 5 a frame from frame 3, so frame 52 has 5 * 50 = 250. The fade-out takes 10
    // a frame from 541, reaching 245 - 22 * 10 = 25 on frame 563.
    EXPECT_EQ(stageScale(1), 0);
    EXPECT_EQ(stageScale(2), 0);
    EXPECT_EQ(stageScale(3), 5);
    EXPECT_EQ(stageScale(52), 250);
    EXPECT_EQ(stageScale(53), 255);
    EXPECT_EQ(stageScale(540), 255);
    EXPECT_EQ(stageScale(541), 245);
    EXPECT_EQ(stageScale(563), 25);
    EXPECT_EQ(stageScale(564), 15);

    // The circle changes colour every frame, in its three colours.
    const ColorValue colours[3] = {MakeColorValue(0, 128, 255), MakeColorValue(255, 0, 128),
                                   MakeColorValue(128, 255, 0)};
    int circles = 0;
    for (int frame = 1; frame <= kPresentedFrames; ++frame) {
      for (const auto& call : frames[frame - 1]) {
        if (call.op != "DrawCircleShape") continue;
        ++circles;
        // The colour follows the frame number, not the circle count: frame 114 takes colours[113 %
        // 3], the third.
        EXPECT_EQ(call.color, colours[(frame - 1) % 3]) << frame;
        EXPECT_EQ(call.blendMode, 1);
        EXPECT_EQ(call.blendParam, 128);
      }
    }
    EXPECT_EQ(circles, 81 + 61 + 61);

    // The clash cells run 0 to 5; then the grade's pair stands on y 430 under its caption.
    EXPECT_EQ(Images(frames[316], "data/graph/g_eb.dat").at(0).cell, 0);
    EXPECT_EQ(Images(frames[338], "data/graph/g_eb.dat").at(0).cell, 5);
    if (result >= 200000) {
      const auto caption = Images(frames[400], "data/graph/s_cong.dat").at(0);
      EXPECT_EQ(std::make_pair(caption.x1, caption.y1), std::make_pair(42, 50));
      EXPECT_EQ(caption.flag, 0);
      const auto right = Images(frames[400], "data/graph/g_em6.dat").at(0);
      // Each figure is centred on its x and stands with its lower edge on 430: this one starts at
      // 450 - 82 = 368 and 430 - 233 = 197.
      EXPECT_EQ(std::make_pair(right.x1, right.y1), std::make_pair(450 - 165 / 2, 430 - 233));
      const auto left = Images(frames[400], "data/graph/g_ek12.dat").at(0);
      EXPECT_EQ(std::make_pair(left.x1, left.y1), std::make_pair(190 - 151 / 2, 430 - 293));
    } else {
      const auto caption = Images(frames[400], "data/graph/s_te.dat").at(0);
      EXPECT_EQ(std::make_pair(caption.x1, caption.y1), std::make_pair(141, 40));
      EXPECT_EQ(caption.flag, 1);
    }
  }
}

}  // namespace
