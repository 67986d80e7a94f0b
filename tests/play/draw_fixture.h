// A play scene on the headless backend with its drawing calls logged, for checking frames.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "play/play_scene.h"
#include "shell/game_state.h"

namespace drawtest {

using headless::DrawCall;

// A tiny white picture of our own: a picture the game data does not have (yet) is replaced
// by a fresh handle of it, so every picture field has a handle of its own and the checks
// match calls by handle, whatever the data's pictures look like.
inline void WriteStandInPicture(const std::string& path) {
  constexpr int kSide = 8;
  constexpr int kRowBytes = kSide * 3;
  constexpr int kPixelBytes = kRowBytes * kSide;
  unsigned char header[54] = {'B', 'M'};
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) header[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  put32(2, 54 + kPixelBytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, kSide);
  put32(22, kSide);
  header[26] = 1;
  header[28] = 24;
  put32(34, kPixelBytes);
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(header, 1, sizeof header, file);
  const std::vector<unsigned char> pixels(kPixelBytes, 255);
  std::fwrite(pixels.data(), 1, pixels.size(), file);
  std::fclose(file);
}

class DrawFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/porukane-draw-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    workDir = pattern;
    previousDir = std::filesystem::current_path();
    std::filesystem::create_directory_symlink(PORUKANE_DATA_DIR, workDir / "data");
    std::filesystem::current_path(workDir);
    WriteStandInPicture("stand_in.bmp");
    headless::Enable();
    ASSERT_EQ(InitializeKit(), 0);
  }

  static void TearDownTestSuite() {
    ShutdownKit();
    std::filesystem::current_path(previousDir);
    std::error_code ignored;
    std::filesystem::remove_all(workDir, ignored);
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

  static inline std::filesystem::path workDir;
  static inline std::filesystem::path previousDir;
};

}  // namespace drawtest
