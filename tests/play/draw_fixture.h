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

// Each scene of the mode has an empty field: no tiles, bubbles or timers running, so a test
// sets up only what its frame shows.
class DrawFixture : public scenetest::PlaySceneTest {
 protected:
  void Prepare() override {
    RequireEveryPicture();
    for (FloorTile& tile : scene->tiles) tile.drift = 0;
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

 private:
  // The checks match calls by handle, so every picture field must hold a picture of the real
  // data: a sheet that fails to load (missing, or too small for its cells) fails the test.
  void RequireEveryPicture() {
    PlayScene& s = *scene;
    const struct {
      const char* name;
      ImageHandle* handles;
      int count;
    } fields[] = {
        {"bubblePics", s.bubblePics, 3},
        {"splashPics", s.splashPics, 3},
        {"effectPics", s.effectPics, 2},
        {"playerLeftPics", s.playerLeftPics, 20},
        {"playerRightPics", s.playerRightPics, 20},
        {"shotPics", s.shotPics, 4},
        {"mapPics", s.mapPics, 4},
        {"itemPics", s.itemPics, 3},
        {"skyPic", &s.skyPic, 1},
        {"seaPics", s.seaPics, 5},
        {"warningPic", &s.warningPic, 1},
        {"waterPic", &s.waterPic, 1},
        {"levelUpPic", &s.levelUpPic, 1},
        {"readyPics", s.readyPics, 2},
        {"gameOverPic", &s.gameOverPic, 1},
        {"timeUpPic", &s.timeUpPic, 1},
        {"pausePic", &s.pausePic, 1},
        {"continuePic", &s.continuePic, 1},
        {"retryPic", &s.retryPic, 1},
        {"stopPic", &s.stopPic, 1},
        {"levelLabelPic", &s.levelLabelPic, 1},
        {"scoreLabelPic", &s.scoreLabelPic, 1},
        {"nextLabelPic", &s.nextLabelPic, 1},
        {"scoreDoublePic", &s.scoreDoublePic, 1},
        {"bubbleBonusPic", &s.bubbleBonusPic, 1},
        {"stopTimerPic", &s.stopTimerPic, 1},
        {"hitPic", &s.hitPic, 1},
        {"digits12", s.digits12, 13},
        {"digits24", s.digits24, 13},
        {"digits36", s.digits36, 13},
        {"digits24r", s.digits24r, 11},
    };
    for (const auto& field : fields) {
      for (int i = 0; i < field.count; ++i) {
        ASSERT_GE(field.handles[i], 0) << field.name << " cell " << i << " did not load";
      }
    }
  }
};

}  // namespace drawtest
