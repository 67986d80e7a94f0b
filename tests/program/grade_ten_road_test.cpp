// The road from a result of 200000 (set up here, as no scripted game reaches it): the whole
// grade animation, the ending, the ranking that files it, recorded like the whole games (the
// sound and music calls, a picture digest every 60 frames, the files left) and compared with
// tests/program/golden/grade-ten-ending.txt, naming the first frame that differs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "screens/ending_scene.h"
#include "screens/ranking_scene.h"
#include "screens/result_scene.h"
#include "shell/game_state.h"
#include "tests/program/golden.h"
#include "tests/support/screen_fixture.h"

namespace {

class GradeTenRoadTest : public ScreenTest {};

TEST_F(GradeTenRoadTest, TheResultLeadsThroughTheEndingToTheRankingAsRecorded) {
  std::filesystem::create_symlink(std::filesystem::path(PORUKANE_DATA_DIR) / "dat/ed.dat",
                                  "data/dat/ed.dat");
  GameMode = GameModeKind::ScoreAttack;
  LastGameResult.lastScore = 200000;
  LastGameResult.clearBonus = 1;
  headless::EnableDrawLog(false);
  Tap(1200, {key::Z});    // the ending, once its text scrolls
  Tap(1400, {key::Z});    // the ranking: back to the title
  Tap(3000, {key::Esc});  // only if a scene above waits on

  std::vector<std::string> record = {"exit 0"};
  headless::OnAudio([&](const headless::AudioEvent& event) {
    std::string line = std::to_string(Frame()) + " " + event.op;
    if (!event.file.empty()) line += " " + event.file;
    if (event.op != "StartSound" && event.op != "HaltSound" && event.op != "ReleaseSound") {
      line += " " + std::to_string(event.arg1);
    }
    record.push_back(line);
  });
  headless::OnPresent([&] {
    if (static_cast<uint64_t>(Frame()) % golden::kPicturePeriod != 0) return;
    const uint32_t* pixels = headless::PresentedPixels();
    char line[64];
    std::snprintf(line, sizeof line, "%d picture %016llx", Frame(),
                  static_cast<unsigned long long>(
                      golden::Digest(std::vector<uint32_t>(pixels, pixels + 640 * 480))));
    record.push_back(line);
  });

  std::vector<int> scenes;
  {
    ResultScene scene;
    scenes.push_back(scene.Run());
  }
  {
    EndingScene scene;
    scenes.push_back(scene.Run());
  }
  {
    RankingScene scene;
    scenes.push_back(scene.Run());
  }
  headless::OnAudio(nullptr);
  headless::OnPresent(nullptr);
  EXPECT_EQ(scenes, (std::vector<int>{SceneId::Ending, SceneId::Ranking, SceneId::Title}));
  for (const char* file : {"cfg.dat", "key.dat", "name", "sav.dat", "scr.dat"}) {
    if (!std::filesystem::exists(file)) continue;
    std::string hex;
    for (uint8_t b : ReadBytes(file)) {
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02x", b);
      hex += digits;
    }
    record.push_back(std::string("file ") + file + " " + hex);
  }

  const std::filesystem::path stored =
      std::filesystem::path(PORUKANE_SOURCE_DIR) / "tests/program/golden/grade-ten-ending.txt";
  if (std::getenv("PORUKANE_REWRITE_GOLDEN") != nullptr) {
    golden::WriteLines(stored, record);
    GTEST_SKIP() << "rewrote " << stored;
  }
  ASSERT_TRUE(std::filesystem::exists(stored)) << "no golden file " << stored;
  const std::string difference = golden::FirstDifference(golden::ReadLines(stored), record);
  EXPECT_EQ(difference, "") << difference;
}

}  // namespace
