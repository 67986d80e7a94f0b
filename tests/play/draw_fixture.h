// A play scene on the headless backend with its drawing calls logged, for checking frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "play/play_scene.h"
#include "shell/game_state.h"
#include "tests/play/scene_fixture.h"

namespace drawtest {

using headless::DrawCall;

// A tiny white picture of our own: a picture the game data does not have (yet) is replaced
// by a fresh handle of it, so every picture field has a handle of its own and the checks
// match calls by handle, whatever the data's pictures look like.
inline void WriteStandInPicture(const std::string& path) { scenetest::WriteBmp(path, 8, 8); }

class DrawFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch.Enter(true);
    WriteStandInPicture("stand_in.bmp");
    headless::Enable();
    ASSERT_EQ(InitializeKit(), 0);
  }

  static void TearDownTestSuite() {
    ShutdownKit();
    scratch.Leave();
  }

  void SetUp() override { NewScene(ScoreAttack); }

  void TearDown() override {
    headless::EnableDrawLog(false);
    scene.reset();
  }

  // A fresh scene of the mode with an empty field: no tiles, bubbles or timers running,
  // so a test sets up only what its frame shows.
  void NewScene(uint8_t mode) {
    headless::EnableDrawLog(false);
    scene.reset();
    ResetGameState();
    GameMode = mode;
    scene = std::make_unique<PlayScene>();
    FillMissingPictures();
    for (FloorTile& tile : scene->tiles) tile.drift = 0;
    headless::ClearDrawLog();
    headless::EnableDrawLog(true);
  }

  // The calls logged since the last clear, and a fresh start for the next frame.
  std::vector<DrawCall> TakeLog() {
    std::vector<DrawCall> log = headless::DrawLog();
    headless::ClearDrawLog();
    return log;
  }

  static bool IsIn(int handle, const ImageHandle* sheet, int count) {
    for (int i = 0; i < count; ++i) {
      if (sheet[i] == handle) return true;
    }
    return false;
  }

  // The cell of `sheet` that a call drew, -1 when it drew another picture.
  static int CellOf(const DrawCall& call, const ImageHandle* sheet, int count) {
    for (int i = 0; i < count; ++i) {
      if (sheet[i] == call.handle) return i;
    }
    return -1;
  }

  static std::vector<DrawCall> CallsOf(const std::vector<DrawCall>& log, const ImageHandle* sheet,
                                       int count) {
    std::vector<DrawCall> out;
    for (const DrawCall& call : log) {
      if (IsIn(call.handle, sheet, count)) out.push_back(call);
    }
    return out;
  }

  std::unique_ptr<PlayScene> scene;

 private:
  void FillMissingPictures() {
    PlayScene& s = *scene;
    const std::pair<ImageHandle*, int> fields[] = {
        {s.bubblePics, 3},       {s.splashPics, 3},      {s.effectPics, 2},
        {s.playerLeftPics, 20},  {s.playerRightPics, 20}, {s.shotPics, 4},
        {s.mapPics, 4},          {s.itemPics, 3},        {&s.skyPic, 1},
        {s.seaPics, 5},          {&s.warningPic, 1},     {&s.waterPic, 1},
        {&s.levelUpPic, 1},      {s.readyPics, 2},       {&s.gameOverPic, 1},
        {&s.timeUpPic, 1},       {&s.pausePic, 1},       {&s.continuePic, 1},
        {&s.retryPic, 1},        {&s.stopPic, 1},        {&s.levelLabelPic, 1},
        {&s.scoreLabelPic, 1},   {&s.nextLabelPic, 1},   {&s.scoreDoublePic, 1},
        {&s.bubbleBonusPic, 1},  {&s.stopTimerPic, 1},   {&s.hitPic, 1},
        {s.digits12, 13},        {s.digits24, 13},       {s.digits36, 13},
        {s.digits24r, 11},
    };
    for (const auto& [handles, count] : fields) {
      for (int i = 0; i < count; ++i) {
        if (handles[i] < 0) handles[i] = LoadImageFile("stand_in.bmp");
        ASSERT_GE(handles[i], 0);
      }
    }
  }

  static inline scenetest::ScratchDir scratch;
};

}  // namespace drawtest
