// A play scene on the headless backend for whole-frame tests: a scratch working directory
// that sees the game's data, stand-in pictures and sounds where the data has none (and
// named sounds for every sound the scene plays), and helpers for buttons and the logs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "play/play_scene.h"
#include "shell/game_state.h"

namespace scenetest {

// A white 24-bit BMP of the given size, big enough to cut any cell sheet from.
inline void WriteBmp(const std::string& path, int width, int height) {
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const int pixelBytes = rowBytes * height;
  unsigned char header[54] = {'B', 'M'};
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) header[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  put32(2, 54 + pixelBytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  header[26] = 1;
  header[28] = 24;
  put32(34, pixelBytes);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(header, 1, sizeof header, file);
  const std::vector<unsigned char> pixels(pixelBytes, 255);
  std::fwrite(pixels.data(), 1, pixels.size(), file);
  std::fclose(file);
}

// A tenth of a second of silence, enough for the sound loader.
inline void WriteSilentWav(const std::string& path) {
  const uint8_t header[44] = {'R', 'I', 'F', 'F', 36 + 100, 0, 0, 0, 'W', 'A', 'V', 'E',
                              'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                              0x40, 0x1f, 0, 0, 0x40, 0x1f, 0, 0, 1, 0, 8, 0,
                              'd', 'a', 't', 'a', 100, 0, 0, 0};
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(header, 1, sizeof header, file);
  for (int i = 0; i < 100; ++i) std::fputc(128, file);
  std::fclose(file);
}

// A fresh temporary working directory for one test suite, optionally seeing the game's data.
struct ScratchDir {
  void Enter(bool linkData) {
    char pattern[] = "/tmp/porukane-play-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    path = pattern;
    previous = std::filesystem::current_path();
    if (linkData) std::filesystem::create_directory_symlink(PORUKANE_DATA_DIR, path / "data");
    std::filesystem::current_path(path);
  }

  void Leave() {
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

  std::filesystem::path path;
  std::filesystem::path previous;
};

class SceneFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch.Enter(true);
    WriteBmp("stand_in.bmp", 8, 8);
    for (const char* name : kSoundNames) WriteSilentWav(std::string(name) + ".wav");
    headless::Enable();
    ASSERT_EQ(InitializeKit(), 0);
  }

  static void TearDownTestSuite() {
    ShutdownKit();
    scratch.Leave();
  }

  void SetUp() override { NewScene(GameModeKind::ScoreAttack); }

  void TearDown() override {
    headless::OnProcessMessage(nullptr);
    headless::EnableDrawLog(false);
    scene.reset();
  }

  // A fresh scene of the mode, with the default keys and pad buttons.
  void NewScene(uint8_t mode) {
    headless::EnableDrawLog(false);
    scene.reset();
    ResetGameState();
    LoadKeyConfig();
    GameMode = mode;
    scene = std::make_unique<PlayScene>();
    NameTheSounds();
    StandInPictures();
    headless::ClearAudioLog();
    headless::ClearDrawLog();
    headless::EnableDrawLog(true);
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

  std::unique_ptr<PlayScene> scene;

 private:
  static constexpr const char* kSoundNames[] = {
      "jump", "land", "burst", "chain", "bigChain", "shot", "splash", "merge",
      "item", "timeUp", "top", "move", "decide", "cancel"};

  void NameTheSounds() {
    PlayScene& s = *scene;
    SoundHandle* fields[] = {&s.jumpSound,  &s.landSound,   &s.burstSound,  &s.chainSound,
                             &s.bigChainSound, &s.shotSound, &s.splashSound, &s.mergeSound,
                             &s.itemSound,  &s.timeUpSound, &s.topSound,    &MenuSounds.move,
                             &MenuSounds.decide, &MenuSounds.cancel};
    for (size_t i = 0; i < std::size(fields); ++i) {
      ReleaseSound(*fields[i], 0);
      *fields[i] = LoadSoundFile((std::string(kSoundNames[i]) + ".wav").c_str(), 3, -1);
      ASSERT_NE(*fields[i], -1);
    }
  }

  // The pictures these tests look for, each with a handle of its own.
  void StandInPictures() {
    PlayScene& s = *scene;
    ImageHandle* fields[] = {&s.readyPics[0], &s.readyPics[1], &s.levelUpPic, &s.gameOverPic,
                             &s.timeUpPic,    &s.pausePic,     &s.continuePic, &s.retryPic,
                             &s.stopPic};
    for (ImageHandle* field : fields) {
      if (*field < 0) *field = LoadImageFile("stand_in.bmp");
      ASSERT_GE(*field, 0);
    }
  }

  static inline ScratchDir scratch;
};

}  // namespace scenetest
