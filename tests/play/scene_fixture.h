// A play scene on the headless backend for whole-frame tests: a working directory of the suite's
// own that sees the game's data, stand-in pictures and sounds where the data has none (and
// named sounds for every sound the scene plays), and helpers for buttons and the logs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "play/play_scene.h"
#include "shell/game_state.h"
#include "tests/support/files.h"
#include "tests/support/headless_suite.h"

namespace scenetest {

// What the play scene tests share: the headless game library over a working directory of the
// suite's own that sees the game's data, and a fresh scene of a mode for each test, its draw
// log on and its logs cleared.
class PlaySceneTest : public support::HeadlessSuite {
 protected:
  static void SetUpTestSuite() { StartKitIn("play", support::GameData::Linked); }

  void SetUp() override { NewScene(GameModeKind::ScoreAttack); }

  void TearDown() override {
    headless::EnableDrawLog(false);
    scene.reset();
  }

  // A fresh scene of the mode, with the default keys and pad buttons; Prepare() readies it
  // before the logs start.
  void NewScene(uint8_t mode) {
    headless::EnableDrawLog(false);
    scene.reset();
    ResetGameState();
    LoadKeyConfig();
    GameMode = mode;
    scene = std::make_unique<PlayScene>();
    Prepare();
    headless::ClearAudioLog();
    headless::ClearDrawLog();
    headless::EnableDrawLog(true);
  }

  virtual void Prepare() {}

  std::unique_ptr<PlayScene> scene;
};

// Stand-in pictures and named sounds in the scene, so the logs tell every sound and the
// pictures the tests look for apart.
class SceneFixture : public PlaySceneTest {
 protected:
  static void SetUpTestSuite() {
    PlaySceneTest::SetUpTestSuite();
    support::WriteWhiteBmp("stand_in.bmp", 8, 8);
    for (const char* name : kSoundNames) support::WriteSilentWav(std::string(name) + ".wav");
  }

  void TearDown() override {
    headless::OnProcessMessage(nullptr);
    PlaySceneTest::TearDown();
  }

  void Prepare() override {
    NameTheSounds();
    StandInPictures();
  }

  // This frame's buttons: `pressed` ones are newly down and so also held.
  static void Buttons(std::initializer_list<int> held, std::initializer_list<int> pressed = {}) {
    for (int b = 0; b < LogicalButton::Count; ++b) InputState.held[b] = InputState.pressed[b] = 0;
    for (int b : held) InputState.held[b] = 1;
    for (int b : pressed) InputState.held[b] = InputState.pressed[b] = 1;
  }

  // How often the sound loaded from `name` + ".wav" was started, each with (1, 1).
  static int Starts(const std::string& name) {
    int count = 0;
    for (const headless::AudioEvent& event : headless::AudioLog()) {
      if (event.op == "StartSound" &&
          std::filesystem::path(event.file).filename() == name + ".wav") {
        EXPECT_EQ(event.arg1, 1);
        EXPECT_EQ(event.arg2, 1);
        ++count;
      }
    }
    return count;
  }

  static int Count(const std::string& op) {
    int count = 0;
    for (const headless::AudioEvent& event : headless::AudioLog()) count += event.op == op;
    return count;
  }

  // The logged drawing calls of one picture since the last clear.
  static std::vector<headless::DrawCall> DrawsOf(ImageHandle handle) {
    std::vector<headless::DrawCall> out;
    for (const headless::DrawCall& call : headless::DrawLog()) {
      if (call.handle == handle && call.op.rfind("DrawImage", 0) == 0) out.push_back(call);
    }
    return out;
  }

 private:
  static constexpr const char* kSoundNames[] = {"jump", "land",   "burst",  "chain", "bigChain",
                                                "shot", "splash", "merge",  "item",  "timeUp",
                                                "top",  "move",   "decide", "cancel"};

  void NameTheSounds() {
    PlayScene& s = *scene;
    SoundHandle* fields[] = {
        &s.jumpSound, &s.landSound,     &s.burstSound,      &s.chainSound,     &s.bigChainSound,
        &s.shotSound, &s.splashSound,   &s.mergeSound,      &s.itemSound,      &s.timeUpSound,
        &s.topSound,  &MenuSounds.move, &MenuSounds.decide, &MenuSounds.cancel};
    for (size_t i = 0; i < std::size(fields); ++i) {
      ReleaseSound(*fields[i], 0);
      *fields[i] = LoadSoundFile((std::string(kSoundNames[i]) + ".wav").c_str(), 3, -1);
      ASSERT_NE(*fields[i], -1);
    }
  }

  // The pictures these tests look for, each with a handle of its own.
  void StandInPictures() {
    PlayScene& s = *scene;
    ImageHandle* fields[] = {&s.readyPics[0], &s.readyPics[1], &s.levelUpPic,
                             &s.gameOverPic,  &s.timeUpPic,    &s.pausePic,
                             &s.continuePic,  &s.retryPic,     &s.stopPic};
    for (ImageHandle* field : fields) {
      if (*field < 0) *field = LoadImageFile("stand_in.bmp");
      ASSERT_GE(*field, 0);
    }
  }
};

}  // namespace scenetest
